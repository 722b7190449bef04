#include "supplierpickstore.h"

#include "assetsql.h"

namespace qf {

namespace {

const QString kColumns =
    QStringLiteral("select Supplier_ID, Name, address1, address2, address3, pcode, phone from Supplier ");

} // namespace

SupplierRow SupplierRows::row(int row) const {
    const BulkSelect& r = *result_;
    return SupplierRow{r.toInt(row, 0),          r.text(row, 1).trimmed(), r.text(row, 2).trimmed(),
                       r.text(row, 3).trimmed(), r.text(row, 4).trimmed(), r.text(row, 5).trimmed(),
                       r.text(row, 6).trimmed()};
}

namespace {
const QString kPickList = kColumns + QStringLiteral("order by Name, Supplier_ID");
} // namespace

SupplierRows SupplierPickStore::pickList() const {
    return SupplierRows(std::make_shared<const BulkSelect>(db_, kPickList));
}

void SupplierPickStore::sendPickListAhead() const {
    BulkSelect::sendAhead(db_, kPickList);
}

std::optional<SupplierRow> SupplierPickStore::supplier(int supplierId) const {
    Sql q(db_, kColumns + QStringLiteral("where Supplier_ID = ?"));
    q.bind(supplierId).exec();
    if (!q.next())
        return std::nullopt;
    return readSupplier(q, 0);
}

} // namespace qf
