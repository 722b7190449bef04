#pragma once

#include <QDate>
#include <QString>

namespace qf {

// The program's short-date setting: the regional setting decides whether typed and
// shown dates are day first ("English (UK)", dd/MM/yyyy) or month first
// ("English (US)", MM/dd/yyyy). The machine's own settings are left alone.
class ShortDate {
public:
    enum class Order { DayFirst, MonthFirst };

    ShortDate() = default;
    explicit ShortDate(Order order) : order_(order) {}
    // "English (US)" gives month first; anything else day first.
    static ShortDate forLanguage(const QString& language);

    Order order() const { return order_; }
    bool operator==(const ShortDate& other) const { return order_ == other.order_; }
    bool monthFirst() const { return order_ == Order::MonthFirst; }
    // "dd/MM/yyyy" or "MM/dd/yyyy", as a Qt date format.
    QString pattern() const;
    // "DD/MM/YYYY" or "MM/DD/YYYY", the hint shown to users.
    QString hint() const;

    QString format(const QDate& date) const;
    // Reads typed date text: day, month and year separated by "/", "-", "." or blanks,
    // in this setting's order. A two-digit year 00-29 is 2000-2029, 30-99 is 1930-1999.
    // Returns an invalid date for text that is not a date (31/02/2024, 13/13/2020, "abc").
    QDate parse(const QString& text) const;
    bool isDate(const QString& text) const { return parse(text).isValid(); }

    static int expandYear(int twoDigitYear);

private:
    Order order_ = Order::DayFirst;
};

// The same date written in another order: text that is a date in before's order comes
// back as after writes it; any other text (blanks, no date in before's order) comes back
// as it is, so that what was typed stays for OK to refuse.
QString reorderedDate(const QString& text, const ShortDate& before, const ShortDate& after);

// A date plus whole calendar months; a day that the target month lacks becomes its
// last day (31 January plus one month is the end of February).
QDate addMonths(const QDate& date, int months);

} // namespace qf
