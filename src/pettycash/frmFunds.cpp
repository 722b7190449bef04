/*
 * A dialog of fixed size for one petty-cash funds entry with a date, an amount and a reason.
 * EntryDialog<FundsEntry> reads and fills the boxes through entry() and setEntry(), and typing in
 * any box sets dirty_. OK checks the date and amount with pettycash::entryRefusal. When either is
 * refused, the message goes on the box at fault; otherwise OK calls accepted_(). The date box
 * starts with today's date in the session's short date format.
 */
#include "frmFunds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dateorder.h"
#include "formrows.h"
#include "pettycashrules.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmFunds::frmFunds(Session& session, const QString& caption, QWidget* parent)
    : EntryDialog<FundsEntry>(session, "frmFunds", caption, parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Label1 = make<QLabel>(this, "Label1", QStringLiteral("Date"));
    Text2 = make<QLineEdit>(this, "Text2");
    // Ten characters hold a day, a month and a four-digit year with two separators.
    limitLength(Text2, 10);
    followDateOrder(session, Text2);
    // The currency sign follows session.isUS().
    Label2 = make<QLabel>(this, "Label2",
                          session.isUS() ? QStringLiteral("Amount    $") : QStringLiteral("Amount    £"));
    Text1 = make<QLineEdit>(this, "Text1");
    limitLength(Text1, 7);
    Label3 = make<QLabel>(this, "Label3", QStringLiteral("Reason"));
    Text3 = make<QPlainTextEdit>(this, "Text3");
    Text3->setTabChangesFocus(true);
    limitLength(Text3, 200);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    // Enter presses OK even while Cancel has the focus.
    Command2->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text2, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Label3, 2, 0, Qt::AlignTop);
    grid->addWidget(Text3, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Text3->setFixedSize(260, 80);

    // The amount comes first: it has the focus when the dialog opens.
    setTabOrder(Text1, Text3);
    setTabOrder(Text3, Command2);
    setTabOrder(Command2, Command1);
    // The date box sits at the top of the layout but comes last in the tab order.
    setTabOrder(Command1, Text2);
    Text1->setFocus();
    // The filter is needed because a QPlainTextEdit handles Return itself and would insert a line.
    Text3->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &frmFunds::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFunds::Command2_Click);
    const auto changed = [this] { dirty_ = true; };
    connect(Text1, &QLineEdit::textChanged, this, changed);
    connect(Text2, &QLineEdit::textChanged, this, changed);
    connect(Text3, &QPlainTextEdit::textChanged, this, changed);

    Text2->setText(session_.shortdate.format(session_.clock().today()));
}

FundsEntry frmFunds::entry() const {
    return {Text2->text(), Text1->text(), Text3->toPlainText()};
}

void frmFunds::setEntry(const FundsEntry& e) {
    Text2->setText(e.date);
    Text1->setText(e.amount);
    Text3->setPlainText(e.reason);
}

void frmFunds::refuseAmount(const QString& message) {
    refuseBox(session_.prompter(), Text1, message);
}

bool frmFunds::eventFilter(QObject* watched, QEvent* event) {
    // Enter presses OK in the reason box too, as in the other boxes; Ctrl+Enter or
    // Shift+Enter starts a new line of the reason.
    if (watched == Text3 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                Text3->insertPlainText(QStringLiteral("\n"));
            else
                Command1->click();
            // Returning true consumes the key, so the edit box never also receives the Return.
            return true;
        }
    }
    return EntryDialog<FundsEntry>::eventFilter(watched, event);
}

void frmFunds::Command1_Click() {
    if (const auto refused = pettycash::entryRefusal(Text2->text(), Text1->text(), session_.shortdate,
                                                     session_.isUS(), session_.clock().today())) {
        // dateRefused chooses the box for the message: a refused date marks the date box, and any
        // other refusal marks the amount box.
        QLineEdit* box = pettycash::dateRefused(Text2->text(), session_.shortdate, session_.clock().today())
                             ? Text2
                             : Text1;
        // Returns without calling accepted_(), so the dialog stays open with the entry as typed.
        refuseBox(session_.prompter(), box, *refused);
        return;
    }
    accepted_();
}

void frmFunds::Command2_Click() {
    reject();
}

} // namespace qf

#include "moc_frmFunds.cpp"
