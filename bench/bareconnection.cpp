/*
 * Runs plain libpq statements so their times can be set beside the program's own. A BareConnection
 * either opens its own connection with PQconnectdbParams, using the program's logon fields plus a
 * random_page_cost option, or borrows an existing PGconn, which it then leaves open when
 * destroyed. run sends a parameterised statement, prints any error to stderr and returns the row
 * count. plan runs the statement under EXPLAIN ANALYZE and shrinks the plan to its node names and
 * the server's execution time.
 */
#include "bareconnection.h"

#include <cstdio>

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QStringList>

namespace qf::bench {

BareConnection::BareConnection(const ConnectParams& p) {
    // PQconnectdbParams only reads pointers into these arrays, so they must outlive that call;
    // they do, because they last until the constructor ends.
    const QByteArray host = p.host.toUtf8(), port = QByteArray::number(p.port), db = p.database.toUtf8(),
                     user = p.user.toUtf8(), pw = p.password.toUtf8();
    // Both arrays end in nullptr, which is how libpq finds their length. With expand_dbname 0, the
    // dbname value is used only as a database name.
    const char* keys[] = {"host", "port", "dbname", "user", "password", "options", nullptr};
    const char* values[] = {host.constData(), port.constData(),          db.constData(), user.constData(),
                            pw.constData(),   "-c random_page_cost=1.1", nullptr};
    conn_ = PQconnectdbParams(keys, values, 0);
}

// owned_ is false, so the destructor leaves the borrowed connection open for its owner.
BareConnection::BareConnection(PGconn* programConnection) : conn_(programConnection), owned_(false) {}

BareConnection::~BareConnection() {
    if (owned_)
        PQfinish(conn_);
}

bool BareConnection::ok() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

int BareConnection::run(const QString& sql, const std::vector<QByteArray>& params) {
    std::vector<const char*> values;
    for (const QByteArray& v : params)
        values.push_back(v.constData());
    // The null type, length and format arrays send every parameter as text. The final 0 asks for
    // the result as text.
    PGresult* r = PQexecParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    // The row count is read before the status is checked. A failed statement yields a result with
    // no tuples, so run returns 0 for it.
    const int rows = PQntuples(r);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "%s: %s", qPrintable(sql), PQresultErrorMessage(r));
    PQclear(r);
    return rows;
}

QString BareConnection::plan(const QString& sql) {
    // With timing off, the per-node clock reads stay out of the plan, but the total Execution Time
    // line is still reported.
    PGresult* r = PQexec(conn_, ("explain (analyze, timing off) " + sql).toUtf8().constData());
    QStringList nodes;
    QString time;
    // The plan text puts two spaces before "(cost". From "  ->  Index Scan using person_pkey on
    // person  (cost=0.29..8.31 ...", the capture is "Index Scan using person_pkey on person".
    static const QRegularExpression node(QStringLiteral("^\\s*(?:->\\s*)?(\\S.*?)  \\(cost"));
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString line = QString::fromUtf8(PQgetvalue(r, i, 0));
        const auto m = node.match(line);
        if (m.hasMatch())
            nodes << m.captured(1).trimmed();
        if (line.startsWith(QStringLiteral("Execution Time:")))
            time = line.mid(16).trimmed();
    }
    PQclear(r);
    // For example: "Sort > Seq Scan on person  [server 12.3 ms]". If no time line was found, the
    // brackets hold only "server ".
    return nodes.join(QStringLiteral(" > ")) + QStringLiteral("  [server ") + time + u']';
}

} // namespace qf::bench
