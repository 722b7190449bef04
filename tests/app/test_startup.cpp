/*
 * Drives the program's start-up from end to end against a test PostgreSQL server. Each slot builds
 * a Fixture (a TestSession plus an mdiMain whose start-up has no server wait), writes installation
 * settings and queues the dialogs it expects, each with a handler. It then runs Startup::Main and
 * checks the Result, the messages the prompter collected, the session state and the database
 * itself. The handlers fill in and press the splash, login and regional windows as a user would,
 * so the order of the expect calls must match the order in which the start-up opens those windows.
 * Helpers in the anonymous namespace do three jobs: they open short-lived admin connections under
 * unique names, build roles and older-schema databases, and watch the splash's step line through
 * an application-wide event filter.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include "frmlogin.h"
#include "frmregional.h"
#include "logoff.h"
#include "mdimain.h"
#include "migrations.h"
#include "navigator.h"
#include "platform/system.h"
#include "testsession.h"
#include "windowtable.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// Texts the start-up shows through the prompter, compared literally: a refused log-on, a log-on
// with a blank password, and a database with no recorded backup.
const QString kRefused = "Incorrect username or password, please try again";
const QString kBlank =
    "This account has a blank password. You should change the password for security reasons";
const QString kNever = "This software has never been backed up. It is advisable to backup regularly";

// QVERIFY inside a helper records the failure and returns from this function only; the calling
// test carries on after it.
void writeSettings(TestSession& ts, const SettingsValues& s) {
    QVERIFY(writeInstallSettings(ts, s));
}

// Runs statements in a database as the test administrator.
void execIn(const QString& database, const QStringList& statements) {
    // The counter gives every call its own connection name, because Qt keeps one registered
    // connection per name and a second open under the same name would replace the first.
    static int n = 0;
    const QString name = QStringLiteral("qf_test_exec_%1").arg(++n);
    {
        // The inner block ends this QSqlDatabase handle before dropConnection runs, so no copy of
        // the connection is alive when it is removed; otherwise Qt warns that the connection is
        // still in use.
        QSqlDatabase db = openConnection(name, TestServer::admin(database));
        for (const QString& s : statements)
            execDirect(db, s);
    }
    dropConnection(name);
}

// Follows the same pattern as execIn but returns the value execScalar yields for sql; its own
// counter and name prefix keep its connections apart from those of execIn.
QVariant scalarIn(const QString& database, const QString& sql) {
    static int n = 0;
    const QString name = QStringLiteral("qf_test_scalar_%1").arg(++n);
    // Declared outside the block so the value outlives the connection that produced it.
    QVariant v;
    {
        QSqlDatabase db = openConnection(name, TestServer::admin(database));
        v = Sql(db, sql).execScalar();
    }
    dropConnection(name);
    return v;
}

// Returns a handler for a queued frmLogin: it types the captured user and password, sets Check1
// from restore and presses OK. The lambda captures by value because the dialog queue runs it
// later, after this call has returned. The static_cast relies on the dialog queued under the name
// frmLogin really being an frmLogin.
std::function<void(QDialog&)> logOn(const QString& user, const QString& password, bool restore = false) {
    return [=](QDialog& d) {
        auto& l = static_cast<frmLogin&>(d);
        l.txtUserName->setText(user);
        l.txtPassword->setText(password);
        l.Check1->setChecked(restore);
        press(l.cmdOK);
    };
}

// Pressing Cancel on the login window; every test that queues this handler expects the start-up to
// end with Result::Ended.
void cancel(QDialog& d) {
    press(static_cast<frmLogin&>(d).cmdCancel);
}

// Closes the splash dialog as soon as it comes up, so the start-up goes straight on to the next
// window.
void splash(QDialog& d) {
    d.close();
}

// A login role of the test server, member of Admin.
void makeUser(const QString& name, const QString& password) {
    // The do block creates the role only when pg_roles lacks it, so tests that call makeUser with
    // the same name can run again on the same server.
    adminExec(QStringLiteral("do $$ begin if not exists (select from pg_roles where rolname = '%1') then "
                             "create role %1 login; end if; end $$")
                  .arg(name));
    QString quoted = password;
    // Doubles every single quote so the password fits inside the SQL string literal; other'pw;x=1
    // becomes other''pw;x=1, and the semicolon stays inside the quotes.
    quoted.replace(u'\'', QStringLiteral("''"));
    // Runs on every call, so an existing role gets its password reset to the one passed in.
    adminExec(QStringLiteral("alter role %1 password '%2'").arg(name, quoted));
    adminExec(QStringLiteral("grant \"Admin\" to %1").arg(name));
}

// PostgreSQL will not store an empty password, so a role that logs on with a blank
// one needs a trust line of its own in the throwaway server's pg_hba.conf.
void allowBlankPassword(const QString& role) {
    // pg_hba.conf is matched from the top and the first matching line wins, so this trust line is
    // written above every existing rule.
    const QString line = QStringLiteral("local all %1 trust").arg(role);
    // pg_file_write and pg_file_rename, used below, come from adminpack.
    adminExec("create extension if not exists adminpack");
    // The process id tags the temporary and backup file names, so two test processes on one server
    // do not write over each other's files.
    const QString tag = QString::number(QCoreApplication::applicationPid());
    // The line is added only when pg_read_file's text does not already contain it (position gives
    // 0), so repeated calls leave a single copy at the top.
    if (scalarIn("postgres", QStringLiteral("select position('%1' in pg_read_file('pg_hba.conf'))").arg(line))
            .toInt() == 0) {
        // Writes a new file holding the trust line, a newline and then the current contents; the
        // final false means the file is written afresh rather than appended to.
        adminExec(QStringLiteral(
                      "select pg_file_write('pg_hba.qf%2', '%1' || E'\\n' || pg_read_file('pg_hba.conf'), "
                      "false)")
                      .arg(line, tag));
        // Moves the new file over pg_hba.conf and keeps the previous one as pg_hba.old plus the
        // tag.
        adminExec(
            QStringLiteral("select pg_file_rename('pg_hba.qf%1', 'pg_hba.conf', 'pg_hba.old%1')").arg(tag));
    }
    adminExec("select pg_reload_conf()");
    // Probes with the admin parameters but as the role, with an empty password, to find out when
    // the trust line has taken effect.
    ConnectParams p = TestServer::admin();
    p.user = role;
    p.password.clear();
    // Tries up to 50 times, 100 ms apart (about five seconds). The first connection that succeeds
    // is dropped at once and the function returns; each refusal throws DbError and leads to the
    // next wait.
    for (int i = 0; i < 50; ++i) { // the reload is asynchronous
        try {
            openConnection("qf_blank_probe", p);
            dropConnection("qf_blank_probe");
            return;
        } catch (const DbError&) {
            QThread::msleep(100);
        }
    }
    // Reached only after all 50 attempts were refused, which marks the calling test as failed.
    QFAIL("the blank-password role cannot log on");
}

// A database as the first version of the program left it.
void makeOlderDatabase(const QString& dbname) {
    // with (force) ends any sessions still open on the database, so a database left over from an
    // earlier run can always be dropped.
    adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
    adminExec(QStringLiteral("create database %1").arg(dbname));
    {
        QSqlDatabase conn = openConnection("older", TestServer::admin(dbname));
        // Takes only the first migration, so the database ends up one schema version behind
        // whenever more migrations exist; the list must not be empty.
        const auto first = migrations::available().first();
        // The version table is created by hand here because only the first migration's script is
        // run, and its row is recorded just as a migration run would record it.
        execDirect(conn, "create table schema_version (version integer primary key, name text not null, "
                         "applied_at timestamptz not null default now())");
        runScript(conn, first.sql);
        Sql(conn, "insert into schema_version (version, name) values (?, ?)")
            .bind(first.version)
            .bind(first.name)
            .exec();
        // As the program's own migration run leaves it: the role Admin may use every table.
        execDirect(conn, "grant select, insert, update, delete on all tables in schema public to \"Admin\"");
    }
    // Removed after the block has released its handle, for the same reason as in execIn.
    dropConnection("older");
}

// The step lines the splash window paints, each with whether the splash and the main
// window were on the screen as it was painted, and whether the line was ever painted
// blank after a step had been named.
class SplashSteps : public QObject {
public:
    // One distinct text of the step label, with the visibility of the splash and of the main
    // window at the moment it was painted.
    struct Step {
        QString text;
        bool splashShown;
        bool mainShown;
    };
    // An event filter on qApp sees the events of every object in the application, so the label is
    // caught in whichever window holds it. The destructor removes the filter again, and main_ must
    // outlive this watcher.
    explicit SplashSteps(const QWidget& main) : main_(main) { qApp->installEventFilter(this); }
    ~SplashSteps() override { qApp->removeEventFilter(this); }
    // Looks only at paints of objects named lblStep. A non-empty text is appended only when it
    // differs from the last one recorded, and an empty text sets blankAfterStep only once a step
    // exists. For example, paints of A, A, blank, B give the steps A and B with blankAfterStep
    // true, while a blank paint before A leaves the flag false.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == u"lblStep") {
            auto* line = static_cast<QLabel*>(watched);
            if (line->text().isEmpty())
                blankAfterStep = blankAfterStep || !steps.isEmpty();
            else if (steps.isEmpty() || steps.last().text != line->text())
                steps.append({line->text(), line->window()->isVisible(), main_.isVisible()});
        }
        // Returns false so the paint still reaches the label and is drawn.
        return false;
    }
    QList<Step> steps;
    bool blankAfterStep = false;

private:
    const QWidget& main_;
};

// Whether a splash window is on the screen.
bool splashShown() {
    // Looks through all top-level widgets for a visible one named frmSplash; a hidden splash does
    // not count.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"frmSplash" && w->isVisible())
            return true;
    }
    return false;
}

// A child window that holds work a log-off must not drop.
class FakeWorkWindow : public QWidget, public LogoffAware {
public:
    // allow decides the answer to a log-off request, and asked counts the requests so the tests
    // can check when and how often this window was consulted.
    bool allow = true;
    int asked = 0;
    bool prepareLogoff() override {
        ++asked;
        // When it allows the log-off, the window closes itself before answering true; when it
        // refuses, it stays open and answers false.
        if (allow)
            close(); // its own close path
        return allow;
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    struct Fixture {
        TestSession ts;
        std::unique_ptr<mdiMain> main;
        // The mdiMain is built on the session of the TestSession, and the server start wait is set
        // to 0. startCommandStillRunningIsWaitedFor raises it to 1 for its own check.
        Fixture() {
            main = std::make_unique<mdiMain>(ts.session());
            main->startup().setServerStartWait(0);
        }
        // Runs one start-up, with the dialogs and prompter of the TestSession standing in for the
        // user.
        Startup::Result run() { return main->startup().Main(); }
    };

private slots:
    void firstRunSetsUpDatabaseAndShowsMessagesInOrder() {
        // The process id in the name keeps databases from concurrent test processes on the same
        // server apart.
        const QString dbname = QStringLiteral("t_firstrun_%1").arg(QCoreApplication::applicationPid());
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
        adminExec(QStringLiteral("create database %1").arg(dbname));
        // The marker table lets the end of the test prove that the set-up replaced this database
        // rather than adding to it.
        execIn(dbname, {"create table marker (x int)"});
        makeUser("qf_blankpw", "unused-pw");
        // makeUser needs a password to set, so the role's password is nulled afterwards; the trust
        // line from allowBlankPassword is what lets it log on blank.
        adminExec("alter role qf_blankpw password null");
        allowBlankPassword("qf_blankpw");

        Fixture f;
        SettingsValues s;
        s.database = dbname;
        s.cleanInstall = "Yes";
        // With this lastBackup value the start-up shows kNever, the last of the five messages
        // expected below.
        s.lastBackup = "00/00/0000";
        writeSettings(f.ts, s);
        // The clock is fixed at 10/03/2026, which every reminder date below is measured against.
        f.ts.clock.set(QDate(2026, 3, 10));

        f.ts.dialogs.expect("frmSplash", splash);
        // Runs when the login window appears, so the database already exists and the set-up has
        // finished. The rows it adds feed the reminders checked after the run.
        f.ts.dialogs.expect("frmLogin", [&](QDialog& d) {
            // The database exists by now: give it what the reminders look at.
            QVERIFY(scalarIn(dbname, "select count(*) from schema_version").toInt() > 0);
            // The options give due dates of 15/01/2026 (fire) and 01/02/2026 (PAT), 12 months
            // after each test. The padded first aider from 2023-03-10 gets a refresher date of
            // 10/03/2026 with the spaces trimmed. The person marked hasleft appears in no message.
            execIn(dbname, {"update options set fireexttest = '2025-01-15', firelength = 12, "
                            "pattest = '2025-02-01', patlength = 12",
                            "insert into person (firstnames, surname, firstaider, firstaiderdate) "
                            "values (' Ann ', 'Smith ', 1, '2023-03-10')",
                            "insert into person (firstnames, surname, firstaider, firstaiderdate, hasleft) "
                            "values ('Left', 'Gone', 1, '2020-01-01', 1)"});
            logOn("qf_blankpw", "")(d);
        });
        f.ts.dialogs.expect("frmRegional", [&](QDialog& d) {
            // The country question comes after every message of the log-on.
            QCOMPARE(f.ts.prompter.texts().size(), 5);
            auto& r = static_cast<frmRegional&>(d);
            // Choosing English (US) is what the month-first date order and the stored language
            // checked below rest on.
            r.Combo1->setCurrentIndex(r.Combo1->findText("English (US)"));
            press(r.Command1);
        });

        QCOMPARE(f.run(), Startup::Result::Ready);
        QCOMPARE(f.ts.prompter.texts(),
                 (QStringList{"Information! The date for the fire extinguisher check is 15/01/2026",
                              "Information! The due date for the next PAT check is 01/02/2026",
                              "Employee : Smith, Ann is a first aider and requires a refresher course before "
                              "10/03/2026",
                              kBlank, kNever}));
        // Every start-up message here is shown with an empty title.
        for (const auto& shown : f.ts.prompter.shown())
            QVERIFY(shown.title.isEmpty());
        QCOMPARE(f.ts.dialogs.pending(), 0);
        QVERIFY(f.ts->firstrun);
        // The set-up turns CleanInstall to No once it has succeeded, so the next start does not
        // replace the database again.
        QCOMPARE(f.ts->settings().registryValue("CleanInstall"), QString("No"));
        QCOMPARE(f.ts->currentuser, QString("qf_blankpw"));
        QCOMPARE(f.ts->options().optlanguage, QString("English (US)"));
        QVERIFY(f.ts->shortdate.monthFirst());
        QVERIFY(f.main->isVisible());
        QCOMPARE(Sql(f.ts.db(), "select language from options").execScalar().toString(),
                 QString("English (US)"));
        // Owned by Admin, so that program logins can back it up and restore it.
        QCOMPARE(scalarIn(dbname, "select pg_get_userbyid(datdba)::text from pg_database "
                                  "where datname = current_database()")
                     .toString(),
                 QString("Admin"));
        // The old database was replaced, not added to.
        QCOMPARE(scalarIn(dbname, "select count(*) from pg_tables where tablename = 'marker'").toInt(), 0);

        // The session's connection is closed before the database is dropped.
        f.ts->disconnect();
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
    }

    // A first-run set-up that cannot be done leaves the first-run flag for the next
    // start and destroys nothing; it is counted like any other start-up error.
    // From the first moment of the start-up the splash is on the screen; while the
    // private server, the database or its upgrade is made, a line on it names the step.
    // Before the log-on the line is never blank once a step was named: the splash's own
    // four seconds that follow the steps have a line of their own.
    void splashNamesTheStepUnderWay_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("server") << "server";
        QTest::newRow("database") << "database";
        QTest::newRow("upgrade") << "upgrade";
    }
    // Each row makes a different step happen before the log-on (server, database) or after it
    // (upgrade), and the test checks that the splash line names exactly that step.
    void splashNamesTheStepUnderWay() {
        QFETCH(QString, step);
        const QString dbname = QStringLiteral("t_steps_%1").arg(QCoreApplication::applicationPid());
        Fixture f;
        SettingsValues s;
        s.database = dbname;
        QString expected;
        if (step == u"server") {
            // An empty program folder: the private server is yet to be made.
            s.server = "Localhost";
            expected = "Creating the database server...";
        } else if (step == u"database") {
            s.cleanInstall = "Yes";
            expected = QStringLiteral("Creating the database %1...").arg(dbname);
        } else {
            // An older database plus an ordinary login make the start-up upgrade the schema after
            // that user logs on.
            makeOlderDatabase(dbname);
            makeUser("qf_plain", "plain-pw");
            expected = QStringLiteral("Upgrading the database %1...").arg(dbname);
        }
        writeSettings(f.ts, s);
        // Created before run() so the filter sees every paint of the step line from the very
        // start.
        SplashSteps watch(*f.main);
        bool splashBeforeMain = false;
        QString lineAfterSteps; // the line of the splash's own four seconds
        // Runs when the splash dialog comes up. It records whether the main window was still
        // hidden and what the step line said at that point, then closes the splash.
        f.ts.dialogs.expect("frmSplash", [&](QDialog& d) {
            splashBeforeMain = !f.main->isVisible();
            lineAfterSteps = d.findChild<QLabel*>("lblStep")->text();
            d.close();
        });
        // The upgrade step only happens after a successful log-on, so that row logs on and expects
        // Ready; the others cancel at the login window and expect Ended.
        if (step == u"upgrade") {
            f.ts.dialogs.expect("frmLogin", logOn("qf_plain", "plain-pw"));
            QCOMPARE(f.run(), Startup::Result::Ready);
            f.ts->disconnect();
        } else {
            f.ts.dialogs.expect("frmLogin", cancel);
            QCOMPARE(f.run(), Startup::Result::Ended);
        }
        QVERIFY(splashBeforeMain);
        // Exactly one distinct step text was painted, even though the label may be painted many
        // times.
        QCOMPARE(watch.steps.size(), 1);
        QCOMPARE(watch.steps.first().text, expected);
        QVERIFY(watch.steps.first().splashShown);
        // Before the log-on the main window is not up yet; the upgrade follows the log-on.
        QCOMPARE(watch.steps.first().mainShown, step == u"upgrade");
        QVERIFY(!watch.blankAfterStep);
        // In the upgrade row the splash dialog has already run before the upgrade starts, so its
        // line is still empty; in the other rows it shows the closing start-up text.
        QCOMPARE(lineAfterSteps, step == u"upgrade" ? QString() : QString("Starting Quillfen..."));
        // No splash may be left on the screen once the start-up has returned.
        QVERIFY(!splashShown());
        QCOMPARE(f.ts.prompter.texts(), QStringList());
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
    }

    void failedAttachIsNotTakenForSuccess_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("adminPassword");
        QTest::addColumn<QString>("reason");
        // The wrong password makes the admin login fail. The other two rows name databases the
        // program refuses to replace, even with the right password.
        QTest::newRow("administrator password wrong")
            << "t_attach_pw"
            << "wrong"
            << "The database server refused the administrator login of the installation settings (%1).";
        QTest::newRow("maintenance database named")
            << "postgres" << TestServer::admin().password
            << "\"postgres\" is not a database the program may replace.";
        QTest::newRow("template named") << "template1" << TestServer::admin().password
                                        << "\"template1\" is not a database the program may replace.";
    }
    void failedAttachIsNotTakenForSuccess() {
        QFETCH(QString, database);
        QFETCH(QString, adminPassword);
        QFETCH(QString, reason);
        Fixture f;
        SettingsValues s;
        s.database = database;
        s.cleanInstall = "Yes";
        s.adminPassword = adminPassword;
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", cancel);
        QCOMPARE(f.run(), Startup::Result::Ended);
        // The failed set-up leaves CleanInstall at Yes, so the next start tries it again.
        QCOMPARE(f.ts->settings().registryValue("CleanInstall"), QString("Yes"));
        // The reason is shown, before the login window, and is no refused log-on.
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{QString("The database %1 could not be set up. ").arg(database) +
                             (reason.contains("%1") ? reason.arg(f.ts->settings().path()) : reason)});
        // The failure counts as exactly one start-up error and is written to errlog.txt in the log
        // folder.
        QCOMPARE(f.ts->starterrors, 1);
        QVERIFY(QFile::exists(f.ts->paths().log() + "/errlog.txt"));
        // t_attach_pw was never created because the admin login failed, while postgres and
        // template1 must still be there.
        QCOMPARE(
            scalarIn("postgres",
                     QStringLiteral("select count(*) from pg_database where datname = '%1'").arg(database))
                .toInt(),
            database == u"t_attach_pw" ? 0 : 1);
    }

    // Only "Yes", exactly so, sets the database up afresh; anything else leaves it alone.
    void cleanInstallOnlyExactYes_data() {
        QTest::addColumn<QString>("cleanInstall");
        QTest::newRow("lower case") << "yes";
        QTest::newRow("capitals") << "YES";
        QTest::newRow("no") << "No";
    }
    void cleanInstallOnlyExactYes() {
        QFETCH(QString, cleanInstall);
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        // The marker shows whether the database was replaced: it must survive every value except
        // exactly Yes.
        execIn(db.name(), {"create table marker (x int)"});
        SettingsValues s;
        s.database = db.name();
        s.cleanInstall = cleanInstall;
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", cancel);
        QCOMPARE(f.run(), Startup::Result::Ended);
        QVERIFY(!f.ts->firstrun);
        QCOMPARE(f.ts->starterrors, 0);
        // The value is left as it was written, not rewritten to No.
        QCOMPARE(f.ts->settings().registryValue("CleanInstall"), cleanInstall);
        QCOMPARE(scalarIn(db.name(), "select count(*) from pg_tables where tablename = 'marker'").toInt(), 1);
    }

    void refusedLogonAsksAgainWithEntriesKept() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        const QString user = TestServer::admin().user;
        const QString password = TestServer::admin().password;

        f.ts.dialogs.expect("frmSplash", splash);
        // The first attempt ticks Check1; the three handlers after it check that the tick and the
        // user name survive each refusal.
        f.ts.dialogs.expect("frmLogin", logOn(user, "wrong-1", true));
        // Three refusals in a row do not end the program: each run counts afresh.
        for (const QString wrong : {"wrong-2", "wrong-3"}) {
            f.ts.dialogs.expect("frmLogin", [=](QDialog& d) {
                auto& l = static_cast<frmLogin&>(d);
                QCOMPARE(l.txtUserName->text(), user);
                // The field still holds the previous wrong password (wrong-1, then wrong-2) when
                // the window comes back.
                QVERIFY(l.txtPassword->text().startsWith("wrong-"));
                QVERIFY(l.Check1->isChecked());
                l.txtPassword->setText(wrong);
                press(l.cmdOK);
            });
        }
        f.ts.dialogs.expect("frmLogin", [=](QDialog& d) {
            auto& l = static_cast<frmLogin&>(d);
            // After three refusals the window still holds the last wrong password, wrong-3.
            QCOMPARE(l.txtPassword->text(), QString("wrong-3"));
            QVERIFY(l.Check1->isChecked());
            // Clearing the tick after a refusal gives a normal log-on.
            l.Check1->setChecked(false);
            l.txtPassword->setText(password);
            press(l.cmdOK);
        });
        QCOMPARE(f.run(), Startup::Result::Ready);
        // One refusal message for each of the three wrong passwords; none for the final log-on.
        QCOMPARE(f.ts.prompter.texts(), (QStringList{kRefused, kRefused, kRefused}));
        QCOMPARE(f.ts.dialogs.ran(),
                 (QStringList{"frmSplash", "frmLogin", "frmLogin", "frmLogin", "frmLogin"}));
        QVERIFY(!f.ts->restoremode);
        QCOMPARE(f.ts->currentuser, user);
        QCOMPARE(f.ts.db().databaseName(), db.name());
        // Once the start-up is Ready it no longer holds a login window.
        QVERIFY(f.main->startup().loginWindow() == nullptr);
        f.ts->disconnect();
    }

    // A database written by a newer version is refused before anything reads it.
    void newerDatabaseIsRefused() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        // Records a version one above the newest this program knows, which is what marks the
        // database as written by a newer version.
        execIn(db.name(), {QString("insert into schema_version (version, name) values (%1, 'future')")
                               .arg(migrations::latestVersion() + 1)});
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        QCOMPARE(f.run(), Startup::Result::Ended);
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{QString("The database %1 has been changed by a newer version of Quillfen. "
                                     "Please install that version to use it.")
                                 .arg(db.name())});
        // The start-up ends without keeping the connection open.
        QVERIFY(!f.ts->connected());
    }

    // A database of an earlier version gets the migrations it lacks at log-on, applied
    // with the administrator login, so that an ordinary user can go on working. An
    // upgrade that cannot be made ends the start-up with its reason: going on with the
    // old tables would fail at every turn, far from the cause.
    void olderDatabaseIsBroughtUpToDate_data() {
        QTest::addColumn<bool>("adminPasswordRight");
        QTest::newRow("upgraded") << true;
        QTest::newRow("upgrade refused") << false;
    }
    void olderDatabaseIsBroughtUpToDate() {
        QFETCH(bool, adminPasswordRight);
        const QString dbname = QStringLiteral("t_older_%1").arg(QCoreApplication::applicationPid());
        makeOlderDatabase(dbname);
        makeUser("qf_plain", "plain-pw");

        Fixture f;
        SettingsValues s;
        s.database = dbname;
        // Only the administrator password in the settings is wrong. The ordinary user's log-on
        // still succeeds, and the failure comes from the upgrade, which uses that administrator
        // login.
        if (!adminPasswordRight)
            s.adminPassword = "not-the-password";
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn("qf_plain", "plain-pw"));
        if (adminPasswordRight) {
            QCOMPARE(f.run(), Startup::Result::Ready);
            QCOMPARE(f.ts->starterrors, 0);
            // The upgrade brought the database up to the latest migration version.
            QCOMPARE(scalarIn(dbname, "select max(version) from schema_version").toInt(),
                     migrations::latestVersion());
            // The ordinary user can use the tables the upgrade added.
            QCOMPARE(Sql(f.ts.db(), "select count(*) from Person").execScalar().toInt(), 0);
            f.ts->disconnect();
        } else {
            QCOMPARE(f.run(), Startup::Result::Ended);
            QCOMPARE(
                f.ts.prompter.texts(),
                QStringList{QString("The database %1 could not be brought up to date with this version of "
                                    "Quillfen. The database server refused the administrator login of the "
                                    "installation settings (%2).")
                                .arg(dbname, f.ts->settings().path())});
            QVERIFY(!f.ts->connected());
            QVERIFY(!f.main->isVisible());
            QVERIFY(f.main->startup().loginWindow() == nullptr);
            // The schema version is unchanged from what makeOlderDatabase recorded, so nothing of
            // the upgrade was applied.
            QCOMPARE(scalarIn(dbname, "select max(version) from schema_version").toInt(), 1);
        }
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
    }

    // A database that is not there, or that the server keeps closed, is no wrong
    // password: the log-on says what stands in the way and the login window comes back.
    void logOnRefusedForAnotherReason_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing database")
            << false << "The database %1 does not exist on the database server %2.";
        QTest::newRow("database closed to connections")
            << true << "database \"%1\" is not currently accepting connections";
    }
    void logOnRefusedForAnotherReason() {
        QFETCH(bool, exists);
        QFETCH(QString, message);
        const QString dbname = QStringLiteral("t_closed_%1").arg(QCoreApplication::applicationPid());
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
        // The closed row creates the database but bars every connection to it; the missing row
        // leaves it dropped.
        if (exists)
            adminExec(QStringLiteral("create database %1 allow_connections false").arg(dbname));
        Fixture f;
        SettingsValues s;
        s.database = dbname;
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        // The right administrator credentials are used, so the only thing in the way is the
        // database; the login window comes back and the second handler cancels.
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        f.ts.dialogs.expect("frmLogin", cancel);
        QCOMPARE(f.run(), Startup::Result::Ended);
        // Exactly one message is shown, for the single failed attempt.
        QCOMPARE(f.ts.prompter.texts().size(), 1);
        const QString expected = message.arg(dbname, testServerName());
        // The closed row accepts the expected text inside a longer message, because the server's
        // own wording may come with more text around it.
        QVERIFY2(f.ts.prompter.last() == expected || (exists && f.ts.prompter.last().contains(expected)),
                 qPrintable(f.ts.prompter.last()));
        // Neither row may be reported as a wrong user name or password.
        QVERIFY(!f.ts.prompter.texts().contains(kRefused));
        QVERIFY(!f.ts->connected());
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
    }

    // Settings the start-up cannot work with end it with a message that names the file,
    // before anything is dropped or reached.
    void unusableSettingsStopTheStartup_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("no settings file") << "missing"
                                          << "The installation settings %1 cannot be read.";
        QTest::newRow("a folder in its place") << "folder"
                                               << "The installation settings %1 cannot be read.";
        QTest::newRow("blank server") << "blank server"
                                      << "The installation settings %1 name no database server (_Server).";
        QTest::newRow("name of 64 bytes")
            << "long ascii"
            << "The database name in the installation settings %1 (_Database) is longer than 63 bytes.";
        QTest::newRow("name of 32 characters in 64 bytes")
            << "long utf8"
            << "The database name in the installation settings %1 (_Database) is longer than 63 bytes.";
    }
    void unusableSettingsStopTheStartup() {
        QFETCH(QString, problem);
        QFETCH(QString, message);
        // PostgreSQL would cut the long names to their first 63 bytes: that database,
        // which exists, must survive a first run that names the long one.
        const QString kept = QStringLiteral("t_kept_%1_").arg(QCoreApplication::applicationPid());
        QString longName;
        if (problem == u"long ascii")
            longName = kept.leftJustified(63, u'k') + u'x';
        else if (problem == u"long utf8")
            longName = QString(32, QChar(0x00e9)); // é: two bytes each
        // Cut as the server cuts: at 63 bytes, back to the last whole character.
        QString truncated = longName;
        // Chops one character at a time until the UTF-8 form fits in 63 bytes. The ASCII name
        // loses one character, the é name loses one character and drops from 64 bytes to 62, and
        // an empty name is left alone.
        while (truncated.toUtf8().size() > 63)
            truncated.chop(1);
        if (!longName.isEmpty()) {
            // quoteIdent is needed because the é name and the mixed names are not plain
            // identifiers.
            adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(quoteIdent(truncated)));
            adminExec(QStringLiteral("create database %1").arg(quoteIdent(truncated)));
            execIn(truncated, {"create table marker (x int)"});
        }

        Fixture f;
        const QString path = f.ts->settings().path();
        if (problem == u"folder") {
            // A folder at the settings path makes the file unreadable, giving the same message as
            // a missing file.
            QVERIFY(QDir().mkpath(path));
        } else if (problem != u"missing") {
            SettingsValues s;
            // Rows that are not about the length use an ordinary name; CleanInstall is Yes in
            // every written file, so a start-up that went on would replace the database.
            s.database = longName.isEmpty() ? QString("personnel") : longName;
            s.cleanInstall = "Yes";
            // A server value of only spaces counts as naming no server.
            if (problem == u"blank server")
                s.server = "  ";
            writeSettings(f.ts, s);
        }
        QCOMPARE(f.run(), Startup::Result::Ended);
        QCOMPARE(f.ts.prompter.texts(), QStringList{message.arg(path)});
        // The start-up stops before any dialog, the splash included, and before any program is
        // started or any connection is made.
        QCOMPARE(f.ts.dialogs.ran(), QStringList());
        QVERIFY(f.ts.desktop.programs.isEmpty());
        QVERIFY(!f.ts->connected());
        if (!longName.isEmpty()) {
            QCOMPARE(scalarIn(truncated, "select count(*) from pg_tables where tablename = 'marker'").toInt(),
                     1);
            // The first run was not marked done, so CleanInstall keeps its Yes.
            QCOMPARE(f.ts->settings().registryValue("CleanInstall"), QString("Yes"));
            adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(quoteIdent(truncated)));
        }
    }

    void cancelEndsTheProgram() {
        Fixture f;
        SettingsValues s;
        s.database = "personnel";
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", cancel);
        QCOMPARE(f.run(), Startup::Result::Ended);
        // After a cancel the main window is never shown, no connection is kept and no message
        // appears.
        QVERIFY(!f.main->isVisible());
        QVERIFY(!f.ts->connected());
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QVERIFY(f.main->startup().loginWindow() == nullptr);
    }

    void fourthErrorEndsTheProgram() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        // Numbers the start-up cannot take as whole numbers of 16 bits, and no language.
        execIn(db.name(),
               {"update options set NoDaysAbsence = 99999, baserate = 40000, SickBeforeDoc = -40000, "
                "nodaysbackup = 70000, language = null"});
        SettingsValues s;
        s.database = db.name();
        // The contact text from the settings is placed into the single database error message.
        s.contact = "the IT desk on 4242";
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        QCOMPARE(f.run(), Startup::Result::Ended);
        QCOMPARE(
            f.ts.prompter.texts(),
            QStringList{"There is a problem with the database. Please contact the IT desk on 4242 for more "
                        "information."});
        QCOMPARE(f.ts.prompter.shown().last().title, QString("Database Error"));
        // The count stops at the fourth error, the one that ends the start-up.
        QCOMPARE(f.ts->starterrors, 4);
        QVERIFY(!f.main->isVisible());
        QVERIFY(f.main->startup().loginWindow() == nullptr);
        f.ts->disconnect();
    }

    void unreachableServerRunsStartCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("configured") << "/usr/bin/env start-db --now"
                                    << "/usr/bin/env start-db --now";
        // With no command configured, the start-up runs the program itself with --home and
        // --start-local-server; %1 stands for the home folder and is filled below.
        QTest::newRow("default") << ""
                                 << QCoreApplication::applicationFilePath() +
                                        " --home %1 --start-local-server";
    }
    void unreachableServerRunsStartCommand() {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        Fixture f;
        SettingsValues s;
        // The server address points into the test home, where no server listens, so every
        // connection attempt fails.
        s.server = f.ts.home.path() + "/no-server-here:5999";
        s.database = "personnel";
        s.serviceCommand = command;
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn("someone", "pw"));
        QCOMPARE(f.run(), Startup::Result::Ended);
        // Each failure counts: three starts and retries, and the fourth failure ends it.
        const QString cmd = expected.contains("%1") ? expected.arg(f.ts->paths().home()) : expected;
        // The start command runs three times, once for each failure before the fourth, and every
        // run uses the same command line.
        QCOMPARE(f.ts.desktop.programs, (QStringList{cmd, cmd, cmd}));
        QCOMPARE(f.ts->servertaskid, qint64(4242));
        // However many attempts fail, the user sees a single Database Error message.
        QCOMPARE(f.ts.prompter.texts().size(), 1);
        QCOMPARE(f.ts.prompter.shown().last().title, QString("Database Error"));
        QVERIFY(f.ts.prompter.last().startsWith("There is a problem with the database."));
    }

    // A start command still running (a first start creating the server on a busy
    // machine) is waited for: no retry starts a second one beside it.
    void startCommandStillRunningIsWaitedFor() {
        Fixture f;
        // A wait of 1 and two running checks on the test desktop leave the first start command
        // still running when the next retry comes.
        f.main->startup().setServerStartWait(1);
        f.ts.desktop.runningChecks = 2;
        SettingsValues s;
        s.server = f.ts.home.path() + "/no-server-here:5999";
        s.database = "personnel";
        s.serviceCommand = "/usr/bin/env start-db";
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn("someone", "pw"));
        QCOMPARE(f.run(), Startup::Result::Ended);
        // Three start commands run in all, as in the plain unreachable case.
        QCOMPARE(f.ts.desktop.programs.size(), 3);
        // No start command is launched while an earlier one is still running.
        QCOMPARE(f.ts.desktop.startedWhileRunning, 0);
        QCOMPARE(f.ts.prompter.shown().last().title, QString("Database Error"));
    }

    void localhostBecomesThePrivateInstance() {
        Fixture f;
        SettingsValues s;
        s.server = "Localhost";
        s.database = "personnel";
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", cancel);
        QCOMPARE(f.run(), Startup::Result::Ended);
        // Localhost is replaced by the computer's name followed by a fixed instance name, both in
        // the settings file and in the session.
        const QString rewritten = platform::computerName() + "\\tarvane";
        QCOMPARE(f.ts->settings().registryValue("_Server"), rewritten);
        QCOMPARE(f.ts->servername, rewritten);
        // Not running in the empty program folder: started before anything tries it.
        QCOMPARE(f.ts.desktop.programs.size(), 1);
        QVERIFY(f.ts.desktop.programs.first().endsWith("--start-local-server"));
        const ConnectParams p = f.main->startup().serverParams("personnel");
        // The private instance is reached through a socket folder rather than a network host.
        QVERIFY(p.host.endsWith("/pgsocket"));
    }

    void restoreModeLeavesOnlyFileAndBackup() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        const QString user = TestServer::admin().user;
        const QString password = TestServer::admin().password;
        f.ts.dialogs.expect("frmSplash", splash);
        // Ticking Check1 at log-on gives restore mode, which connects to the postgres maintenance
        // database instead of the one in the settings.
        f.ts.dialogs.expect("frmLogin", logOn(user, password, true));
        QCOMPARE(f.run(), Startup::Result::Ready);
        QVERIFY(f.ts->restoremode);
        QCOMPARE(f.ts.db().databaseName(), QString("postgres"));
        QVERIFY(!f.main->Toolbar1->isEnabled());
        const QStringList top = {"mnuFile",      "mnuPersonnel", "mnuHelpdesk", "mnuTel",      "mnuAssets",
                                 "mnuSuppliers", "mnuTools",     "mnuReportS",  "mnuTraining", "mnuPettyCash",
                                 "mnuAdmin",     "mnuBackup",    "mnuHelp"};
        // In restore mode only the File menu stays enabled. Backup is skipped because its state is
        // set elsewhere, and every other top-level menu must be disabled.
        for (const QString& name : top) {
            QAction* a = f.main->item(name);
            QVERIFY2(a, qPrintable(name));
            if (name == u"mnuFile")
                QVERIFY(a->isEnabled());
            else if (name != u"mnuBackup") // Backup/Restore keeps its own state
                QVERIFY2(!a->isEnabled(), qPrintable(name));
        }
        QVERIFY(f.main->item("mnuFileLogoff")->isEnabled());
        QVERIFY(f.main->item("mnuFileExit")->isEnabled());

        // The next normal log-on enables them again.
        f.ts.dialogs.expect("frmLogin", logOn(user, password));
        // Log off opens the login window at once, so its handler must be queued before the
        // trigger; the ordinary log-on leaves restore mode.
        f.main->item("mnuFileLogoff")->trigger();
        QVERIFY(!f.ts->restoremode);
        QCOMPARE(f.ts.db().databaseName(), db.name());
        QVERIFY(f.main->Toolbar1->isEnabled());
        // The menus disabled by restore mode come back, and the connection returns to the test
        // database.
        for (const char* name : {"mnuPersonnel", "mnuHelpdesk", "mnuAssets", "mnuSuppliers", "mnuTools",
                                 "mnuReportS", "mnuTraining", "mnuAdmin", "mnuHelp"})
            QVERIFY2(f.main->item(name)->isEnabled(), name);
        f.ts->disconnect();
    }

    void logOffAsAnotherUserKeepsWindows() {
        // The password holds a quote and a semicolon, which checks that both makeUser and the
        // log-on pass it through intact.
        makeUser("qf_other", "other'pw;x=1");
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        QCOMPARE(f.run(), Startup::Result::Ready);

        // A child with no log-off hook; the QPointer turns null if the log-off deletes it.
        auto* plain = new QWidget;
        plain->setObjectName("plainChild");
        f.main->addChild(plain);
        QPointer<QWidget> plainAlive(plain);

        // A title changed by hand here lets the test see that the log-on sets the main title
        // again.
        f.main->setWindowTitle("Something else");
        // The login window comes back freshly loaded, with the default user name.
        f.ts.dialogs.expect("frmLogin", [](QDialog& d) {
            auto& l = static_cast<frmLogin&>(d);
            QCOMPARE(l.txtUserName->text(), TestServer::admin().user);
            QVERIFY(l.txtPassword->text().isEmpty());
            logOn("qf_other", "other'pw;x=1")(d);
        });
        f.main->item("mnuFileLogoff")->trigger();
        QCOMPARE(f.ts.dialogs.pending(), 0);
        QCOMPARE(f.main->windowTitle(), QString("Quillfen"));
        QCOMPARE(f.ts->currentuser, QString("qf_other"));
        QCOMPARE(f.ts->getcurrentuser(), QString("qf_other"));
        // The server itself reports the new role, so the session really reconnected rather than
        // only renaming its user.
        QCOMPARE(Sql(f.ts.db(), "select current_user").execScalar().toString(), QString("qf_other"));
        QVERIFY(!f.ts->restoremode);
        QVERIFY(plainAlive);
        // The plain child is still the only subwindow after the new log-on.
        QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);

        // Cancel after Log off ends the program too.
        f.ts.dialogs.expect("frmLogin", cancel);
        // Cancelling the login window after Log off hides the main window, ending the program.
        f.main->item("mnuFileLogoff")->trigger();
        QVERIFY(!f.main->isVisible());
        f.ts->disconnect();
    }

    void logOffAsksWindowsWithWorkFirst() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        const QString user = TestServer::admin().user;
        const QString password = TestServer::admin().password;
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(user, password));
        QCOMPARE(f.run(), Startup::Result::Ready);

        auto* busy = new FakeWorkWindow;
        // A window that refuses must stop the log-off before any login window is opened.
        busy->allow = false;
        f.main->addChild(busy);
        // Refused: no login window (an unexpected one would fail the test), same session.
        f.main->item("mnuFileLogoff")->trigger();
        QCOMPARE(busy->asked, 1);
        // Only the splash and the first login window have run, so no second login window was
        // opened.
        QCOMPARE(f.ts.dialogs.ran().size(), 2);
        QCOMPARE(f.ts->currentuser, user);
        QVERIFY(f.ts->connected());

        // Allowed: the window finishes through its own close path before the log-on.
        busy->allow = true;
        QPointer<QWidget> alive(busy);
        // Captures by reference because busy and the test's locals outlive f.run()'s dialog queue
        // here. asked being 2 proves the window was asked before the login window came up.
        f.ts.dialogs.expect("frmLogin", [&](QDialog& d) {
            QCOMPARE(busy->asked, 2);
            logOn(user, password)(d);
        });
        f.main->item("mnuFileLogoff")->trigger();
        QCOMPARE(f.ts.dialogs.pending(), 0);
        // Polls, because the window's deletion after its close may come through the event loop
        // after trigger() has returned.
        QTRY_VERIFY(!alive);
        f.ts->disconnect();
    }

    // The reminders as the start-up shows them, with the month arithmetic at the
    // ends of months.
    void reminders_data() {
        QTest::addColumn<QString>("fireexttest");
        QTest::addColumn<QString>("firelength");
        QTest::addColumn<QString>("pattest");
        QTest::addColumn<QString>("patlength");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("expected");
        const QString fire = "Information! The date for the fire extinguisher check is ";
        const QString pat = "Information! The due date for the next PAT check is ";
        // The due date is 15/01/2025 plus 12 months, 15/01/2026. On 15/12/2025 today plus one
        // month equals the due date and nothing is shown; from 16/12/2025 it passes the due date
        // and the reminder appears.
        QTest::newRow("fire, day before") << "15/01/2025"
                                          << "12"
                                          << "00:00:0000"
                                          << ""
                                          << "" << QDate(2025, 12, 15) << QStringList{};
        QTest::newRow("fire, first day") << "15/01/2025"
                                         << "12"
                                         << "00:00:0000"
                                         << ""
                                         << "" << QDate(2025, 12, 16) << QStringList{fire + "15/01/2026"};
        // 31/03/2025 plus 11 months falls in February 2026 and is cut to its last day, 28/02/2026;
        // the dates are typed and shown day first.
        QTest::newRow("fire, month end")
            << "31/03/2025"
            << "11"
            << ""
            << ""
            << "English (UK)" << QDate(2026, 2, 1) << QStringList{fire + "28/02/2026"};
        // The US row types the PAT date month first: 08/31/2025 plus 6 months gives 28 February
        // 2026, shown as 02/28/2026.
        QTest::newRow("pat, month end, US")
            << ""
            << ""
            << "08/31/2025"
            << "6"
            << "English (US)" << QDate(2026, 2, 1) << QStringList{pat + "02/28/2026"};
        // 31/01/2025 plus 1 month and 29/02/2024 plus 12 months both end on 28/02/2025; with today
        // at 01/03/2025 both reminders show, fire first.
        QTest::newRow("both") << "31/01/2025"
                              << "1"
                              << "29/02/2024"
                              << "12"
                              << "" << QDate(2025, 3, 1)
                              << QStringList{fire + "28/02/2025", pat + "28/02/2025"};
        // An empty interval is stored as null and an interval of 0 months gives no reminder
        // either, even for dates long past.
        QTest::newRow("no interval") << "01/01/2020"
                                     << ""
                                     << "01/01/2020"
                                     << "0"
                                     << "" << QDate(2026, 1, 1) << QStringList{};
        // Neither row has a test date, since 00:00:0000 and an empty text both store null, so an
        // interval alone gives no reminder.
        QTest::newRow("interval without a test") << "00:00:0000"
                                                 << "12"
                                                 << ""
                                                 << "12"
                                                 << "" << QDate(2026, 1, 1) << QStringList{};
    }
    void reminders() {
        QFETCH(QString, fireexttest);
        QFETCH(QString, firelength);
        QFETCH(QString, pattest);
        QFETCH(QString, patlength);
        QFETCH(QString, language);
        QFETCH(QDate, today);
        QFETCH(QStringList, expected);
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        // Direct admin access writes the options row before the start-up reads it.
        QSqlDatabase admin = openConnection("reminders", db.adminParams());
        // The dates as the options window stores them (typed in the regional order),
        // no date for "00:00:0000", no interval for an empty one.
        const ShortDate typed = ShortDate::forLanguage(language);
        // An empty interval is stored as a null integer; any other text as its toInt value.
        auto months = [](const QString& text) { return text.isEmpty() ? nullInt() : QVariant(text.toInt()); };
        Sql(admin,
            "update options set fireexttest = ?, firelength = ?, pattest = ?, patlength = ?, language = ?")
            .bind(dateOrNull(typed.parse(fireexttest)))
            .bind(months(firelength))
            .bind(dateOrNull(typed.parse(pattest)))
            .bind(months(patlength))
            .bind(language)
            .exec();
        // The handle is released before dropConnection, as in execIn.
        admin = QSqlDatabase();
        dropConnection("reminders");
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        f.ts.clock.set(today);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        QCOMPARE(f.run(), Startup::Result::Ready);
        QCOMPARE(f.ts.prompter.texts(), expected);
        QCOMPARE(f.ts->starterrors, 0);
        // Only English (US) makes the date order month first; the other languages, the empty one
        // included, leave it day first.
        QCOMPARE(f.ts->shortdate.monthFirst(), language == u"English (US)");
        f.ts->disconnect();
    }

    void unknownLanguageLeavesDateFormat() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        execIn(db.name(), {"update options set language = 'French'"});
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        // A month-first order set before the run must survive a language the start-up does not
        // know.
        f.ts->shortdate = ShortDate(ShortDate::Order::MonthFirst);
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        QCOMPARE(f.run(), Startup::Result::Ready);
        QCOMPARE(f.ts->options().optlanguage, QString("French"));
        QVERIFY(f.ts->shortdate.monthFirst());
        QVERIFY(f.ts.prompter.texts().isEmpty());
        f.ts->disconnect();
    }

    // A mistyped password at the first log-on after the set-up does not lose the
    // country question.
    void firstRunSurvivesARefusedLogOn() {
        const QString dbname = QStringLiteral("t_firstrun2_%1").arg(QCoreApplication::applicationPid());
        Fixture f;
        SettingsValues s;
        s.database = dbname;
        s.cleanInstall = "Yes";
        writeSettings(f.ts, s);
        f.ts.dialogs.expect("frmSplash", splash);
        // The refused attempt comes after the set-up, and the regional window still follows the
        // successful second log-on.
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, "wrong"));
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        f.ts.dialogs.expect("frmRegional", [](QDialog& d) {
            auto& r = static_cast<frmRegional&>(d);
            r.Combo1->setCurrentIndex(r.Combo1->findText("English (UK)"));
            press(r.Command1);
        });
        QCOMPARE(f.run(), Startup::Result::Ready);
        QCOMPARE(f.ts.dialogs.pending(), 0);
        // The only message is the refusal; the regional question is not lost with it.
        QCOMPARE(f.ts.prompter.texts(), QStringList{kRefused});
        QCOMPARE(f.ts->options().optlanguage, QString("English (UK)"));
        QCOMPARE(f.ts->settings().registryValue("CleanInstall"), QString("No"));
        f.ts->disconnect();
        adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(dbname));
    }

    void optionsWithoutRowStillNamesFirstAiders() {
        Fixture f;
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        // The options row is gone. Of three first aiders, one has a date, one has none and one is
        // marked deleted.
        execIn(db.name(), {"delete from options",
                           "insert into person (firstnames, surname, firstaider, firstaiderdate) "
                           "values ('Bea', 'Jones', 1, '2022-10-31'), ('No', 'Date', 1, null)",
                           "insert into person (firstnames, surname, firstaider, firstaiderdate, blndeleted) "
                           "values ('Del', 'Eted', 1, '2020-01-01', 1)"});
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        f.ts.clock.set(QDate(2025, 10, 1));
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(TestServer::admin().user, TestServer::admin().password));
        QCOMPARE(f.run(), Startup::Result::Ready);
        // Only the first aider with a date and no deletion mark is named: 31/10/2022 gives a
        // refresher date of 31/10/2025, after today's 01/10/2025.
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"Employee : Jones, Bea is a first aider and requires a refresher course before "
                             "31/10/2025"});
        QCOMPARE(f.ts->starterrors, 0);
        f.ts->disconnect();
    }

    // After a finished restore the backup window asks the navigator to run the
    // start-up again; windows stay and carry on with the new connection.
    void navigatorRunsStartupAgain() {
        Fixture f;
        MainNavigator nav(*f.main);
        // The session reaches the main window through this navigator, which is how the backup
        // window would ask for a new start-up.
        f.ts->setNavigator(&nav);
        TestDatabase db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        SettingsValues s;
        s.database = db.name();
        writeSettings(f.ts, s);
        const QString user = TestServer::admin().user;
        const QString password = TestServer::admin().password;
        f.ts.dialogs.expect("frmSplash", splash);
        f.ts.dialogs.expect("frmLogin", logOn(user, password, true));
        QCOMPARE(f.run(), Startup::Result::Ready);
        QVERIFY(f.ts->restoremode);

        auto* child = new QWidget;
        // A child added through the navigator becomes a subwindow of the main window's MDI area.
        f.ts->navigator().addChild(child);
        QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);
        if (!employeeOpener()) { // until the employee window is wired in, opening one does nothing
            f.ts->navigator().openEmployee(1);
            QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);
        }

        f.ts.dialogs.expect("frmLogin", logOn(user, password));
        // The login window is queued first because the restart opens it before returning; an
        // ordinary log-on leaves restore mode.
        f.ts->navigator().restartSession();
        QCOMPARE(f.ts.dialogs.pending(), 0);
        QVERIFY(!f.ts->restoremode);
        QCOMPARE(f.ts.db().databaseName(), db.name());
        // The child added in restore mode is still the only subwindow after the restart.
        QCOMPARE(f.main->mdiArea()->subWindowList().size(), 1);
        f.ts->disconnect();
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestStartup)
#include "test_startup.moc"
