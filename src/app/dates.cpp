#include "dates.h"

#include <QRegularExpression>

namespace qf {

ShortDate ShortDate::forLanguage(const QString& language) {
    return ShortDate(language.trimmed() == u"English (US)" ? Order::MonthFirst : Order::DayFirst);
}

QString ShortDate::pattern() const {
    return monthFirst() ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy");
}

QString ShortDate::hint() const {
    return monthFirst() ? QStringLiteral("MM/DD/YYYY") : QStringLiteral("DD/MM/YYYY");
}

QString ShortDate::format(const QDate& date) const {
    if (!date.isValid())
        return QString();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Written out digit by digit, as toString() writes it: a list sorted or shown by its
    // dates formats thousands of them, and toString() reads its pattern for each one.
    if (year < 1 || year > 9999)
        return date.toString(pattern());
    char16_t text[10];
    auto twoDigits = [](char16_t* at, int n) {
        at[0] = char16_t(u'0' + n / 10);
        at[1] = char16_t(u'0' + n % 10);
    };
    twoDigits(text, monthFirst() ? month : day);
    text[2] = u'/';
    twoDigits(text + 3, monthFirst() ? day : month);
    text[5] = u'/';
    twoDigits(text + 6, year / 100);
    twoDigits(text + 8, year % 100);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

int ShortDate::expandYear(int y) {
    return y < 30 ? 2000 + y : 1900 + y;
}

QDate ShortDate::parse(const QString& text) const {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\s*[/.\\- ]\\s*(\\d{1,2})\\s*[/.\\- ]\\s*(\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    int first = m.captured(1).toInt();
    int second = m.captured(2).toInt();
    const QString ytext = m.captured(3);
    int year = ytext.toInt();
    if (ytext.size() == 2)
        year = expandYear(year);
    const int day = monthFirst() ? second : first;
    const int month = monthFirst() ? first : second;
    if (year < 100)
        return QDate();
    return QDate(year, month, day); // invalid for impossible days and months
}

QString reorderedDate(const QString& text, const ShortDate& before, const ShortDate& after) {
    const QDate date = before.parse(text);
    return date.isValid() ? after.format(date) : text;
}

QDate addMonths(const QDate& date, int months) {
    // QDate::addMonths already clamps to the last day of a shorter month.
    return date.isValid() ? date.addMonths(months) : QDate();
}

} // namespace qf
