// The employee window's OK with two users on one employee, each through their own main
// window: a save stops on every refusal of what it planned, and afterwards the job history
// as stored holds each job once, none lost and none mixed.
#include <QTabWidget>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// The Start Date as stored.
QString startAsStored(const QSqlDatabase& db, int id) {
    return scalar(db, "select StartDate from Person where Person_ID = ?", {id})
        .toDate()
        .toString(Qt::ISODate);
}

int currentPage(QWidget* w) {
    return findControl<QTabWidget>(w, "MultiPage1")->currentIndex();
}

} // namespace

class TestEmployeeSaveRoads : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Ann Lee, a clerk on 20000 since 01/01/2020. B types a salary of 25000 on Job Details
    // (OK would file the clerk's job and start a new one today) while A moves her start
    // date. Moved to a day after today, the job B's salary starts today would begin before
    // her: B's OK is refused naming the Start Date, which shows A's date; nothing is
    // written, the window keeps what B typed, and once B corrects the date OK files the
    // clerk's job. Moved a month later (before today), B's OK files it at once.
    void startDateMovedMeanwhile_data() {
        QTest::addColumn<QString>("theirs"); // the start date A stores
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("storedStart"); // after B's last OK
        QTest::newRow("a day after today")
            << "11/03/2026"
            << "The job from 10/03/2026 on the Job History page starts before the Start Date 11/03/2026: no "
               "job "
               "can begin before the employee. Please correct the Start Date, or that job."
            << "2020-01-01";
        QTest::newRow("a month later, before today") << "01/02/2020"
                                                     << ""
                                                     << "2020-02-01";
    }
    void startDateMovedMeanwhile() {
        QFETCH(QString, theirs);
        QFETCH(QString, refused);
        QFETCH(QString, storedStart);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        const QStringList before = storedJobs(a.db(), id);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            QVERIFY(wb);
            QVERIFY(showPage(wb, 1));
            type(wb, "Check1", "25000");

            frmemployee* wa = openedFromTheList(ma, id);
            QVERIFY(wa);
            QVERIFY(showPage(wa, 1));
            type(wa, "txtStartDate", theirs);
            press(wa, "cmdOK");
            QCOMPARE(a.prompter.texts(), QStringList());
            QCOMPARE(ma.openFrames(), 0);

            press(wb, "cmdOK");
            if (!refused.isEmpty()) {
                QCOMPARE(b.prompter.texts(), QStringList{refused});
                b.prompter.clear();
                QCOMPARE(storedJobs(a.db(), id), before);
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(currentPage(wb), 1);
                QVERIFY(wb->focusWidget() == findControl(wb, "txtStartDate"));
                QCOMPARE(shown(wb, "txtStartDate"), theirs);
                QCOMPARE(shown(wb, "Check1"), QString("25000"));
                QCOMPARE(column(findControl<ReportList>(wb, "ListView2")),
                         QStringList({"10/03/2026", "01/01/2020-10/03/2026"}));
                type(wb, "txtStartDate", "01/01/2020");
                press(wb, "cmdOK");
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), QStringList({"Clerk|25000.0000|2026-03-10|",
                                                      "2020-01-01|2026-03-10|Clerk|20000.0000|first job"}));
        QCOMPARE(startAsStored(a.db(), id), storedStart);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestEmployeeSaveRoads)
#include "test_employeesaveroads.moc"
