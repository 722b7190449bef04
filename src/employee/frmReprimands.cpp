/*
 * A dialog for one reprimand holds a date, an action, a reason and notes. OK runs entryPasses,
 * which needs a date and an action, a date the session can parse, and one no later than the
 * session clock's today; reason and notes may stay empty. Each refusal is shown through inform and
 * leaves the boxes as typed.
 */
#include "frmReprimands.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmReprimands::frmReprimands(Session& session, QWidget* parent)
    : EntryDialog(session, "frmReprimands", QStringLiteral("Add Reprimand"), parent) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    addDateRow(grid, row, {"Label1", "Text1", "Command3", "MonthView1"}, QStringLiteral("Date"), 0, Text1,
               Command3);
    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Action")), row, 0);
    Text2 = make<QLineEdit>(this, "Text2");
    limitLength(Text2, 20);
    grid->addWidget(Text2, row++, 1, 1, 2);
    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Reason")), row, 0);
    Text3 = make<QLineEdit>(this, "Text3");
    limitLength(Text3, 20);
    grid->addWidget(Text3, row++, 1, 1, 2);
    Text4 = addNotesRow(grid, row, "Label4", QStringLiteral("Notes"), "Text4");
    grid->addLayout(okCancelRow(Command1, Command2), row++, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &frmReprimands::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

ReprimandEntry frmReprimands::entry() const {
    return {Text1->text(), Text2->text(), Text3->text(), Text4->toPlainText()};
}

void frmReprimands::setEntry(const ReprimandEntry& e) {
    Text1->setText(e.date);
    Text2->setText(e.action);
    Text3->setText(e.reason);
    Text4->setPlainText(e.notes);
}

bool frmReprimands::entryPasses() {
    // Blank-after-trim counts as empty; the reason is not required.
    if (Text1->text().trimmed().isEmpty() || Text2->text().trimmed().isEmpty()) {
        inform(QStringLiteral("You must enter a minimum of a date and action"));
        return false;
    }
    const QDate date = session_.shortdate.parse(Text1->text());
    // Parsing doubles as the format check: text the short-date parser rejects gets the date-format
    // message.
    if (!date.isValid()) {
        dateFormatMessage();
        return false;
    }
    // Today itself passes and only a later day is refused, judged by the session's clock rather
    // than the system date.
    if (date > session_.clock().today()) {
        inform(QStringLiteral("You cannot enter a date in the future"));
        return false;
    }
    return true;
}

void frmReprimands::Command1_Click() {
    if (entryPasses())
        accepted_();
}

} // namespace qf

#include "moc_frmReprimands.cpp"
