#include "connection.h"

#include <poll.h>

#include <chrono>
#include <vector>

#include <libpq-fe.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlError>

#include "pqconn.h"

namespace qf {

namespace {

// libpq's keyword/value form of the parameters; the arrays point into the owned bytes.
struct ConnInfo {
    QByteArray host, port, dbname, user, password, timeout;
    std::vector<const char*> keys, values;
    explicit ConnInfo(const ConnectParams& p, bool withLogin) {
        host = p.host.toUtf8();
        port = p.port > 0 ? QByteArray::number(p.port) : QByteArray();
        dbname = p.database.toUtf8();
        timeout = QByteArray::number(qMax(1, p.connectTimeoutSeconds));
        add("host", host);
        add("port", port);
        add("dbname", dbname);
        add("connect_timeout", timeout);
        if (withLogin) {
            user = p.user.toUtf8();
            password = p.password.toUtf8();
            // An empty password is sent as one (a trust login needs none).
            keys.push_back("user");
            values.push_back(user.constData());
            keys.push_back("password");
            values.push_back(password.constData());
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
    }
    void add(const char* key, const QByteArray& value) {
        if (value.isEmpty())
            return;
        keys.push_back(key);
        values.push_back(value.constData());
    }
};

// The SQLSTATE of a refused connection. libpq keeps it out of a failed connection's
// message unless asked for verbose errors before the server answers, so the attempt
// is made again step by step. Empty when no server answered.
QString refusedConnectionState(const ConnectParams& p) {
    const ConnInfo info(p, true);
    PGconn* conn = PQconnectStartParams(info.keys.data(), info.values.data(), 0);
    if (!conn)
        return QString();
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    PQsetNoticeProcessor(conn, pq::dropNotice, nullptr);
    QDeadlineTimer deadline(std::chrono::seconds(qMax(1, p.connectTimeoutSeconds)));
    PostgresPollingStatusType st =
        PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (st == PGRES_POLLING_READING || st == PGRES_POLLING_WRITING) {
        pollfd fd{PQsocket(conn), short(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0 || ::poll(&fd, 1, int(qMin<qint64>(left, 1000))) < 0)
            break;
        st = PQconnectPoll(conn);
    }
    QString state;
    if (st == PGRES_POLLING_FAILED) {
        // "... failed: FATAL:  3D000: database "x" does not exist"
        static const QRegularExpression re(QStringLiteral(":  ([0-9A-Z]{5}): "));
        const QString message = QString::fromUtf8(PQerrorMessage(conn));
        const auto m = re.match(message);
        if (m.hasMatch())
            state = m.captured(1);
        else if (message.contains(QLatin1String("no password supplied")))
            // The server asked for a password and none was typed: libpq gives up on its
            // side, so no SQLSTATE comes back, but it is a refused login all the same.
            state = QStringLiteral("28P01");
    } else if (st == PGRES_POLLING_OK) {
        state = QStringLiteral("00000"); // it answers now: the first refusal stands unexplained
    }
    PQfinish(conn);
    return state;
}

} // namespace

PingResult pingServer(const ConnectParams& p) {
    const ConnInfo info(p, false);
    switch (PQpingParams(info.keys.data(), info.values.data(), 0)) {
    case PQPING_OK:
        return PingResult::Ok;
    case PQPING_REJECT:
        return PingResult::Rejecting;
    case PQPING_NO_RESPONSE:
        return PingResult::NoResponse;
    case PQPING_NO_ATTEMPT:
        break;
    }
    return PingResult::BadParameters;
}

QSqlDatabase openConnection(const QString& name, const ConnectParams& p) {
    dropConnection(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(p.host);
    if (p.port > 0)
        db.setPort(p.port);
    db.setDatabaseName(p.database);
    db.setUserName(p.user);
    db.setPassword(p.password);
    // Server settings travel with the log-on itself: no statement, no round trip.
    // A personnel database is read from memory, where a read out of order costs little
    // more than one in order; at the server's default the planner takes sorting every
    // name case-insensitively for cheaper than reading an index in name order whenever
    // many rows have changed since the last vacuum, and a list of 100,000 employees
    // takes ten times as long.
    QString settings = QStringLiteral("-c random_page_cost=1.1");
    if (p.lockTimeoutMs >= 0)
        settings += QStringLiteral(" -c lock_timeout=%1").arg(p.lockTimeoutMs);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;options='%2'")
                             .arg(qMax(1, p.connectTimeoutSeconds))
                             .arg(settings));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (db.open()) {
        if (PGconn* conn = pq::handle(db))
            PQsetNoticeProcessor(conn, pq::dropNotice, nullptr);
        return db;
    }

    const QSqlError err = db.lastError();
    QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
    db = QSqlDatabase();
    dropConnection(name);
    // The driver gives no SQLSTATE for a failed connection; asking the server again
    // tells a wrong login from a missing database or a server that is not there.
    const QString state = refusedConnectionState(p);
    DbErrorKind kind = DbErrorKind::Unreachable;
    if (!state.isEmpty())
        kind = DbError::kindForSqlState(state);
    if (kind == DbErrorKind::Other && (state.isEmpty() || state == u"00000"))
        kind = DbErrorKind::LoginRefused;
    throw DbError(kind, state == u"00000" ? QString() : state, text, QString());
}

void dropConnection(const QString& name) {
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (PGconn* conn = pq::handle(db))
            pq::forgetAhead(conn);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool connectionAlive(const QSqlDatabase& db) {
    PGconn* conn = pq::handle(db);
    if (!conn || !db.isOpen())
        return false;
    // Takes in whatever the server sent while the connection was idle, without
    // waiting. A terminated backend sends its farewell, then closes: the first read
    // takes the message (handed to the notice processor), the second meets the end
    // of the connection and marks it bad.
    if (PQtransactionStatus(conn) != PQTRANS_ACTIVE) {
        for (int i = 0; i < 2 && PQstatus(conn) == CONNECTION_OK; ++i) {
            PQconsumeInput(conn);
            PQisBusy(conn);
        }
    }
    return PQstatus(conn) == CONNECTION_OK;
}

QString scramVerifier(const QSqlDatabase& db, const QString& role, const QString& password) {
    PGconn* conn = pq::handle(db);
    if (!conn)
        throw DbError(DbErrorKind::Other, QString(), QStringLiteral("Not connected"), QString());
    const QByteArray pw = password.toUtf8();
    const QByteArray user = role.toUtf8();
    char* verifier = PQencryptPasswordConn(conn, pw.constData(), user.constData(), "scram-sha-256");
    if (!verifier)
        throw DbError(DbErrorKind::Other, QString(), QString::fromUtf8(PQerrorMessage(conn)), QString());
    const QString out = QString::fromUtf8(verifier);
    PQfreemem(verifier);
    return out;
}

} // namespace qf
