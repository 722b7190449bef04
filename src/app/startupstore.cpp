#include "startupstore.h"

#include "db.h"
#include "migrations.h"

namespace qf {

QList<StartupStore::FirstAider> StartupStore::firstAiders() const {
    Sql q(db_, QStringLiteral("select firstnames, person_id, surname, firstaiderdate from person "
                              "where blndeleted <> 1 and hasleft = 0 and firstaider = 1 order by person_id"));
    q.exec();
    QList<FirstAider> out;
    while (q.next()) {
        FirstAider f;
        f.firstnames = q.value(0).toString();
        f.personId = q.toInt(1);
        f.surname = q.value(2).toString();
        f.qualified = q.toDate(3);
        out.append(f);
    }
    return out;
}

bool StartupStore::canCreateDatabases() const {
    Sql q(db_, QStringLiteral("select rolsuper or rolcreatedb from pg_roles where rolname = current_user"));
    return q.execScalar().toBool();
}

void StartupStore::recreateDatabase(const QString& name) const {
    // The name comes from the installation settings: quoted, it can only ever name
    // a database, and only that one is dropped.
    execDirect(db_, QStringLiteral("drop database if exists %1").arg(quoteIdent(name)));
    // The database belongs to Admin, whose members are the program's logins: they
    // back it up and swap in a restored copy without being superusers.
    execDirect(db_,
               QStringLiteral("do $$ begin if not exists (select 1 from pg_roles where rolname = 'Admin') "
                              "then create role \"Admin\" nologin; end if; end $$"));
    execDirect(db_, QStringLiteral("create database %1 owner \"Admin\"").arg(quoteIdent(name)));
}

void StartupStore::prepareDatabase(const QString& name) const {
    migrations::apply(db_);
    const QStringList grants = {
        QStringLiteral("grant connect, temporary on database %1 to \"Admin\"").arg(quoteIdent(name)),
        QStringLiteral("grant usage on schema public to \"Admin\""),
        QStringLiteral("grant select, insert, update, delete on all tables in schema public to \"Admin\""),
        QStringLiteral("grant usage, select, update on all sequences in schema public to \"Admin\""),
        QStringLiteral("grant execute on all functions in schema public to \"Admin\""),
    };
    for (const QString& g : grants)
        execDirect(db_, g);
}

} // namespace qf
