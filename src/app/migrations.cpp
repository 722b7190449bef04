/*
 * Brings a database's schema up to the newest SQL script bundled under :/migrations, each script
 * numbered by a four-digit file-name prefix. available() lists and sorts the scripts, and
 * currentVersion() reads the highest version recorded in schema_version. apply() creates that
 * table if needed, then runs each newer script in version order. Each script runs in its own
 * transaction together with the Admin grants and its version row.
 */
#include "migrations.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "db.h"

namespace qf::migrations {

QList<Migration> available() {
    QList<Migration> out;
    // A file such as 0003_add_suppliers.sql gives version 3 and name add_suppliers; files without
    // the prefix or the .sql ending are skipped.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})_(.*)\\.sql$"));
    const QDir dir(QStringLiteral(":/migrations"));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = re.match(file);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        out.append({m.captured(1).toInt(), m.captured(2), f.readAll()});
    }
    std::sort(out.begin(), out.end(),
              [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return out;
}

int latestVersion() {
    const auto all = available();
    return all.isEmpty() ? 0 : all.last().version;
}

int currentVersion(const QSqlDatabase& db) {
    Sql exists(db, QStringLiteral("select to_regclass('public.schema_version') is not null"));
    // A database without the table counts as version 0, so every script is pending.
    if (!exists.execScalar().toBool())
        return 0;
    Sql q(db, QStringLiteral("select coalesce(max(version), 0) from schema_version"));
    return q.execScalar().toInt();
}

int apply(const QSqlDatabase& db) {
    execDirect(db, QStringLiteral("create table if not exists schema_version ("
                                  "version integer primary key, name text not null, "
                                  "applied_at timestamptz not null default now())"));
    const int current = currentVersion(db);
    const auto all = available();
    const int latest = all.isEmpty() ? 0 : all.last().version;
    // A database recorded past the newest bundled script is refused before any script runs.
    if (current > latest)
        throw AppError(errnum::CommandFailed,
                       QStringLiteral("The database has been upgraded by a newer version of Quillfen "
                                      "(database version %1, this program knows up to %2). "
                                      "Please install the newer version.")
                           .arg(current)
                           .arg(latest));
    int applied = 0;
    for (const Migration& m : all) {
        if (m.version <= current)
            continue;
        // The commit follows the version insert, so a script that throws leaves neither its
        // changes nor its schema_version row.
        Transaction tx(db);
        runScript(db, m.sql);
        // Rights of the Admin role cover every table and sequence, also those
        // that later migrations add.
        runScript(db, "grant usage on schema public to \"Admin\";"
                      "grant select, insert, update, delete on all tables in schema public to \"Admin\";"
                      "grant usage, select, update on all sequences in schema public to \"Admin\";");
        Sql(db, QStringLiteral("insert into schema_version (version, name) values (?, ?)"))
            .bind(m.version)
            .bind(m.name)
            .exec();
        tx.commit();
        ++applied;
    }
    return applied;
}

} // namespace qf::migrations
