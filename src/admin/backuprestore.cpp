#include "backuprestore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "adminrules.h"
#include "migrations.h"
#include "pgtools.h"
#include "serverstore.h"

namespace qf::admin {

BackupFolderUnusable::BackupFolderUnusable()
    : AppError(
          errnum::CommandFailed,
          QStringLiteral("Please make sure that the directory has been created and it is not read only")) {}

RestoreRefused::RestoreRefused(const QString& why) : AppError(errnum::CommandFailed, why) {}

bool backupFolderUsable(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

qint64 backupDatabase(const QSqlDatabase& db, const ConnectParams& params, const QString& database,
                      const QString& target) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!backupFolderUsable(folder))
        throw BackupFolderUnusable();
    const int major = ServerStore(db).majorVersion();
    QTemporaryFile part(folder + QStringLiteral("/.backup-XXXXXX.part"));
    if (!part.open())
        throw BackupFolderUnusable();
    part.close();

    ConnectParams source = params;
    source.database = database;
    const ToolRun run = runPgTool(QStringLiteral("pg_dump"), major,
                                  {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                   QStringLiteral("--file=") + part.fileName(),
                                   QStringLiteral("--dbname=") + conninfo(source)},
                                  params.password);
    if (!run.ok())
        throw ToolFailed(run);
    const qint64 size = QFileInfo(part.fileName()).size();
    if (size <= 0)
        throw AppError(errnum::CommandFailed, QStringLiteral("pg_dump wrote an empty file"));
    // rename(2) replaces the target in one step; QFile::rename would not overwrite it.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) !=
        0)
        throw AppError(
            errnum::CommandFailed,
            QStringLiteral("Cannot write %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    part.setAutoRemove(false);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return size;
}

namespace {

// The migration that puts the login functions in place; a copy at this version or
// later brings its own.
constexpr int kLoginFunctions = 15;

// Checks the restored copy and returns its version.
int checkCopy(const ConnectParams& copy) {
    const QString name = QStringLiteral("qf_restored_copy");
    int version = 0;
    try {
        version = migrations::currentVersion(openConnection(name, copy));
    } catch (...) {
        dropConnection(name);
        throw;
    }
    dropConnection(name);
    switch (checkCopyVersion(version, migrations::latestVersion())) {
    case CopyVersion::NotOurs:
        throw RestoreRefused(
            QStringLiteral("The file is not a backup of a Quillfen database. Nothing has been restored."));
    case CopyVersion::Newer:
        throw RestoreRefused(
            QStringLiteral("The backup was made by a newer version of Quillfen. Please "
                           "install that version to restore it. Nothing has been restored."));
    case CopyVersion::Usable:
        break;
    }
    return version;
}

// The copy holds the login functions of the backup as the restoring login made them:
// owned by Admin, which may create no role, and callable by anyone. The installation's
// administrator puts the program's own definitions in their place, owned by the role
// that may create roles; nothing of the backup's is taken over. Only pg_catalog is
// searched, so nothing the backup defined can stand in for what the script calls.
void reinstallLoginFunctions(const ConnectParams& administrator) {
    const auto all = migrations::available();
    const auto logins = std::find_if(
        all.begin(), all.end(), [](const migrations::Migration& m) { return m.version == kLoginFunctions; });
    if (logins == all.end())
        throw AppError(errnum::CommandFailed, QStringLiteral("The program holds no login functions"));
    const QString name = QStringLiteral("qf_restored_logins");
    try {
        const QSqlDatabase db = openConnection(name, administrator);
        execDirect(db, QStringLiteral("set search_path = pg_catalog, pg_temp"));
        Transaction tx(db);
        runScript(db, logins->sql);
        tx.commit();
    } catch (...) {
        dropConnection(name);
        throw;
    }
    dropConnection(name);
}

// A session on the database that this login could not end: the rename has refused.
[[noreturn]] void refuseInUse(const ServerStore& server, const QString& live, const DbError& error) {
    const QStringList roles = server.otherSessionRoles(live);
    if (roles.isEmpty())
        throw error;
    throw RestoreRefused(QStringLiteral("The database is in use by another session that Quillfen cannot end "
                                        "(%1). Ask its user to log off and try again.")
                             .arg(roles.join(QStringLiteral(", "))));
}

// Runs an undo step; its own failure must not hide the error that made it necessary.
template <class F> void undo(F&& step) {
    try {
        step();
    } catch (const AppError&) {
    }
}

void swap(const ServerStore& server, const QString& live, const QString& copy, const QDateTime& now) {
    const QString aside = scratchDatabaseName(live, now, server.databaseNames());
    bool blocked = false;
    bool movedLive = false;
    bool movedCopy = false;
    try {
        server.allowConnections(live, false);
        blocked = true;
        server.endOtherSessions(live);
        try {
            server.renameDatabase(live, aside);
        } catch (const DbError& e) {
            if (e.sqlstate() == u"55006") // object in use
                refuseInUse(server, live, e);
            throw;
        }
        movedLive = true;
        server.renameDatabase(copy, live);
        movedCopy = true;
        server.dropDatabase(aside);
    } catch (...) {
        if (movedCopy)
            undo([&] { server.renameDatabase(live, copy); });
        if (movedLive)
            undo([&] { server.renameDatabase(aside, live); });
        if (blocked)
            undo([&] { server.allowConnections(live, true); });
        throw;
    }
}

} // namespace

void restoreDatabase(const QSqlDatabase& maintenance, const ConnectParams& params,
                     const ConnectParams& administrator, const QString& live, const QString& file,
                     const QDateTime& now) {
    const ServerStore server(maintenance);
    const int major = server.majorVersion();
    // An absolute path never reads as an option.
    const QString path = QFileInfo(file).absoluteFilePath();
    const ToolRun list =
        runPgTool(QStringLiteral("pg_restore"), major, {QStringLiteral("--list"), path}, QString());
    if (!list.ok())
        throw ToolFailed(list);

    const QString copy = scratchDatabaseName(live, now, server.databaseNames());
    server.createDatabase(copy);
    try {
        ConnectParams target = params;
        target.database = copy;
        const ToolRun run =
            runPgTool(QStringLiteral("pg_restore"), major,
                      {QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"),
                       QStringLiteral("--no-acl"), QStringLiteral("--role=Admin"),
                       QStringLiteral("--no-password"), QStringLiteral("--dbname=") + conninfo(target), path},
                      params.password);
        if (!run.ok())
            throw ToolFailed(run);
        if (checkCopy(target) >= kLoginFunctions) {
            ConnectParams admin = administrator;
            admin.database = copy;
            reinstallLoginFunctions(admin);
        }
        swap(server, live, copy, now);
    } catch (...) {
        // Only the copy this restore made is ever dropped.
        undo([&] { server.dropDatabase(copy); });
        throw;
    }
}

} // namespace qf::admin
