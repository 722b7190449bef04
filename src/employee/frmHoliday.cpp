#include "frmHoliday.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "daysbox.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmHoliday::frmHoliday(Session& session, QWidget* parent)
    : RecordDialog(session, "frmHoliday", QStringLiteral("Add Holiday"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    addDateRow(grid, row, {"Label1", "Text1", "Command3", "MonthView1"}, QStringLiteral("Start Date"), 10,
               Text1, Command3, MonthView1);
    addDateRow(grid, row, {"Label2", "Text2", "Command4", "MonthView2"}, QStringLiteral("End Date"), 10,
               Text2, Command4, MonthView2);

    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Days")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    Text3->setMaxLength(3);
    grid->addWidget(Text3, row++, 1);

    Text4 = addNotesRow(grid, row, "Label4", QStringLiteral("Notes"), "Text4");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmHoliday::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { toggle(MonthView1); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (session_.shortdate.isDate(Text1->text()))
            MonthView2->setSelectedDate(MonthView1->selectedDate());
        toggle(MonthView2);
    });
    connect(MonthView1, &QCalendarWidget::clicked, this, &frmHoliday::MonthView1_DateClick);
    connect(MonthView2, &QCalendarWidget::clicked, this, &frmHoliday::MonthView2_DateClick);
}

void frmHoliday::MonthView1_DateClick(const QDate& date) {
    pick(MonthView1, Text1, date);
    proposeWorkingDays(Text1, Text2, Text3);
}

void frmHoliday::MonthView2_DateClick(const QDate& date) {
    pick(MonthView2, Text2, date);
    proposeWorkingDays(Text1, Text2, Text3);
}

void frmHoliday::Command1_Click() {
    const ShortDate& sd = session_.shortdate;
    if (!isnumeric(Text3->text()) || !sd.isDate(Text1->text()) || !sd.isDate(Text2->text())) {
        inform(QStringLiteral("Please enter a start date, end date and number of days."));
        return;
    }
    const QDate from = sd.parse(Text1->text());
    const QDate to = sd.parse(Text2->text());
    Text1->setText(sd.format(from));
    Text2->setText(sd.format(to));
    if (from.year() != to.year()) {
        inform(QStringLiteral(
            "You cannot enter a holiday that spans 2 years. Please enter each year seperately"));
        return;
    }
    if (to < from) {
        inform(QStringLiteral("Please make sure the start date is before the end date"));
        return;
    }
    if (checkDaysBox(session_, Text3))
        accepted_();
}

} // namespace qf
