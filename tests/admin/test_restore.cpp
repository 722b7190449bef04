// Backup/Restore in a restore-mode session: a backup put back in the live database's
// place as a program login, and the ways a restore stops with the database untouched.
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "adminfixture.h"
#include "backuprestore.h"
#include "frmDocList.h"
#include "reportlist.h"
#include "seed.h"
#include "testhelpers.h"
#include "userstore.h"

using namespace qf;
using namespace qf::test;
using namespace admintest;

namespace {

// The main window's navigator, but a finished restore's new log-on is only counted.
class RestartCounter : public MainNavigator {
public:
    using MainNavigator::MainNavigator;
    // Counts the call instead of starting a new log-on, so a test can check that a finished
    // restore asked for exactly one restart while the fixture's session stays usable for the
    // checks that follow.
    void restartSession() override { ++restarts; }
    // Stays zero unless a restore gets as far as asking for a new log-on.
    int restarts = 0;
};

// A program login made as Add User makes it.
struct ProgramLogin {
    // The role is made through UserStore::addUser on the fixture's connection, the same path Add
    // User takes, so it gets the rights and memberships that path grants and no others.
    explicit ProgramLogin(const QSqlDatabase& db) : name(roleName("qr")) {
        UserStore(db).addUser(name, password);
    }
    // Each test drops its login here, so none is left on the test server, whose roles all tests
    // share.
    ~ProgramLogin() { dropRole(name); }
    QString name;
    QString password = "restore1";
};

// Runs one scalar query on the named database over an admin connection of its own, apart from the
// session, which in restore mode is connected to postgres. The inner scope ends the handle before
// dropConnection removes the named connection, because init makes driver warnings fail the test.
QVariant onLive(const QString& database, const QString& sql) {
    const QString conn = "qf_live_check";
    QVariant v;
    {
        QSqlDatabase db = openConnection(conn, TestServer::admin(database));
        v = Sql(db, sql).execScalar();
    }
    dropConnection(conn);
    return v;
}

// Lists the databases whose names are the live name followed by "_restore_" and anything. A
// restore that finished or stopped must leave none of these copies behind.
QStringList copiesOf(const QString& live) {
    QStringList out;
    const QString conn = "qf_copies";
    {
        QSqlDatabase db = openConnection(conn, TestServer::admin());
        Sql q(db, "select datname from pg_database where datname like ? order by 1");
        // LIKE's "_" matches any single character, so the suffix's underscores are escaped with a
        // backslash to match only a literal underscore; likeEscape treats the live name the same
        // way.
        q.bind(likeEscape(live) + "\\_restore\\_%").exec();
        while (q.next())
            out << q.value(0).toString();
    }
    dropConnection(conn);
    return out;
}

using qf::test::writeFile;

// start must run first (QF_RESTORE runs it). The destructor gives the session its own navigator
// back before the counter that the session points to is destroyed with the fixture's members.
struct RestoreFixture : MainFixture {
    // Connected to a fresh database, with a program login and one employee "Before".
    QString start() {
        // An empty text means success. Any other text is returned unchanged so that QF_RESTORE can
        // show it as the reason for the failure.
        const QString err = connect();
        if (!err.isEmpty())
            return err;
        // Kept because restoreMode later connects the session to postgres, and backups and live
        // checks still need the live database's name.
        live = ts.database()->name();
        counter = std::make_unique<RestartCounter>(*main);
        // From here on a restore's request for a new log-on reaches the counter, not the main
        // window.
        ts->setNavigator(counter.get());
        login = std::make_unique<ProgramLogin>(ts.db());
        // The installation's administrator, as the first run writes it into the settings.
        InstallSettings::Initial settings;
        settings.adminLogin = TestServer::admin().user;
        settings.adminPassword = TestServer::admin().password;
        // If the settings cannot be written, start stops here with a message, before any employee
        // is added.
        if (!ts->settings().writeInitial(settings))
            return "Cannot write the installation settings";
        // Every backup made after start holds this row. Checks that it survives a restore depend
        // on that.
        addPerson(ts.db(), "Before", "Bea");
        return QString();
    }
    // A backup of the database as it stands, made as the program login.
    QString backup(const QString& name) {
        // backup("monday") writes "<backups folder>/monday.dat", which is the folder the Backup
        // window lists from.
        const QString file = ts->paths().backups() + "/" + name + ".dat";
        // The backup is made directly, not through the window, with the program login's parameters
        // pointed at the live database, so it carries that login's rights.
        admin::backupDatabase(ts.db(), loginParams(login->name, login->password, live), live, file);
        return file;
    }
    // The session as a restore-mode log-on of the program login leaves it.
    void restoreMode() {
        // In restore mode the session is connected to postgres, not to the live database. The
        // "busy" case shows that any other session on the live database stops the swap.
        ts->connect(loginParams(login->name, login->password, "postgres"));
        ts->currentuser = login->name;
        ts->restoremode = true;
        // The main window's restore-mode flag is set as well, as a restore-mode log-on would set
        // it.
        main->setRestoreMode(true);
    }
    // The log lists the file; the window opens on it.
    QWidget* openRestore(const QString& file) {
        // Overwriting the log makes the window list exactly this one row, even when the file does
        // not exist, as in the "missing" case.
        writeFile(ts->paths().backups() + "/backuplog.txt", ("w,d,\"" + file + "\",1\r\n").toUtf8());
        trigger("mnuBackup");
        return child("frmBackup");
    }
    ~RestoreFixture() {
        // Must run before the members are destroyed. Otherwise the session would keep a pointer to
        // the freed counter.
        ts->setNavigator(&ts.navigator);
        // The program login's role is dropped here, inside the derived destructor, before the base
        // fixture's teardown runs.
        login.reset();
    }

