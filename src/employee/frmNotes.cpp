/*
 * A dialog for one dated note holds a date box with its picker and a notes box. OK calls accepted_
 * only when both boxes hold non-blank text and the date is in the session's short-date form. A
 * missing box refuses silently, while a bad date shows the date-format message.
 */
#include "frmNotes.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "session.h"
#include "shared.h"

namespace qf {

frmNotes::frmNotes(Session& session, QWidget* parent)
    : EntryDialog(session, "frmNotes", QStringLiteral("Add note"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    addDateRow(grid, row, {"Label1", "Text1", "Command3", "MonthView1"}, QStringLiteral("Date"), 0, Text1,
               Command3);
    // The picker button shows "...." here, whatever text addDateRow gave it.
    Command3->setText(QStringLiteral("...."));
    Text2 = addNotesRow(grid, row, "Label2", QStringLiteral("Notes"), "Text2");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmNotes::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

NoteEntry frmNotes::entry() const {
    return {Text1->text(), Text2->toPlainText()};
}

void frmNotes::setEntry(const NoteEntry& e) {
    Text1->setText(e.date);
    Text2->setPlainText(e.notes);
}

bool frmNotes::entryPasses() {
    // A note needs both; OK simply waits until they are there.
    if (Text1->text().trimmed().isEmpty() || Text2->toPlainText().trimmed().isEmpty())
        return false;
    // Reached only with both boxes filled, so an empty date never gets the format message.
    if (!session_.shortdate.isDate(Text1->text())) {
        dateFormatMessage();
        return false;
    }
    return true;
}

void frmNotes::Command1_Click() {
    if (entryPasses())
        accepted_();
}

} // namespace qf

#include "moc_frmNotes.cpp"
