#include "bulkselect.h"

#include <cstdlib>

#include <libpq-fe.h>

#include "pqconn.h"

namespace qf {

BulkSelect::BulkSelect(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    PGconn* conn = pq::connectedHandle(db, sql);
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Another query is still being read"),
                      sql);
    result_ = pq::execParams(db, sql.toUtf8(), params, sql).release();
}

BulkSelect::~BulkSelect() {
    PQclear(result_);
}

int BulkSelect::size() const {
    return PQntuples(result_);
}

bool BulkSelect::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) == 1;
}

QString BulkSelect::text(int row, int column) const {
    return QString::fromUtf8(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

QByteArrayView BulkSelect::bytes(int row, int column) const {
    return QByteArrayView(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

int BulkSelect::toInt(int row, int column) const {
    return std::atoi(PQgetvalue(result_, row, column));
}

bool BulkSelect::toBool(int row, int column) const {
    return PQgetvalue(result_, row, column)[0] == 't';
}

QDate BulkSelect::toDate(int row, int column) const {
    // The driver sets the session's date style to ISO: "yyyy-mm-dd".
    const char* v = PQgetvalue(result_, row, column);
    if (PQgetlength(result_, row, column) != 10)
        return QDate();
    return QDate(std::atoi(v), std::atoi(v + 5), std::atoi(v + 8));
}

} // namespace qf
