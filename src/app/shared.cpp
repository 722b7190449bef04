/*
 * Reads the text of date and whole-number boxes, counts working days, rounds money to whole cents,
 * shows the date-format and file-open messages, and appends lines to the error log. The session
 * supplies the short-date setting, options, prompter, desktop, paths and clock that these helpers
 * read. Apart from the compiled number pattern, no state is kept between calls.
 */
#include "shared.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "guard.h"
#include "seams.h"
#include "session.h"

namespace qf {

// The text is trimmed first, so "  " reads as Empty. A parse that gives an invalid QDate makes the
// reading NotDate.
DateReading readDate(const QString& text, const ShortDate& dates) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = dates.parse(t);
    return d.isValid() ? DateReading{DateReading::Date, d} : DateReading{DateReading::NotDate, QDate()};
}

bool isdateorblank(const ShortDate& dates, const QString& text) {
    return !readDate(text, dates).isNotDate();
}

bool isdateorblank(const Session& session, const QString& text) {
    return isdateorblank(session.shortdate, text);
}

bool isnumberkey(int key) {
    return key == 8 || key == 46 || (key >= 48 && key <= 57);
}

int workingdays(const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid() || from > to)
        return 0;
    // Whole weeks hold five weekdays whatever day they start on, so only the remainder is walked.
    // For example, Friday to the next Tuesday is 5 days and 0 weeks; the loop visits Fri(5),
    // Sat(6), Sun(7), Mon(1) and Tue(2), and counts 3.
    const qint64 days = from.daysTo(to) + 1;
    const qint64 weeks = days / 7;
    qint64 count = weeks * 5;
    // The remaining days start on the same weekday as the first date.
    int dow = from.dayOfWeek();
    for (qint64 i = 0; i < days % 7; ++i) {
        if (dow <= 5)
            ++count;
        dow = dow % 7 + 1;
    }
    return count > 32767 ? 0 : int(count);
}

int daysinmonth(const QDate& date) {
    return date.isValid() ? date.daysInMonth() : 0;
}

Money roundcurrency(const Money& amount) {
    const qint64 u = amount.units();
    const qint64 mag = u < 0 ? -u : u;
    if (mag % 100 == 0)
        return amount;
    // Only the third decimal decides; the fourth never matters (1.2349 -> 1.23).
    const qint64 third = (mag / 10) % 10;
    // Example: 1.2351 is 12351 units; its third digit is (12351/10)%10 = 5, so 12300 + 100 =
    // 12400, which is 1.24. For -1.2351 the magnitude is rounded the same way, giving -1.24.
    qint64 rounded = (mag / 100) * 100;
    if (third >= 5)
        rounded += 100;
    return Money::fromUnits(u < 0 ? -rounded : rounded);
}

void dateformatus(Prompter& p) {
    p.inform(QStringLiteral("Please enter the date in the format MM/DD/YYYY"));
}
void dateformatuk(Prompter& p) {
    p.inform(QStringLiteral("Please enter the date in the format DD/MM/YYYY"));
}

void dateformatmessage(const Session& session) {
    // Only an exact "English (US)" gets the month-first message; every other setting gets
    // day-first.
    if (session.options().optlanguage == u"English (US)")
        dateformatus(session.prompter());
    else
        dateformatuk(session.prompter());
}

bool openOrTell(const Session& session, const QString& path, const QString& failure) {
    bool opened = false;
    // The desktop is asked only for an existing regular file, so a missing path or a folder goes
    // straight to the failure message.
    if (QFileInfo(path).isFile())
        guarded(session.prompter(), [&] { opened = session.desktop().openDocument(path); });
    if (!opened)
        session.prompter().inform(failure);
    return opened;
}

void logerror(const Session& session, int number, const QString& text, const QString& source) {
    QFile f(session.paths().log() + QStringLiteral("/errlog.txt"));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const QDateTime now = session.clock().now();
    QString folded = text;
    // A CRLF pair is folded first, so it becomes one blank rather than two.
    folded.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    folded.replace(u'\n', u' ');
    folded.replace(u'\r', u' ');
    QString foldedSource = source;
    foldedSource.replace(u'\n', u' ');
    foldedSource.replace(u'\r', u' ');
    const QString line = session.shortdate.format(now.date()) + u' ' +
                         now.time().toString(QStringLiteral("HH:mm:ss")) + u' ' + QString::number(number) +
                         u' ' + folded + u' ' + foldedSource + u'\n';
    f.write(line.toUtf8());
}

bool isnumeric(const QString& text) {
    // Plain digits with a minus and a point are read without the pattern, which costs
    // some thousands of instructions a text (a holiday total reads every booking's days).
    qsizetype i = !text.isEmpty() && text[0] == u'-' ? 1 : 0;
    const qsizetype digitsFrom = i;
    // Example: "-12.50" passes the minus, the digits, the point and the decimals, and ends at the
    // text's end. " 5", "+5" and ".5" stop early and fall through to the pattern.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    if (i > digitsFrom) {
        if (i < text.size() && text[i] == u'.')
            for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9';)
                ++i;
        if (i == text.size())
            return true;
    }
    // The pattern also admits surrounding blanks, a plus sign and a leading point. A lone "-" or
    // "." has no digit, so it fails both tests.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return re.match(text).hasMatch();
}

WholeNumber readWholeNumber(const QString& text) {
    if (!isnumeric(text))
        return {};
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(u'.');
    // Every character after the point must be '0'. "7.50" stops at '5' and is a Fraction.
    for (qsizetype i = point < 0 ? t.size() : point + 1; i < t.size(); ++i) {
        if (t[i] != u'0')
            return {WholeNumber::Fraction};
    }
    const QString whole = point < 0 ? t : t.left(point);
    const qsizetype digits = std::count_if(whole.begin(), whole.end(), [](QChar c) { return c.isDigit(); });
    if (digits > 15)
        return {};
    if (digits == 0) // ".0", "-.00"
        return {WholeNumber::Whole, 0};
    bool ok = false;
    const qint64 n = whole.toLongLong(&ok);
    return ok ? WholeNumber{WholeNumber::Whole, n} : WholeNumber{};
}

} // namespace qf
