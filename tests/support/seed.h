#pragma once

// Seeding test data: one insert helper over program-written column lists, and a few
// readers of single values.

#include <initializer_list>

#include <QDate>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace qf::test {

using Columns = std::initializer_list<QPair<const char*, QVariant>>;

// insert into table (columns) values (...) returning idColumn; the table and column
// names are the test's own constants, every value is bound.
int insertRow(const QSqlDatabase& db, const char* table, Columns columns, const char* idColumn);
// The same without reading an id back (tables without an identity column).
void insertRowNoId(const QSqlDatabase& db, const char* table, Columns columns);

// The first column of the first row of a statement with bound values (null when none).
QVariant scalar(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> binds = {});
int count(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> binds = {});

// An employee with these names (and any further columns); returns the Person_ID.
int addPerson(const QSqlDatabase& db, const QString& surname, const QString& firstNames, Columns more = {});

// The asset register's equipment, as the help desk and the asset windows meet it. The
// texts of the asset tables are NOT NULL: a text left null is stored empty.

// A sample computer; set what a test looks at.
struct ComputerSeed {
    QString name = QStringLiteral("PC1");
    QString manufacturer = QStringLiteral(" Dell ");
    QString model = QStringLiteral("Optiplex ");
    QString serial = QStringLiteral("SN1");
    QString asset = QStringLiteral("A001");
    QVariant warrantyLength = QVariant(QMetaType(QMetaType::Int));
    QString warrantyRef = QStringLiteral("");
    QString contact = QStringLiteral("");
    QVariant invoiceId = QVariant(QMetaType(QMetaType::Int));
    QVariant personId = QVariant(QMetaType(QMetaType::Int));
};
int addComputer(const QSqlDatabase& db, const ComputerSeed& c);

// A sample printer. The nullable columns take a typed null for NULL.
struct PeripheralSeed {
    QString type = QStringLiteral("Printer");
    QString manufacturer = QStringLiteral(" HP ");
    QString model = QStringLiteral("LaserJet");
    QVariant serial = QStringLiteral("PS1");
    QVariant asset = QStringLiteral("P001");
    QVariant location = QStringLiteral("Office");
    QVariant size = QVariant(QMetaType(QMetaType::Double));
    QVariant warrantyl = QVariant(QMetaType(QMetaType::QString));
    QVariant contact = QVariant(QMetaType(QMetaType::QString));
    QVariant warrantyRef = QVariant(QMetaType(QMetaType::QString));
    QVariant invoiceId = QVariant(QMetaType(QMetaType::Int));
    QVariant computerId = QVariant(QMetaType(QMetaType::Int));
    int deleted = 0;
};
int addPeripheral(const QSqlDatabase& db, const PeripheralSeed& p);

// licenses -1: unlicensed.
int addSoftware(const QSqlDatabase& db, const QString& manufacturer, const QString& product,
                const QString& version = {}, int licenses = -1, int used = 0);
void install(const QSqlDatabase& db, int computerId, int softwareId);
int addSupplier(const QSqlDatabase& db, const QString& name, const QString& address1 = {},
                const QString& pcode = {}, const QString& phone = {});
// An invalid date stores none.
int addInvoice(const QSqlDatabase& db, const QDate& date, const QString& number);

} // namespace qf::test
