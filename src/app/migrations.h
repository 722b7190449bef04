#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qf::migrations {

struct Migration {
    int version = 0;
    QString name;
    QByteArray sql;
};

// The migrations compiled into the program, in version order.
QList<Migration> available();

// The highest version this program knows.
int latestVersion();

// The version recorded in the database (0 for an empty database).
int currentVersion(const QSqlDatabase& db);

// Brings the database up to latestVersion(): each pending migration runs in its own
// transaction and is recorded in schema_version. Throws DbError on failure (the failing
// migration leaves nothing behind) and AppError when the database is newer than the
// program. Returns the number of migrations applied.
int apply(const QSqlDatabase& db);

} // namespace qf::migrations
