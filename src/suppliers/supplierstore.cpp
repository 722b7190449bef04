/*
 * Reads and writes suppliers, the shared list of services with the links of suppliers to it, and
 * suppliers' branch offices, each store holding its own handle on the database. Reads return the
 * stored texts with the row's xmin as its version, and updates go through writeOverStored with the
 * version as loaded. Writes that touch more than one table, or that must hold the supplier's row
 * while they add to it, run inside a WriteScope and are committed only after the last statement.
 * Their statements are prepared before the scope opens.
 */
#include "supplierstore.h"

#include <vector>

#include "db.h"

namespace qf {

namespace {

// Reads every remaining row of an executed query as an id in column 0 and a text in column 1; a
// query with no rows gives an empty list.
QList<LookupRow> readLookupRows(Sql& q) {
    QList<LookupRow> rows;
    while (q.next())
        rows.append({q.toInt(0), q.text(1)});
    return rows;
}

// Binds the texts in the order of the table's columns.
Sql& bindTexts(Sql& q, const SupplierRecord& r) {
    // The nine texts pass through textValue and take the first nine placeholders of the insert and
    // the update alike; update then binds the id for its where clause.
    for (const QString* t :
         {&r.name, &r.address1, &r.address2, &r.address3, &r.pcode, &r.phone, &r.contact, &r.fax, &r.email})
        q.bind(textValue(*t));
    return q;
}

// The office's eight texts in column order; OfficeStore::insert binds the supplier id first, so
// these fill placeholders two to nine.
Sql& bindTexts(Sql& q, const OfficeRecord& r) {
    for (const QString* t :
         {&r.address1, &r.address2, &r.address3, &r.pcode, &r.phone, &r.contact, &r.fax, &r.email})
        q.bind(textValue(*t));
    return q;
}

} // namespace

// Turns a missing row into AppError NotFound with the message every store here uses, so callers
// that need the row stop there.
Versioned<SupplierRecord> SupplierStore::supplier(int id) const {
    std::optional<Versioned<SupplierRecord>> stored = find(id);
    if (!stored)
        throw AppError(errnum::NotFound, recordGoneMessage());
    return std::move(*stored);
}

std::optional<Versioned<SupplierRecord>> SupplierStore::find(int id) const {
    // xmin::text is read as the row's version, the value later handed back as the loaded version
    // to update.
    Sql q(db_, QStringLiteral("select Name, address1, address2, address3, pcode, phone, contact, fax, email, "
                              "xmin::text from Supplier where Supplier_ID = ?"));
    q.bind(id).exec();
    // No row means no such supplier; nothing is thrown here.
    if (!q.next())
        return std::nullopt;
    return Versioned<SupplierRecord>{
        {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6), q.text(7), q.text(8)},
        q.text(9)};
}

