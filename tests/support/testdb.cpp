#include "testdb.h"

#include <atomic>

#include <poll.h>

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTest>
#include <QThread>

namespace qf::test {

// The start fixture makes the password up for each run; it is read once per process.
static QString runPassword() {
    static const QString password = [] {
        QFile f(qEnvironmentVariable("QF_TEST_PGPASSWORD_FILE"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }();
    return password;
}

bool TestServer::configured() {
    return qEnvironmentVariableIsSet("QF_TEST_PGHOST");
}

ConnectParams TestServer::admin(const QString& database) {
    ConnectParams p;
    p.host = qEnvironmentVariable("QF_TEST_PGHOST");
    p.port = qEnvironmentVariableIntValue("QF_TEST_PGPORT");
    p.user = qEnvironmentVariable("QF_TEST_PGUSER");
    p.password = runPassword();
    p.database = database;
    p.connectTimeoutSeconds = 5;
    return p;
}

QString TestServer::templateName() {
    const QString t = qEnvironmentVariable("QF_TEST_TEMPLATE");
    return t.isEmpty() ? QStringLiteral("qf_template") : t;
}

static std::atomic<int> counter{0};

void adminExec(const QString& sql) {
    const QString conn = QStringLiteral("qf_test_admin_%1").arg(++counter);
    {
        QSqlDatabase db = openConnection(conn, TestServer::admin());
        execDirect(db, sql);
    }
    dropConnection(conn);
}

int backendPid(const QSqlDatabase& db) {
    return Sql(db, "select pg_backend_pid()").execScalar().toInt();
}

void terminateBackend(int pid) {
    adminExec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    const QString conn = QStringLiteral("qf_test_probe_%1").arg(++counter);
    for (int i = 0; i < 250; ++i) {
        bool gone = false;
        {
            QSqlDatabase admin = openConnection(conn, TestServer::admin());
            gone = Sql(admin, "select count(*) from pg_stat_activity where pid = ?")
                       .bind(pid)
                       .execScalar()
                       .toInt() == 0;
        }
        dropConnection(conn);
        if (gone)
            return;
        QThread::msleep(20);
    }
    QFAIL("the backend did not end");
}

void terminateBackend(const QSqlDatabase& db) {
    terminateBackend(backendPid(db));
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    const QByteArray type(handle.typeName() ? handle.typeName() : "");
    if (!type.startsWith("PGconn") && !type.startsWith("pg_conn"))
        return;
    PGconn* conn = *static_cast<PGconn* const*>(handle.data());
    if (!conn)
        return;
    // The backend leaves the server's list of sessions before it closes its end of the
    // socket: wait for the close itself (not just its farewell message), as a user's next
    // click would find it.
    pollfd fd{PQsocket(conn), POLLRDHUP, 0};
    for (int i = 0; i < 250 && !(fd.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)); ++i) {
        fd.revents = 0;
        ::poll(&fd, 1, 20);
    }
}

TestDatabase::TestDatabase() {
    if (!TestServer::configured()) {
        error_ = QStringLiteral("No test database server: run the tests through ctest");
        return;
    }
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    base.replace(QChar(u'-'), QChar(u'_'));
    name_ = QStringLiteral("t_%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++counter);
    try {
        // Owned by Admin, as the program's first-run set-up makes it.
        adminExec(QStringLiteral("create database %1 owner \"Admin\" template %2")
                      .arg(quoteIdent(name_), quoteIdent(TestServer::templateName())));
    } catch (const DbError& e) {
        error_ = QStringLiteral("Cannot create the test database: ") + e.description();
        name_.clear();
    }
}

TestDatabase::~TestDatabase() {
    if (name_.isEmpty())
        return;
    try {
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(quoteIdent(name_)));
    } catch (const DbError&) {
        // A database left behind goes with the throwaway server.
    }
}

} // namespace qf::test
