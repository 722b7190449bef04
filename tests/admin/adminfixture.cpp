/*
 * Test helpers for the admin tests: a main-window fixture, throwaway login roles on the test
 * server, a logon check, and a view of what the server log gained during a test. MainFixture
 * connects the test session first, then builds the main window and gives the session that window's
 * navigator. Its destructor closes the sub-windows and puts the session's own navigator back.
 * TestLogin creates a role with a fresh name on construction and drops it on destruction.
 */
#include "adminfixture.h"

#include <atomic>

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace admintest {

using namespace qf;
using namespace qf::test;

MainFixture::MainFixture() {}

// Sub-windows are closed and pending events flushed while the window still exists, before the
// session's own navigator is restored.
MainFixture::~MainFixture() {
    if (main) {
        main->mdiArea()->closeAllSubWindows();
        flush();
    }
    ts->setNavigator(&ts.navigator);
}

QString MainFixture::connect() {
    // An error text from the test session is returned as it is, and no window is made; an empty
    // text means connected.
    const QString err = ts.connect();
    if (!err.isEmpty())
        return err;
    main = std::make_unique<mdiMain>(ts.session());
    main->resize(1100, 800);
    main->show();
    nav = std::make_unique<MainNavigator>(*main);
    ts->setNavigator(nav.get());
    return QString();
}

void MainFixture::trigger(const char* item) {
    main->item(QString::fromLatin1(item))->trigger();
    flush();
}

QWidget* MainFixture::child(const QString& objectName) const {
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    }
    return nullptr;
}

QString roleName(const QString& prefix) {
    // The name is the prefix, the process id and a per-process counter, so tests running at once
    // in several processes do not share roles: prefix qf_a in process 812 gives qf_a8121, then
    // qf_a8122.
    static std::atomic<int> counter{0};
    return prefix + QString::number(QCoreApplication::applicationPid()) + QString::number(++counter);
}

// The name goes into the SQL as a string literal with each apostrophe doubled; the block drops
// what the role owns and then the role, and does nothing when no such role exists.
void dropRole(const QString& name) {
    // Rights on databases are the server's, not a database's: revoked from anywhere.
    adminExec(QStringLiteral("do $$ begin if exists (select 1 from pg_roles where rolname = %1) then "
                             "execute 'drop owned by ' || quote_ident(%1); "
                             "execute 'drop role ' || quote_ident(%1); end if; end $$")
                  .arg(u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + u'\''));
}

TestLogin::TestLogin(const QString& prefix, const QString& password_, const QString& attributes)
    : name(roleName(prefix)), password(password_) {
    // A role of the same name left behind by an earlier run is dropped first.
    dropRole(name);
    adminExec(
        QStringLiteral("create role %1 login %2 password '%3'").arg(quoteIdent(name), attributes, password));
}

TestLogin::~TestLogin() {
    dropRole(name);
}

ConnectParams loginParams(const QString& user, const QString& password, const QString& database) {
    ConnectParams p = TestServer::admin(database);
    p.user = user;
    p.password = password;
    return p;
}

bool logsOn(const QString& user, const QString& password, const QString& database) {
    static std::atomic<int> counter{0};
    // Each check uses a connection name of its own; only DbError counts as a failed logon, and the
    // connection is dropped whether or not the logon succeeded.
    const QString name = QStringLiteral("qf_logs_on_%1").arg(++counter);
    bool ok = true;
    try {
        openConnection(name, loginParams(user, password, database));
    } catch (const DbError&) {
        ok = false;
    }
    dropConnection(name);
    return ok;
}

namespace {
QString serverLogPath() {
    return qEnvironmentVariable("QF_TEST_PGHOST") + QStringLiteral("/server.log");
}
} // namespace

ServerLog::ServerLog() {
    // The log's size at construction marks where newText starts reading, so only text written
    // after that is returned.
    start_ = QFile(serverLogPath()).size();
}

QString ServerLog::newText() const {
    QFile f(serverLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    f.seek(start_);
    return QString::fromUtf8(f.readAll());
}

} // namespace admintest
