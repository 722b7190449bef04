#pragma once

#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "lookupstore.h"

namespace qf {

// A supplier as the asset windows show it: the name in the pick list, the address lines,
// post code and phone beside it. Every text trimmed, NULL as an empty text.
struct SupplierRow {
    int id = 0;
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString pcode;
    QString phone;
};

// Suppliers read in place from a query's result (Supplier_ID, Name, address1, address2,
// address3, pcode, phone): the entries of a supplier box, whose texts are the names, and
// each supplier's details, made when they are asked for.
class SupplierRows : public LookupRows {
public:
    SupplierRows() = default;
    explicit SupplierRows(std::shared_ptr<const BulkSelect> result) : LookupRows(std::move(result)) {}

    SupplierRow row(int row) const;
};

// What the asset windows read of Supplier (the suppliers subsystem writes it).
// Throws DbError.
class SupplierPickStore {
public:
    explicit SupplierPickStore(const QSqlDatabase& db) : db_(db) {}

    // Every supplier, by name (letter case ignored) and id: the supplier pick lists.
    SupplierRows pickList() const;
    // Sends pickList()'s select ahead (BulkSelect::sendAhead).
    void sendPickListAhead() const;
    std::optional<SupplierRow> supplier(int supplierId) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
