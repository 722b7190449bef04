#include "frmNotes.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmNotes::frmNotes(Session& session, QWidget* parent)
    : RecordDialog(session, "frmNotes", QStringLiteral("Add note"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Date")), row, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    grid->addWidget(Text1, row, 1);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("...."));
    grid->addWidget(Command3, row++, 2);
    MonthView1 = makeCalendar("MonthView1");
    grid->addWidget(MonthView1, row++, 1, 1, 2);
    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Notes")), row, 0, Qt::AlignTop);
    Text2 = make<QPlainTextEdit>(this, "Text2");
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    limitLength(Text2, 400);
    grid->addWidget(Text2, row++, 1, 1, 2);
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmNotes::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] { toggle(MonthView1); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { pick(MonthView1, Text1, d); });
}

void frmNotes::Command1_Click() {
    // A note needs both; OK simply waits until they are there.
    if (Text1->text().trimmed().isEmpty() || Text2->toPlainText().trimmed().isEmpty())
        return;
    if (!session_.shortdate.isDate(Text1->text())) {
        dateFormatMessage();
        return;
    }
    accepted_();
}

} // namespace qf
