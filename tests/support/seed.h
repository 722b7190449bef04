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

} // namespace qf::test
