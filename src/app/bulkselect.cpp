#include "bulkselect.h"

#include <algorithm>
#include <climits>

#include <libpq-fe.h>

#include "pqconn.h"

namespace qf {

BulkSelect::BulkSelect(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    result_ = pq::execParams(db, sql.toUtf8(), params, sql).release();
}

void BulkSelect::sendAhead(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    pq::sendAhead(db, sql.toUtf8(), params);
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

const char* BulkSelect::chars(int row, int column) const {
    return PQgetvalue(result_, row, column);
}

namespace {

// A whole number as the server writes it (an optional sign, then digits), read as atoi
// reads it, up to the first character that is not a digit, without the C library's
// locale and overflow machinery: lists read hundreds of thousands of them.
int decimal(const char* v) {
    const bool negative = *v == '-';
    if (negative || *v == '+')
        ++v;
    unsigned int n = 0;
    for (; *v >= '0' && *v <= '9'; ++v)
        n = n * 10u + unsigned(*v - '0');
    return negative ? int(0u - n) : int(n);
}

} // namespace

int BulkSelect::toInt(int row, int column) const {
    return decimal(PQgetvalue(result_, row, column));
}

bool BulkSelect::toBool(int row, int column) const {
    return PQgetvalue(result_, row, column)[0] == 't';
}

QDate BulkSelect::toDate(int row, int column) const {
    // The driver sets the session's date style to ISO: "yyyy-mm-dd".
    const char* v = PQgetvalue(result_, row, column);
    if (PQgetlength(result_, row, column) != 10)
        return QDate();
    return QDate(decimal(v), decimal(v + 5), decimal(v + 8));
}

RowOfId::RowOfId(const BulkSelect& q, int column) {
    // Each id is read from the result once.
    std::vector<int> ids(size_t(q.size()));
    int low = INT_MAX, high = INT_MIN;
    for (int r = 0; r < q.size(); ++r) {
        const int id = q.toInt(r, column);
        ids[size_t(r)] = id;
        low = std::min(low, id);
        high = std::max(high, id);
    }
    if (q.size() > 0 && qint64(high) - low <= 4 * qint64(q.size()) + 1024) {
        low_ = low;
        dense_.assign(size_t(qint64(high) - low + 1), -1);
        for (int r = 0; r < q.size(); ++r)
            dense_[size_t(ids[size_t(r)] - low)] = r;
    } else {
        sparse_.reserve(q.size());
        for (int r = 0; r < q.size(); ++r)
            sparse_.insert(ids[size_t(r)], r);
    }
}

} // namespace qf
