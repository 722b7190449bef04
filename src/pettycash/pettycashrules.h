#pragma once

#include <optional>

#include <QByteArrayView>
#include <QString>

#include "money.h"

class QDate;

namespace qf {
class ShortDate;
}

namespace qf::pettycash {

// The amount column of pettycash holds the direction sign followed by the amount as it
// was typed ("+25.00", "-3.2"). The book and the monthly report both read it through
// these functions, so the two never disagree on a row.

// What the entry dialog accepts as an amount: a plain non-negative decimal after
// trimming (digits with at most one point and at most four decimals: "12", "12.50",
// ".5", "5."). A sign, a thousands separator, a fifth decimal or anything else is
// refused, since the stored text must read back as exactly one signed amount.
std::optional<Money> parseAmountInput(const QString& typed);

// The entry dialog's checks of what was typed, in order: a date in the regional
// format and an amount (one message for either, naming the regional format), then no
// day after today. Nothing when the entry may be taken.
std::optional<QString> entryRefusal(const QString& dateText, const QString& amountText,
                                    const ShortDate& dates, bool us, const QDate& today);

// Whether a refused entry goes back to its date box (no date, or a day after today)
// rather than to its amount box.
bool dateRefused(const QString& dateText, const ShortDate& dates, const QDate& today);

// The stored text of a movement: "+" or "-" and the amount text, trimmed.
QString storedAmount(bool moneyIn, const QString& amountText);

// One stored amount as the readers see it. A text that does not begin with "+" counts
// as money out (the rows the program writes always begin with "+" or "-"); a text
// that cannot be read at all shows as it is and counts as nothing.
struct Movement {
    bool moneyIn = false;
    QString amountText; // what follows the sign, trimmed: "12.50"
    Money amount;       // its value, never negative
    Money signedAmount() const { return moneyIn ? amount : -amount; }
};
Movement readStoredAmount(const QString& stored);
// The same movement's signed amount, read from the stored bytes without making texts
// (the book totals every row).
Money storedSignedAmount(QByteArrayView stored);

// The Amount column of the book: "+ £12.50" or "- £12.50", whatever the regional setting.
QString listAmount(const Movement& m);

// The total as the book shows it: plain decimal text, no trailing zeros ("0", "21.8").
QString totalText(const Money& total);

// The book's operations and their funds rules.
enum class Operation {
    RemoveBeforeDialog, // Remove Funds, before the dialog opens
    Remove,             // Remove Funds, after OK
    Add,                // Add Funds
    DeleteIn,           // delete a money-in entry
    DeleteOut,          // delete a money-out entry
    EditIn,             // edit a money-in entry
    EditOut,            // edit a money-out entry
};

// The message that refuses the operation, or nothing when it may go ahead: no operation
// takes the book below nothing, an edit of either direction included. amount is
// the amount of the new, removed or deleted entry; for an edit, oldAmount is the
// entry's amount before and amount the one after.
std::optional<QString> refusal(Operation op, const Money& total, const Money& amount,
                               const Money& oldAmount = Money());
// The total after the operation.
Money totalAfter(Operation op, const Money& total, const Money& amount, const Money& oldAmount = Money());

} // namespace qf::pettycash
