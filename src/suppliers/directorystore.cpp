#include "directorystore.h"

#include "db.h"
#include "supplierstore.h"

namespace qf {

namespace {

// Names are compared lower-cased and byte by byte: the order and the prefix ranges of
// the directory's indexes, which would not serve a citext comparison.
QString nameMatch(const char* column) {
    return QStringLiteral(" and lower(%1::text) collate \"C\" like lower(?)").arg(QLatin1String(column));
}

QString nameOrder(const char* column) {
    return QStringLiteral("lower(%1::text) collate \"C\"").arg(QLatin1String(column));
}

void readPeople(Sql& q, bool contact, QList<DirectoryPerson>& out) {
    while (q.next())
        out.append({q.toInt(0), contact, q.text(1), q.text(2)});
}

QList<DirectorySupplier> readSuppliers(Sql& q, bool withPhone) {
    QList<DirectorySupplier> rows;
    while (q.next())
        rows.append({q.toInt(0), q.text(1), withPhone ? q.text(2) : QString()});
    return rows;
}

// Runs a search whose text ends in an optional name match: the prefix with its
// wildcards escaped, then the one wildcard that makes it a prefix.
Sql& execPrefix(Sql& q, const QString& prefix) {
    if (!prefix.isEmpty())
        q.bind(likeEscape(prefix) + u'%');
    return q.exec();
}

} // namespace

QList<DirectoryPerson> DirectoryStore::people(const QString& prefix) const {
    const bool all = prefix.isEmpty();
    QList<DirectoryPerson> rows;
    // The server trims and joins the names: a list of everybody is forty thousand rows.
    Sql employees(db_,
                  QStringLiteral("select Person_ID, trim(Surname) || ', ' || trim(FirstNames), trim(ExtNo) "
                                 "from Person where BlnDeleted <> 1 and HasLeft = 0") +
                      (all ? QString() : nameMatch("Surname")) + QStringLiteral(" order by ") +
                      nameOrder("Surname") + u',' + nameOrder("FirstNames") + QStringLiteral(", Person_ID"));
    readPeople(execPrefix(employees, prefix), false, rows);
    Sql contacts(db_,
                 QStringLiteral("select contact_id, trim(surname) || ', ' || trim(firstname), trim(phone) "
                                "from contact where contact_type = 'Person'") +
                     (all ? QString() : nameMatch("surname")) + QStringLiteral(" order by ") +
                     nameOrder("surname") + u',' + nameOrder("firstname") + QStringLiteral(", contact_id"));
    readPeople(execPrefix(contacts, prefix), true, rows);
    return rows;
}

QList<DirectorySupplier> DirectoryStore::suppliers(const QString& prefix) const {
    Sql q(db_, QStringLiteral("select Supplier_ID, trim(Name), trim(phone) from Supplier where true") +
                   (prefix.isEmpty() ? QString() : nameMatch("Name")) + QStringLiteral(" order by ") +
                   nameOrder("Name") + QStringLiteral(", Supplier_ID"));
    execPrefix(q, prefix);
    return readSuppliers(q, true);
}

QList<DirectorySupplier> DirectoryStore::suppliersOf(int serviceId, const QString& prefix,
                                                     bool withPhone) const {
    Sql q(db_, QStringLiteral("select s.Supplier_ID, trim(s.Name), trim(s.phone) from Supplier s "
                              "join SupplierServices l on l.Supplier_ID = s.Supplier_ID "
                              "where l.Services_ID = ?") +
                   (prefix.isEmpty() ? QString() : nameMatch("s.Name")) + QStringLiteral(" order by ") +
                   nameOrder("s.Name") + QStringLiteral(", s.Supplier_ID"));
    q.bind(serviceId);
    execPrefix(q, prefix);
    return readSuppliers(q, withPhone);
}

Versioned<ContactRecord> ContactStore::contact(int id) const {
    Sql q(db_, QStringLiteral("select firstname, surname, email, fax, phone, xmin::text from contact "
                              "where contact_id = ?"));
    q.bind(id).execOne(recordGoneMessage());
    return Versioned<ContactRecord>{{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)}, q.text(5)};
}

int ContactStore::insert(const ContactRecord& r) const {
    return Sql(db_,
               QStringLiteral("insert into contact (contact_type, firstname, surname, email, fax, phone) "
                              "values ('Person', ?, ?, ?, ?, ?) returning contact_id"))
        .bind(textValue(r.firstname))
        .bind(textValue(r.surname))
        .bind(textValue(r.email))
        .bind(textValue(r.fax))
        .bind(textValue(r.phone))
        .execReturningId();
}

SaveOutcome ContactStore::update(int id, const ContactRecord& r, const RowVersion& loaded) const {
    Sql q(db_, QStringLiteral("update contact set firstname = ?, surname = ?, email = ?, fax = ?, phone = ? "
                              "where contact_id = ?"));
    WriteScope scope(db_);
    const SaveOutcome claimed = claimRow(db_, versioned::Contact, id, loaded);
    if (claimed != SaveOutcome::Saved)
        return claimed;
    q.bind(textValue(r.firstname))
        .bind(textValue(r.surname))
        .bind(textValue(r.email))
        .bind(textValue(r.fax))
        .bind(textValue(r.phone))
        .bind(id)
        .exec();
    scope.commit();
    return SaveOutcome::Saved;
}

void ContactStore::remove(int id) const {
    Sql(db_, QStringLiteral("delete from contact where contact_id = ?")).bind(id).exec();
}

} // namespace qf
