/*
 * Builds row keys of the form "id k" and reads them back. Both parsers strip the " k" part and
 * pass the digits to parseId, which enforces the id range.
 */
#include "rowkey.h"

#include <limits>

namespace qf {

QString rowKey(int id) {
    return QString::number(id) + QStringLiteral(" k");
}

std::optional<int> parseId(QStringView text) {
    // Ten digits always fit in qint64, so the loop cannot overflow. "2147483648" passes this check
    // and is then rejected by the range test. "007" is accepted and gives 7.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    // "0" or a run of zeros gives 0, which is rejected as no id.
    if (value < 1 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<int> parseRowKey(QStringView key) {
    if (!key.endsWith(u" k"))
        return std::nullopt;
    return parseId(key.chopped(2));
}

std::optional<int> parseRowKeyPrefix(QStringView key) {
    // Only the first " k" counts: "12 k 3 k" gives the id 12.
    const qsizetype at = key.indexOf(u" k");
    if (at < 0)
        return std::nullopt;
    return parseId(key.left(at));
}

} // namespace qf
