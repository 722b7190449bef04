/*
 * A dialog for one appraisal holds a date, the appraising manager from a combo, a one-character
 * rating and notes. The manager list is filled from the lookup store's appraisers. OK runs
 * entryPasses, which checks the date's format, then that date and manager are both present, then
 * that the date is not after the session clock's today. The rating is not checked.
 */
#include "frmappraisal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmappraisal::frmappraisal(Session& session, QWidget* parent)
    : EntryDialog(session, "frmappraisal", QStringLiteral("Appraisal"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    addDateRow(grid, row, {"S", "Text1", "Command3", "MonthView1"}, QStringLiteral("Date"), 10, Text1,
               Command3);
    Text2 = addChoiceRow(grid, row, "Label1", QStringLiteral("Manager"), "Text2");

    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Rating")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    // The rating box is given a length of 1.
    limitLength(Text3, 1);
    grid->addWidget(Text3, row++, 1);

    Text4 = addNotesRow(grid, row, "Label3", QStringLiteral("Notes"), "Text4");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmappraisal::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Every employee ever marked as a line manager may be named, deleted ones too.
    fillChoices(Text2, [](const LookupStore& store) { return store.appraisers(); });
}

AppraisalEntry frmappraisal::entry() const {
    return {Text1->text(), Text2->currentText(), Text3->text(), Text4->toPlainText()};
}

void frmappraisal::setEntry(const AppraisalEntry& e) {
    Text1->setText(e.date);
    Text2->setEditText(e.manager);
    Text3->setText(e.rating);
    Text4->setPlainText(e.notes);
}

bool frmappraisal::entryPasses() {
    // The format check comes first and lets a blank date through; the presence check below then
    // catches it.
    if (!isdateorblank(session_, Text1->text())) {
        dateFormatMessage();
        return false;
    }
    if (Text1->text().trimmed().isEmpty() || Text2->currentText().trimmed().isEmpty()) {
        inform(QStringLiteral("Please enter a date and Appraiser"));
        return false;
    }
    // A date reaching this point is well-formed and present, so two real dates are compared; today
    // passes.
    if (session_.shortdate.parse(Text1->text()) > session_.clock().today()) {
        inform(QStringLiteral("You cannot enter a date in the future"));
        return false;
    }
    return true;
}

void frmappraisal::Command1_Click() {
    if (entryPasses())
        accepted_();
}

} // namespace qf

#include "moc_frmappraisal.cpp"
