#pragma once

#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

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

// What the asset windows read of Supplier (the suppliers subsystem writes it).
// Throws DbError.
class SupplierStore {
public:
    explicit SupplierStore(const QSqlDatabase& db) : db_(db) {}

    // Every supplier, by name (letter case ignored) and id: the supplier pick lists.
    QList<SupplierRow> pickList() const;
    std::optional<SupplierRow> supplier(int supplierId) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
