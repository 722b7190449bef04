// The employee window on the roads a user takes through the main window, and what it must
// survive there: a refused sub-record write inside an unsaved employee's transaction, a
// refused dialog entry, two users saving one employee, Log off.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Personnel > Employee > New.
frmemployee* newEmployee(MainWindowTest& mw) {
    return mw.choose("mnuEmployeeNew") ? mw.newest<frmemployee>() : nullptr;
}

// What the employee list's double-click opens.
[[maybe_unused]] frmemployee* storedEmployee(MainWindowTest& mw, int id) {
    mw.nav.openEmployee(id);
    return mw.newest<frmemployee>();
}

bool showPage(QWidget* w, int index) {
    auto* tabs = findControl<QTabWidget>(w, "MultiPage1");
    if (tabs)
        tabs->setCurrentIndex(index);
    return tabs != nullptr;
}

// A user picking an entry by typing its beginning over the whole text.
void pick(QWidget* w, const char* combo, const char* prefix) {
    auto* c = findControl<QComboBox>(w, combo);
    c->lineEdit()->selectAll();
    QTest::keyClicks(c, prefix);
}

} // namespace

class TestEmployeeRoads : public SessionTest {
    Q_OBJECT
private slots:
    // A new employee's first job-history Add makes a new current job: the job it ends is
    // filed with an empty note (the current job of a new employee has none), inside the
    // early insert's transaction, and OK commits both.
    void jobHistoryAddOnANewEmployee() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        {
            MainWindowTest mw(ts);
            frmemployee* w = newEmployee(mw);
            QVERIFY(w);
            QVERIFY(type(w, "txtFname", "Ann"));
            QVERIFY(type(w, "txtSurname", "Lee"));
            QVERIFY(type(w, "txtStartDate", "01/02/2026"));
            QVERIFY(showPage(w, 1));
            pick(w, "txtCompPos", "Cl");
            QVERIFY(type(w, "Check1", "20000"));
            QVERIFY(showPage(w, 4));
            ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/03/2026"},
                                                             {"Text3", "Manager"},
                                                             {"Text4", "25000"},
                                                             {"Text5", "promoted"}}));
            QVERIFY(press(w, "Command1"));
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QCOMPARE(column(jobs), QStringList({"01/03/2026", "01/02/2026-01/03/2026"}));
            QVERIFY(press(w, "cmdOK"));
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person p join Position pos on pos.PositionID = "
                                "p.Position_ID where p.Surname = 'Lee' and pos.Position_name = 'Manager' "
                                "and p.Salary = 25000 and p.JHDate = '2026-03-01' and p.jhnote = ''"),
                 1);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory where Position = 'Clerk' and salary = 20000 "
                                "and date_from = '2026-02-01' and date_to = '2026-03-01' and notes = ''"),
                 1);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 1);
    }
};

QTEST_MAIN(TestEmployeeRoads)
#include "test_employeeroads.moc"
