#include "frmHoliday.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "leaverules.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmHoliday::frmHoliday(Session& session, QWidget* parent)
    : RecordDialog(session, "frmHoliday", QStringLiteral("Add Holiday"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Start Date")), row, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    Text1->setMaxLength(10);
    grid->addWidget(Text1, row, 1);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("..."));
    grid->addWidget(Command3, row++, 2);
    MonthView1 = makeCalendar("MonthView1");
    grid->addWidget(MonthView1, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("End Date")), row, 0);
    Text2 = make<QLineEdit>(this, "Text2");
    Text2->setMaxLength(10);
    grid->addWidget(Text2, row, 1);
    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("..."));
    grid->addWidget(Command4, row++, 2);
    MonthView2 = makeCalendar("MonthView2");
    grid->addWidget(MonthView2, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Days")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    Text3->setMaxLength(3);
    grid->addWidget(Text3, row++, 1);

    grid->addWidget(make<QLabel>(this, "Label4", QStringLiteral("Notes")), row, 0, Qt::AlignTop);
    Text4 = make<QPlainTextEdit>(this, "Text4");
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    limitLength(Text4, 400);
    grid->addWidget(Text4, row++, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, row++, 0, 1, 3);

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

void frmHoliday::proposeDays() {
    const QDate from = session_.shortdate.parse(Text1->text());
    const QDate to = session_.shortdate.parse(Text2->text());
    if (from.isValid() && to.isValid())
        Text3->setText(QString::number(workingdays(from, to)));
}

void frmHoliday::MonthView1_DateClick(const QDate& date) {
    pick(MonthView1, Text1, date);
    proposeDays();
}

void frmHoliday::MonthView2_DateClick(const QDate& date) {
    pick(MonthView2, Text2, date);
    proposeDays();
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
    QString shown;
    switch (leave::checkDays(Text3->text(), &shown)) {
    case leave::DaysCheck::Whole:
        break;
    case leave::DaysCheck::Half:
        Text3->setText(shown);
        break;
    case leave::DaysCheck::EnterPointFive:
        // Left as typed: the three-character box could not show ".25" as "0.25".
        inform(QStringLiteral("To enter half a day please enter 0.5"));
        return;
    case leave::DaysCheck::HalfSeparate:
        inform(QStringLiteral("You have to enter half days seperately"));
        return;
    }
    accepted_();
}

} // namespace qf
