#include "bulkselect.h"

#include <cstdlib>
#include <vector>

#include <libpq-fe.h>

#include "pqconn.h"

namespace qf {

namespace {

// A bound value as the server's text; a null value has none.
QByteArray paramText(const QVariant& v) {
    if (v.isNull())
        return QByteArray();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

BulkSelect::BulkSelect(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    PGconn* conn = pq::handle(db);
    if (!conn)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Not connected"), sql);
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Another query is still being read"),
                      sql);
    QList<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    for (const QVariant& p : params) {
        texts.append(paramText(p));
        values.push_back(p.isNull() ? nullptr : texts.last().constData());
    }
    result_ = PQexecParams(conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                           nullptr, nullptr, 0);
    if (PQresultStatus(result_) == PGRES_TUPLES_OK)
        return;
    const QString state = QString::fromUtf8(PQresultErrorField(result_, PG_DIAG_SQLSTATE));
    const QString text = QString::fromUtf8(PQresultErrorMessage(result_));
    PQclear(result_);
    result_ = nullptr;
    throw DbError(DbError::kindForSqlState(state), state,
                  text.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)) : text, sql);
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
