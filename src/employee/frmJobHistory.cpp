/*
 * A dialog for one job period holds a start date, an optional end date, a position chosen or typed
 * in a combo filled from the position lookup, a salary and notes. OK checks the salary through
 * employee::readSalary first, then the date formats and order, and only then calls accepted_. The
 * position is not checked here: a caller reads it with positionBox and, when it cannot be stored,
 * calls refusePosition to say so and focus the box.
 */
#include "frmJobHistory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "employeerules.h"
#include "formrows.h"
#include "lookupcombo.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmJobHistory::frmJobHistory(Session& session, QWidget* parent)
    : EntryDialog(session, "frmJobHistory", QStringLiteral("Job History"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    addDateRow(grid, row, {"Da", "Text1", "Command3", "MonthView1"}, QStringLiteral("Date from"), 0, Text1,
               Command3);
    addDateRow(grid, row, {"Label1", "Text2", "Command4", "MonthView2"}, QStringLiteral("Date to"), 0, Text2,
               Command4);
    Text3 = addChoiceRow(grid, row, "Label2", QStringLiteral("Position"), "Text3");

    grid->addWidget(make<QLabel>(this, "Label4", QStringLiteral("Salary")), row, 0);
    auto* salary = new QHBoxLayout;
    // The sign follows the session's country, dollar for US and pound otherwise; it is a label
    // only and not part of the salary text.
    Label5 = make<QLabel>(this, "Label5", session.isUS() ? QStringLiteral("$") : QStringLiteral("£"));
    Text4 = make<QLineEdit>(this, "Text4");
    limitLength(Text4, 10);
    numberKeysOnly(Text4);
    salary->addWidget(Label5);
    salary->addWidget(Text4);
    grid->addLayout(salary, row++, 1, 1, 2);

    Text5 = addNotesRow(grid, row, "Label3", QStringLiteral("Notes"), "Text5");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmJobHistory::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The choices are the position rows of the lookup store.
    fillChoices(Text3, [](const LookupStore& store) { return store.rows(lookups::Position); });
}

JobEntry frmJobHistory::entry() const {
    return {Text1->text(), Text2->text(), Text3->currentText(), Text4->text(), Text5->toPlainText()};
}

void frmJobHistory::setEntry(const JobEntry& e) {
    Text1->setText(e.from);
    Text2->setText(e.to);
    Text3->setEditText(e.position);
    Text4->setText(e.salary);
    Text5->setPlainText(e.notes);
}

PickBox frmJobHistory::positionBox(const QString& loadedText, int loadedId) const {
    PickBox box = pickBoxOf(Text3, loadedText, loadedId);
    // Only the box's text is trimmed; the loaded text and id go to pickBoxOf as given.
    box.text = box.text.trimmed();
    return box;
}

void frmJobHistory::refusePosition(const QString& message) {
    refuseBox(session_.prompter(), Text3, message);
}

void frmJobHistory::Command1_Click() {
    // The salary stays as it came (pasted, or with too many decimals), for the user to mend.
    const employee::SalaryReading salary = employee::readSalary(Text4->text());
    if (salary.refused()) {
        // The box is not rewritten on refusal; salaryRefusal builds the message from the reading
        // and the raw text.
        refuseBox(session_.prompter(), Text4, employee::salaryRefusal(salary, Text4->text()));
        return;
    }
    // Both dates may be blank for isdateorblank, but a blank start is then refused, so only the
    // end may stay empty.
    if (!isdateorblank(session_, Text1->text()) || !isdateorblank(session_, Text2->text()) ||
        Text1->text().trimmed().isEmpty()) {
        dateFormatMessage();
        return;
    }
    // The order check runs only when the end parses to a valid date; equal dates pass.
    const QDate to = session_.shortdate.parse(Text2->text());
    if (to.isValid() && to < session_.shortdate.parse(Text1->text())) {
        inform(QStringLiteral("Start date must come before end date"));
        return;
    }
    accepted_();
}

} // namespace qf

#include "moc_frmJobHistory.cpp"
