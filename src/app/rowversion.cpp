#include "rowversion.h"

#include "db.h"

namespace qf {

SaveOutcome claimRow(const QSqlDatabase& db, const VersionedTable& table, int id, const RowVersion& loaded) {
    // Table and column names come from the program's constants only. A row that another
    // transaction changes is waited for, then read as that transaction left it.
    Sql q(db, QStringLiteral("select xmin::text%1 from %2 where %3 = ? for update")
                  .arg(table.softDelete ? QStringLiteral(", BlnDeleted") : QString(),
                       QLatin1String(table.table), QLatin1String(table.idColumn)));
    q.bind(id).exec();
    if (!q.next() || (table.softDelete && q.value(1).toInt() == 1))
        return SaveOutcome::Deleted;
    if (loaded && q.value(0).toString() != *loaded)
        return SaveOutcome::ChangedMeanwhile;
    return SaveOutcome::Saved;
}

SaveOutcome claimOnlyRow(const QSqlDatabase& db, const char* table, const RowVersion& loaded) {
    const QString name = QLatin1String(table);
    // Share row exclusive takes no other writer, itself included, and lets readers be.
    Sql(db, QStringLiteral("lock table %1 in share row exclusive mode").arg(name)).exec();
    const QString stored =
        Sql(db, QStringLiteral("select xmin::text from %1 limit 1").arg(name)).execScalar().toString();
    return loaded && stored != *loaded ? SaveOutcome::ChangedMeanwhile : SaveOutcome::Saved;
}

RowWritten writeOverStored(const QSqlDatabase& db, const VersionedTable& table, int id,
                           const RowVersion& loaded, bool writeRow, const std::function<void()>& write) {
    WriteScope scope(db);
    RowWritten out{claimRow(db, table, id, loaded), {}};
    if (out.outcome != SaveOutcome::Saved)
        return out;
    if (writeRow)
        write();
    out.version = currentVersion(db, table, id);
    scope.commit();
    return out;
}

QString currentVersion(const QSqlDatabase& db, const VersionedTable& table, int id) {
    return Sql(db, QStringLiteral("select xmin::text from %1 where %2 = ?")
                       .arg(QLatin1String(table.table), QLatin1String(table.idColumn)))
        .bind(id)
        .execScalar()
        .toString();
}

} // namespace qf
