#include "pettycashstore.h"

#include "db.h"
#include "errors.h"

namespace qf {

namespace {

// An empty text goes to the server as "" (a null QString would arrive as NULL, which
// the reason column refuses).
QString text(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

void requireRow(const Sql& q) {
    if (q.rowsAffected() < 1)
        throw AppError(errnum::NotFound, QStringLiteral("This record has been deleted"));
}

} // namespace

QList<PettyCashRow> PettyCashStore::book() const {
    Sql q(db_, QStringLiteral("select pettyid, date, amount, reason from pettycash "
                              "order by date desc, pettyid desc"));
    q.exec();
    QList<PettyCashRow> rows;
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

int PettyCashStore::add(const QDate& date, const QString& amount, const QString& reason) const {
    return Sql(db_, QStringLiteral("insert into pettycash (date, amount, reason) values (?, ?, ?) "
                                   "returning pettyid"))
        .bind(date)
        .bind(amount)
        .bind(text(reason))
        .execReturningId();
}

void PettyCashStore::update(int id, const QDate& date, const QString& amount, const QString& reason) const {
    Sql q(db_, QStringLiteral("update pettycash set date = ?, amount = ?, reason = ? where pettyid = ?"));
    q.bind(date).bind(amount).bind(text(reason)).bind(id).exec();
    requireRow(q);
}

void PettyCashStore::remove(int id) const {
    Sql q(db_, QStringLiteral("delete from pettycash where pettyid = ?"));
    q.bind(id).exec();
    requireRow(q);
}

} // namespace qf
