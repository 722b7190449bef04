// The employee window opened from the main window's lists, and what it shows once loaded:
// an employee that cannot be loaded leaves no window behind, the Holiday page lists and
// counts one year, and the Days Holiday box keeps what was typed for OK to judge.
#include <QScopeGuard>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;

class TestEmployeeLoadRoads : public SessionTest {
    Q_OBJECT
private slots:
    // An employee chosen in the list or the search that cannot be loaded, because the
    // server cannot be reached after the one reconnect or because someone else deleted the
    // employee meanwhile: the user is told, no employee window is left, and the list or
    // search stays for another try, which opens the employee once the server is back. A
    // deleted employee is told as a message of its own (not an error) and leaves the list,
    // to be told no more.
    void employeeThatCannotBeLoaded_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("list, server unreachable") << "mnuEmployeeDisplayAll" << true;
        QTest::newRow("list, deleted meanwhile") << "mnuEmployeeDisplayAll" << false;
        QTest::newRow("search, server unreachable") << "mnuEmployeeSearch" << true;
        QTest::newRow("search, deleted meanwhile") << "mnuEmployeeSearch" << false;
    }
    void employeeThatCannotBeLoaded() {
        QFETCH(QString, road);
        QFETCH(bool, unreachable);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), fixture::addPosition(ts.db(), "Clerk"));
        const QString database = ts.database()->name();
        const auto reconnectable = qScopeGuard([&] { allowConnections(database, true); });
        MainWindowTest mw(ts);
        QVERIFY(mw.choose(road.toLatin1().constData()));
        QCOMPARE(mw.openFrames(), 1);
        QWidget* chooser = mw.main.mdiArea()->subWindowList().constLast()->widget();
        if (road == u"mnuEmployeeSearch") {
            type(chooser, "Text1", "Lee");
            press(chooser, "Command1");
        }
        ReportList* rows = listOf(chooser);
        QCOMPARE(rows->count(), 1);

        if (unreachable) {
            const QSqlDatabase held = ts.db();
            allowConnections(database, false);
            terminateBackend(held);
        } else {
            Sql(ts.db(), "update Person set BlnDeleted = 1 where Person_ID = ?").bind(id).exec();
        }
        doubleClickRow(rows, 0);
        flush();
        QCOMPARE(mw.openFrames(), 1);
        QVERIFY(mw.windows<frmemployee>().isEmpty());
        QCOMPARE(ts.prompter.texts(),
                 QStringList{unreachable
                                 ? QString("The employee could not be opened. The connection to the database "
                                           "was lost. What you just did may not have been stored: please "
                                           "check it and try again.")
                                 : QString("The employee could not be opened. There is no employee with the "
                                           "Personnel Number %1: someone else may have deleted the employee.")
                                       .arg(id)});
        QCOMPARE(ts.prompter.shown().constLast().title,
                 unreachable ? QString("Error Code : -2147467259") : QString());
        QCOMPARE(mw.main.mdiArea()->subWindowList().constLast()->widget(), chooser);
        QCOMPARE(rows->count(), unreachable ? 1 : 0);

        if (unreachable) {
            allowConnections(database, true);
            QCoreApplication::processEvents(); // the user's next click comes through the event loop
            doubleClickRow(rows, 0);
            flush();
            QCOMPARE(mw.windows<frmemployee>().size(), 1);
            QCOMPARE(mw.windows<frmemployee>().constFirst()->windowTitle(),
                     QString("Employee : Lee , Ann : %1").arg(id));
            QCOMPARE(ts.prompter.texts().size(), 1);
        }
    }

    // A holiday edited into another year than the one the Holiday page shows is refused as
    // Add refuses it, the dialog back as typed; the list and its days taken stay this
    // year's. A holiday that someone else moved into another year leaves the list once an
    // Edit has read it as stored.
    void holidayEditedIntoAnotherYear() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), fixture::addPosition(ts.db(), "Clerk"));
        auto holiday = [&](const QDate& from, const QDate& to, int days) {
            return insertRow(ts.db(), "Holiday",
                             {{"person_id", id}, {"date_from", from}, {"date_to", to}, {"days", days}},
                             "holiday_ID");
        };
        const int early = holiday(QDate(2026, 3, 2), QDate(2026, 3, 4), 3);
        const int late = holiday(QDate(2026, 3, 16), QDate(2026, 3, 16), 1);
        auto storedDates = [&](int holidayId) {
            return scalar(ts.db(),
                          "select date_from::text || ' ' || date_to::text from Holiday where "
                          "holiday_ID = ?",
                          {holidayId})
                .toString();
        };
        const QString wrongYear = "Please select the correct holiday year before entering days off for that "
                                  "year\rHolidays that overlap from one year to the next must be entered "
                                  "individually";
        MainWindowTest mw(ts);
        frmemployee* w = fixture::openedFromTheList(mw, id);
        QVERIFY(w);
        QVERIFY(showPage(w, 6));
        QF_FIND(list, w, ReportList, "ListView8");
        QCOMPARE(column(list), (QStringList{"16/03/2026", "02/03/2026"}));
        QCOMPARE(shown(w, "text43"), QString("4"));

        const FieldList nextYear = {{"Text1", "02/03/2027"}, {"Text2", "04/03/2027"}};
        ts.dialogs.expect("frmHoliday", fillAndPress(nextYear));
        ts.dialogs.expect("frmHoliday", fixture::shownAgain(nextYear));
        clickRow(list, 1);
        press(w, "Command11");
        QCOMPARE(ts.dialogs.pending(), 0);
        QCOMPARE(ts.prompter.texts(), QStringList{wrongYear});
        QCOMPARE(column(list), (QStringList{"16/03/2026", "02/03/2026"}));
        QCOMPARE(shown(w, "text43"), QString("4"));
        QCOMPARE(storedDates(early), QString("2026-03-02 2026-03-04"));

        // Someone else moves the other holiday into next year.
        Sql(ts.db(),
            "update Holiday set date_from = '2027-03-16', date_to = '2027-03-16' where holiday_ID = ?")
            .bind(late)
            .exec();
        ts.dialogs.expect("frmHoliday", fixture::shownAgain({{"Text1", "16/03/2027"}}));
        clickRow(list, 0);
        press(w, "Command11");
        QCOMPARE(ts.dialogs.pending(), 0);
        QCOMPARE(column(list), QStringList{"02/03/2026"});
        QCOMPARE(shown(w, "text43"), QString("3"));
        QCOMPARE(ts.prompter.texts().size(), 1);

        press(w, "Command30");
        QCOMPARE(mw.openFrames(), 0);
    }

    // "2.5" typed into Days Holiday stays as typed, and OK refuses it as it refuses any
    // fraction of a day, with the window kept and nothing stored.
    void daysHolidayWithAFraction() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), fixture::addPosition(ts.db(), "Clerk"));
        Sql(ts.db(), "update Person set DaysHoliday = '25' where Person_ID = ?").bind(id).exec();
        MainWindowTest mw(ts);
        frmemployee* w = fixture::openedFromTheList(mw, id);
        QVERIFY(w);
        QVERIFY(showPage(w, 1));
        type(w, "Text4", "2.5");
        QCOMPARE(shown(w, "Text4"), QString("2.5"));
        press(w, "cmdOK");
        QCOMPARE(
            ts.prompter.texts(),
            QStringList{"The Days Holiday \"2.5\" is not a whole number of days. Please enter the days in "
                        "figures, for example 25, or leave the box empty"});
        QCOMPARE(mw.openFrames(), 1);
        QCOMPARE(shown(w, "Text4"), QString("2.5"));
        QCOMPARE(scalar(ts.db(), "select DaysHoliday from Person where Person_ID = ?", {id}).toString(),
                 QString("25"));
        press(w, "Command30");
        QCOMPARE(mw.openFrames(), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestEmployeeLoadRoads)
#include "test_employeeloadroads.moc"
