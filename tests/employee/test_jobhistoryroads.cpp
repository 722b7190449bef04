// The employee window's job history on the roads a user takes through the main window:
// the salary a job can be stored with.
#include <QDialog>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "money.h"
#include "reportlist.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// The employee list's double-click.
frmemployee* openedFromTheList(MainWindowTest& mw, int id) {
    mw.nav.openEmployee(id);
    return mw.newest<frmemployee>();
}

// Ann Lee, a clerk since 2020 on 20000 in her current job since 2022, with the clerk's
// period before it filed.
int clerkWithAFiledPeriod(const QSqlDatabase& db) {
    const int id = fixture::storedEmployee(db, addPosition(db, "Clerk"), QDate(2022, 1, 1));
    fileClerkPeriod(db, id);
    return id;
}

// What is stored of an employee's jobs: the current job "position|salary|JHDate|jhnote",
// then each filed period "from|to|position|salary|notes", newest first. Salaries with the
// four decimals the column keeps.
QStringList storedJobs(const QSqlDatabase& db, int id) {
    Sql p(db, "select pos.Position_name, p.Salary, p.JHDate, p.jhnote from Person p left join Position pos "
              "on pos.PositionID = p.Position_ID where p.Person_ID = ?");
    p.bind(id).exec();
    auto money = [](const QVariant& v) {
        const auto m = Money::fromVariant(v);
        return m ? m->toString(4) : QString("null");
    };
    QStringList out;
    if (p.next())
        out << QStringList{p.value(0).toString(), money(p.value(1)),
                           p.value(2).toDate().toString(Qt::ISODate), p.value(3).toString()}
                   .join(u'|');
    Sql q(db, "select date_from, date_to, Position, salary, notes from JobHistory where person_id = ? "
              "order by date_from desc, JobHistory_ID desc");
    q.bind(id).exec();
    while (q.next())
        out << QStringList{q.value(0).toDate().toString(Qt::ISODate),
                           q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString(),
                           money(q.value(3)), q.value(4).toString()}
                   .join(u'|');
    return out;
}

} // namespace

class TestJobHistoryRoads : public SessionTest {
    Q_OBJECT
private slots:
    // A salary with more decimals than the money column keeps is refused by the job
    // dialog, in Add and Edit alike, naming the salary; the dialog stays as typed, and the
    // salary corrected there is stored exactly.
    void salaryWithMoreDecimalsThanKept_data() {
        QTest::addColumn<int>("row"); // the row edited; -1: Add
        QTest::addColumn<QStringList>("stored");
        const QString current = "Clerk|20000.0000|2022-01-01|first job";
        const QString clerk = "2020-03-01|2022-01-01|Clerk|18000.0000|";
        QTest::newRow("Add of an earlier job")
            << -1 << QStringList{current, clerk, "2020-01-01|2020-03-01|Trainee|1000.1234|"};
        QTest::newRow("Edit of a filed period")
            << 1 << QStringList{current, "2020-03-01|2022-01-01|Clerk|1000.1234|"};
        QTest::newRow("Edit of the current job")
            << 0 << QStringList{"Clerk|1000.1234|2022-01-01|first job", clerk};
    }
    void salaryWithMoreDecimalsThanKept() {
        QFETCH(int, row);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            FieldList typed = {{"Text4", "1000.12345"}};
            if (row < 0)
                typed = {
                    {"Text1", "01/01/2020"}, {"Text2", "01/03/2020"}, {"Text3", "Trainee"}, typed.first()};
            ts.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                fillAndPress(typed)(d);
                QCOMPARE(ts.prompter.texts(),
                         QStringList{"The salary \"1000.12345\" has more than four decimals, which cannot be "
                                     "stored. Please enter it with at most four, for example 25000.50"});
                for (const auto& [box, text] : typed)
                    QCOMPARE(shown(&d, box.constData()), text);
                fillAndPress({{"Text4", "1000.1234"}})(d);
            });
            if (row < 0) {
                press(w, "Command1");
            } else {
                clickRow(jobs, row);
                press(w, "Command3");
            }
            QCOMPARE(ts.dialogs.pending(), 0);
            ts.prompter.clear();
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id), stored);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestJobHistoryRoads)
#include "test_jobhistoryroads.moc"
