#pragma once

#include <optional>

#include <QString>
#include <QVariant>

namespace qf {

// A money amount with four decimals, held exactly as a count of ten-thousandths
// (the precision of the database's numeric(19,4) columns). Never goes through double.
class Money {
public:
    Money() = default;
    static Money fromUnits(qint64 units) { return Money(units); }

    // Parses "12", "-3.5", " 1,234.5678 " (thousands commas allowed, at most four
    // decimals, an optional leading sign). Returns nothing for anything else.
    static std::optional<Money> parse(const QString& text);
    // Reads a numeric column (the driver returns it as text at high precision).
    static std::optional<Money> fromVariant(const QVariant& v);

    qint64 units() const { return units_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    // Plain decimal text with the given number of decimals (2 or 4), rounding half
    // away from zero when decimals are cut: "-1234.50".
    QString toString(int decimals = 2) const;
    // Plain decimal text of the exact value without trailing zeros: "0", "25", "21.8",
    // "-4.75" (no thousands separator, no currency sign).
    QString toPlainString() const;
    // The value as text for binding to a numeric column.
    QVariant toVariant() const { return QVariant(toString(4)); }

    friend Money operator+(Money a, Money b) { return Money(a.units_ + b.units_); }
    friend Money operator-(Money a, Money b) { return Money(a.units_ - b.units_); }
    friend Money operator-(Money a) { return Money(-a.units_); }
    friend bool operator==(Money a, Money b) { return a.units_ == b.units_; }
    friend auto operator<=>(Money a, Money b) { return a.units_ <=> b.units_; }

private:
    explicit Money(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

} // namespace qf
