/*
 * Builds the directory's searches and the contact table's statements. Each search puts together a
 * select, an optional prefix match and a lower-cased byte order. It hands this to selectPrefix,
 * which binds the values and runs it as a BulkSelect; DirectoryPeople or DirectorySuppliers then
 * reads the result in place. ContactStore runs single statements through Sql, and update passes
 * its statement to writeOverStored as a callback, together with the version loaded.
 */
#include "directorystore.h"

#include "db.h"
#include "supplierstore.h"

namespace qf {

namespace {

// Names are compared lower-cased and byte by byte: the order and the prefix ranges of
// the directory's indexes, which would not serve a citext comparison. The prefix is the
// statement's parameter number param.
QString nameMatch(const char* column, int param) {
    // Example: nameMatch("s.Name", 2) gives " and lower(s.Name::text) collate "C" like lower($2)".
    // The leading " and" needs a where clause before it.
    return QStringLiteral(" and lower(%1::text) collate \"C\" like lower($%2)")
        .arg(QLatin1String(column))
        .arg(param);
}

QString nameOrder(const char* column) {
    return QStringLiteral("lower(%1::text) collate \"C\"").arg(QLatin1String(column));
}

// Runs a search whose text ends in an optional name match (given when the prefix is not
// empty): the prefix with its wildcards escaped, then the one wildcard that makes it a
// prefix, bound after the values given.
std::shared_ptr<const BulkSelect> selectPrefix(const QSqlDatabase& db, const QString& sql,
                                               const QString& prefix, QVariantList values = {}) {
    // The prefix is bound after the given values, so its number must follow theirs: in suppliersOf
    // serviceId is $1 and the prefix $2. An empty prefix adds neither a clause nor a value, so the
    // counts still agree.
    if (!prefix.isEmpty())
        values << likeEscape(prefix) + u'%';
    return std::make_shared<const BulkSelect>(db, sql, values);
}

} // namespace

// Employees and contacts are two statements, each binding only the prefix, so each uses $1.
DirectoryPeople DirectoryStore::people(const QString& prefix) const {
    // The server trims and joins the names: a list of everybody is forty thousand rows,
    // which the list reads where they are.
    const auto byName = [&](const QString& select, const char* surname, const char* firstNames,
                            const char* id) {
        // The id comes last in the order, so rows with equal names still come in one fixed order.
        return selectPrefix(db_,
                            select + (prefix.isEmpty() ? QString() : nameMatch(surname, 1)) +
                                QStringLiteral(" order by ") + nameOrder(surname) + u',' +
                                nameOrder(firstNames) + QStringLiteral(", ") + QLatin1String(id),
                            prefix);
    };
    auto employees =
        byName(QStringLiteral("select Person_ID, trim(Surname) || ', ' || trim(FirstNames), trim(ExtNo) "
                              "from Person where BlnDeleted <> 1 and HasLeft = 0"),
               "Surname", "FirstNames", "Person_ID");
    auto contacts =
        byName(QStringLiteral("select contact_id, trim(surname) || ', ' || trim(firstname), trim(phone) "
                              "from contact where contact_type = 'Person'"),
               "surname", "firstname", "contact_id");
    return DirectoryPeople(std::move(employees), std::move(contacts));
}

// "where true" gives nameMatch's " and" something to attach to when a prefix is given. The phone
// is always shown here.
DirectorySuppliers DirectoryStore::suppliers(const QString& prefix) const {
    return DirectorySuppliers(
        selectPrefix(db_,
                     QStringLiteral("select Supplier_ID, trim(Name), trim(phone) from Supplier where true") +
                         (prefix.isEmpty() ? QString() : nameMatch("Name", 1)) +
                         QStringLiteral(" order by ") + nameOrder("Name") + QStringLiteral(", Supplier_ID"),
                     prefix),
        true);
}

// The phone column is selected either way; withPhone only decides whether DirectorySuppliers shows
// it.
DirectorySuppliers DirectoryStore::suppliersOf(int serviceId, const QString& prefix, bool withPhone) const {
    return DirectorySuppliers(
        selectPrefix(db_,
                     QStringLiteral("select s.Supplier_ID, trim(s.Name), trim(s.phone) from Supplier s "
                                    "join SupplierServices l on l.Supplier_ID = s.Supplier_ID "
                                    "where l.Services_ID = $1") +
                         (prefix.isEmpty() ? QString() : nameMatch("s.Name", 2)) +
                         QStringLiteral(" order by ") + nameOrder("s.Name") +
                         QStringLiteral(", s.Supplier_ID"),
                     prefix, {serviceId}),
        withPhone);
}

Versioned<ContactRecord> ContactStore::contact(int id) const {
    std::optional<Versioned<ContactRecord>> stored = find(id);
    // find's empty result becomes the NotFound error with the record-gone message.
    if (!stored)
        throw AppError(errnum::NotFound, recordGoneMessage());
    return std::move(*stored);
}

std::optional<Versioned<ContactRecord>> ContactStore::find(int id) const {
    Sql q(db_, QStringLiteral("select firstname, surname, email, fax, phone, xmin::text from contact "
                              "where contact_id = ?"));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    // The row's xmin, as text, is the version returned with the five texts.
    return Versioned<ContactRecord>{{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)}, q.text(5)};
}

int ContactStore::insert(const ContactRecord& r) const {
    // The type is fixed to 'Person', which is the type people() lists contacts by.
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

RowWritten ContactStore::update(int id, const ContactRecord& r, const RowVersion& loaded,
                                bool writeRow) const {
    Sql q(db_, QStringLiteral("update contact set firstname = ?, surname = ?, email = ?, fax = ?, phone = ? "
                              "where contact_id = ?"));
    // The values are bound and executed only inside the callback handed to writeOverStored,
    // together with the version loaded.
    return writeOverStored(db_, versioned::Contact, id, loaded, writeRow, [&] {
        q.bind(textValue(r.firstname))
            .bind(textValue(r.surname))
            .bind(textValue(r.email))
            .bind(textValue(r.fax))
            .bind(textValue(r.phone))
            .bind(id)
            .exec();
    });
}

void ContactStore::remove(int id) const {
    // Deletes by id alone, without comparing any version.
    Sql(db_, QStringLiteral("delete from contact where contact_id = ?")).bind(id).exec();
}

} // namespace qf