    QString live;
    std::unique_ptr<RestartCounter> counter;
    std::unique_ptr<ProgramLogin> login;
};

// Restore Now's question for the backup that the fixture lists ("w" the logged time).
QString question(const QString& file) {
    // completeBaseName drops only the last suffix. For example, "<backups>/monday.dat" gives
    // "Restore the backup monday of w? Everything entered since then will be replaced."
    return "Restore the backup " + QFileInfo(file).completeBaseName() +
           " of w? Everything entered since then will be replaced.";
}

// Runs start and fails the test with its text if there is one. QVERIFY2 returns from the test
// function, so the rest of the body does not run. The do/while(false) makes the macro a single
// statement.
#define QF_RESTORE(f)                                                                                        \
    do {                                                                                                     \
        const QString qf_err_ = (f).start();                                                                 \
        QVERIFY2(qf_err_.isEmpty(), qPrintable(qf_err_));                                                    \
    } while (false)

} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so a warning from the SQL driver fails the test that caused
    // it.
    void init() { failOnDriverWarnings(); }

    // Backup and restore as a login Add User made: the data are the backup's again,
    // the window goes and the log-on starts anew.
    void roundTripAsAProgramLogin() {
        RestoreFixture f;
        QF_RESTORE(f);
        // The backup through the window, in a normal session of the program login.
        f.ts->connect(loginParams(f.login->name, f.login->password, f.live));
        f.ts->currentuser = f.login->name;
        f.trigger("mnuBackup");
        QWidget* w = f.child("frmBackup");
        // Text1 holds the backup's name. "snap" becomes "snap.dat" and is named "snap" in the
        // restore question.
        type(w, "Text1", "snap");
        press(w, "Command2");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"Backup complete"});
        // Command3 closes the window. The prompter is cleared so that the restore's messages are
        // checked on their own.
        press(w, "Command3");
        f.ts.prompter.clear();
        addPerson(f.ts.db(), "After", "Al"); // made after the backup

        // Switches to restore mode only after the extra row is added, so the session is not on the
        // live database during the restore.
        f.restoreMode();
        f.trigger("mnuBackup");
        w = f.child("frmBackup");
        auto* list = findControl<ReportList>(w, "ListView1");
        // The single row comes from the log entry written by the backup made through the window.
        QCOMPARE(list->count(), 1);
        QVERIFY2(showsWhole(list, 0, 0), qPrintable(list->text(0, 0))); // the time of day too
        clickRow(list, 0);
        // The expected question is built from the listed time, so the test does not depend on the
        // clock's value at backup time.
        const QString when = list->text(0, 0);
        // The progress dialog Form2 must appear, and be visible, while the restore runs.
        f.ts.dialogs.expect("Form2", [](QDialog& d) { QVERIFY(d.isVisible()); });
        f.ts.prompter.answer(Prompter::Answer::Yes);
        // Command4 is Restore Now. The Yes answer set just before goes to its confirmation
        // question.
        press(w, "Command4");
        QCOMPARE(f.ts.prompter.texts(), QStringList({"Restore the backup snap of " + when +
                                                         "? Everything entered since then will be replaced.",
                                                     "Restore Complete"}));
        // Zero child frames means the Backup window closed after the restore completed.
        QCOMPARE(openChildFrames(f.main.get()), 0);
        // QTRY_COMPARE runs the event loop until the count matches, so a restart requested through
        // a queued call is counted as well.
        QTRY_COMPARE(f.counter->restarts, 1);
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'Before'").toInt(), 1);
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'After'").toInt(), 0);
        // After the restore, both the database and its tables are owned by Admin, not by the
        // program login that ran the restore.
        QCOMPARE(onLive(f.live, "select pg_get_userbyid(datdba)::text from pg_database where datname = "
                                "current_database()")
                     .toString(),
                 QString("Admin"));
        QCOMPARE(
            onLive(f.live, "select pg_get_userbyid(relowner)::text from pg_class where relname = 'person'")
                .toString(),
            QString("Admin"));
        // The temporary copy used for the swap has been removed.
        QVERIFY(copiesOf(f.live).isEmpty());
        // The program login still logs on to the database that replaced the live one.
        QVERIFY(logsOn(f.login->name, f.login->password, f.live));
        // The restored database manages logins as the live one did: through functions
        // of the role that may create roles, which only Admin may call.
        QCOMPARE(onLive(f.live, "select string_agg(pg_get_userbyid(proowner)::text || ' ' || "
                                "has_function_privilege('public', oid, 'execute')::text || ' ' || "
                                "has_function_privilege('Admin', oid, 'execute')::text, ',') "
                                "from pg_proc where proname in ('qf_add_login', 'qf_drop_login', "
                                "'qf_change_password')")
                     .toString(),
                 QString("quillfen_logins false true,quillfen_logins false true,quillfen_logins false true"));
        // Adds a new login as the program login through the restored database. This shows that the
        // login functions work there; the role is dropped afterwards.
        const QString added = roleName("qt");
        {
            const QSqlDatabase db =
                openConnection("qf_restored_user", loginParams(f.login->name, f.login->password, f.live));
            UserStore(db).addUser(added, "secret9");
        }
        dropConnection("qf_restored_user");
        QVERIFY(logsOn(added, "secret9", f.live));
        dropRole(added);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A file removed outside the program and made again by a later backup under the same
    // name is listed once, with the later backup's date, and restoring it restores that one.
    void fileBackedUpAgainListedOnce() {
        RestoreFixture f;
        QF_RESTORE(f);
        f.ts->connect(loginParams(f.login->name, f.login->password, f.live));
        f.ts->currentuser = f.login->name;
        // Sets the clock before each backup so that the logged time is known. Both backups use the
        // name "weekly", so the second writes the same file.
        const auto backupThroughWindow = [&](const QDateTime& at) {
            f.ts.clock.set(at.date(), at.time());
            f.trigger("mnuBackup");
            QWidget* w = f.child("frmBackup");
            type(w, "Text1", "weekly");
            press(w, "Command2");
            QCOMPARE(f.ts.prompter.texts(), QStringList{"Backup complete"}); // asked nothing
            press(w, "Command3");
            f.ts.prompter.clear();
        };
        backupThroughWindow(QDateTime(QDate(2026, 3, 2), QTime(17, 0, 0)));
        addPerson(f.ts.db(), "Middle", "Mo");
        // The file is removed outside the program, so the log still has an entry for the first
        // backup when the second one writes the file again.
        QVERIFY(QFile::remove(f.ts->paths().backups() + "/weekly.dat"));
        backupThroughWindow(QDateTime(QDate(2026, 3, 9), QTime(17, 30, 0)));
        addPerson(f.ts.db(), "After", "Al");

        f.restoreMode();
        f.trigger("mnuBackup");
        QWidget* w = f.child("frmBackup");
        auto* list = findControl<ReportList>(w, "ListView1");
        // Only the later entry is listed, with its time shown as day/month/year and
        // hours:minutes:seconds.
        QCOMPARE(column(list, 0), QStringList{"09/03/2026 17:30:00"});
        QCOMPARE(column(list, 2), QStringList{f.ts->paths().backups() + "/weekly.dat"});
        clickRow(list, 0);
        f.ts.dialogs.expect("Form2", [](QDialog&) {});
        f.ts.prompter.answer(Prompter::Answer::Yes);
        press(w, "Command4");
        QCOMPARE(f.ts.prompter.last(), QString("Restore Complete"));
        QTRY_COMPARE(f.counter->restarts, 1);
        // "Middle" is present and "After" is absent, which shows that the second backup was the
        // one restored.
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'Middle'").toInt(), 1);
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'After'").toInt(), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Restore Now asks first; No leaves everything as it was, the button included.
    void restoreNowAsksFirst() {
        RestoreFixture f;
        QF_RESTORE(f);
        // The backup is taken before "After" is added, so a restore would remove that row.
        const QString file = f.backup("monday");
        addPerson(f.ts.db(), "After", "Al");
        f.restoreMode();
        QWidget* w = f.openRestore(file);
        clickRow(findControl<ReportList>(w, "ListView1"), 0);
        // Answering No to the confirmation must leave everything as it was.
        f.ts.prompter.answer(Prompter::Answer::No);
        press(w, "Command4");
        QCOMPARE(f.ts.prompter.texts(), QStringList{question(file)});
        // The question is a Yes/No prompt whose default answer is No.
        const auto& asked = f.ts.prompter.shown().first();
        QVERIFY(asked.question);
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(asked.defaultAnswer, Prompter::Answer::No);
        // Restore Now stays enabled after a No, so the user can ask again.
        QVERIFY(findControl(w, "Command4")->isEnabled());
        QCOMPARE(f.counter->restarts, 0);
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'After'").toInt(), 1);
        QVERIFY(copiesOf(f.live).isEmpty());
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // The ways a restore stops: a message, the window stays, the live database keeps its
    // data and its connections, and no copy is left.
    void stops_data() {
        // cause chooses how stops sets up the failure. message is text the last prompt must
        // contain, or, for "busy", must equal.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file")
            << "missing"
            << "File does not exist. Please check and restore original file from your "
               "backup";
        QTest::newRow("not a backup") << "garbage"
                                      << "valid archive";
        QTest::newRow("newer version") << "newer"
                                       << "The backup was made by a newer version of Quillfen. Please "
                                          "install that version to restore it. "
                                          "Nothing has been restored.";
        // The message names the administrator whose open session blocks the swap.
        QTest::newRow("swap refused")
            << "busy"
            << "The database is in use by another session that Quillfen cannot "
               "end (" +
                   TestServer::admin().user + "). Ask its user to log off and try again.";
        // A login swapped in for the program login, which Admin membership does not let create the
        // restore's copy.
        QTest::newRow("no right to create databases") << "rights"
                                                      << "You must be an admin to perform a restore";
    }
    void stops() {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        RestoreFixture f;
        QF_RESTORE(f);
        QString file;
        // The log lists a file that was never written.
        if (cause == "missing") {
            file = f.ts->paths().backups() + "/gone.dat";
        } else if (cause == "garbage") {
            file = f.ts->paths().backups() + "/garbage.dat";
            // A file that exists but is not a backup archive.
            writeFile(file, "this is not a backup");
        } else if (cause == "newer") {
            // The future version row exists only while the backup is made. The backup therefore
            // records a version the program does not know, while the live database keeps its own.
            Sql(f.ts.db(), "insert into schema_version (version, name) values (9999, 'future')").exec();
            file = f.backup("newer");
            Sql(f.ts.db(), "delete from schema_version where version = 9999").exec();
        } else {
            // The "busy" and "rights" cases start from a good backup, so only the cause itself
            // stops them.
            file = f.backup("good");
        }
        // Added after every backup, so a count of one later shows that nothing was restored.
        addPerson(f.ts.db(), "After", "Al");
        std::unique_ptr<TestLogin> limited;
        if (cause == "rights") {
            // A member of Admin whose options grant nothing more.
            limited = std::make_unique<TestLogin>("ql", "limited1", "in role \"Admin\"");
            // restoreMode logs on with the fixture's login, so swapping the name and password
            // makes the restore run as the limited login. They are swapped back later so each
            // object drops its own role.
            f.login->name.swap(limited->name);
            f.login->password.swap(limited->password);
        }
        f.restoreMode();
        // A session of the administrator's that a program login may not end.
        const bool busy = cause == "busy";
        // The connection stays open through the Restore Now press and is dropped right after it.
        if (busy)
            openConnection("qf_busy", TestServer::admin(f.live));

        QWidget* w = f.openRestore(file);
        clickRow(findControl<ReportList>(w, "ListView1"), 0);
        f.ts.dialogs.expect("Form2", [](QDialog&) {});
        f.ts.prompter.answer(Prompter::Answer::Yes);
        press(w, "Command4");
        if (busy)
            dropConnection("qf_busy");
        if (cause == "rights") {
            // Swapped back before any check can fail, so that each destructor drops the role it
            // made.
            f.login->name.swap(limited->name);
            f.login->password.swap(limited->password);
        }
        // Exactly two prompts: the confirmation question, then the message that stopped the
        // restore.
        QCOMPARE(f.ts.prompter.texts().size(), 2);
        QCOMPARE(f.ts.prompter.texts().first(), question(file));
        // Only "busy" is compared whole, because its text includes the administrator's login name.
        if (cause == "busy")
            QCOMPARE(f.ts.prompter.last(), message);
        QVERIFY2(f.ts.prompter.last().contains(message), qPrintable(f.ts.prompter.last()));
        // The error text for a file that is not an archive starts with the CommandFailed error
        // number.
        if (cause == "garbage")
            QVERIFY(f.ts.prompter.last().startsWith(QString::number(errnum::CommandFailed)));
        // One child frame remains: the window stays open after a failure.
        QCOMPARE(openChildFrames(f.main.get()), 1);
        // After a failure Restore Now is disabled, unlike after a No answer.
        QVERIFY(!findControl(w, "Command4")->isEnabled());
        QCOMPARE(f.counter->restarts, 0);
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'After'").toInt(), 1);
        // The live database accepts connections again, even if the restore blocked them during the
        // swap.
        QVERIFY(onLive(f.live, "select datallowconn from pg_database where datname = current_database()")
                    .toBool());
        QVERIFY(copiesOf(f.live).isEmpty());
        // Closes the window that a failure leaves open.
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Restore Now without a selected row does nothing at all.
    void restoreNowWithoutSelection() {
        RestoreFixture f;
        QF_RESTORE(f);
        const QString file = f.backup("good");
        f.restoreMode();
        QWidget* w = f.openRestore(file);
        auto* list = findControl<ReportList>(w, "ListView1");
        // Clicks below the last row. Command4 is enabled although no row is current.
        clickRow(list, -1); // below the rows: the button wakes, nothing is selected
        QVERIFY(findControl(w, "Command4")->isEnabled());
        QCOMPARE(list->currentRow(), -1);
        press(w, "Command4");
        // With no current row, Restore Now shows no prompt and does not restart.
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QCOMPARE(f.counter->restarts, 0);
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Browse takes a .dat file from the picker, whether confirmed with OK, a double-click
    // or Enter, and asks as Restore Now does, naming the file and when it was written: Yes
    // restores it, No restores nothing.
    void browse_data() {
        // pick is the way the file picker is confirmed. yes is the answer given to the restore
        // question.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("yes");
        QTest::newRow("OK, Yes") << "OK" << true;
        QTest::newRow("double-click, No") << "double-click" << false;
        QTest::newRow("Enter, Yes") << "Enter" << true;
    }
    void browse() {
        QFETCH(QString, pick);
        QFETCH(bool, yes);
        RestoreFixture f;
        QF_RESTORE(f);
        QTemporaryDir dir;
        const QString file = dir.path() + "/picked.dat";
        // The backup is moved out of the backups folder into a temporary folder, so it can be
        // reached only through the picker.
        QVERIFY(QFile::rename(f.backup("picked"), file));
        {
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadWrite));
            // QFileDevice::setFileTime needs an open file. The modification time set here is the
            // time the question shows for a browsed file.
            QVERIFY(written.setFileTime(QDateTime(QDate(2026, 3, 2), QTime(17, 0, 5)),
                                        QFileDevice::FileModificationTime));
        }
        addPerson(f.ts.db(), "After", "Al");
        f.restoreMode();
        // The log lists a path that does not exist, so the only real backup is the one picked
        // through Browse.
        QWidget* w = f.openRestore("/nowhere/listed.dat");
        f.ts.dialogs.expect("frmDocList", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Select Backup file"));
            // Points the picker at the temporary folder that holds picked.dat.
            static_cast<frmDocList&>(d).setFolder(dir.path());
            QF_FIND(files, &d, QListWidget, "File1");
            QListWidgetItem* item = files->findItems("picked.dat", Qt::MatchExactly).first();
            if (pick == "OK") {
                files->setCurrentItem(item);
                press(&d, "Command1");
            } else if (pick == "double-click") {
                // A single click first, then the double click, at the centre of the item, as a
                // user would click.
                const QPoint at = files->visualItemRect(item).center();
                QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
            } else {
                files->setFocus();
                files->setCurrentItem(item);
                QTest::keyClick(files, Qt::Key_Return);
            }
            // In every case the picker must close and report that it was accepted.
            QVERIFY(d.isHidden());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        // The progress dialog appears only when the restore goes ahead.
        if (yes)
            f.ts.dialogs.expect("Form2", [](QDialog&) {});
        f.ts.prompter.answer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        // Command5 is Browse. Picking, asking and restoring all happen inside this one press.
        press(w, "Command5");
        // The question uses the file's base name and its modification time, in the same form as
        // the list uses.
        QStringList shown{"Restore the backup picked of 02/03/2026 17:00:05? Everything entered since then "
                          "will be replaced."};
        if (yes)
            shown << "Restore Complete";
        QCOMPARE(f.ts.prompter.texts(), shown);
        const auto& asked = f.ts.prompter.shown().first();
        QVERIFY(asked.question);
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(asked.defaultAnswer, Prompter::Answer::No);
        if (yes) {
            QTRY_COMPARE(f.counter->restarts, 1);
            QCOMPARE(openChildFrames(f.main.get()), 0);
        } else {
            QCOMPARE(f.counter->restarts, 0);
            QCOMPARE(openChildFrames(f.main.get()), 1);
            QVERIFY(!findControl(w, "Command4")->isEnabled()); // Restore Now is no part of it
        }
        // "After" was added after the backup, so it is gone only when the answer was Yes.
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'After'").toInt(), yes ? 0 : 1);
        // "Before" is in both the backup and the live data, so it is present either way.
        QCOMPARE(onLive(f.live, "select count(*) from Person where Surname = 'Before'").toInt(), 1);
        QVERIFY(copiesOf(f.live).isEmpty());
        // After a No the window is still open and is closed here. After a Yes the window has
        // already closed itself.
        if (!yes)
            press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestRestore)
#include "test_restore.moc"
