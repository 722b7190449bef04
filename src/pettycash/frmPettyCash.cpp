#include "frmPettyCash.h"

#include <memory>
#include <vector>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frmFunds.h"
#include "guard.h"
#include "pettycashrules.h"
#include "pettycashstore.h"
#include "reportlist.h"
#include "rowkey.h"
#include "rowmerge.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

using pettycash::Movement;
using pettycash::Operation;

const QColor kMoneyOut(255, 0, 0);

// A money-out row in red, every other row in the list's own colour.
QColor colourOf(const ReportRow& row) {
    return row.cells.value(1).startsWith(u'-') ? kMoneyOut : QColor();
}

// An edited movement as the entry dialog holds it and the book stores it.
struct EditedEntry {
    QDate date;
    QString amountText; // trimmed, without its sign
    Money amount;
    QString reason; // trimmed
};
using EntryMerge = RowMerge<PettyCashEntry, EditedEntry>;

// The funds rules refused an edit in its writing transaction: nothing was stored.
struct FundsRefused {};

// The entry dialog's boxes, each a field of the stored movement, shown as Edit shows it.
void addEntryFields(EntryMerge& merge, frmFunds& dlg, const ShortDate& dates) {
    // A box takes the stored value; the others keep what they hold.
    const auto show = [&dlg](QString FundsEntry::*box, const QString& text) {
        FundsEntry e = dlg.entry();
        e.*box = text;
        dlg.setEntry(e);
    };
    const auto amountText = [](const PettyCashEntry& s) {
        return pettycash::readStoredAmount(s.amount).amountText;
    };
    // An amount is compared as the amount it is ("1.50" is the stored 1.5). A stored text
    // that reads as no amount stays a text, which no typed amount equals.
    const auto amountValue = [amountText](const PettyCashEntry& s) {
        const QString text = amountText(s);
        const auto amount = pettycash::parseAmountInput(text);
        return amount ? QVariant(amount->units()) : QVariant(text);
    };
    merge.add(
        QStringLiteral("Date"), [](const PettyCashEntry& s) { return fieldValue(s.date); },
        [](const EditedEntry& t) { return fieldValue(t.date); },
        [show, dates](const PettyCashEntry& s) { show(&FundsEntry::date, dates.format(s.date)); });
    merge.add(
        QStringLiteral("Amount"), amountValue,
        [](const EditedEntry& t) { return QVariant(t.amount.units()); },
        [show, amountText](const PettyCashEntry& s) { show(&FundsEntry::amount, amountText(s)); });
    merge.add(
        QStringLiteral("Reason"), [](const PettyCashEntry& s) { return fieldValue(s.reason.trimmed()); },
        [](const EditedEntry& t) { return fieldValue(t.reason); },
        [show](const PettyCashEntry& s) { show(&FundsEntry::reason, s.reason.trimmed()); });
}

} // namespace

