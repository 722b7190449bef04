#pragma once

// Small helpers shared by the asset register's stores.

#include <QString>
#include <QVariant>

#include "db.h"
#include "invoicestore.h"
#include "supplierpickstore.h"

namespace qf {

// Invoice_ID, InvoiceDate, InvoiceNumber and Price from that column on; none when the
// row has no invoice.
inline std::optional<InvoiceRow> readInvoice(const Sql& q, int first) {
    if (q.isNull(first))
        return std::nullopt;
    return InvoiceRow{q.toInt(first), q.toDate(first + 1), q.text(first + 2).trimmed(),
                      q.text(first + 3).trimmed()};
}

// Supplier_ID, Name, address1, address2, address3, pcode and phone from that column on;
// none when the row has no supplier.
inline std::optional<SupplierRow> readSupplier(const Sql& q, int first) {
    if (q.isNull(first))
        return std::nullopt;
    return SupplierRow{q.toInt(first),
                       q.text(first + 1).trimmed(),
                       q.text(first + 2).trimmed(),
                       q.text(first + 3).trimmed(),
                       q.text(first + 4).trimmed(),
                       q.text(first + 5).trimmed(),
                       q.text(first + 6).trimmed()};
}

} // namespace qf
