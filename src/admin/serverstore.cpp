/*
 * Answers what backup and restore ask of the server over one connection. Lookups run through Sql
 * with bound values; database statements put each name in as a quoted identifier through
 * execDirect, since an identifier cannot be a bound value. Databases are created, dropped and
 * renamed, and their connections allowed or barred, by name.
 */
#include "serverstore.h"

#include "db.h"

namespace qf {

int ServerStore::majorVersion() const {
    // The setting is a whole number such as 160002; integer division by 10000 gives the major
    // version, 16.
    return Sql(db_, QStringLiteral("select current_setting('server_version_num')::integer / 10000"))
        .execScalar()
        .toInt();
}

QSet<QString> ServerStore::databaseNames() const {
    Sql q(db_, QStringLiteral("select datname from pg_database"));
    q.exec();
    QSet<QString> out;
    while (q.next())
        out.insert(q.value(0).toString());
    return out;
}

void ServerStore::createDatabase(const QString& name) const {
    // From template0, as a restore wants it: nothing in it but what the backup brings.
    execDirect(db_,
               QStringLiteral("create database %1 owner \"Admin\" template template0").arg(quoteIdent(name)));
}

void ServerStore::dropDatabase(const QString& name) const {
    execDirect(db_, QStringLiteral("drop database %1").arg(quoteIdent(name)));
}

void ServerStore::renameDatabase(const QString& from, const QString& to) const {
    execDirect(db_, QStringLiteral("alter database %1 rename to %2").arg(quoteIdent(from), quoteIdent(to)));
}

void ServerStore::allowConnections(const QString& name, bool allow) const {
    execDirect(db_, QStringLiteral("alter database %1 allow_connections %2")
                        .arg(quoteIdent(name), allow ? QStringLiteral("true") : QStringLiteral("false")));
}

void ServerStore::endOtherSessions(const QString& name) const {
    // Superusers' sessions are filtered out so the terminate is never tried on them; each call
    // waits up to 5000 ms for its session to end.
    Sql(db_, QStringLiteral("select pg_terminate_backend(a.pid, 5000) from pg_stat_activity a "
                            "join pg_roles r on r.oid = a.usesysid "
                            "where a.datname = ? and a.pid <> pg_backend_pid() and not r.rolsuper"))
        .bind(name)
        .exec();
}

QStringList ServerStore::otherSessionRoles(const QString& name) const {
    // Unlike endOtherSessions this keeps superusers, so after it runs it lists who still holds the
    // database; distinct gives each role once.
    Sql q(db_, QStringLiteral("select distinct r.rolname::text from pg_stat_activity a "
                              "join pg_roles r on r.oid = a.usesysid "
                              "where a.datname = ? and a.pid <> pg_backend_pid() order by 1"));
    q.bind(name).exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace qf
