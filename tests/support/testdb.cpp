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

// How long a test's connection waits for the server to let it in. A whole run loads a
// machine heavily, and under valgrind the test's own half of the password exchange is
// slow as well; the test command sets it (QF_TEST_CONNECT_TIMEOUT), longer for those.
static int connectTimeoutSeconds() {
    const int seconds = qEnvironmentVariableIntValue("QF_TEST_CONNECT_TIMEOUT");
    return seconds > 0 ? seconds : 60;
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
    p.connectTimeoutSeconds = connectTimeoutSeconds();
    return p;
}

QString TestServer::templateName() {
    const QString t = qEnvironmentVariable("QF_TEST_TEMPLATE");
    return t.isEmpty() ? QStringLiteral("qf_template") : t;
}

static std::atomic<int> counter{0};

namespace {

// Opening a connection costs the server more than cloning the template does, so the main
// thread keeps one connection to the maintenance database for the whole test process and
// opens it again only when the server has ended it. Other threads open their own.
const QString keptAdminConnection = QStringLiteral("qf_test_admin");

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QSqlDatabase keptAdmin() {
    if (QSqlDatabase::contains(keptAdminConnection)) {
        QSqlDatabase db = QSqlDatabase::database(keptAdminConnection, false);
        if (connectionAlive(db))
            return db;
    }
    dropConnection(keptAdminConnection);
    return openConnection(keptAdminConnection, TestServer::admin());
}

// Runs work on a connection to the maintenance database as the test administrator.
template <class Work> auto asAdmin(Work work) {
    if (onMainThread())
        return work(keptAdmin());
    const QString conn = QStringLiteral("qf_test_admin_%1").arg(++counter);
    struct Dropper {
        QString name;
        ~Dropper() { dropConnection(name); }
    } dropper{conn};
    return work(openConnection(conn, TestServer::admin()));
}

} // namespace

void adminExec(const QString& sql) {
    asAdmin([&](const QSqlDatabase& db) { execDirect(db, sql); });
}

void allowConnections(const QString& database, bool allow) {
    adminExec(QStringLiteral("alter database %1 allow_connections %2")
                  .arg(quoteIdent(database), allow ? QStringLiteral("true") : QStringLiteral("false")));
}

int backendPid(const QSqlDatabase& db) {
    return Sql(db, "select pg_backend_pid()").execScalar().toInt();
}

void terminateBackend(int pid) {
    adminExec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    for (int i = 0; i < 250; ++i) {
        const bool gone = asAdmin([&](const QSqlDatabase& admin) {
            return Sql(admin, "select count(*) from pg_stat_activity where pid = ?").bind(pid).execScalar().toInt() == 0;
        });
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
        // Owned by Admin, as the program's first-run set-up makes it. Copying the template's
        // files takes the server about half the work of copying it through the write-ahead log
        // (the default), the more so while other tests clone at the same time.
        adminExec(QStringLiteral("create database %1 owner \"Admin\" template %2 strategy file_copy")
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
