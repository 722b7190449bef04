/*
 * Seeds test data through bound insert statements and reads single values back. Each insert lists
 * its column names with one "?" per column and then binds the values in the same order. It either
 * reads the id from a returning clause or simply executes. The named seeders map each seed field
 * to its column. They pass NOT NULL texts through given, so a null QString is stored as empty,
 * while QVariant fields keep their typed nulls.
 */
#include "seed.h"

#include <QStringList>

#include "db.h"

namespace qf::test {

namespace {

// A text of a NOT NULL column: a null QString is stored empty.
QVariant given(const QString& text) {
    // Only a null QString is replaced. An empty but non-null one passes unchanged.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The i-th "?" receives the i-th bound value. For example, {{"A",1},{"B",2}} on table T gives
// "insert into T (A,B) values (?,?)" with 1 and 2 bound.
Sql prepareInsert(const QSqlDatabase& db, const char* table, Columns columns, const char* idColumn) {
    QStringList names;
    QStringList marks;
    for (const auto& c : columns) {
        names << QString::fromLatin1(c.first);
        marks << QStringLiteral("?");
    }
    QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(QString::fromLatin1(table), names.join(u','), marks.join(u','));
    // An empty column list would produce "() values ()", so the default values form is used
    // instead.
    if (names.isEmpty())
        sql = QStringLiteral("insert into %1 default values").arg(QString::fromLatin1(table));
    // A null idColumn adds no returning clause. insertRowNoId relies on this.
    if (idColumn)
        sql += QStringLiteral(" returning ") + QString::fromLatin1(idColumn);
    Sql q(db, sql);
    for (const auto& c : columns)
        q.bind(c.second);
    return q;
}
} // namespace

int insertRow(const QSqlDatabase& db, const char* table, Columns columns, const char* idColumn) {
    // The id is read from the returning clause that idColumn added.
    return prepareInsert(db, table, columns, idColumn).execReturningId();
}

void insertRowNoId(const QSqlDatabase& db, const char* table, Columns columns) {
    prepareInsert(db, table, columns, nullptr).exec();
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> binds) {
    Sql q(db, sql);
    // Binds are positional and follow the order of the "?" marks in sql.
    for (const QVariant& v : binds)
        q.bind(v);
    return q.execScalar();
}

int count(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> binds) {
    // A null result, as when no row is returned, converts to 0.
    return scalar(db, sql, binds).toInt();
}

int addPerson(const QSqlDatabase& db, const QString& surname, const QString& firstNames, Columns more) {
    // Surname and FirstNames come first and the extra columns follow. None of these values passes
    // through given.
    QList<QPair<const char*, QVariant>> all{{"Surname", surname}, {"FirstNames", firstNames}};
    for (const auto& c : more)
        all.append(c);
    QStringList names;
    QStringList marks;
    for (const auto& c : all) {
        names << QString::fromLatin1(c.first);
        marks << QStringLiteral("?");
    }
    // insertRow takes an initializer_list, which cannot be built from the merged QList at run
    // time, so the statement is assembled here the same way.
    Sql q(db, QStringLiteral("insert into Person (%1) values (%2) returning Person_ID")
                  .arg(names.join(u','), marks.join(u',')));
    for (const auto& c : all)
        q.bind(c.second);
    return q.execReturningId();
}

int addComputer(const QSqlDatabase& db, const ComputerSeed& c) {
    // The texts go through given. warrantyLength, invoiceId and personId are bound as they stand,
    // and default to a typed null Int.
    return insertRow(db, "Computers",
                     {{"ComputerName", given(c.name)},
                      {"Manufacturer", given(c.manufacturer)},
                      {"Model", given(c.model)},
                      {"SerialNumber", given(c.serial)},
                      {"AssetNumber", given(c.asset)},
                      {"WarrantyLength", c.warrantyLength},
                      {"WarrantyRef", given(c.warrantyRef)},
                      {"wcontactno", given(c.contact)},
                      {"Invoice_ID", c.invoiceId},
                      {"Person_ID", c.personId}},
                     "Computer_ID");
}

int addPeripheral(const QSqlDatabase& db, const PeripheralSeed& p) {
    // Only Type, Manufacturer and Model go through given. The QVariant fields keep their typed
    // nulls, and deleted is bound as an int.
    return insertRow(db, "Peripherals",
                     {{"Type", given(p.type)},
                      {"Manufacturer", given(p.manufacturer)},
                      {"Model", given(p.model)},
                      {"SerialNo", p.serial},
                      {"AssetNo", p.asset},
                      {"Location", p.location},
                      {"Size", p.size},
                      {"warrantyl", p.warrantyl},
                      {"warrantycon", p.contact},
                      {"WarrantyRef", p.warrantyRef},
                      {"Invoice_ID", p.invoiceId},
                      {"Computer_ID", p.computerId},
                      {"BlnDeleted", p.deleted}},
                     "peripheral_ID");
}

int addSoftware(const QSqlDatabase& db, const QString& manufacturer, const QString& product,
                const QString& version, int licenses, int used) {
    // A negative licence count stores NULL, so the default of -1 leaves the count empty while 0
    // stores 0.
    return insertRow(db, "Software",
                     {{"Manufacturer", given(manufacturer)},
                      {"Product", given(product)},
                      {"Version", given(version)},
                      {"Licenses", licenses < 0 ? nullInt() : QVariant(licenses)},
                      {"licensesused", used}},
                     "Software_ID");
}

void install(const QSqlDatabase& db, int computerId, int softwareId) {
    // The returned ComputerSoftware_ID is read back but discarded.
    insertRow(db, "ComputerSoftware", {{"Computer_ID", computerId}, {"Software_ID", softwareId}},
              "ComputerSoftware_ID");
}

int addSupplier(const QSqlDatabase& db, const QString& name, const QString& address1, const QString& pcode,
                const QString& phone) {
    return insertRow(db, "Supplier",
                     {{"Name", given(name)},
                      {"address1", given(address1)},
                      {"pcode", given(pcode)},
                      {"phone", given(phone)}},
                     "Supplier_ID");
}

int addInvoice(const QSqlDatabase& db, const QDate& date, const QString& number) {
    // An invalid date is stored as NULL through dateOrNull, and a null number is stored as empty.
    return insertRow(db, "Invoices", {{"InvoiceDate", dateOrNull(date)}, {"InvoiceNumber", given(number)}},
                     "Invoice_ID");
}

} // namespace qf::test
