#include "supplierstore.h"

#include "assetsql.h"

namespace qf {

namespace {

const QString kColumns =
    QStringLiteral("select Supplier_ID, Name, address1, address2, address3, pcode, phone from Supplier ");

SupplierRow readSupplier(const Sql& q) {
    return {q.value(0).toInt(), cell(q, 1), cell(q, 2), cell(q, 3), cell(q, 4), cell(q, 5), cell(q, 6)};
}

} // namespace

QList<SupplierRow> SupplierStore::pickList() const {
    Sql q(db_, kColumns + QStringLiteral("order by Name, Supplier_ID"));
    q.exec();
    QList<SupplierRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        out.append(readSupplier(q));
    return out;
}

std::optional<SupplierRow> SupplierStore::supplier(int supplierId) const {
    Sql q(db_, kColumns + QStringLiteral("where Supplier_ID = ?"));
    q.bind(supplierId).exec();
    if (!q.next())
        return std::nullopt;
    return readSupplier(q);
}

} // namespace qf
