// Starts the real program, as a user would, against the test server.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "settings.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;

namespace {

// Outcome of one program run. exitCode stays -1 when the run did not end in time, becomes -2 when
// the process crashed, and otherwise holds the program's own code. err holds standard error, or
// "did not end" on a timeout.
struct Ran {
    int exitCode = -1;
    QString err;
};

// Starts the built program at QF_EXE and waits up to 60 seconds. On a timeout the process is
// killed and waited for again, so that it does not outlive the test.
Ran runProgram(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QF_EXE), args);
    Ran r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not end";
        return r;
    }
    // Marking a crash as -2 keeps it apart from every code the program returns itself, including
    // the 0, 1 and 2 the tests expect.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// The caller's environment without the two variables that would pick another home folder or hand
// over an administrator password, plus Qt's offscreen platform, so the program needs no screen.
QProcessEnvironment baseEnv() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QUILLFEN_HOME");
    env.remove("QUILLFEN_ADMIN_PASSWORD");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    // Needs a reachable test database. The settings point at it with the admin account, and
    // QUILLFEN_AUTOCANCEL makes the program cancel the splash and login windows and report this on
    // standard error, so the run ends by itself with code 0.
    void reachesLoginAndEndsOnCancel() {
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        QTemporaryDir home;
        const ConnectParams admin = TestServer::admin();
        InstallSettings settings(home.filePath("tarvane.ini"));
        InstallSettings::Initial init;
        // The server is written as host and port joined by a colon.
        init.server = admin.host + u':' + QString::number(admin.port);
        init.database = db.name();
        init.cleanInstall = "No";
        init.adminLogin = admin.user;
        init.adminPassword = admin.password;
        init.defaultUserName = admin.user;
        QVERIFY(settings.writeInitial(init));

        QProcessEnvironment env = baseEnv();
        env.insert("QUILLFEN_AUTOCANCEL", "frmSplash,frmLogin");
        const Ran r = runProgram({"--home", home.path()}, env);
        QVERIFY2(r.err.contains("frmLogin shown and cancelled"), qPrintable(r.err));
        QCOMPARE(r.exitCode, 0);
        // Nothing was changed in the settings by a cancelled log-on.
        QCOMPARE(settings.registryValue("CleanInstall"), QString("No"));
        QCOMPARE(settings.registryValue("_Server"), init.server);
    }

    // With no platform plugin chosen and neither display variable set, the program must stop with
    // code 2 and a message, not fail inside Qt.
    void withoutDisplaySaysSo() {
        QTemporaryDir home;
        QProcessEnvironment env = baseEnv();
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        const Ran r = runProgram({"--home", home.path()}, env);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("no display found"), qPrintable(r.err));
    }

    // An empty home folder has no settings file, so the program must stop with code 2 and say so.
    void withoutSettingsSaysSo() {
        QTemporaryDir home;
        const Ran r = runProgram({"--home", home.path()}, baseEnv());
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("no installation settings"), qPrintable(r.err));
    }

    // The administrator logs on through the login window: a login or password that
    // it cannot pass on is refused when the settings are written.
    void refusesAdministratorTheLoginWindowCannotTake_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::newRow("password of 16") << "boss"
                                        << "0123456789abcdef";
        QTest::newRow("password with a leading blank") << "boss"
                                                       << " secret";
        QTest::newRow("password with a trailing blank") << "boss"
                                                        << "secret ";
        QTest::newRow("login of 16") << "administrator_16"
                                     << "secret";
    }
    // Each row has a login or password the login window cannot accept: 16 characters, or blanks at
    // either end. The program must refuse it with code 2, write no settings file and never echo
    // the password on standard error.
    void refusesAdministratorTheLoginWindowCannotTake() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QTemporaryDir home;
        QProcessEnvironment env = baseEnv();
        env.insert("QUILLFEN_ADMIN_PASSWORD", password);
        env.insert("QUILLFEN_ADMIN_LOGIN", login);
        const Ran r = runProgram({"--home", home.path(), "--write-settings"}, env);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("1 to 15 characters"), qPrintable(r.err));
        QVERIFY(!QFile::exists(home.filePath("tarvane.ini")));
        QVERIFY(!r.err.contains(password));
    }

    void writesFirstSettingsWithTheGivenPassword() {
        QTemporaryDir home;
        const QString ini = home.filePath("tarvane.ini");
        // No password, no settings: there is no built-in one to fall back on.
        Ran r = runProgram({"--home", home.path(), "--write-settings"}, baseEnv());
        QCOMPARE(r.exitCode, 2);
        QVERIFY(!QFile::exists(ini));

        QProcessEnvironment env = baseEnv();
        env.insert("QUILLFEN_ADMIN_PASSWORD", "chosen 'pw'");
        env.insert("QUILLFEN_ADMIN_LOGIN", "boss");
        r = runProgram({"--home", home.path(), "--write-settings"}, env);
        QCOMPARE(r.exitCode, 0);
        InstallSettings s(ini);
        // Apart from the administrator values, the first settings hold fixed defaults, and
        // CleanInstall is set to Yes.
        QCOMPARE(s.registryValue("_Server"), QString("Localhost"));
        QCOMPARE(s.registryValue("_Database"), QString("personnel"));
        QCOMPARE(s.registryValue("LastBackup"), QString("00/00/0000"));
        QCOMPARE(s.registryValue("CleanInstall"), QString("Yes"));
        QCOMPARE(s.adminLogin(), QString("boss"));
        QCOMPARE(s.adminPassword(), QString("chosen 'pw'"));
        QCOMPARE(s.defaultUserName(), QString("boss"));
        // The file must be unreadable by group and others, since it holds the administrator
        // password.
        QCOMPARE(QFile::permissions(ini) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QVERIFY(!r.err.contains("chosen"));

        // A second run leaves existing settings alone.
        env.insert("QUILLFEN_ADMIN_PASSWORD", "other");
        r = runProgram({"--home", home.path(), "--write-settings"}, env);
        // Code 1 marks settings that already exist, apart from the code 2 of a refusal, and the
        // stored password stays the first one.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(InstallSettings(ini).adminPassword(), QString("chosen 'pw'"));
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
