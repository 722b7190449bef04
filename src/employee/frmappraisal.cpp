#include "frmappraisal.h"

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

frmappraisal::frmappraisal(Session& session, QWidget* parent)
    : RecordDialog(session, "frmappraisal", QStringLiteral("Appraisal"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(make<QLabel>(this, "S", QStringLiteral("Date")), row, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    Text1->setMaxLength(10);
    grid->addWidget(Text1, row, 1);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("..."));
    grid->addWidget(Command3, row++, 2);
    MonthView1 = makeCalendar("MonthView1");
    grid->addWidget(MonthView1, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Manager")), row, 0);
    Text2 = make<QComboBox>(this, "Text2");
    Text2->setEditable(true);
    Text2->setInsertPolicy(QComboBox::NoInsert);
    installComboAutocomplete(Text2);
    grid->addWidget(Text2, row++, 1, 1, 2);

    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Rating")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    Text3->setMaxLength(1);
    grid->addWidget(Text3, row++, 1);

    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Notes")), row, 0, Qt::AlignTop);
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
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmappraisal::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { toggle(MonthView1); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { pick(MonthView1, Text1, d); });

    guarded(session.prompter(), [&] {
        Text2->addItems(subrecords::lineManagerNames(session.db()));
        Text2->setCurrentIndex(-1);
        Text2->setEditText(QString());
    });
}

void frmappraisal::Command1_Click() {
    if (!isdateorblank(session_, Text1->text())) {
        dateFormatMessage();
        return;
    }
    if (Text1->text().trimmed().isEmpty() || Text2->currentText().trimmed().isEmpty()) {
        inform(QStringLiteral("Please enter a date and Appraiser"));
        return;
    }
    if (session_.shortdate.parse(Text1->text()) > session_.clock().today()) {
        inform(QStringLiteral("You cannot enter a date in the future"));
        return;
    }
    accepted_();
}

} // namespace qf
