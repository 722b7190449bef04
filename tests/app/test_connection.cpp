// What the program does when the database fails under it: a backend terminated by the
// server's administrator, a server that refuses the new connection, a private
// connection that died with its transaction, a row another user holds.
#include <QAbstractItemView>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTest>
#include <QThread>

#include "db.h"
#include "mdimain.h"
#include "navigator.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

const QString kLost = "The connection to the database was lost. What you just did may not have been stored: "
                      "please check it and try again.";
const QString kInUse = "The record is in use by another user; try again later.";

QAbstractItemView* listIn(QWidget* window) {
    return window->findChild<QAbstractItemView*>("ListView1");
}

// The first column of every row of the list (the personnel numbers).
QStringList firstColumn(QAbstractItemView* view) {
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, 0).data().toString().trimmed();
    return out;
}

// The main window of a connected test session, wired as the program wires it.
struct MainFixture {
    TestSession& ts;
    mdiMain main;
    MainNavigator nav;
    explicit MainFixture(TestSession& t) : ts(t), main(t.session()), nav(main) { ts->setNavigator(&nav); }
    ~MainFixture() {
        main.mdiArea()->closeAllSubWindows();
        flush();
        ts->setNavigator(&ts.navigator);
    }
    QWidget* open(const char* item) {
        main.item(item)->trigger();
        const auto subs = main.mdiArea()->subWindowList();
        return subs.isEmpty() ? nullptr : subs.last()->widget();
    }
};

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // The server's administrator ended the session's backend (or the server restarted):
    // the next action opens a new connection with the log-on's parameters and works.
    void sessionConnectionIsReopenedAtNextUse() {
        TestSession ts;
        QF_CONNECT(ts);
        const int smith = addPerson(ts.db(), "Smith", "Ann");
        const int jones = addPerson(ts.db(), "Jones", "Bo");
        const int before = backendPid(ts.db());
        terminateBackend(ts.db());

        MainFixture f(ts);
        QWidget* list = f.open("mnuEmployeeDisplayAll");
        QVERIFY(list);
        QCOMPARE(ts.prompter.texts(), QStringList());
        QCOMPARE(firstColumn(listIn(list)), (QStringList{QString::number(jones), QString::number(smith)}));
        QVERIFY(backendPid(ts.db()) != before);
        // The log-on's user and database, not some default.
        QCOMPARE(Sql(ts.db(), "select current_user").execScalar().toString(), TestServer::admin().user);
        QCOMPARE(Sql(ts.db(), "select current_database()").execScalar().toString(), ts.database()->name());
    }

    // A statement on a connection that died says so, in words, with the unreachable
    // kind. The action that meets the loss tries once to connect again, however often
    // it asks for the connection; the user's next action tries again at once.
    void lostConnectionIsToldThenRecovered() {
        TestSession ts;
        QF_CONNECT(ts);
        addPerson(ts.db(), "Smith", "Ann");
        {
            QSqlDatabase held = ts.db();
            terminateBackend(held);
            try {
                Sql(held, "select count(*) from Person").exec();
                QFAIL("a statement ran on a dead connection");
            } catch (const DbError& e) {
                QVERIFY(e.connectionLost());
                QCOMPARE(e.kind(), DbErrorKind::Unreachable);
                QCOMPARE(e.number(), errnum::Unreachable);
                QCOMPARE(e.description(), kLost);
            }
        }

        // The server now refuses new connections to the database.
        const QString name = ts.database()->name();
        {
            const QSqlDatabase reopened = ts.db();
            allowConnections(name, false);
            terminateBackend(reopened);
        }
        MainFixture f(ts);
        QWidget* list = f.open("mnuEmployeeDisplayAll");
        QVERIFY(list);
        QCOMPARE(listIn(list)->model()->rowCount(), 0);
        QCOMPARE(ts.prompter.texts(), QStringList{kLost});
        QCOMPARE(ts.prompter.shown().last().title, QString("Error Code : -2147467259"));
        f.main.mdiArea()->closeAllSubWindows();

        // Still inside that action no second attempt is made, even once the server
        // takes connections again.
        allowConnections(name, true);
        QVERIFY_THROWS_EXCEPTION(DbError, Sql(ts.db(), "select 1").exec());
        // The event loop runs before the user's next click: that action connects.
        QCoreApplication::processEvents();
        list = f.open("mnuEmployeeDisplayAll");
        QCOMPARE(listIn(list)->model()->rowCount(), 1);
        QCOMPARE(ts.prompter.texts().size(), 1);
    }

    // The retry the message asks for: an employee saved while the server is away is
    // refused, and the same OK pressed again right after it comes back stores it.
    void retryRightAfterTheServerReturnsStores() {
        TestSession ts;
        QF_CONNECT(ts);
        const QString name = ts.database()->name();
        MainFixture f(ts);
        QWidget* w = f.open("mnuEmployeeNew");
        QVERIFY(w);
        type(w, "txtSurname", "Late");
        type(w, "txtFname", "Lee");
        {
            const QSqlDatabase held = ts.db();
            allowConnections(name, false);
            terminateBackend(held);
        }
        press(w, "cmdOK");
        QCOMPARE(ts.prompter.texts(), QStringList{kLost});
        allowConnections(name, true);
        QCoreApplication::processEvents();
        press(w, "cmdOK");
        QCOMPARE(ts.prompter.texts().size(), 1);
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Late'"), 1);
        QCOMPARE(openChildFrames(&f.main), 0);
    }

    // A private connection is not reopened behind its window's back: its transaction is
    // gone. The window learns it died and asks for a new one; nothing of the dead
    // transaction was stored.
    void privateConnectionTellsItDied() {
        TestSession ts;
        QF_CONNECT(ts);
        QString name = ts->openPrivateConnection();
        QVERIFY(Session::privateConnectionAlive(name));
        {
            QSqlDatabase priv = QSqlDatabase::database(name);
            execDirect(priv, "begin");
            addPerson(priv, "Early", "Insert");
            terminateBackend(priv);
            QVERIFY(!Session::privateConnectionAlive(name));
            try {
                addPerson(priv, "Second", "Row");
                QFAIL("a statement ran on a dead private connection");
            } catch (const DbError& e) {
                QVERIFY(e.connectionLost());
            }
        }
        name = ts->reopenPrivateConnection(name);
        QVERIFY(Session::privateConnectionAlive(name));
        {
            QSqlDatabase priv = QSqlDatabase::database(name);
            QCOMPARE(count(priv, "select count(*) from Person"), 0);
            QCOMPARE(Sql(priv, "select current_user").execScalar().toString(), TestServer::admin().user);
        }
        Session::closePrivateConnection(name);
        QVERIFY(!Session::privateConnectionAlive(name));
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
    }

    // Every connection of a session waits the installation settings' lock timeout for
    // another user's rows, five seconds when the settings say nothing.
    void lockTimeoutComesFromTheSettings_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unset") << QVariant() << "5s";
        QTest::newRow("two seconds") << QVariant("2") << "2s";
        QTest::newRow("not a number") << QVariant("soon") << "5s";
        QTest::newRow("no limit") << QVariant("0") << "0";
    }
    void lockTimeoutComesFromTheSettings() {
        QFETCH(QVariant, setting);
        QFETCH(QString, expected);
        TestSession ts;
        if (setting.isValid())
            QSettings(ts->settings().path(), QSettings::IniFormat)
                .setValue("Installation/LockTimeoutSeconds", setting);
        QF_CONNECT(ts);
        QCOMPARE(Sql(ts.db(), "show lock_timeout").execScalar().toString(), expected);
        const QString name = ts->openPrivateConnection();
        QCOMPARE(Sql(QSqlDatabase::database(name), "show lock_timeout").execScalar().toString(), expected);
        Session::closePrivateConnection(name);
    }

    // Deleting an employee whose row another user's open transaction holds ends after
    // the lock timeout with a message that says why, instead of freezing the window;
    // once the other user is done the delete goes through.
    void deleteWaitingOnALockIsToldQuickly() {
        TestSession ts;
        QSettings(ts->settings().path(), QSettings::IniFormat).setValue("Installation/LockTimeoutSeconds", 1);
        QF_CONNECT(ts);
        const int person = addPerson(ts.db(), "Held", "Row");
        const QString other = ts->openPrivateConnection();
        QSqlDatabase otherDb = QSqlDatabase::database(other);
        execDirect(otherDb, "begin");
        Sql(otherDb, "update Person set Title = 'Dr' where Person_ID = ?").bind(person).exec();

        MainFixture f(ts);
        QWidget* list = f.open("mnuEmployeeDelete");
        QVERIFY(list);
        QAbstractItemView* view = listIn(list);
        QCOMPARE(firstColumn(view), QStringList{QString::number(person)});
        view->setCurrentIndex(view->model()->index(0, 0));
        ts.prompter.answer(Prompter::Answer::Ok);
        press(list, "Command1");
        QCOMPARE(ts.prompter.texts().last(), kInUse);
        QCOMPARE(ts.prompter.shown().last().title, QString("Error Code : -2147217871"));
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(count(ts.db(), "select count(*) from Person where BlnDeleted = 1"), 0);

        execDirect(otherDb, "rollback");
        otherDb = QSqlDatabase();
        Session::closePrivateConnection(other);
        ts.prompter.answer(Prompter::Answer::Ok);
        press(list, "Command1");
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(count(ts.db(), "select count(*) from Person where BlnDeleted = 1"), 1);
        f.main.mdiArea()->closeAllSubWindows();
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestConnection)
#include "test_connection.moc"
