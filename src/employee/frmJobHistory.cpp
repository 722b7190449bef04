#include "frmJobHistory.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "guard.h"
#include "session.h"
#include "shared.h"
#include "subrecordstore.h"
#include "widgets.h"

namespace qf {

frmJobHistory::frmJobHistory(Session& session, QWidget* parent)
    : RecordDialog(session, "frmJobHistory", QStringLiteral("Job History"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(make<QLabel>(this, "Da", QStringLiteral("Date from")), row, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    grid->addWidget(Text1, row, 1);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("..."));
    grid->addWidget(Command3, row++, 2);
    MonthView1 = makeCalendar("MonthView1");
    grid->addWidget(MonthView1, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Date to")), row, 0);
    Text2 = make<QLineEdit>(this, "Text2");
    grid->addWidget(Text2, row, 1);
    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("..."));
    grid->addWidget(Command4, row++, 2);
    MonthView2 = makeCalendar("MonthView2");
    grid->addWidget(MonthView2, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Position")), row, 0);
    Text3 = make<QComboBox>(this, "Text3");
    Text3->setEditable(true);
    Text3->setInsertPolicy(QComboBox::NoInsert);
    installComboAutocomplete(Text3);
    grid->addWidget(Text3, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label4", QStringLiteral("Salary")), row, 0);
    auto* salary = new QHBoxLayout;
    Label5 = make<QLabel>(this, "Label5", session.isUS() ? QStringLiteral("$") : QStringLiteral("£"));
    Text4 = make<QLineEdit>(this, "Text4");
    Text4->setMaxLength(10);
    numberKeysOnly(Text4);
    salary->addWidget(Label5);
    salary->addWidget(Text4);
    grid->addLayout(salary, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Notes")), row, 0, Qt::AlignTop);
    Text5 = make<QPlainTextEdit>(this, "Text5");
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    limitLength(Text5, 400);
    grid->addWidget(Text5, row++, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, row++, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmJobHistory::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { toggle(MonthView1); });
    connect(Command4, &QPushButton::clicked, this, [this] { toggle(MonthView2); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { pick(MonthView1, Text1, d); });
    connect(MonthView2, &QCalendarWidget::clicked, this, [this](QDate d) { pick(MonthView2, Text2, d); });

    guarded(session.prompter(), [&] {
        Text3->addItems(subrecords::positionNames(session.db()));
        Text3->setCurrentIndex(-1);
        Text3->setEditText(QString());
    });
}

void frmJobHistory::Command1_Click() {
    const QString salary = Text4->text().trimmed();
    if (!salary.isEmpty() && !isnumeric(salary)) {
        inform(QStringLiteral("Only numeric values are permitted in the salary box"));
        Text4->clear();
        Text4->setFocus();
        return;
    }
    if (!isdateorblank(session_, Text1->text()) || !isdateorblank(session_, Text2->text()) ||
        Text1->text().trimmed().isEmpty()) {
        dateFormatMessage();
        return;
    }
    const QDate to = session_.shortdate.parse(Text2->text());
    if (to.isValid() && to < session_.shortdate.parse(Text1->text())) {
        inform(QStringLiteral("Start date must come before end date"));
        return;
    }
    accepted_();
}

} // namespace qf
