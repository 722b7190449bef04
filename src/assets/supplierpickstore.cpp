#include "supplierpickstore.h"

#include "assetsql.h"

namespace qf {

namespace {

const QString kColumns =
    QStringLiteral("select Supplier_ID, Name, address1, address2, address3, pcode, phone from Supplier ");

} // namespace

QList<SupplierRow> SupplierPickStore::pickList() const {
    Sql q(db_, kColumns + QStringLiteral("order by Name, Supplier_ID"));
    q.exec();
    QList<SupplierRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        out.append(*readSupplier(q, 0));
    return out;
}

std::optional<SupplierRow> SupplierPickStore::supplier(int supplierId) const {
    Sql q(db_, kColumns + QStringLiteral("where Supplier_ID = ?"));
    q.bind(supplierId).exec();
    if (!q.next())
        return std::nullopt;
    return readSupplier(q, 0);
}

} // namespace qf
