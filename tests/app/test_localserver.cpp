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

    // Blanks, quotes and shell syntax in the folder's name: the server must start there,
    // and nothing of the name may run.
    QTemporaryDir home_{QDir::tempPath() + "/qf $(touch pw1) `touch pw2` \"q's XXXXXX"};
    LocalServer server_;

    // Where a shell that ran the name would have left its files.
    QStringList pwnedFiles() const {
        QStringList found;
        for (const QString& dir :
             {QDir::currentPath(), home_.path(), server_.base, server_.data, server_.socket}) {
            for (const char* name : {"pw1", "pw2"}) {
                if (QFile::exists(dir + '/' + name))
                    found << dir + '/' + name;
            }
        }
        return found;
    }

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
        if (server_.asPostgres) {
            // As root the instance lives under the postgres account's folder, whose name
            // is a hash; put it in the hostile folder all the same, so that the name reaches
            // the server's programs here too.
            QVERIFY(QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                            QFileDevice::ExeOther));
            server_.base = home_.path() + "/server";
            server_.data = server_.base + "/pgdata";
            server_.socket = server_.base + "/pgsocket";
            server_.logFile = server_.base + "/pgserver.log";
        }
        server_.startTimeoutMs = 30000;
    }

    void cleanupTestCase() { server_.stop(); }

    void layout() {
        const LocalServer s = LocalServer::forHome(home_.path());
        QCOMPARE(s.data, s.base + "/pgdata");
        QCOMPARE(s.socket, s.base + "/pgsocket");
        if (s.asPostgres) {
            QVERIFY(s.base.startsWith("/var/lib/postgresql/quillfen-"));
            // Another program folder gets an instance of its own.
            QVERIFY(LocalServer::forHome(home_.path() + "/other").base != s.base);
        } else {
            QCOMPARE(s.base, QDir(home_.path()).absolutePath());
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
        // Started means answering.
        QCOMPARE(pingServer(params(pw)), PingResult::Ok);
        QCOMPARE(pwnedFiles(), QStringList());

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

    // A server that stops as it starts is reported with its own words, not taken for
    // one that runs.
    void failedStartIsReported() {
        QVERIFY(server_.exists());
        const QString conf = server_.data + "/postgresql.auto.conf";
        QFile f(conf);
        QVERIFY(f.open(QIODevice::Append));
        f.write("shared_buffers = 'plenty'\n");
        f.close();
        const QString failed = server_.start();
        QVERIFY2(failed.startsWith("The database server stopped as it started"), qPrintable(failed));
        QVERIFY2(failed.contains("shared_buffers"), qPrintable(failed));
        QCOMPARE(pwnedFiles(), QStringList());

        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        text.replace("shared_buffers = 'plenty'\n", "");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        const QString started = server_.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY(server_.stop().isEmpty());
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestLocalServer)
#include "test_localserver.moc"
