/*
 * A dialog for one document record holds a description, a location path and notes, plus a browse
 * button that opens the file picker and writes its chosen path into the location box. Each edit of
 * the three boxes sets dirty_, and load clears it again after filling them, so dirty reports only
 * changes made after the last load. OK calls accepted_ only when entryPasses finds a description
 * and a location; Cancel rejects.
 */
#include "frmAddDoc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frmDocList.h"
#include "seams.h"
#include "session.h"
#include "subrecordstore.h"
#include "widgets.h"

namespace qf {

frmAddDoc::frmAddDoc(Session& session, QWidget* parent)
    : EntryDialog(session, "frmAddDoc", QStringLiteral("Add Document"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Description")), row, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    limitLength(Text1, 50);
    // The box spans columns 1 and 2, and row++ moves the next label down, so each grid row pairs a
    // label in column 0 with its box.
    grid->addWidget(Text1, row++, 1, 1, 2);
    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Location")), row, 0);
    // A browsed path may be far longer than what is usually typed, so the box takes a
    // whole path.
    Text2 = make<QLineEdit>(this, "Text2");
    limitLength(Text2, 4096);
    // Location takes only column 1 so the browse button fits into column 2 of the same row.
    grid->addWidget(Text2, row, 1);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("..."));
    grid->addWidget(Command3, row++, 2);
    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Notes")), row, 0, Qt::AlignTop);
    Text3 = make<QPlainTextEdit>(this, "Text3");
    // Tab moves the focus on instead of typing a tab character into the notes.
    Text3->setTabChangesFocus(true);
    limitLength(Text3, 300);
    grid->addWidget(Text3, row++, 1, 1, 2);
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmAddDoc::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &frmAddDoc::Command3_Click);
    // Any change marks the dialog dirty, whether typed or set by setEntry; load resets the flag
    // after its own setEntry.
    connect(Text1, &QLineEdit::textChanged, this, [this] { dirty_ = true; });
    connect(Text2, &QLineEdit::textChanged, this, [this] { dirty_ = true; });
    connect(Text3, &QPlainTextEdit::textChanged, this, [this] { dirty_ = true; });
}

DocumentEntry frmAddDoc::entry() const {
    return {Text1->text(), Text2->text(), Text3->toPlainText()};
}

void frmAddDoc::setEntry(const DocumentEntry& e) {
    Text1->setText(e.title);
    Text2->setText(e.path);
    Text3->setPlainText(e.notes);
}

void frmAddDoc::load(const QSqlDatabase& db, int documentID) {
    // If document() throws, the other load is never reached, so the boxes keep what they held.
    load(subrecords::SubrecordStore(db).document(documentID).row);
}

void frmAddDoc::load(const subrecords::DocumentRow& doc) {
    // Stored texts are trimmed before they are shown, so padding in the stored columns never
    // appears in the boxes.
    setEntry({doc.title.trimmed(), doc.path.trimmed(), doc.notes.trimmed()});
    // Cleared after setEntry, whose textChanged signals would otherwise leave the dialog dirty
    // straight after loading.
    dirty_ = false;
}

bool frmAddDoc::entryPasses() {
    // Only blank-after-trim is refused and notes may stay empty; with both boxes empty only the
    // description message shows, because it is checked first.
    if (Text1->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Please enter a description"));
        return false;
    }
    if (Text2->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Please enter the location of the document"));
        return false;
    }
    return true;
}

void frmAddDoc::Command1_Click() {
    if (entryPasses())
        accepted_();
}

void frmAddDoc::Command3_Click() {
    frmDocList picker(session_, this);
    // The location changes only when the picker ended with OK; with no file selected there, the
    // path is the folder ending in '/'.
    session_.dialogs().run(picker);
    if (picker.ok())
        Text2->setText(picker.path());
}

} // namespace qf

#include "moc_frmAddDoc.cpp"
