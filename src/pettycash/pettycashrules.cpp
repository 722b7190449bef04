/*
 * Reads amount texts into Money and applies the funds rules that keep the book's total from going
 * below nothing. amountOf turns both QString text and raw stored bytes into whole units at four
 * decimal places, so the list, the total and the rules read any row alike. refusal decides each
 * operation by the total that totalAfter works out for it.
 */
#include "pettycashrules.h"

#include <QDate>

#include "dates.h"

namespace qf::pettycash {

namespace {

const QString kIn = QStringLiteral("+ £");
const QString kOut = QStringLiteral("- £");

// An amount as typed or stored, already trimmed: digits with at most one point, at most
// fourteen before it and four after it. Read by hand rather than by pattern: the book
// reads every stored row through here.
template <class Char> std::optional<Money> amountOf(const Char* c, const Char* end) {
    qint64 units = 0;
    int whole = 0;
    int decimals = 0;
    bool point = false;
    for (; c != end; ++c) {
        // Widening to char16_t lets one loop read QString code units and single bytes; bytes reach
        // here only after storedSignedAmount has ruled out any at 0x80 or above.
        const char16_t code = char16_t(*c);
        if (code == u'.' && !point) {
            point = true;
            continue;
        }
        if (code < u'0' || code > u'9')
            return std::nullopt;
        // Each digit counts on its own side of the point; at most 18 digits in all keep units
        // below the qint64 limit.
        if (point ? ++decimals > 4 : ++whole > 14)
            return std::nullopt;
        units = units * 10 + (code - u'0');
    }
    // Empty text or a lone point has no digit and is refused, while "5." and ".5" pass.
    if (whole + decimals == 0)
        return std::nullopt;
    // Pads to four decimals: "1.5" reads as 15 and becomes 15000 units.
    for (; decimals < 4; ++decimals)
        units *= 10;
    return Money::fromUnits(units);
}

} // namespace

std::optional<Money> parseAmountInput(const QString& typed) {
    const QString t = typed.trimmed();
    const char16_t* text = reinterpret_cast<const char16_t*>(t.utf16());
    return amountOf(text, text + t.size());
}

std::optional<QString> entryRefusal(const QString& dateText, const QString& amountText,
                                    const ShortDate& dates, bool us, const QDate& today) {
    const QDate date = dates.parse(dateText);
    // A bad date and a bad amount share one message, which names the session's date order.
    if (!date.isValid() || !parseAmountInput(amountText))
        return us ? QStringLiteral("Please enter a date in the format MM/DD/YYYY and an amount")
                  : QStringLiteral("Please enter a date in the format DD/MM/YYYY and an amount");
    if (date > today)
        return QStringLiteral("You cannot enter a date in the future");
    return std::nullopt;
}

bool dateRefused(const QString& dateText, const ShortDate& dates, const QDate& today) {
    const QDate date = dates.parse(dateText);
    return !date.isValid() || date > today;
}

QString storedAmount(bool moneyIn, const QString& amountText) {
    return (moneyIn ? QStringLiteral("+") : QStringLiteral("-")) + amountText.trimmed();
}

Movement readStoredAmount(const QString& stored) {
    Movement m;
    // Only a leading '+' means money in, so text with no sign counts as money out.
    m.moneyIn = stored.startsWith(u'+');
    m.amountText = (stored.startsWith(u'+') || stored.startsWith(u'-') ? stored.mid(1) : stored).trimmed();
    m.amount = parseAmountInput(m.amountText).value_or(Money());
    return m;
}

Money storedSignedAmount(QByteArrayView stored) {
    // Stored amounts are ASCII; anything else is read through the text form, whose
    // trimming knows every kind of space.
    for (const char c : stored) {
        // One byte at 0x80 or above sends the whole value through UTF-8 decoding and
        // readStoredAmount.
        if (uchar(c) >= 0x80)
            return readStoredAmount(QString::fromUtf8(stored)).signedAmount();
    }
    const bool moneyIn = stored.startsWith('+');
    if (moneyIn || stored.startsWith('-'))
        stored = stored.sliced(1);
    // Space plus tab through carriage return, the ASCII whitespace that trimmed() also drops.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!stored.isEmpty() && space(stored.front()))
        stored = stored.sliced(1);
    while (!stored.isEmpty() && space(stored.back()))
        stored.chop(1);
    const Money amount = amountOf(stored.data(), stored.data() + stored.size()).value_or(Money());
    // "-3.2" gives 32000 units from amountOf, negated here.
    return moneyIn ? amount : -amount;
}

QString listAmount(const Movement& m) {
    return (m.moneyIn ? kIn : kOut) + m.amountText;
}

QString totalText(const Money& total) {
    return total.toPlainString();
}

std::optional<QString> refusal(Operation op, const Money& total, const Money& amount,
                               const Money& oldAmount) {
    switch (op) {
    // A zero or negative total refuses before any amount is typed; amount is not looked at.
    case Operation::RemoveBeforeDialog:
        if (total <= Money())
            return QStringLiteral("There are no funds available");
        return std::nullopt;
    case Operation::Remove:
    case Operation::DeleteIn:
    case Operation::EditIn:
    case Operation::EditOut:
        // Total 10: editing a money-in 8 down to 1 leaves 3 and passes; editing a money-out 2 up
        // to 15 leaves -3 and is refused.
        if (totalAfter(op, total, amount, oldAmount).isNegative())
            return QStringLiteral("There are insufficient funds");
        return std::nullopt;
    // Add and DeleteOut only raise the total, so nothing is checked.
    case Operation::Add:
    case Operation::DeleteOut:
        return std::nullopt;
    }
    return std::nullopt;
}

Money totalAfter(Operation op, const Money& total, const Money& amount, const Money& oldAmount) {
    switch (op) {
    case Operation::RemoveBeforeDialog:
        return total;
    case Operation::Add:
    case Operation::DeleteOut:
        return total + amount;
    case Operation::Remove:
    case Operation::DeleteIn:
        return total - amount;
    case Operation::EditIn:
        return total - oldAmount + amount;
    case Operation::EditOut:
        return total + oldAmount - amount;
    }
    return total;
}

} // namespace qf::pettycash
