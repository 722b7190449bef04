#pragma once

// The libpq side of a Qt SQL connection, shared by the files that talk to the server
// directly. Not for use outside the database layer.

#include <memory>

#include <libpq-fe.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "dberror.h"

namespace qf::pq {

// The driver's PGconn of an open connection; null when there is none.
PGconn* handle(const QSqlDatabase& db);

// The handle of an open connection; throws a lost-connection DbError when there is none.
PGconn* connectedHandle(const QSqlDatabase& db, const QString& statement);

// Notices ("database ... does not exist, skipping") are the server talking to a
// person at a terminal; the program's user has none. QT_LOGGING_RULES=qf.db.notice.info=true
// shows them to a developer.
void dropNotice(void*, const char* message);

// The error of a failed statement. A connection that libpq has given up on, or a
// server that says it is going away, is a lost connection whatever the statement was.
DbError statementError(PGconn* conn, const PGresult* res, const QString& statement);

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// Runs a statement without parameters; the result when it succeeded.
ResultPtr runPlain(PGconn* conn, const QByteArray& text, const QString& statement);

// Runs a statement with its values ($1, $2... in sql) in one round trip, each value sent
// as PostgreSQL's text of it (a null or invalid one as NULL); the result when it
// succeeded, else the statement's DbError.
ResultPtr execParams(const QSqlDatabase& db, const QByteArray& sql, const QList<QVariant>& values,
                     const QString& statement);

// Sends a select ahead without waiting for it, so that the server runs it while the
// program makes the window that shows it: the next execParams of the same statement with
// the same values on that connection takes its result. A statement other than it runs
// after it has finished, and its rows are thrown away; so are rows still unread when the
// program is back in its event loop. Only outside a transaction; a statement that cannot
// be sent is left to report itself when it is run.
void sendAhead(const QSqlDatabase& db, const QByteArray& sql, const QList<QVariant>& values);

// Forgets a select sent ahead on a connection about to be closed.
void forgetAhead(PGconn* conn);

// For destructors: runs a statement and lets a failure pass (the connection may be gone).
void runQuietly(const QSqlDatabase& db, const char* text);

} // namespace qf::pq
