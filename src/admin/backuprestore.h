#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "db.h"
#include "errors.h"

// Backing the database up into a file and putting a backup back in its place.
namespace qf::admin {

// The backup's folder is missing or cannot be written.
class BackupFolderUnusable : public AppError {
public:
    BackupFolderUnusable();
};

// A restore refused before the live database was touched; the description says why
// in the program's own words.
class RestoreRefused : public AppError {
public:
    explicit RestoreRefused(const QString& why);
};

bool backupFolderUsable(const QString& folder);

// Dumps the database (pg_dump's custom format) into the target file, through a
// temporary file beside it that replaces the target only once complete, so that a
// failed backup leaves an earlier one as it was. The file is readable by this user
// only. Returns its size. Throws BackupFolderUnusable, ToolFailed or AppError.
qint64 backupDatabase(const QSqlDatabase& db, const ConnectParams& params, const QString& database,
                      const QString& target);

// Replaces the live database by the backup in the file. Nothing is done before the
// file is known to be a backup; it is restored into a new database owned by Admin,
// checked to be this program's and no newer, given the program's own login functions
// again (as the installation's administrator: they belong to a role no login may act
// as), and only then swapped for the live one, which is dropped. Another session on
// the live database that this login may not end stops the restore (RestoreRefused
// naming its role). Any failure undoes the steps taken: the live database stays as it
// was and open to connections, and the copy goes. maintenance is a connection to the
// server's maintenance database; params name the server and the login, administrator
// the installation's administrator login on that server. Throws RestoreRefused,
// ToolFailed or DbError.
void restoreDatabase(const QSqlDatabase& maintenance, const ConnectParams& params,
                     const ConnectParams& administrator, const QString& live, const QString& file,
                     const QDateTime& now);

} // namespace qf::admin
