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

QString currentVersion(const QSqlDatabase& db, const VersionedTable& table, int id) {
    return Sql(db, QStringLiteral("select xmin::text from %1 where %2 = ?")
                       .arg(QLatin1String(table.table), QLatin1String(table.idColumn)))
        .bind(id)
        .execScalar()
        .toString();
}

} // namespace qf
