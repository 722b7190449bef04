#pragma once

#include <optional>

#include <QString>
#include <QStringView>

namespace qf {

// The key of a list row that stands for a stored record: the id followed by " k",
// which keeps the key non-numeric. Rows not yet stored have an empty key.
QString rowKey(int id);

// The id of a row key: exactly "digits k" with the id in 1..2147483647. Anything else
// (an empty key, blanks, a sign, letters, an id beyond 32 bits) is no key.
std::optional<int> parseRowKey(QStringView key);

// The id at the front of a longer key ("12 k" followed by more, as the documents page
// keys its rows): the digits up to the first " k". Same rules for the id.
std::optional<int> parseRowKeyPrefix(QStringView key);

// Strict whole-number id text: ASCII digits only, 1..2147483647.
std::optional<int> parseId(QStringView text);

} // namespace qf
