// Add User, Change Password and Delete User as a user reaches them: through the main
// window's Admin > Security menu.
#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include <libpq-fe.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "adminfixture.h"
#include "adminmenu.h"
#include "migrations.h"
#include "reportlist.h"
#include "seed.h"
#include "userstore.h"

using namespace qf;
using namespace qf::test;
using namespace admintest;

namespace {

// The text shown when a role of the typed name exists in any letter case.
const QString kInUse = "That username is already being used. Please select another login name";

// A dialog script that types the name and types the password twice, into both the password and the
// confirmation box, then presses OK.
std::function<void(QDialog&)> addUserScript(const QString& name, const QString& password) {
    return fillAndPress({{"txtUserName", name}, {"txtPassword", password}, {"txtPasswordCon", password}},
                        "cmdOK");
}

// An exact-case count over pg_roles, which is shared by the whole server, not only the test's
// database.
int roleCount(const QSqlDatabase& db, const QString& name) {
    return count(db, "select count(*) from pg_roles where rolname = ?", {name});
}

// The program's own users relation must agree with pg_roles. Tests expect the login here after Add
// User and gone after Delete User.
int listed(const QSqlDatabase& db, const QString& name) {
    return count(db, "select count(*) from users where users::text = ?", {name});
}

// Connects the session as the login, as its log-on would.
void logOnAs(MainFixture& f, const QString& user, const QString& password) {
    // Connects the same database with the login's credentials and sets currentuser, which is the
    // name the program's checks and dialogs use.
    f.ts->connect(loginParams(user, password, f.ts.database()->name()));
    f.ts->currentuser = user;
}

} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so a warning from the SQL driver fails the test that caused
    // it.
    void init() { failOnDriverWarnings(); }

    // A refused OK leaves the dialog open with the boxes as the check leaves them.
    void addUserDialogRefuses_data() {
        // passwordAfter is what both password boxes hold after the refusal; an empty value means
        // both boxes were cleared.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("passwordAfter");
        // Blanks only, so the name is empty once trimmed.
        QTest::newRow("blank name") << "   "
                                    << "secret1"
                                    << "secret1"
                                    << "please enter a login name"
                                    << "secret1";
        // Sixteen characters, one more than the limit of fifteen.
        QTest::newRow("name too long") << "abcdefghijklmnop"
                                       << "secret1"
                                       << "secret1"
                                       << "The login name can be at most 15 characters long"
                                       << "secret1";
        // Seven characters typed but five after trimming, so the length is checked on the trimmed
        // text; the boxes keep the text as typed.
        QTest::newRow("five characters") << "ann"
                                         << " 12345 "
                                         << " 12345 "
                                         << "Please enter a password of at least 6 characters"
                                         << " 12345 ";
        // A mismatch clears both password boxes and keeps the name.
        QTest::newRow("mismatch") << "ann"
                                  << "secret1"
                                  << "secret2"
                                  << "Your passwords do not match. Please enter your new password and "
                                     "confirm it below."
                                  << "";
    }
    void addUserDialogRefuses() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, passwordAfter);
        MainFixture f;
        QF_MAIN(f);
        // Roles are shared by the whole test server, where other tests add and drop their
        // own at the same time: only the name typed counts.
        const QString typed = name.trimmed();
        // Counted without regard to letter case, because Add User checks names that way, as
        // duplicateInOtherCase shows.
        const int before =
            count(f.ts.db(), "select count(*) from pg_roles where lower(rolname) = lower(?)", {typed});
        f.ts.dialogs.expect("frmAddUser", [&](QDialog& d) {
            // The group box offers Admin, which every login made by Add User joins.
            QCOMPARE(shown(&d, "combo1"), QString("Admin"));
            type(&d, "txtUserName", name);
            type(&d, "txtPassword", password);
            type(&d, "txtPasswordCon", confirm);
            press(&d, "cmdOK");
            // The message is shown while the dialog is still open and stays the only prompt.
            QCOMPARE(f.ts.prompter.texts(), QStringList{message});
            QVERIFY(d.isVisible());
            QCOMPARE(shown(&d, "txtUserName"), name);
            QCOMPARE(shown(&d, "txtPassword"), passwordAfter);
            // The confirmation box keeps what was typed unless the refusal cleared both password
            // boxes.
            QCOMPARE(shown(&d, "txtPasswordCon"), passwordAfter.isEmpty() ? QString() : confirm);
            // Cancel closes the dialog, which ends the expected-dialog script.
            press(&d, "cmdCancel");
        });
        f.trigger("mnuSecurityAddUser");
        // Closing the dialog with Cancel adds no further prompt.
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        QCOMPARE(count(f.ts.db(), "select count(*) from pg_roles where lower(rolname) = lower(?)", {typed}),
                 before);
        // The program's users relation stays empty.
        QCOMPARE(count(f.ts.db(), "select count(*) from users"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Cancel, with every box valid, creates no role, adds no users row and shows no prompt.
    void cancelWritesNothing() {
        MainFixture f;
        QF_MAIN(f);
        const QString name = roleName("qc");
        f.ts.dialogs.expect(
            "frmAddUser",
            fillAndPress({{"txtUserName", name}, {"txtPassword", "secret1"}, {"txtPasswordCon", "secret1"}},
                         "cmdCancel"));
        f.trigger("mnuSecurityAddUser");
        QCOMPARE(roleCount(f.ts.db(), name), 0);
        QCOMPARE(count(f.ts.db(), "select count(*) from users"), 0);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // Add User, then the new login logs on and works, then Delete User removes it.
    void addedUserLogsOnWorksAndIsDeleted() {
        MainFixture f;
        QF_MAIN(f);
        const QString name = roleName("qa");
        const QString db = f.ts.database()->name();
        // Both the name and the password have blanks around them. Add User trims both before using
        // them.
        f.ts.dialogs.expect("frmAddUser", addUserScript("  " + name + " ", " secret1 "));
        f.trigger("mnuSecurityAddUser");
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QCOMPARE(listed(f.ts.db(), name), 1);
        // Reads, in order: can log on, can create roles, can create databases, is superuser, and
        // is a member of Admin.
        Sql attributes(f.ts.db(), "select rolcanlogin, rolcreaterole, rolcreatedb, rolsuper, "
                                  "pg_has_role(oid, 'Admin', 'member') from pg_roles where rolname = ?");
        attributes.bind(name).exec();
        QVERIFY(attributes.next());
        QVERIFY(attributes.value(0).toBool());
        QVERIFY(!attributes.value(1).toBool()); // creates no roles itself
        QVERIFY(attributes.value(2).toBool());  // a restore makes a new database
        QVERIFY(!attributes.value(3).toBool()); // no superuser: no operating-system commands for clerks
        // The new login is a member of Admin.
        QVERIFY(attributes.value(4).toBool());
        // The password was stored as a verifier.
        QVERIFY(scalar(f.ts.db(), "select rolpassword from pg_authid where rolname = ?", {name})
                    .toString()
                    .startsWith("SCRAM-SHA-256$"));

        // The trimmed password logs on, and the login may work with the tables.
        QVERIFY(logsOn(name, "secret1", db));
        // The password with its blanks is refused, so the stored password is the trimmed one.
        QVERIFY(!logsOn(name, " secret1 ", db));
        // Every user added is an administrator of the program: it may add users in turn.
        const QString next = roleName("qb");
        {
            // Works as the new login: it adds a person and then adds a further login through
            // UserStore.
            QSqlDatabase user = openConnection("qf_new_user", loginParams(name, "secret1", db));
            addPerson(user, "Worker", "Will");
            QCOMPARE(count(user, "select count(*) from Person where Surname = 'Worker'"), 1);
            UserStore(user).addUser(next, "secret2");
        }
        dropConnection("qf_new_user");
        QVERIFY(logsOn(next, "secret2", db));
        QCOMPARE(listed(f.ts.db(), next), 1);
        dropRole(next);

        // Answers the delete confirmation with Ok.
        f.ts.prompter.answer(Prompter::Answer::Ok);
        f.trigger("mnuAdminSecurityDeleteUser");
        QWidget* list = f.child("companieslist");
        QVERIFY(list);
        QF_FIND(rows, list, ReportList, "ListView1");
        // The login is found by name among all listed logins, and it must appear exactly once,
        // because other tests' logins may be listed too.
        const int found = int(column(rows, 0).indexOf(name));
        QVERIFY(found >= 0);
        QCOMPARE(column(rows, 0).count(name), 1);
        rows->setCurrentRow(found);
        press(list, "cmdOK");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"Are you sure you want to delete " + name});
        QCOMPARE(roleCount(f.ts.db(), name), 0);
        QCOMPARE(listed(f.ts.db(), name), 0);
        // The list window closes after the delete.
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QF_VERIFY_CLEAN(f.ts);
        dropRole(name);
    }

    // Names that would break a statement built from them reach the server unchanged.
    void namesWithQuotesAndBlanks_data() {
        // Each prefix puts a character that would break SQL text built by joining strings into the
        // login name.
        QTest::addColumn<QString>("prefix");
        QTest::newRow("double quote") << "q\"";
        QTest::newRow("single quote") << "q'";
        QTest::newRow("semicolon") << "q;d";
        QTest::newRow("blank inside") << "q b";
    }
    void namesWithQuotesAndBlanks() {
        QFETCH(QString, prefix);
        MainFixture f;
        QF_MAIN(f);
        const QString name = roleName(prefix);
        f.ts.dialogs.expect("frmAddUser", addUserScript(name, "secret1"));
        f.trigger("mnuSecurityAddUser");
        // No prompt should appear. If one does, its text is printed as the reason for the failure.
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        QCOMPARE(roleCount(f.ts.db(), name), 1);
        QCOMPARE(listed(f.ts.db(), name), 1);
        // The server holds the name exactly as typed, since the login logs on with it.
        QVERIFY(logsOn(name, "secret1", f.ts.database()->name()));
        dropRole(name);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A role of that name in another letter case: nothing is written, the dialog is gone.
    void duplicateInOtherCase() {
        MainFixture f;
        QF_MAIN(f);
        // An existing login whose name is made from an upper-case prefix. Add User is then given
        // the same name in lower case.
        TestLogin existing("QD", "secret1");
        f.ts.dialogs.expect("frmAddUser", addUserScript(existing.name.toLower(), "secret2"));
        f.trigger("mnuSecurityAddUser");
        QCOMPARE(f.ts.prompter.texts(), QStringList{kInUse});
        // No lower-case role is made, and the existing login still logs on with its old password.
        QCOMPARE(roleCount(f.ts.db(), existing.name.toLower()), 0);
        QCOMPARE(count(f.ts.db(), "select count(*) from users"), 0);
        QVERIFY(logsOn(existing.name, "secret1", f.ts.database()->name()));
        QF_VERIFY_CLEAN(f.ts);
    }

    // A login that is no member of Admin may not add logins and is told so; the password
    // never reaches the server's log.
    void withoutRightsAndNothingInTheLog() {
        MainFixture f;
        QF_MAIN(f);
        // A login made with no options, so it is not a member of Admin.
        TestLogin clerk("qn", "clerkpw1");
        logOnAs(f, clerk.name, clerk.password);
        const QString name = roleName("qr");
        const QString secret = "Pl41nSecret";
        // Made before the attempt, so newText holds only what the server logged after this point.
        const ServerLog log;
        f.ts.dialogs.expect("frmAddUser", addUserScript(name, secret));
        f.trigger("mnuSecurityAddUser");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"You must be an admin user to add new users"});
        QCOMPARE(roleCount(f.ts.db(), name), 0);
        const QString written = log.newText();
        // The call to qf_add_login must appear in the server's log, which shows that the attempt
        // reached the server; the password must not appear with it.
        QVERIFY2(written.contains("qf_add_login"), qPrintable(written));
        QVERIFY(!written.contains(secret));
        QF_VERIFY_CLEAN(f.ts);
    }

    // A login made by Add User cannot give itself the server's built-in roles (which run
    // programs as the server's account or read its files) nor make roles of its own; it
    // still adds, deletes and changes passwords through the program.
    void addedLoginCannotReachTheServersAccount() {
        MainFixture f;
        QF_MAIN(f);
        const QString me = roleName("qe");
        const QString db = f.ts.database()->name();
        f.ts.dialogs.expect("frmAddUser", addUserScript(me, "secret1"));
        f.trigger("mnuSecurityAddUser");
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        logOnAs(f, me, "secret1");
        const QString made = roleName("qx");
        // quoteIdent makes names with any characters usable in the statements below.
        const QString mine = quoteIdent(me);
        const QStringList attempts = {
            "grant pg_execute_server_program to " + mine,
            "grant pg_read_server_files to " + mine,
            "create role " + quoteIdent(made),
            "create role " + quoteIdent(made) + " login superuser password 'secret1'",
            "alter role " + mine + " createrole",
            "alter role " + mine + " superuser",
        };
        // Each statement must raise DbError. If one does not, the statement's text is printed.
        for (const QString& attempt : attempts) {
            bool refused = false;
            try {
                execDirect(f.ts.db(), attempt);
            } catch (const DbError&) {
                refused = true;
            }
            QVERIFY2(refused, qPrintable(attempt));
        }
        // Neither of the create role attempts left a role behind.
        QCOMPARE(count(f.ts.db(), "select count(*) from pg_roles where rolname = ?", {made}), 0);
        // The session's own login has no superuser or create-role right and neither built-in role.
        QCOMPARE(
            count(f.ts.db(),
                  "select count(*) from pg_roles where rolname = session_user and "
                  "(rolsuper or rolcreaterole or pg_has_role(oid, 'pg_execute_server_program', 'member') "
                  "or pg_has_role(oid, 'pg_read_server_files', 'member'))"),
            0);

        // Add User, Delete User and Change Password as that login.
        const QString next = roleName("qy");
        // While logged on as the added login, it adds a further login, deletes it, and changes its
        // own password.
        f.ts.dialogs.expect("frmAddUser", addUserScript(next, "secret2"));
        f.trigger("mnuSecurityAddUser");
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        QVERIFY(logsOn(next, "secret2", db));
        f.ts.prompter.answer(Prompter::Answer::Ok);
        f.trigger("mnuAdminSecurityDeleteUser");
        QWidget* list = f.child("companieslist");
        QVERIFY(list);
        QF_FIND(rows, list, ReportList, "ListView1");
        rows->setCurrentRow(int(column(rows, 0).indexOf(next)));
        press(list, "cmdOK");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"Are you sure you want to delete " + next});
        QCOMPARE(roleCount(f.ts.db(), next), 0);
        // Text2 takes the old password, Text3 the new one, and Text4 the confirmation.
        f.ts.dialogs.expect(
            "frmpassword",
            fillAndPress({{"Text2", "secret1"}, {"Text3", "newpass1"}, {"Text4", "newpass1"}}));
        f.trigger("mnuSecurityChangePassword");
        QCOMPARE(f.ts.prompter.texts().size(), 1);
        // The new password now logs on.
        QVERIFY(logsOn(me, "newpass1", db));
        QF_VERIFY_CLEAN(f.ts);
        // Drops both logins made in this test.
        dropRole(next);
        dropRole(me);
    }

    // Logins made before are set right when the database is brought up to date: no
    // right to create roles, no built-in role of the server. The administrator running
    // the upgrade keeps its own.
    void upgradeTakesRolesRightsFromLogins() {
        MainFixture f;
        QF_MAIN(f);
        // old is shaped like a login from before the upgrade. outsider has create-role rights but
        // is not a member of Admin.
        TestLogin old("qo", "oldpass1", "createrole createdb in role \"Admin\"");
        TestLogin outsider("qu", "outside1", "createrole");
        // Grants a built-in server role through the administrator's connection, for the upgrade to
        // take away.
        adminExec("grant pg_read_server_files to " + quoteIdent(old.name));
        // Selects the migration numbered 15 among those available and runs only its script on the
        // test database.
        const auto all = migrations::available();
        const auto logins = std::find_if(all.begin(), all.end(),
                                         [](const migrations::Migration& m) { return m.version == 15; });
        QVERIFY(logins != all.end());
        runScript(f.ts.db(), logins->sql);
        // Sorting on "rolname <> ?" puts old first, because false sorts before true: old gives
        // false and outsider gives true.
        Sql q(f.ts.db(), "select rolname::text, rolcreaterole, rolcreatedb, "
                         "pg_has_role(oid, 'pg_read_server_files', 'member') from pg_roles "
                         "where rolname in (?, ?) order by rolname <> ?");
        q.bind(old.name).bind(outsider.name).bind(old.name).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toBool(), false);
        // The upgrade keeps the right to create databases.
        QCOMPARE(q.value(2).toBool(), true);
        QCOMPARE(q.value(3).toBool(), false);
        // Not a program login: left alone.
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toBool(), true);
        // The role that owns the login functions must end up with no members.
        QCOMPARE(count(f.ts.db(),
                       "select count(*) from pg_auth_members m join pg_roles r on r.oid = m.roleid "
                       "where r.rolname = 'quillfen_logins'"),
                 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two databases of one server upgraded at the same moment take the same right from
    // the same login: the one that finds the row changed under it goes on.
    void upgradeRacingAnotherDatabasesUpgrade() {
        MainFixture f;
        QF_MAIN(f);
        // A program login with the right to create roles, which the migration removes.
        TestLogin old("qr", "oldpass1", "createrole in role \"Admin\"");
        const auto all = migrations::available();
        const auto logins = std::find_if(all.begin(), all.end(),
                                         [](const migrations::Migration& m) { return m.version == 15; });
        QVERIFY(logins != all.end());
        // The other upgrade: it has taken the right and not yet committed when this one
        // reaches the same login, and commits while this one waits for it.
        const int waiter = count(f.ts.db(), "select pg_backend_pid()");
        // Tells the main thread whether the other transaction holds the row before the migration
        // starts.
        std::promise<bool> holding;
        std::atomic<bool> committed{false};
        QString otherError; // the other upgrade's last failure, read once it has ended
        // Uses a libpq connection of its own, separate from the fixture's Qt connections, and
        // plays the other database's upgrade.
        std::thread other([&] {
            const ConnectParams p = TestServer::admin();
            const QByteArray info = QStringLiteral("host='%1' port=%2 dbname=postgres user='%3' password='%4'")
                                        .arg(p.host)
                                        .arg(p.port)
                                        .arg(p.user, p.password)
                                        .toUtf8();
            PGconn* conn = PQconnectdb(info.constData());
            // For a command, run returns whether it succeeded. For a select, it returns whether
            // the first value is non-zero. For example, a count of "0" gives false and "1" gives
            // true.
            auto run = [&](const QByteArray& sql) {
                PGresult* r = PQexec(conn, sql.constData());
                const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
                if (!ok)
                    otherError = QString::fromUtf8(PQerrorMessage(conn));
                const bool any = ok && PQntuples(r) > 0 && QByteArray(PQgetvalue(r, 0, 0)) != "0";
                PQclear(r);
                return sql.startsWith("select") ? any : ok;
            };
            // Tests running beside this one upgrade databases of the same server too, and
            // may alter the same login at the same moment ("tuple concurrently updated"):
            // the step is tried again then.
            bool held = false;
            // Up to 20 tries, 50 ms apart, reconnecting whenever the connection is down.
            for (int attempt = 0; attempt < 20 && !held; ++attempt) {
                if (PQstatus(conn) != CONNECTION_OK) {
                    otherError = QString::fromUtf8(PQerrorMessage(conn));
                    PQfinish(conn);
                    QThread::msleep(50);
                    conn = PQconnectdb(info.constData());
                    continue;
                }
                // The alter runs inside an open transaction, so the row stays locked until the
                // commit below.
                held = run("begin") && run("alter role " + quoteIdent(old.name).toUtf8() + " nocreaterole");
                if (!held) {
                    // A failed step leaves the transaction aborted, so it is rolled back before
                    // the next try.
                    run("rollback");
                    QThread::msleep(50);
                }
            }
            // Set on every path, so get() in the main thread never blocks forever.
            holding.set_value(held);
            const QByteArray waiting =
                "select count(*) from pg_locks where not granted and pid = " + QByteArray::number(waiter);
            // Polls up to 500 times, 10 ms apart (about five seconds), until the fixture's backend
            // has a lock it has not been granted, which means the migration is waiting.
            for (int i = 0; i < 500 && !run(waiting); ++i)
                QThread::msleep(10);
            // Commits while the migration waits on the same row. This is the race under test.
            committed = run("commit");
            PQfinish(conn);
        });
        const bool held = holding.get_future().get();
        QString failure;
        try {
            // The migration blocks on the row and must still succeed once the other transaction
            // has committed.
            runScript(f.ts.db(), logins->sql);
        } catch (const DbError& e) {
            failure = e.serverText();
        }
        // Joined before otherError and committed are read, since the thread writes them.
        other.join();
        QVERIFY2(held, qPrintable(otherError));
        QVERIFY2(committed, qPrintable(otherError));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Either way, the login ends up without the right to create roles.
        QCOMPARE(count(f.ts.db(), "select count(*) from pg_roles where rolname = ? and not rolcreaterole", {old.name}),
                 1);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A wrong or empty old password changes nothing.
    void changePasswordWithWrongOldPassword_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("server");
        // server is text the server's own description must contain.
        QTest::newRow("wrong") << "not-it1"
                               << "password authentication failed";
        QTest::newRow("empty") << ""
                               << "no password supplied";
    }
    void changePasswordWithWrongOldPassword() {
        QFETCH(QString, old);
        QFETCH(QString, server);
        MainFixture f;
        QF_MAIN(f);
        TestLogin me("qp", "oldpass1", "in role \"Admin\"");
        logOnAs(f, me.name, me.password);
        f.ts.dialogs.expect("frmpassword",
                            fillAndPress({{"Text2", old}, {"Text3", "newpass1"}, {"Text4", "newpass1"}}));
        f.trigger("mnuSecurityChangePassword");
        QCOMPARE(f.ts.prompter.texts().size(), 1);
        const QString shown = f.ts.prompter.last();
        // The number directly followed by the server's description.
        QVERIFY2(shown.startsWith(QString::number(errnum::LoginRefused)) && shown.contains(server),
                 qPrintable(shown));
        const QString db = f.ts.database()->name();
        QVERIFY(logsOn(me.name, "oldpass1", db));
        QVERIFY(!logsOn(me.name, "newpass1", db));
        // The session keeps the old password after the refused change.
        QCOMPARE(f.ts->connectParams().password, QString("oldpass1"));
        QF_VERIFY_CLEAN(f.ts);
    }

    void changePasswordSucceeds() {
        MainFixture f;
        QF_MAIN(f);
        TestLogin me("qs", "oldpass1", "in role \"Admin\"");
        logOnAs(f, me.name, me.password);
        f.ts.dialogs.expect("frmpassword", [&](QDialog& d) {
            // text1 shows the login that is logged on.
            QCOMPARE(shown(&d, "text1"), me.name);
            // The old password has blanks around it, and the new one has a blank on one side in
            // each box. All are trimmed, so they match.
            fillAndPress({{"Text2", " oldpass1 "}, {"Text3", "newpass1 "}, {"Text4", " newpass1"}})(d);
        });
        f.trigger("mnuSecurityChangePassword");
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        const QString db = f.ts.database()->name();
        QVERIFY(logsOn(me.name, "newpass1", db));
        QVERIFY(!logsOn(me.name, "oldpass1", db));
        // Connections opened from now on use the new password.
        const QString priv = f.ts->openPrivateConnection();
        QVERIFY(QSqlDatabase::database(priv, false).isOpen());
        Session::closePrivateConnection(priv);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The installation's administrator login: the settings follow, or nothing changes.
    void administratorPasswordInSettings_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("settings written") << true;
        QTest::newRow("settings cannot be written") << false;
    }
    void administratorPasswordInSettings() {
        QFETCH(bool, writable);
        MainFixture f;
        QF_MAIN(f);
        TestLogin me("qi", "oldpass1", "in role \"Admin\"");
        // Records this login as the installation's administrator in the settings.
        InstallSettings::Initial init;
        init.adminLogin = me.name;
        init.adminPassword = "oldpass1";
        QVERIFY(f.ts->settings().writeInitial(init));
        logOnAs(f, me.name, me.password);
        // Calls storePassword directly. The callback writes the settings, and when writable is
        // false it returns false without touching the file.
        admin::storePassword(f.ts.session(), "oldpass1", "newpass1", [&](const QString& password) {
            return writable && f.ts->settings().updateAdminPassword(password);
        });
        const QString db = f.ts.database()->name();
        if (writable) {
            QVERIFY(f.ts.prompter.texts().isEmpty());
            QCOMPARE(f.ts->settings().adminPassword(), QString("newpass1"));
            QVERIFY(logsOn(me.name, "newpass1", db));
            // The settings file holding the password must not be readable by its group or by
            // others.
            QCOMPARE(QFile::permissions(f.ts->settings().path()) &
                         (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                     QFileDevice::Permissions());
        } else {
            // When the settings cannot be written, the message names the settings file, and the
            // database and session passwords stay as they were.
            QCOMPARE(f.ts.prompter.texts(),
                     QStringList{"The password has not been changed: the installation settings (" +
                                 f.ts->settings().path() + ") cannot be written."});
            QCOMPARE(f.ts->settings().adminPassword(), QString("oldpass1"));
            QVERIFY(logsOn(me.name, "oldpass1", db));
            QCOMPARE(f.ts->connectParams().password, QString("oldpass1"));
        }
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestUsers)
#include "test_users.moc"
