/*
 * Connects the Qt SQL layer to libpq. handle pulls the driver's PGconn* out of the QVariant the
 * driver exposes, and connectedHandle throws a lost-connection DbError when there is no open one.
 * runPlain runs parameterless text and throws the DbError that statementError builds from the
 * SQLSTATE and message, while runQuietly sends a statement and ignores its outcome. dropNotice
 * sends server notices to a logging category that is muted by default.
 */
#include "pqconn.h"

#include <QLoggingCategory>
#include <QSqlDriver>
#include <QVariant>

namespace qf::pq {

namespace {
// The default threshold is warning, so the info-level notices below stay hidden until a logging
// rule enables the category.
Q_LOGGING_CATEGORY(lcNotice, "qf.db.notice", QtWarningMsg)
} // namespace

void dropNotice(void*, const char* message) {
    qCInfo(lcNotice, "%s", message);
}

PGconn* handle(const QSqlDatabase& db) {
    // A database without a driver gives an invalid variant, which leads to null here.
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || !v.typeName())
        return nullptr;
    // The driver hands out its PGconn* under that type name ("PGconn*" or "pg_conn*").
    const QByteArray type(v.typeName());
    // Only a pointer type whose name starts with one of the two spellings is accepted. Any other
    // handle type gives null instead of a misread pointer.
    if (!type.endsWith('*') || !(type.startsWith("PGconn") || type.startsWith("pg_conn")))
        return nullptr;
    // The variant stores the pointer itself, so its data is read as a pointer to a PGconn*.
    return *static_cast<PGconn* const*>(v.data());
}

DbError statementError(PGconn* conn, const PGresult* res, const QString& statement) {
    const QString state = res ? QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : QString();
    const char* message = res ? PQresultErrorMessage(res) : nullptr;
    // When there is no result (a null from PQexec), or its message is empty, the connection's own
    // message is used instead.
    const QString text = QString::fromUtf8(message && *message ? message : PQerrorMessage(conn));
    // A broken connection counts as lost whatever SQLSTATE the result carried.
    if (PQstatus(conn) == CONNECTION_BAD || DbError::kindForSqlState(state) == DbErrorKind::Unreachable)
        return DbError::lostConnection(state, text, statement);
    return DbError(DbError::kindForSqlState(state), state, text, statement);
}

PGconn* connectedHandle(const QSqlDatabase& db, const QString& statement) {
    PGconn* conn = db.isOpen() ? handle(db) : nullptr;
    if (!conn)
        throw DbError::lostConnection(QString(), QStringLiteral("No connection to the database"), statement);
    return conn;
}

ResultPtr runPlain(PGconn* conn, const QByteArray& text, const QString& statement) {
    ResultPtr res(PQexec(conn, text.constData()));
    // A null result is treated as a fatal error, so statementError falls back to the connection's
    // message.
    const ExecStatusType st = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    // An empty query string counts as success, along with commands and row results.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
        throw statementError(conn, res.get(), statement);
    return res;
}

// For destructors: runs a statement and lets a failure pass (the connection may be gone).
void runQuietly(const QSqlDatabase& db, const char* text) {
    PGconn* conn = db.isOpen() ? handle(db) : nullptr;
    // A dead or missing connection is skipped. PQclear discards the result, any error included.
    if (conn && PQstatus(conn) == CONNECTION_OK)
        PQclear(PQexec(conn, text));
}

} // namespace qf::pq
