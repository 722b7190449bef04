#pragma once

// Small helpers shared by the asset register's stores.

#include <QString>
#include <QVariant>

#include "db.h"
#include "invoicestore.h"

namespace qf {

// A column's text, trimmed; NULL reads as an empty text.
inline QString cell(const Sql& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// An int column; NULL reads as none.
inline std::optional<int> optionalInt(const Sql& q, int column) {
    const QVariant v = q.value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Text columns of the asset tables are NOT NULL: an empty box stores an empty text.
inline QVariant notNull(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// A link bound for "set column = coalesce(?, column)": none keeps the stored value.
inline QVariant keepUnlessSet(std::optional<int> id) {
    return id ? QVariant(*id) : nullInt();
}

// Invoice_ID, InvoiceDate, InvoiceNumber and Price from that column on; none when the
// row has no invoice.
inline std::optional<InvoiceRow> readInvoice(const Sql& q, int first) {
    if (q.value(first).isNull())
        return std::nullopt;
    return InvoiceRow{q.value(first).toInt(), q.value(first + 1).toDate(), cell(q, first + 2),
                      cell(q, first + 3)};
}

} // namespace qf
