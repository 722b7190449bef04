/*
 * A dialog for one holiday holds start and end dates with pickers, a day count and notes. Picking
 * either date calls proposeWorkingDays on the three boxes, and the end picker opens on a day
 * endPickerDay derives from both date boxes. setEntry records the count it shows in shownDays_,
 * and entryPasses hands that to checkDaysBox as its last check. OK calls accepted_ only when
 * entryPasses returns true.
 */
#include "frmHoliday.h"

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

frmHoliday::frmHoliday(Session& session, QWidget* parent)
    : EntryDialog(session, "frmHoliday", QStringLiteral("Add Holiday"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Shared by both pickers; the picked date is ignored because the proposal reads all three
    // boxes.
    auto propose = [this](const QDate&) { proposeWorkingDays(Text1, Text2, Text3); };
    addDateRow(grid, row, {"Label1", "Text1", "Command3", "MonthView1"}, QStringLiteral("Start Date"), 10,
               Text1, Command3, propose);
    DatePickerOptions end;
    // The end is picked near the start.
    end.startDay = [this] { return endPickerDay(session_, Text1, Text2); };
    end.afterPick = propose;
    addDateRow(grid, row, {"Label2", "Text2", "Command4", "MonthView2"}, QStringLiteral("End Date"), 10,
               Text2, Command4, end);

    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Days")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    limitLength(Text3, 3);
    grid->addWidget(Text3, row++, 1);

    Text4 = addNotesRow(grid, row, "Label4", QStringLiteral("Notes"), "Text4");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmHoliday::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

HolidayEntry frmHoliday::entry() const {
    return {Text1->text(), Text2->text(), Text3->text(), Text4->toPlainText()};
}

void frmHoliday::setEntry(const HolidayEntry& e) {
    Text1->setText(e.from);
    Text2->setText(e.to);
    // A count put into the box here is the record's own; a box left as it stood (another
    // box shown as stored, over what was typed) keeps the count it had.
    if (e.days != Text3->text()) {
        Text3->setText(e.days);
        // Read back from the box so that shownDays_ equals exactly what the box shows.
        shownDays_ = Text3->text();
    }
    Text4->setPlainText(e.notes);
}

bool frmHoliday::entryPasses() {
    const ShortDate& sd = session_.shortdate;
    // Every presence and format check shares one message and runs before any date is parsed.
    if (!isnumeric(Text3->text()) || !sd.isDate(Text1->text()) || !sd.isDate(Text2->text())) {
        inform(QStringLiteral("Please enter a start date, end date and number of days."));
        return false;
    }
    const QDate from = sd.parse(Text1->text());
    const QDate to = sd.parse(Text2->text());
    // The boxes are rewritten in the session's format even when a later check refuses.
    Text1->setText(sd.format(from));
    Text2->setText(sd.format(to));
    // Checked before the order, so a start in one December and an end in the next January is
    // refused as spanning years, not as reversed.
    if (from.year() != to.year()) {
        inform(QStringLiteral(
            "You cannot enter a holiday that spans 2 years. Please enter each year seperately"));
        return false;
    }
    // Equal dates pass, giving a one-day holiday.
    if (to < from) {
        inform(QStringLiteral("Please make sure the start date is before the end date"));
        return false;
    }
    // The day count is judged last, against the count setEntry showed.
    return checkDaysBox(session_, Text3, shownDays_);
}

void frmHoliday::Command1_Click() {
    if (entryPasses())
        accepted_();
}

} // namespace qf

#include "moc_frmHoliday.cpp"
