#pragma once

#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "lookupstore.h"
#include "rowversion.h"

namespace qf {

// What the suppliers' stores say of a record that someone else deleted meanwhile.
inline QString recordGoneMessage() {
    return QStringLiteral("This record has been deleted");
}

// A supplier's nine texts, in the order of the table's columns.
struct SupplierRecord {
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString pcode;
    QString phone;
    QString contact;
    QString fax;
    QString email;

    bool operator==(const SupplierRecord&) const = default;
};

// One branch office; address3 is its town or city.
struct OfficeRecord {
    QString address1;
    QString address2;
    QString address3;
    QString pcode;
    QString phone;
    QString contact;
    QString fax;
    QString email;

    bool operator==(const OfficeRecord&) const = default;
};

// An office as its supplier's list shows it: the town and the phone number, trimmed.
struct OfficeRow {
    int id = 0;
    QString town;
    QString phone;
};

// The Supplier table. Texts are stored exactly as given, never NULL. Throws DbError.
class SupplierStore {
public:
    explicit SupplierStore(const QSqlDatabase& db) : db_(db) {}

    // The stored texts, NULLs read as "", with the row's version. Throws AppError
    // NotFound, "This record has been deleted", when there is no such supplier.
    Versioned<SupplierRecord> supplier(int id) const;
    // The same, nothing when there is no such supplier.
    std::optional<Versioned<SupplierRecord>> find(int id) const;
    // Returns the new id; version, when given, receives the new row's version.
    int insert(const SupplierRecord& r, QString* version = nullptr) const;
    // Writes only over the row as it was loaded (see writeOverStored); without writeRow
    // the row stays as it is stored.
    RowWritten update(int id, const SupplierRecord& r, const RowVersion& loaded, bool writeRow = true) const;
    // Detaches the supplier's computers, software products and peripherals from it and
    // deletes it with its links to services, all in one transaction; its offices stay.
    // False when it was gone already.
    bool remove(int id) const;

private:
    QSqlDatabase db_;
};

// The shared list of services and the links of suppliers to them. Throws DbError; a
// second link of a supplier to the same service, and the delete of a service that a
// link names, are refused by the database (DbErrorKind Duplicate and RefusedDelete).
class ServiceStore {
public:
    explicit ServiceStore(const QSqlDatabase& db) : db_(db) {}

    // Every service in the order the services were created, names as stored.
    QList<LookupRow> services() const;
    int addService(const QString& name) const;
    // Refused while a stored supplier is linked to the service.
    void deleteService(int serviceId) const;

    // The services of a supplier in the order they were linked, names as stored.
    QList<LookupRow> servicesOf(int supplierId) const;
    // Deleted, with nothing written, when the supplier is gone.
    SaveOutcome link(int supplierId, int serviceId) const;
    void unlink(int supplierId, int serviceId) const;

private:
    QSqlDatabase db_;
};

// The branch offices of suppliers. Texts are stored as given. Throws DbError.
class OfficeStore {
public:
    explicit OfficeStore(const QSqlDatabase& db) : db_(db) {}

    QList<OfficeRow> officesOf(int supplierId) const;
    // NULLs read as "", with the row's version. Throws AppError NotFound, "This record
    // has been deleted", when there is no such office.
    Versioned<OfficeRecord> office(int id) const;
    // The same, nothing when there is no such office.
    std::optional<Versioned<OfficeRecord>> find(int id) const;
    // The new office's id; none, with nothing written, when the supplier is gone.
    std::optional<int> insert(int supplierId, const OfficeRecord& r) const;
    // Writes only over the row as it was loaded (see writeOverStored); without writeRow
    // the row stays as it is stored.
    RowWritten update(int id, const OfficeRecord& r, const RowVersion& loaded, bool writeRow = true) const;
    void remove(int id) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
