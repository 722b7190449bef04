#include "pettycashrules.h"

#include <QDate>

#include "dates.h"

namespace qf::pettycash {

namespace {

const QString kIn = QStringLiteral("+ £");
const QString kOut = QStringLiteral("- £");

} // namespace

std::optional<Money> parseAmountInput(const QString& typed) {
    // Read by hand rather than by pattern: the book reads every stored row through here.
    const QString t = typed.trimmed();
    qint64 units = 0;
    int whole = 0;
    int decimals = 0;
    bool point = false;
    for (const QChar c : t) {
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (point ? ++decimals > 4 : ++whole > 14)
            return std::nullopt;
        units = units * 10 + (c.unicode() - u'0');
    }
    if (whole + decimals == 0)
        return std::nullopt;
    for (; decimals < 4; ++decimals)
        units *= 10;
    return Money::fromUnits(units);
}

std::optional<QString> entryRefusal(const QString& dateText, const QString& amountText,
                                    const ShortDate& dates, bool us, const QDate& today) {
    const QDate date = dates.parse(dateText);
    if (!date.isValid() || !parseAmountInput(amountText))
        return us ? QStringLiteral("Please enter a date in the format MM/DD/YYYY and an amount")
                  : QStringLiteral("Please enter a date in the format DD/MM/YYYY and an amount");
    if (date > today)
        return QStringLiteral("You cannot enter a date in the future");
    return std::nullopt;
}

QString storedAmount(bool moneyIn, const QString& amountText) {
    return (moneyIn ? QStringLiteral("+") : QStringLiteral("-")) + amountText.trimmed();
}

Movement readStoredAmount(const QString& stored) {
    Movement m;
    m.moneyIn = stored.startsWith(u'+');
    m.amountText = (stored.startsWith(u'+') || stored.startsWith(u'-') ? stored.mid(1) : stored).trimmed();
    m.amount = parseAmountInput(m.amountText).value_or(Money());
    return m;
}

QString listAmount(const Movement& m) {
    return (m.moneyIn ? kIn : kOut) + m.amountText;
}

Movement readListAmount(const QString& cell) {
    Movement m;
    const QString t = cell.trimmed();
    m.moneyIn = t.startsWith(u'+');
    const QString& prefix = m.moneyIn ? kIn : kOut;
    const qsizetype at = t.indexOf(prefix);
    m.amountText = (at >= 0 ? t.mid(at + prefix.size()) : QString()).trimmed();
    m.amount = parseAmountInput(m.amountText).value_or(Money());
    return m;
}

QString totalText(const Money& total) {
    return total.toPlainString();
}

std::optional<QString> refusal(Operation op, const Money& total, const Money& amount,
                               const Money& oldAmount) {
    switch (op) {
    case Operation::RemoveBeforeDialog:
        if (total <= Money())
            return QStringLiteral("There are no funds available");
        return std::nullopt;
    case Operation::Remove:
    case Operation::DeleteIn:
    case Operation::EditIn:
        if (totalAfter(op, total, amount, oldAmount).isNegative())
            return QStringLiteral("There are insufficient funds");
        return std::nullopt;
    case Operation::Add:
    case Operation::DeleteOut:
    case Operation::EditOut:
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
