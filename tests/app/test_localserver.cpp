// The program's private database server: created on first use, socket only,
// passwords checked.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "db.h"
#include "platform/localserver.h"

using namespace qf;
using platform::LocalServer;

class TestLocalServer : public QObject {
    Q_OBJECT

    // A blank and a quote in the folder's name: the server must still start there.
    QTemporaryDir home_{QDir::tempPath() + "/qf local's XXXXXX"};
    LocalServer server_;

    ConnectParams params(const QString& password) const {
        ConnectParams p;
        p.host = server_.socket;
        p.port = server_.port;
        p.database = "postgres";
        p.user = "qf_local_admin";
        p.password = password;
        p.connectTimeoutSeconds = 3;
        return p;
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        server_ = LocalServer::forHome(home_.path(), 54400 + int(QCoreApplication::applicationPid() % 500));
    }

    void cleanupTestCase() {
        server_.stop();
        if (server_.asPostgres)
            QDir(server_.base).removeRecursively();
    }

    void layout() {
        QCOMPARE(server_.data, server_.base + "/pgdata");
        QCOMPARE(server_.socket, server_.base + "/pgsocket");
        if (server_.asPostgres) {
            QVERIFY(server_.base.startsWith("/var/lib/postgresql/quillfen-"));
            // Another program folder gets an instance of its own.
            QVERIFY(LocalServer::forHome(home_.path() + "/other").base != server_.base);
        } else {
            QCOMPARE(server_.base, QDir(home_.path()).absolutePath());
        }
        QVERIFY(platform::isLocalServerName("PC1\\tarvane"));
        QVERIFY(!platform::isLocalServerName("db.example.org"));
    }

    void refusesToCreateWithoutPassword() {
        QVERIFY(!server_.create("qf_local_admin", "").isEmpty());
        QVERIFY(!server_.exists());
    }

    void createsStartsAndChecksPasswords() {
        const QString pw = "it's a; secret";
        const QString created = server_.create("qf_local_admin", pw);
        QVERIFY2(created.isEmpty(), qPrintable(created));
        QVERIFY(server_.exists());
        QVERIFY(!QFile::exists(server_.base + "/.pwfile"));
        const QString started = server_.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));

        // It was started without waiting; it answers shortly after.
        PingResult ping = PingResult::NoResponse;
        for (int i = 0; i < 100 && ping != PingResult::Ok; ++i) {
            ping = pingServer(params(pw));
            if (ping != PingResult::Ok)
                QThread::msleep(100);
        }
        QCOMPARE(ping, PingResult::Ok);

        try {
            QSqlDatabase db = openConnection("local_ok", params(pw));
            QCOMPARE(Sql(db, "select current_setting('listen_addresses')").execScalar().toString(),
                     QString());
            QCOMPARE(Sql(db, "select current_setting('password_encryption')").execScalar().toString(),
                     QString("scram-sha-256"));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.description()));
        }
        dropConnection("local_ok");
        try {
            openConnection("local_bad", params("wrong"));
            QFAIL("a wrong password was accepted");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbErrorKind::LoginRefused);
        }

        // Starting it again while it runs is harmless; creating it again changes nothing.
        QVERIFY(server_.start().isEmpty());
        QVERIFY(server_.create("someone_else", "x").isEmpty());
        QVERIFY(server_.stop().isEmpty());
        QVERIFY(!QFile::exists(server_.data + "/postmaster.pid"));
    }
};

QTEST_GUILESS_MAIN(TestLocalServer)
#include "test_localserver.moc"
