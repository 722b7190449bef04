#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qf {

// What backup and restore ask of the server itself: its version and its databases.
// The restore works on a connection to the maintenance database. Throws DbError.
class ServerStore {
public:
    explicit ServerStore(const QSqlDatabase& db) : db_(db) {}

    int majorVersion() const;
    QSet<QString> databaseNames() const;
    // A new, empty database owned by Admin.
    void createDatabase(const QString& name) const;
    void dropDatabase(const QString& name) const;
    void renameDatabase(const QString& from, const QString& to) const;
    void allowConnections(const QString& name, bool allow) const;
    // Ends the other sessions on the database that this login may end (a superuser's
    // session it may not; the rename that follows then refuses).
    void endOtherSessions(const QString& name) const;
    // The roles of the sessions on the database other than this one, by name.
    QStringList otherSessionRoles(const QString& name) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