frmPettyCash::frmPettyCash(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmPettyCash"));
    setWindowTitle(QStringLiteral("Petty Cash Information"));

    Frame1 = make<QGroupBox>(this, "Frame1");
    Label1 = make<QLabel>(Frame1, "Label1",
                          session_.isUS() ? QStringLiteral("Current petty cash total:   $")
                                          : QStringLiteral("Current petty cash total:   £"));
    text1 = make<QLabel>(Frame1, "text1", QStringLiteral("0"));
    text1->setMinimumWidth(90);
    Command1 = make<QPushButton>(Frame1, "Command1", QStringLiteral("Add Funds"));
    Command2 = make<QPushButton>(Frame1, "Command2", QStringLiteral("Remove Funds"));
    auto* top = new QHBoxLayout(Frame1);
    top->addWidget(Label1);
    top->addWidget(text1);
    top->addStretch();
    top->addWidget(Command1);
    top->addWidget(Command2);

    ListView1 = make<ReportList>(
        this, "ListView1",
        QStringList{QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Reason")});
    ListView1->setColumnWidths({90, 100});
    ListView1->setSortOnClick(false);
    onListDoubleClick(ListView1, [this] { editentry(); });

    Command5 = make<QPushButton>(this, "Command5", QStringLiteral("Edit"));
    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("Delete"));
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("OK"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Command5);
    bottom->addWidget(Command4);
    bottom->addStretch();
    bottom->addWidget(Command3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(ListView1, 1);
    layout->addLayout(bottom);
    setFixedSize(560, 420);
    setFirstFocus(ListView1);

    connect(Command1, &QPushButton::clicked, this, &frmPettyCash::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPettyCash::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmPettyCash::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPettyCash::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPettyCash::Command3_Click);
}

void frmPettyCash::load() {
    // Every amount is read for the total, from the stored bytes; dates, amounts and
    // reasons are made into texts only as their rows come into view.
    const PettyCashRows book = PettyCashStore(session_.db()).book();
    Money total;
    for (int i = 0; i < book.size(); ++i)
        total = total + pettycash::storedSignedAmount(book.amountBytes(i));
    ListView1->showIndexed(
        book.size(), [book](int i) { return rowKey(book.id(i)); },
        [book, date = session_.shortdate](int i, int column) -> QString {
            switch (column) {
            case 0:
                return date.format(book.date(i));
            case 1:
                return pettycash::listAmount(pettycash::readStoredAmount(book.amount(i)));
            default:
                return book.reason(i).trimmed();
            }
        },
        [book](int i) { return pettycash::readStoredAmount(book.amount(i)).moneyIn ? QColor() : kMoneyOut; });
    setTotal(total);
}

void frmPettyCash::colourwithdrawals() {
    for (int i = 0; i < ListView1->count(); ++i) {
        const ReportRow& row = ListView1->rows()->row(i);
        const QColor colour = colourOf(row);
        if (row.color == colour)
            continue;
        ReportRow painted = row;
        painted.color = colour;
        ListView1->replaceRow(i, std::move(painted));
    }
}

void frmPettyCash::setTotal(const Money& total) {
    total_ = total;
    text1->setText(pettycash::totalText(total));
}

bool frmPettyCash::reload(int selectId) {
    if (!guarded(session_.prompter(), [&] { load(); }))
        return false;
    const int at = selectId ? ListView1->findKey(rowKey(selectId)) : -1;
    if (at >= 0)
        ListView1->setCurrentRow(at);
    return true;
}

bool frmPettyCash::showWrite(const PettyCashWrite& written, frmFunds* dlg) {
    // Whatever the outcome, the book shows what is stored now, other users' rows too,
    // with the row written (or, for a refused new entry, the row chosen before) selected.
    reload(written.id ? written.id : ListView1->currentId().value_or(0));
    if (!written.refused)
        return true;
    if (dlg)
        dlg->refuseAmount(*written.refused);
    else
        session_.prompter().inform(*written.refused);
    return false;
}

void frmPettyCash::addEntry(bool moneyIn, const QString& caption) {
    frmFunds dlg(session_, caption);
    dlg.runUntilStored([&] {
        const FundsEntry e = dlg.entry();
        const QDate date = session_.shortdate.parse(e.date);
        const auto amount = pettycash::parseAmountInput(e.amount);
        if (!date.isValid() || !amount)
            return true; // the dialog lets neither through
        PettyCashWrite written;
        const StoreTry tried = tryStore(session_.prompter(), [&] {
            written = PettyCashStore(session_.db())
                          .add(date, moneyIn, e.amount.trimmed(), *amount, e.reason.trimmed());
        });
        if (tried != StoreTry::Stored)
            return tried == StoreTry::Gone;
        return showWrite(written, &dlg);
    });
}

void frmPettyCash::Command1_Click() {
    addEntry(true, QStringLiteral("Add funds"));
}

void frmPettyCash::Command2_Click() {
    // Funds another user added since the book was read count too.
    if (!reload(ListView1->currentId().value_or(0)))
        return;
    if (const auto refused = pettycash::refusal(Operation::RemoveBeforeDialog, total_, Money())) {
        session_.prompter().inform(*refused);
        return;
    }
    addEntry(false, QStringLiteral("Remove funds"));
}

void frmPettyCash::Command5_Click() {
    editentry();
}

bool frmPettyCash::onEntry(const std::function<void()>& op) {
    bool gone = false;
    if (guarded(session_.prompter(), op, [&](const AppError& error) {
            showErrorCode(session_.prompter(), error);
            gone = error.number() == errnum::NotFound;
        }))
        return true;
    if (gone)
        reload();
    return false;
}

void frmPettyCash::editentry() {
    const int row = ListView1->currentRow();
    if (row < 0)
        return;
    const auto id = ListView1->id(row);
    if (!id)
        return;
    // The entry as stored, not as the list shows it: another book may have changed it.
    Versioned<PettyCashEntry> stored;
    // An entry deleted by someone else is told, and the book shows what is stored.
    if (!openStored(
            session_.prompter(), [&] { stored = PettyCashStore(session_.db()).entry(*id); },
            [this] { reload(); }))
        return;
    frmFunds dlg(session_, QStringLiteral("Edit entry"));
    EntryMerge merge(QStringLiteral("petty cash entry"));
    addEntryFields(merge, dlg, session_.shortdate);
    merge.showAll(stored.row);
    merge.loaded(stored.row, stored.version);
    const auto readBoxes = [&]() -> std::optional<EditedEntry> {
        const FundsEntry e = dlg.entry();
        const QDate date = session_.shortdate.parse(e.date);
        const auto amount = pettycash::parseAmountInput(e.amount);
        if (!date.isValid() || !amount)
            return std::nullopt; // the dialog lets neither through
        return EditedEntry{date, e.amount.trimmed(), *amount, e.reason.trimmed()};
    };
    PettyCashWrite written;
    const auto write = [&](const EditedEntry& t, const RowVersion& claim, bool writeRow) {
        written = PettyCashStore(session_.db())
                      .update(*id, t.date, t.amountText, t.amount, t.reason, claim, writeRow);
        if (written.refused)
            throw FundsRefused{};
        return EntryMerge::Written{written.outcome, written.version};
    };
    const auto readStored = [&] { return PettyCashStore(session_.db()).find(*id); };
    bool shown = false;
    dlg.runUntilStored([&] {
        SaveEnd saved = SaveEnd::Kept;
        bool refused = false;
        const StoreTry tried = tryStore(session_.prompter(), [&] {
            try {
                // The funds rules are checked in the writing transaction, over the book as stored.
                saved = merge.saveOver(session_.prompter(), readBoxes, {}, write, readStored);
            } catch (const FundsRefused&) {
                refused = true;
            }
        });
        if (tried != StoreTry::Stored)
            return tried == StoreTry::Gone;
        // An entry deleted meanwhile has been told: the dialog closes, and the book drops it.
        if (saved == SaveEnd::Gone)
            return true;
        // No to saving over another user's edit shows theirs in the boxes asked about, and
        // keeps the rest as typed.
        if (saved == SaveEnd::Kept && !refused)
            return false;
        shown = true;
        return showWrite(written, &dlg);
    });
    // Cancelled, or the entry is gone: the book shows what is stored, as the dialog did.
    if (!shown)
        reload(*id);
}

void frmPettyCash::Command4_Click() {
    const int row = ListView1->currentRow();
    if (row < 0)
        return;
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete this entry?"),
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes, QString(),
                                Prompter::Icon::None) != Prompter::Answer::Yes)
        return;
    const auto id = ListView1->id(row);
    if (!id)
        return;
    PettyCashWrite written;
    if (onEntry([&] { written = PettyCashStore(session_.db()).remove(*id); }))
        showWrite(written);
}

void frmPettyCash::Command3_Click() {
    unload();
}

} // namespace qf

#include "moc_frmPettyCash.cpp"