int SupplierStore::insert(const SupplierRecord& r, QString* version) const {
    Sql q(db_, QStringLiteral("insert into Supplier (Name, address1, address2, address3, pcode, phone, "
                              "contact, fax, email) values (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                              "returning Supplier_ID, xmin::text"));
    bindTexts(q, r).exec();
    // An insert whose returning clause yields no row is reported as a DbError of kind Other rather
    // than read as id 0.
    if (!q.next())
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("The statement returned no id"),
                      QStringLiteral("insert into Supplier"));
    // The version is written only when a place for it was given; the id is returned either way.
    if (version)
        *version = q.text(1);
    return q.toInt(0);
}

RowWritten SupplierStore::update(int id, const SupplierRecord& r, const RowVersion& loaded,
                                 bool writeRow) const {
    Sql q(db_, QStringLiteral("update Supplier set Name = ?, address1 = ?, address2 = ?, address3 = ?, "
                              "pcode = ?, phone = ?, contact = ?, fax = ?, email = ? where Supplier_ID = ?"));
    // The statement is prepared here but bound and run only inside the callback, so it runs only
    // if writeOverStored invokes it; the texts bind first and the id last, matching the where
    // clause.
    return writeOverStored(db_, versioned::Supplier, id, loaded, writeRow,
                           [&] { bindTexts(q, r).bind(id).exec(); });
}

bool SupplierStore::remove(int id) const {
    // Prepared before the transaction begins, so that they are freed only after a
    // failure has been rolled back: an aborted transaction refuses even that.
    std::vector<Sql> unlinks;
    // Room for the three tables up front, so no emplace_back reallocates while the Sql objects are
    // made.
    unlinks.reserve(3);
    // The asset register keeps its records; they only lose their supplier.
    for (const char* table : {"Computers", "Software", "Peripherals"})
        unlinks.emplace_back(db_, QStringLiteral("update %1 set Supplier_ID = null where Supplier_ID = ?")
                                      .arg(QLatin1String(table)));
    Sql del(db_, QStringLiteral("delete from Supplier where Supplier_ID = ?"));
    // After the supplier's row: a service linked by a window that held the row meanwhile
    // (see link) is committed by then and goes too.
    Sql services(db_, QStringLiteral("delete from SupplierServices where Supplier_ID = ?"));
    // Everything from here to commit is one transaction: the three detaches, the supplier's delete
    // and the delete of its service links.
    WriteScope scope(db_);
    for (Sql& unlink : unlinks)
        unlink.bind(id).exec();
    del.bind(id).exec();
    services.bind(id).exec();
    scope.commit();
    // Only the supplier's own delete is counted: 0 when another user deleted it first, though the
    // detaches and the link delete still ran for that id.
    return del.rowsAffected() > 0;
}

QList<LookupRow> ServiceStore::services() const {
    // Ordered by Service_ID, the order the header gives as the order of creation.
    Sql q(db_, QStringLiteral("select Service_ID, Service from Services order by Service_ID"));
    q.exec();
    return readLookupRows(q);
}

int ServiceStore::addService(const QString& name) const {
    return Sql(db_, QStringLiteral("insert into Services (Service) values (?) returning Service_ID"))
        .bind(textValue(name))
        .execReturningId();
}

void ServiceStore::deleteService(int serviceId) const {
    // Links left behind by suppliers deleted before their links went with them name no
    // supplier, and do not keep the service.
    Sql orphans(db_, QStringLiteral("delete from SupplierServices l where l.Services_ID = ? and not exists "
                                    "(select 1 from Supplier s where s.Supplier_ID = l.Supplier_ID)"));
    Sql del(db_, QStringLiteral("delete from Services where Service_ID = ?"));
    // The orphan links go first, in the same transaction, so that the service's delete is refused
    // only by links that name a supplier still stored.
    WriteScope scope(db_);
    orphans.bind(serviceId).exec();
    del.bind(serviceId).exec();
    scope.commit();
}

QList<LookupRow> ServiceStore::servicesOf(int supplierId) const {
    // Joined through SupplierServices, whose service column is Services_ID, and ordered by the
    // link's own id.
    Sql q(db_, QStringLiteral("select s.Service_ID, s.Service from SupplierServices l "
                              "join Services s on s.Service_ID = l.Services_ID "
                              "where l.Supplier_ID = ? order by l.supplierservices_id"));
    q.bind(supplierId).exec();
    return readLookupRows(q);
}

SaveOutcome ServiceStore::link(int supplierId, int serviceId) const {
    Sql q(db_, QStringLiteral("insert into SupplierServices (Supplier_ID, Services_ID) values (?, ?)"));
    WriteScope scope(db_);
    // Held until the link is in, so that a delete of the supplier takes the link with it.
    const SaveOutcome claimed = claimRow(db_, versioned::Supplier, supplierId, std::nullopt);
    // Any outcome but Saved returns at once, the scope left uncommitted and the insert never run.
    if (claimed != SaveOutcome::Saved)
        return claimed;
    q.bind(supplierId).bind(serviceId).exec();
    scope.commit();
    return SaveOutcome::Saved;
}

void ServiceStore::unlink(int supplierId, int serviceId) const {
    // Deletes by the pair; nothing counts the rows, so a pair that is not linked goes by without
    // an error.
    Sql(db_, QStringLiteral("delete from SupplierServices where Services_ID = ? and Supplier_ID = ?"))
        .bind(serviceId)
        .bind(supplierId)
        .exec();
}

QList<OfficeRow> OfficeStore::officesOf(int supplierId) const {
    // Ordered by office id; town and phone are trimmed for the list only, the stored texts stay as
    // they are.
    Sql q(db_, QStringLiteral("select supplieroffice_id, address3, phone from supplieroffice "
                              "where Supplier_ID = ? order by supplieroffice_id"));
    q.bind(supplierId).exec();
    QList<OfficeRow> rows;
    while (q.next())
        rows.append({q.toInt(0), q.text(1).trimmed(), q.text(2).trimmed()});
    return rows;
}

Versioned<OfficeRecord> OfficeStore::office(int id) const {
    std::optional<Versioned<OfficeRecord>> stored = find(id);
    if (!stored)
        throw AppError(errnum::NotFound, recordGoneMessage());
    return std::move(*stored);
}

std::optional<Versioned<OfficeRecord>> OfficeStore::find(int id) const {
    // Eight texts, then the version at index 8, one fewer than the supplier's read.
    Sql q(db_, QStringLiteral("select address1, address2, address3, pcode, phone, contact, fax, email, "
                              "xmin::text from supplieroffice where supplieroffice_id = ?"));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    return Versioned<OfficeRecord>{
        {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6), q.text(7)}, q.text(8)};
}

std::optional<int> OfficeStore::insert(int supplierId, const OfficeRecord& r) const {
    Sql q(db_, QStringLiteral("insert into supplieroffice (Supplier_ID, address1, address2, address3, pcode, "
                              "phone, contact, fax, email) values (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                              "returning supplieroffice_id"));
    WriteScope scope(db_);
    // An office of a supplier deleted meanwhile would be listed nowhere.
    if (claimRow(db_, versioned::Supplier, supplierId, std::nullopt) != SaveOutcome::Saved)
        return std::nullopt;
    // The supplier id takes the first placeholder; bindTexts then fills the eight texts after it.
    q.bind(supplierId);
    const int id = bindTexts(q, r).execReturningId();
    scope.commit();
    return id;
}

RowWritten OfficeStore::update(int id, const OfficeRecord& r, const RowVersion& loaded, bool writeRow) const {
    Sql q(db_,
          QStringLiteral("update supplieroffice set address1 = ?, address2 = ?, address3 = ?, pcode = ?, "
                         "phone = ?, contact = ?, fax = ?, email = ? where supplieroffice_id = ?"));
    // Same pattern as the supplier's update: bound and run only inside the callback, the id last
    // for the where clause.
    return writeOverStored(db_, versioned::SupplierOffice, id, loaded, writeRow,
                           [&] { bindTexts(q, r).bind(id).exec(); });
}

void OfficeStore::remove(int id) const {
    // A single delete with no transaction; an office already gone is not reported.
    Sql(db_, QStringLiteral("delete from supplieroffice where supplieroffice_id = ?")).bind(id).exec();
}

} // namespace qf
