#include "money.h"

#include <QRegularExpression>

namespace qf {

namespace {

// The plain text of an amount ("-12.3400": a minus, digits, a point and digits; the
// server's own form) read without the pattern that parse() matches, which costs some
// thousands of instructions a value: lists and totals read hundreds of amounts. Decimals
// beyond four are cut where cut is set (fromVariant cuts them) and refused otherwise, as
// parse() refuses them. Nothing for any other text, which the pattern then reads.
std::optional<qint64> plainAmount(QStringView s, bool cut) {
    qsizetype i = 0;
    const bool negative = i < s.size() && s[i] == u'-';
    if (negative)
        ++i;
    qint64 whole = 0;
    int wholeDigits = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++wholeDigits)
        if (wholeDigits < 14) // more is refused below; counted, not summed
            whole = whole * 10 + (s[i].unicode() - u'0');
    qint64 fraction = 0;
    int fractionDigits = 0;
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
            if (fractionDigits < 4) {
                fraction = fraction * 10 + (s[i].unicode() - u'0');
                ++fractionDigits;
            } else if (!cut) {
                return std::nullopt;
            }
    }
    if (i != s.size() || wholeDigits == 0 || wholeDigits > 14)
        return std::nullopt;
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    const qint64 units = whole * 10000 + fraction;
    return negative ? -units : units;
}

} // namespace

std::optional<Money> Money::parse(const QString& text) {
    if (const std::optional<qint64> units = plainAmount(text, false))
        return Money(*units);
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d{0,4}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    whole.remove(u',');
    const QString frac = m.captured(3);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if (whole.size() > 14)
        return std::nullopt;
    qint64 units = whole.isEmpty() ? 0 : whole.toLongLong() * 10000;
    units += (frac + QStringLiteral("0000")).left(4).toLongLong();
    if (m.captured(1) == u"-")
        units = -units;
    return Money(units);
}

std::optional<Money> Money::fromVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    QString s = v.toString();
    if (const std::optional<qint64> units = plainAmount(s, true))
        return Money(*units);
    // numeric(19,4) comes back as "12.3400"; trailing digits beyond four never occur.
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0 && s.size() - dot - 1 > 4)
        s.truncate(dot + 5);
    return parse(s);
}

QString Money::toString(int decimals) const {
    qint64 u = units_;
    qint64 scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    if (scale > 1) {
        const qint64 mag = u < 0 ? -u : u;
        qint64 rounded = (mag + scale / 2) / scale;
        u = u < 0 ? -rounded : rounded;
    }
    const bool neg = u < 0;
    const qint64 mag = neg ? -u : u;
    qint64 div = 1;
    for (int i = 0; i < decimals; ++i)
        div *= 10;
    QString out = QString::number(mag / div);
    if (decimals > 0)
        out += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return neg ? u'-' + out : out;
}

QString Money::toPlainString() const {
    QString s = toString(4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

} // namespace qf
