/*
 * A dialog for one absence holds start and end dates with pickers, a day count, a reason from the
 * absence-reason lookup, and notes. Picking either date proposes working days into the count box,
 * and the end picker opens on a day derived from both date boxes. setEntry keeps the count it
 * showed in shownDays_ for checkDaysBox, the last of entryPasses's checks. A caller that later
 * refuses the reason calls focusReason to put the user back on it.
 */
#include "frmabsence.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "daysbox.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmabsence::frmabsence(Session& session, QWidget* parent)
    : EntryDialog(session, "frmabsence", QStringLiteral("Absence"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Shared by both pickers; the picked date is unused because the proposal reads the boxes
    // themselves.
    auto propose = [this](const QDate&) { proposeWorkingDays(Text1, Text2, Text3); };
    addDateRow(grid, row, {"S", "Text1", "Command3", "MonthView1"}, QStringLiteral("Start Date"), 10, Text1,
               Command3, propose);
    DatePickerOptions end;
    // The end is picked near the start.
    end.startDay = [this] { return endPickerDay(session_, Text1, Text2); };
    end.afterPick = propose;
    addDateRow(grid, row, {"Label1", "Text2", "Command4", "MonthView2"}, QStringLiteral("End Date"), 10,
               Text2, Command4, end);

    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Days")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    limitLength(Text3, 3);
    grid->addWidget(Text3, row++, 1);

    Text4 = addChoiceRow(grid, row, "Label3", QStringLiteral("Reason"), "Text4");
    Text5 = addNotesRow(grid, row, "Label4", QStringLiteral("Notes"), "Text5");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmabsence::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    fillChoices(Text4, [](const LookupStore& store) { return store.rows(lookups::AbsenceReason); });
}

AbsenceEntry frmabsence::entry() const {
    return {Text1->text(), Text2->text(), Text3->text(), Text4->currentText(), Text5->toPlainText()};
}

void frmabsence::setEntry(const AbsenceEntry& e) {
    Text1->setText(e.from);
    Text2->setText(e.to);
    // A count put into the box here is the record's own; a box left as it stood (another
    // box shown as stored, over what was typed) keeps the count it had.
    if (e.days != Text3->text()) {
        Text3->setText(e.days);
        // Read back from the box so that shownDays_ equals exactly what the box shows.
        shownDays_ = Text3->text();
    }
    Text4->setEditText(e.reason);
    Text5->setPlainText(e.notes);
}

void frmabsence::focusReason() {
    Text4->setFocus();
    // A combo that is not editable has no line edit, and then the selecting is skipped.
    if (Text4->lineEdit())
        Text4->lineEdit()->selectAll();
}

bool frmabsence::entryPasses() {
    const ShortDate& sd = session_.shortdate;
    // Dates are trimmed before parsing, so spaces around a typed date do not make it invalid.
    const QDate from = sd.parse(Text1->text().trimmed());
    const QDate to = sd.parse(Text2->text().trimmed());
    // Every missing or malformed field shares one message; here the days box only has to pass
    // isnumeric, and its value is judged later by checkDaysBox.
    if (Text4->currentText().trimmed().isEmpty() || !isnumeric(Text3->text()) || !to.isValid() ||
        !from.isValid()) {
        inform(QStringLiteral("Please enter a start date, end date and number of days and reason."));
        return false;
    }
    // The same year, so each year's absences can be counted on their own.
    if (from.year() != to.year()) {
        inform(
            QStringLiteral("When entering absences that span over seperate years please enter each year "
                           "seperately.\rThis will enable you to keep track of how many days absence there "
                           "are each year"));
        return false;
    }
    // Equal dates pass, giving a one-day absence.
    if (to < from) {
        inform(QStringLiteral("Please make sure the start date is before the end date"));
        return false;
    }
    // The day count is judged last, against the count setEntry showed.
    return checkDaysBox(session_, Text3, shownDays_);
}

void frmabsence::Command1_Click() {
    if (entryPasses())
        accepted_();
}

} // namespace qf

#include "moc_frmabsence.cpp"
