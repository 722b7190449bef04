#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include "employeerules.h"
#include "jobhistory.h"
#include "jobhistorysequences.h"

using namespace qf;
using namespace qf::jobhistory;

namespace jobhistorycases {

const ShortDate kUk(ShortDate::Order::DayFirst);
const QDate kToday(2026, 3, 10);
const QDate kEmployeeStart(2020, 1, 1);

QDate on(const QString& text) {
    return kUk.parse(text);
}

QString originCode(Origin o) {
    switch (o) {
    case Origin::Stored:
        return "S";
    case Origin::Current:
        return "C";
    case Origin::PageCurrent:
        return "P";
    case Origin::AddedCurrent:
        return "A";
    case Origin::SyncCurrent:
        return "N";
    case Origin::EndedBySync:
        return "E";
    case Origin::EndedByAdd:
        return "D";
    }
    return "?";
}

QString refusalName(Refusal r) {
    switch (r) {
    case Refusal::None:
        return "";
    case Refusal::EndBeforeStart:
        return "end before start";
    case Refusal::BeforeEmployee:
        return "before the employee";
    case Refusal::CurrentHasEnd:
        return "current job with an end";
    case Refusal::NoEnd:
        return "no end";
    case Refusal::NoDays:
        return "no days";
    case Refusal::Clash:
        return "clash";
    case Refusal::EndedSalary:
        return "ended salary";
    }
    return "?";
}

// Each row as "origin period position salary": C current, A added current, N the sync's
// current job, E ended by the sync, D ended by an Add, S filed.
QStringList shown(const History& h) {
    QStringList out;
    for (int i = 0; i < h.count(); ++i) {
        const QStringList c = h.cells(i, kUk);
        out << originCode(h.at(i).origin) + " " + c.at(0) + " " + c.at(1) + " " + c.at(2);
    }
    return out;
}

// Ann Lee: current job Clerk 20000 from jobStart, Clerk 18000 filed 01/03/2020-01/01/2022.
// A job as a load lists it: a filed period (with its id) or the current job (no end).
Row job(const QString& position, const QString& salary, const QDate& from, const QDate& to = {}, int id = 0) {
    Row r;
    r.id = id;
    r.from = from;
    r.to = to;
    r.position = position;
    r.salary = salary;
    return r;
}

// "no job": stored with names and a start date (01/01/2020) only; "with the employee": her
// current job (Clerk 20000) began with her, a temp's job filed before her start
// (01/01/2018-01/06/2019, a re-hire).
History annLee(const QString& jobStart) {
    History h;
    const EmployeeStart start{kEmployeeStart, "01/01/2020"};
    if (jobStart == "no job") {
        h.load(Row(), {}, start);
    } else if (jobStart == "with the employee") {
        h.load(job("Clerk", "20000", QDate()), {job("Temp", "9000", QDate(2018, 1, 1), QDate(2019, 6, 1), 7)},
               start);
    } else {
        Row current = job("Clerk", "20000", on(jobStart));
        current.notes = "first job";
        h.load(current, {job("Clerk", "18000.00", QDate(2020, 3, 1), QDate(2022, 1, 1), 7)}, start);
    }
    return h;
}

Entry entryOf(const QStringList& f, int first) {
    return Entry{on(f.value(first)), on(f.value(first + 1)), f.value(first + 2), f.value(first + 3),
                 f.value(first + 4)};
}

// Runs a script of the page's operations, ";" between them, "|" between their fields:
// "sync|position|salary|flags" (p: position changed, s: salary changed), "add|from|to|position|
// salary|notes", "edit|row|from|to|position|salary|notes", "del|row", and "start|date": the
// start date box corrected, then the page shown with the current job's position and salary.
// Returns the refusal of the last operation that was refused; start is the box at the end.
QString run(History& h, const QString& script, bool storedAtOpen, EmployeeStart* box = nullptr) {
    QString refused;
    int nextId = 100;
    EmployeeStart start{kEmployeeStart, "01/01/2020"};
    for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = step.split(u'|');
        if (f.at(0) == "sync" || f.at(0) == "start") {
            JobDetails in;
            in.storedAtOpen = storedAtOpen;
            if (f.at(0) == "start") {
                start = {on(f.at(1)), f.at(1)};
                in.position = h.at(0).position;
                in.salary = h.at(0).salary;
            } else {
                in.position = f.at(1);
                in.salary = f.at(2);
                in.positionChanged = f.at(3).contains(u'p');
                in.salaryChanged = f.at(3).contains(u's');
            }
            in.start = start;
            h.sync(in, kToday);
        } else if (f.at(0) == "add") {
            const Entry e = entryOf(f, 1);
            const auto plan = h.planAdd(e, start.date);
            if (plan.refusal != Refusal::None)
                refused = refusalName(plan.refusal);
            else
                h.applyAdd(plan, e, plan.newCurrent ? 0 : nextId++);
        } else if (f.at(0) == "edit") {
            const int row = f.at(1).toInt();
            const Entry e = entryOf(f, 2);
            const auto plan = h.planEdit(row, e, start.date);
            if (plan.refusal != Refusal::None)
                refused = refusalName(plan.refusal);
            else
                h.applyEdit(row, e);
        } else if (f.at(0) == "del") {
            h.remove(f.at(1).toInt());
        }
    }
    if (box)
        *box = start;
    return refused;
}

} // namespace jobhistorycases

using namespace jobhistorycases;

class TestJobHistoryRules : public QObject {
    Q_OBJECT
private slots:
    // The page's operations on Ann Lee's history, today 10/03/2026: the rows they leave,
    // each knowing where it came from, and the refusal of a refused one.
    void operations_data() {
        QTest::addColumn<QString>("jobStart"); // the current job's start
        QTest::addColumn<bool>("storedAtOpen");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("refused");
        const QString filed = "S 01/03/2020-01/01/2022 Clerk 18000.00";
        const QString clerk = "C 01/01/2022 Clerk 20000";
        QTest::newRow("loaded") << "01/01/2022" << true << "" << QStringList{clerk, filed} << "";
        QTest::newRow("position changed: the job ends today")
            << "01/01/2022" << true << "sync|Manager|20000|p"
            << QStringList{"N 10/03/2026 Manager 20000", "E 01/01/2022-10/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("the same salary typed with decimals")
            << "01/01/2022" << true << "sync|Clerk|20000.00|s" << QStringList{clerk, filed} << "";
        QTest::newRow("shown twice after one change")
            << "01/01/2022" << true << "sync|Clerk|25000|s;sync|Clerk|25000|s"
            << QStringList{"N 10/03/2026 Clerk 25000", "E 01/01/2022-10/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("changed back: the sync takes back its own rows")
            << "01/01/2022" << true << "sync|Clerk|25000|s;sync|clerk|20000|s" << QStringList{clerk, filed}
            << "";
        QTest::newRow("a job that began today is overwritten")
            << "10/03/2026" << true << "sync|Clerk|25000|s" << QStringList{"C 10/03/2026 Clerk 25000", filed}
            << "";
        QTest::newRow("a job not yet begun is overwritten")
            << "01/01/2027" << true << "sync|Manager|25000|ps"
            << QStringList{"C 01/01/2027 Manager 25000", filed} << "";
        QTest::newRow("an added job with the figures it ended is not taken back")
            << "01/01/2022" << true << "add|10/03/2026||Clerk|20000|;sync|Clerk|20000|ps"
            << QStringList{"A 10/03/2026 Clerk 20000", "D 01/01/2022-10/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("an edited sync row is not taken back")
            << "01/01/2022" << true
            << "sync|Clerk|25000|s;edit|0|10/03/2026||Clerk|25000|rise;sync|Clerk|20000|s"
            << QStringList{"A 10/03/2026 Clerk 20000", "E 01/01/2022-10/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("a new employee's job follows the page")
            << "01/01/2022" << false << "sync|Manager|26000|ps"
            << QStringList{"C 01/01/2022 Manager 26000", filed} << "";
        QTest::newRow("new current job: the job it ends waits for OK")
            << "01/01/2022" << true << "add|01/03/2026||Manager|25000|promoted"
            << QStringList{"A 01/03/2026 Manager 25000", "D 01/01/2022-01/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("new current job without position or salary keeps the current ones")
            << "01/01/2022" << true << "add|01/03/2026||||"
            << QStringList{"A 01/03/2026 Clerk 20000", "D 01/01/2022-01/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("a job from the current job's start replaces it")
            << "01/01/2022" << true << "add|01/01/2022||Manager|25000|"
            << QStringList{"A 01/01/2022 Manager 25000", filed} << "";
        QTest::newRow("a salary change, then an Add from today: no period of no days")
            << "01/01/2022" << true << "sync|Clerk|22000|s;add|10/03/2026||Manager|25000|"
            << QStringList{"A 10/03/2026 Manager 25000", "E 01/01/2022-10/03/2026 Clerk 20000", filed} << "";
        QTest::newRow("an earlier job is filed up to the next one")
            << "01/01/2022" << true << "add|01/01/2020||Trainee|15000|"
            << QStringList{clerk, filed, "S 01/01/2020-01/03/2020 Trainee 15000"} << "";
        QTest::newRow("a current job with an end")
            << "01/01/2022" << true << "add|01/03/2026|01/04/2026|Manager|25000|" << QStringList{clerk, filed}
            << "current job with an end";
        QTest::newRow("a job before the employee")
            << "01/01/2022" << true << "add|01/06/2019|01/01/2020|Trainee|15000|" << QStringList{clerk, filed}
            << "before the employee";
        QTest::newRow("an earlier job running into the current one")
            << "01/01/2022" << true << "add|01/01/2020|01/02/2022|Trainee|15000|" << QStringList{clerk, filed}
            << "clash";
        QTest::newRow("an earlier job ending as the current one begins")
            << "01/01/2022" << true << "del|1;add|01/03/2020|01/01/2022|Clerk|18000|"
            << QStringList{clerk, "S 01/03/2020-01/01/2022 Clerk 18000"} << "";
        QTest::newRow("an earlier job of no days")
            << "01/01/2022" << true << "add|01/02/2020|01/02/2020|Trainee|15000|" << QStringList{clerk, filed}
            << "no days";
        QTest::newRow("the ended job's salary not a number")
            << "01/01/2022" << false << "sync|Clerk|abc|s;add|01/03/2026||Manager|25000|"
            << QStringList{"C 01/01/2022 Clerk abc", filed} << "ended salary";
        QTest::newRow("a filed period edited into the current job")
            << "01/01/2022" << true << "edit|1|01/03/2020|01/06/2022|Clerk|18000|"
            << QStringList{clerk, filed} << "clash";
        QTest::newRow("a filed period edited to end as the current job begins")
            << "01/01/2022" << true << "edit|1|01/06/2020|01/01/2022|Clerk|18000|"
            << QStringList{clerk, "S 01/06/2020-01/01/2022 Clerk 18000"} << "";
        QTest::newRow("a filed period's note edited, its dates before the employee")
            << "01/01/2022" << true << "edit|1|01/03/2020|01/01/2022|Clerk|18000|rehired"
            << QStringList{clerk, "S 01/03/2020-01/01/2022 Clerk 18000"} << "";
        QTest::newRow("the current job over a filed period")
            << "01/01/2022" << true << "edit|0|01/06/2021||Clerk|20000|" << QStringList{clerk, filed}
            << "clash";
        QTest::newRow("a period edited to touch the next one")
            << "01/01/2022" << true
            << "add|01/01/2020|01/02/2020|Trainee|15000|;edit|2|01/02/2020|01/03/2020|T|1|"
            << QStringList{clerk, filed, "S 01/02/2020-01/03/2020 T 1"} << "";
        QTest::newRow("an earlier job that ends before it starts")
            << "01/01/2022" << true << "add|01/02/2020|01/01/2020|Trainee|15000|" << QStringList{clerk, filed}
            << "end before start";
        QTest::newRow("a filed period edited to end before it starts")
            << "01/01/2022" << true << "edit|1|01/06/2021|01/05/2021|Clerk|18000|"
            << QStringList{clerk, filed} << "end before start";
        QTest::newRow("a job filled in later begins with the employee")
            << "no job" << true << "sync|Clerk|20000|ps" << QStringList{"P 01/01/2020 Clerk 20000"} << "";
        QTest::newRow("a job filled in later follows the page")
            << "no job" << true << "sync||20000|s;sync|Clerk|20000|p;sync|Manager|25000|ps"
            << QStringList{"P 01/01/2020 Manager 25000"} << "";
        QTest::newRow("an Add onto no job replaces it")
            << "no job" << true << "add|01/03/2026||Manager|25000|"
            << QStringList{"A 01/03/2026 Manager 25000"} << "";
        QTest::newRow("the current job is never deleted")
            << "01/01/2022" << true << "del|0" << QStringList{clerk, filed} << "";
    }
    void operations() {
        QFETCH(QString, jobStart);
        QFETCH(bool, storedAtOpen);
        QFETCH(QString, script);
        QFETCH(QStringList, rows);
        QFETCH(QString, refused);
        History h = annLee(jobStart);
        QCOMPARE(run(h, script, storedAtOpen), refused);
        QCOMPARE(shown(h), rows);
    }

    // A current job that the employee's row holds without a start (JHDate NULL) began with
    // the employee: it is listed from the employee's start date (as the box shows it while
    // that is no date), and OK stores no start for it until an Edit gives it one of its own.
    void jobThatBeganWithTheEmployee_data() {
        QTest::addColumn<QString>("jhdate");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QString>("edit"); // of the current job: from|notes
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("jobDate");
        QTest::newRow("its own start") << "01/01/2022"
                                       << "01/01/2020"
                                       << ""
                                       << "01/01/2022"
                                       << "01/01/2022";
        QTest::newRow("the employee's start") << ""
                                              << "01/01/2020"
                                              << ""
                                              << "01/01/2020"
                                              << "";
        QTest::newRow("a start date box that holds no date") << ""
                                                             << "1/13/2020"
                                                             << ""
                                                             << "1/13/2020"
                                                             << "";
        QTest::newRow("its note edited") << ""
                                         << "01/01/2020"
                                         << "01/01/2020|rehired"
                                         << "01/01/2020"
                                         << "";
        QTest::newRow("its start edited") << ""
                                          << "01/01/2020"
                                          << "01/06/2020|"
                                          << "01/06/2020"
                                          << "01/06/2020";
    }
    void jobThatBeganWithTheEmployee() {
        QFETCH(QString, jhdate);
        QFETCH(QString, startText);
        QFETCH(QString, edit);
        QFETCH(QString, listed);
        QFETCH(QString, jobDate);
        Row current;
        current.from = on(jhdate);
        current.position = "Clerk";
        current.salary = "20000";
        History h;
        h.load(current, {}, {on(startText), startText});
        if (!edit.isEmpty()) {
            const Entry e{on(edit.section(u'|', 0, 0)), QDate(), "Clerk", "20000", edit.section(u'|', 1)};
            QCOMPARE(h.planEdit(0, e, kEmployeeStart).refusal, Refusal::None);
            h.applyEdit(0, e);
        }
        QCOMPARE(h.cells(0, kUk).first(), listed);
        QCOMPARE(h.jobDate(), on(jobDate));
    }

    // A job that began with the employee (a new employee's first job, or one whose row holds
    // no start of its own) moves with the start date box, also once an Add has ended it. OK
    // refuses a start that leaves a job dated on the page before the employee, or a job
    // that began with the employee of no days or over another: nothing before the
    // employee's start is ever filed.
    void startFollowsItsBox_data() {
        QTest::addColumn<QString>("jobStart"); // the current job's start (empty: with the employee)
        QTest::addColumn<bool>("storedAtOpen");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("refused"); // by OK
        QTest::addColumn<int>("row");         // the job refused
        const QString filed = "S 01/03/2020-01/01/2022 Clerk 18000.00";
        const QString rehire = "S 01/01/2018-01/06/2019 Temp 9000";
        QTest::newRow("a new employee's job") << "" << false << "start|15/02/2020"
                                              << QStringList{"C 15/02/2020 Clerk 20000", rehire} << "" << -1;
        QTest::newRow("a job that began with the employee, ended by an Add")
            << "" << true << "add|01/03/2026||Manager|25000|;start|15/02/2020"
            << QStringList{"A 01/03/2026 Manager 25000", "D 15/02/2020-01/03/2026 Clerk 20000", rehire} << ""
            << -1;
        QTest::newRow("a job of its own start stays")
            << "01/01/2022" << true << "start|15/02/2020" << QStringList{"C 01/01/2022 Clerk 20000", filed}
            << "" << -1;
        QTest::newRow("the start after a job added")
            << "" << true << "add|01/03/2026||Manager|25000|;start|05/03/2026"
            << QStringList{"A 01/03/2026 Manager 25000", "D 05/03/2026-01/03/2026 Clerk 20000", rehire}
            << "before the employee" << 0;
        QTest::newRow("the start on the day a job added begins")
            << "" << true << "add|01/03/2026||Manager|25000|;start|01/03/2026"
            << QStringList{"A 01/03/2026 Manager 25000", "D 01/03/2026-01/03/2026 Clerk 20000", rehire}
            << "no days" << 1;
        QTest::newRow("the current job moved over a period")
            << "" << true << "start|01/01/2019" << QStringList{"C 01/01/2019 Clerk 20000", rehire} << "clash"
            << 0;
        QTest::newRow("an ended job moved over a period")
            << "" << true << "add|01/03/2026||Manager|25000|;start|01/01/2019"
            << QStringList{"A 01/03/2026 Manager 25000", "D 01/01/2019-01/03/2026 Clerk 20000", rehire}
            << "clash" << 1;
        QTest::newRow("a period added, then the start after it")
            << "" << true
            << "start|01/06/2019;edit|0|01/06/2021||Clerk|20000|;add|01/07/2019|01/06/"
               "2021|Temp|9000|;start|01/01/"
               "2020"
            << QStringList{"C 01/06/2021 Clerk 20000", "S 01/07/2019-01/06/2021 Temp 9000", rehire}
            << "before the employee" << 1;
    }
    void startFollowsItsBox() {
        QFETCH(QString, jobStart);
        QFETCH(bool, storedAtOpen);
        QFETCH(QString, script);
        QFETCH(QStringList, rows);
        QFETCH(QString, refused);
        QFETCH(int, row);
        History h = annLee(jobStart.isEmpty() ? "with the employee" : jobStart);
        EmployeeStart start;
        QCOMPARE(run(h, script, storedAtOpen, &start), QString());
        QCOMPARE(shown(h), rows);
        const auto plan = h.planSave(start.date);
        QCOMPARE(refusalName(plan.refusal), refused);
        QCOMPARE(plan.row, row);
        if (!refused.isEmpty())
            QVERIFY(plan.filing.isEmpty());
    }

    // What OK files: every row that waits for it, as listed, top to bottom; nothing filed
    // twice, nothing stored again.
    void savePlan() {
        History h = annLee("01/01/2022");
        QVERIFY(h.planSave(kEmployeeStart).filing.isEmpty());
        run(h, "add|01/03/2026||Manager|25000|promoted;sync|Manager|26000|s;del|3", true);
        QStringList filed;
        for (const Row& r : h.planSave(kEmployeeStart).filing)
            filed << r.from.toString(Qt::ISODate) + "|" + r.to.toString(Qt::ISODate) + "|" + r.position +
                         "|" + r.salary + "|" + r.notes;
        QCOMPARE(filed, QStringList({"2026-03-01|2026-03-10|Manager|25000|promoted",
                                     "2022-01-01|2026-03-01|Clerk|20000|first job"}));
    }

    // The current job's position is a link (the stored Clerk is entry 2, a namesake entry 1,
    // Manager 3): the position box's entry reaches the job the sync makes, an Add keeps the
    // link of a position left as it was, and another entry of the same name picked changes
    // the link only, which OK stores as a change of the current job.
    void currentJobLink_data() {
        QTest::addColumn<QString>("steps"); // sync|position|link, or add|position|link (none: "")
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("link"); // of the current job afterwards
        QTest::addColumn<bool>("changes");
        const QString clerk = "C 01/01/2022 Clerk 20000";
        const QString filed = "S 01/03/2020-01/01/2022 Clerk 18000.00";
        QTest::newRow("loaded") << "" << QStringList{clerk, filed} << 2 << false;
        QTest::newRow("another position")
            << "sync|Manager|3"
            << QStringList{"N 10/03/2026 Manager 20000", "E 01/01/2022-10/03/2026 Clerk 20000", filed} << 3
            << true;
        QTest::newRow("changed back")
            << "sync|Manager|3;sync|Clerk|2" << QStringList{clerk, filed} << 2 << false;
        QTest::newRow("the namesake picked") << "sync|Clerk|1" << QStringList{clerk, filed} << 1 << true;
        QTest::newRow("an Add keeping the position")
            << "add|Clerk|"
            << QStringList{"A 01/03/2026 Clerk 20000", "D 01/01/2022-01/03/2026 Clerk 20000", filed} << 2
            << true;
        QTest::newRow("an Add naming another position")
            << "add|Manager|3"
            << QStringList{"A 01/03/2026 Manager 20000", "D 01/01/2022-01/03/2026 Clerk 20000", filed} << 3
            << true;
    }
    void currentJobLink() {
        QFETCH(QString, steps);
        QFETCH(QStringList, rows);
        QFETCH(int, link);
        QFETCH(bool, changes);
        History h = annLee("01/01/2022");
        Row current = h.at(0);
        current.link = 2;
        QList<Row> filed = h.rows().mid(1);
        h.load(current, filed, {kEmployeeStart, "01/01/2020"});
        for (const QString& step : steps.split(u';', Qt::SkipEmptyParts)) {
            const QStringList f = step.split(u'|');
            const std::optional<int> id =
                f.at(2).isEmpty() ? std::nullopt : std::optional<int>(f.at(2).toInt());
            if (f.at(0) == "sync") {
                JobDetails in;
                in.storedAtOpen = true;
                in.positionChanged = true;
                in.position = f.at(1);
                in.positionLink = id;
                in.salary = "20000";
                in.start = {kEmployeeStart, "01/01/2020"};
                h.sync(in, kToday);
            } else {
                const Entry e{on("01/03/2026"), {}, f.at(1), "", "", id};
                h.applyAdd(h.planAdd(e, kEmployeeStart), e);
            }
        }
        QCOMPARE(shown(h), rows);
        QCOMPARE(h.at(0).link, std::optional<int>(link));
        QCOMPARE(h.changesCurrentJob(), changes);
    }

    // Another user changed the current job (theirs: a new job from 01/07/2027, or from
    // 01/03/2026, or the job that was none filled in) while this window made its own: the
    // list becomes theirs, with this window's jobs put back as Adds, oldest first, where an
    // Add would put them without replacing or coming before their job; a change of the job
    // that was current is not put back. What became of each is said.
    void rebaseOnAnotherUsersJob_data() {
        QTest::addColumn<QString>("jobStart"); // of the job this window loaded
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("fates");
        const QString filed = "S 01/03/2020-01/01/2022 Clerk 18000.00";
        const QStringList future = {"C 01/07/2027 Manager 25000", "S 01/01/2022-01/07/2027 Clerk 20000.00",
                                    filed};
        QTest::newRow("a later job ends theirs")
            << "01/01/2022"
            << "add|01/08/2027||Director|30000|"
            << "future"
            << QStringList{"A 01/08/2027 Director 30000", "D 01/07/2027-01/08/2027 Manager 25000",
                           "S 01/01/2022-01/07/2027 Clerk 20000.00", filed}
            << QStringList{"Director 01/08/2027: done"};
        QTest::newRow("a job from their job's day")
            << "01/01/2022"
            << "add|01/07/2027||Director|30000|"
            << "future" << future << QStringList{"Director 01/07/2027: same day"};
        QTest::newRow("a job before theirs")
            << "01/01/2022"
            << "add|01/05/2027||Director|30000|"
            << "future" << future << QStringList{"Director 01/05/2027: earlier"};
        QTest::newRow("the sync's job and a later Add, oldest first")
            << "01/01/2022"
            << "sync|Clerk|22000|s;add|01/08/2027||Director|30000|"
            << "past"
            << QStringList{"A 01/08/2027 Director 30000", "D 10/03/2026-01/08/2027 Clerk 22000",
                           "D 01/03/2026-10/03/2026 Manager 25000", "S 01/01/2022-01/03/2026 Clerk 20000.00",
                           filed}
            << QStringList{"Clerk 10/03/2026: done", "Director 01/08/2027: done"};
        QTest::newRow("the current job edited")
            << "01/01/2022"
            << "edit|0|01/01/2022||Clerk|20000|moved desk"
            << "future" << future << QStringList{"Clerk 01/01/2022: lost"};
        QTest::newRow("a job filled into none, filled by them too")
            << "no job"
            << "sync|Clerk|20000|ps"
            << "filled" << QStringList{"C 01/01/2020 Manager 25000"}
            << QStringList{"Clerk 01/01/2020: same day"};
    }
    void rebaseOnAnotherUsersJob() {
        QFETCH(QString, jobStart);
        QFETCH(QString, script);
        QFETCH(QString, theirs);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, fates);
        History h = annLee(jobStart);
        QCOMPARE(run(h, script, true), QString());
        QVERIFY(h.changesCurrentJob());
        const Row older = job("Clerk", "18000.00", QDate(2020, 3, 1), QDate(2022, 1, 1), 7);
        Row current = job("Manager", "25000", theirs == "future" ? on("01/07/2027") : on("01/03/2026"));
        QList<Row> stored;
        if (theirs == "filled") {
            current.from = QDate();
        } else {
            stored = {job("Clerk", "20000.00", on("01/01/2022"), current.from, 8), older};
        }
        const EmployeeStart start{kEmployeeStart, "01/01/2020"};
        const QList<Rebased> rebased = h.rebase(current, stored, start, kEmployeeStart);
        QCOMPARE(shown(h), rows);
        QStringList said;
        for (const Rebased& b : rebased) {
            static const QStringList names = {"done", "same day", "earlier", "refused", "lost"};
            said << b.row.position + " " + kUk.format(b.row.from) + ": " + names.at(int(b.putBack));
        }
        QCOMPARE(said, fates);
        // The window changes the current job as stored only with a job put back.
        QCOMPARE(h.changesCurrentJob(), fates.join("").contains("done"));
    }

    // Many generated sequences of the page's operations, from a stored history that holds
    // the invariants, with dates near those that matter (the rows' own, a day either side,
    // today, the employee's start), now and then with the start date box corrected: after
    // every step no job is listed twice, a job leaves the list only by its Delete (or when
    // the job that replaces it began the same day or was no job, or the sync takes back its
    // own change), and an Add or Edit lists the job as the dialog gave it. OK's plan passes
    // exactly while no period ends before it starts or lasts no days, none lies over another
    // or over the current job, the periods are listed newest first and no job dated here
    // starts before the employee; it then files every job that waits for it, each with a
    // salary that can be stored. With the start box left alone it always passes. (What OK
    // stores of the list is tested against the database in test_jobhistorysequences.)
    void invariantsOverGeneratedSequences() {
        using namespace jobhistorysequences;
        QRandomGenerator random(67);
        const QStringList salaries = {"20000", "25000", "30000.5"};
        for (int sequence = 0; sequence < 400; ++sequence) {
            History h = annLee(sequence % 7 == 0   ? "no job"
                               : sequence % 7 == 3 ? "with the employee"
                               : sequence % 3 == 0 ? "01/01/2027"
                               : sequence % 3 == 1 ? "10/03/2026"
                                                   : "01/01/2022");
            const bool storedAtOpen = sequence % 5 != 0;
            const bool startMoves = sequence % 2 == 0;
            EmployeeStart start{kEmployeeStart, "01/01/2020"};
            QStringList steps;
            QSet<int> dated; // the jobs given their dates on the page
            for (int step = 0; step < 30; ++step) {
                QSet<int> before;
                for (const Row& r : h.rows())
                    before.insert(r.serial);
                const Step s = drawStep(random, h, salaries, storedAtOpen, start, kToday, "12a", startMoves);
                const Done done = apply(h, s, start.date, kToday);
                if (s.kind == Step::Start)
                    start = s.in.start;
                steps << s.said() +
                             (done.refusal != Refusal::None ? " (" + refusalName(done.refusal) + ")" : "");
                const QString where = "sequence " + QString::number(sequence) + ": " + steps.join("; ") +
                                      "\n" + shown(h).join("\n");
                const QByteArray at = where.toUtf8();
                if (done.datesSet)
                    dated.insert(done.serial);
                for (const Row& r : h.rows())
                    if (!before.contains(r.serial) && (s.kind == Step::Sync || s.kind == Step::Start))
                        dated.insert(r.serial); // the sync's job of today

                QVERIFY2(!h.isEmpty() && h.at(0).isCurrent(), at.constData());
                QSet<int> after;
                QList<Row> waiting;
                for (int i = 0; i < h.count(); ++i) {
                    const Row& r = h.at(i);
                    QVERIFY2(!after.contains(r.serial), at.constData());
                    after.insert(r.serial);
                    QVERIFY2(i == 0 || !r.isCurrent(), at.constData());
                    if (i > 0 && r.origin != Origin::Stored)
                        waiting << r;
                }
                const QSet<int> gone = before - after;
                QVERIFY2((gone - done.mayGo).isEmpty(), at.constData());

                // The job as the dialog gave it; a current job has no end.
                if (done.applied && (s.kind == Step::Add || s.kind == Step::Edit)) {
                    int row = -1;
                    for (int i = 0; i < h.count(); ++i)
                        row = h.at(i).serial == done.serial ? i : row;
                    QVERIFY2(row >= 0, at.constData());
                    const Row& r = h.at(row);
                    QVERIFY2(r.from == s.entry.from && r.position == s.entry.position &&
                                 r.salary == s.entry.salary && r.notes == s.entry.notes,
                             at.constData());
                    if (r.isCurrent())
                        QVERIFY2(!s.entry.to.isValid(), at.constData());
                    else if (s.entry.to.isValid())
                        QVERIFY2(r.to == s.entry.to, at.constData());
                }

                // What the list tells, as OK would store it.
                QString broken;
                const QDate currentFrom = h.at(0).from;
                for (int i = 0; i < h.count() && broken.isEmpty(); ++i) {
                    const Row& r = h.at(i);
                    if (dated.contains(r.serial) && r.from < start.date)
                        broken = "dated before the employee";
                    else if (i > 0 && !(r.from.isValid() && r.to.isValid() && r.from < r.to))
                        broken = "no days";
                    else if (i > 0 && r.to > currentFrom)
                        broken = "over the current job";
                    else if (i > 1 && !(r.from <= h.at(i - 1).from && r.to <= h.at(i - 1).from))
                        broken = "over the next one";
                }
                const History::SavePlan plan = h.planSave(start.date);
                QVERIFY2((plan.refusal == Refusal::None) == broken.isEmpty(),
                         (where + "\nbroken: " + broken + "; refused: " + refusalName(plan.refusal))
                             .toUtf8()
                             .constData());
                if (!startMoves)
                    QVERIFY2(plan.refusal == Refusal::None, at.constData());
                if (plan.refusal != Refusal::None)
                    continue;
                QCOMPARE(plan.filing.size(), waiting.size());
                for (int i = 0; i < plan.filing.size(); ++i) {
                    QCOMPARE(plan.filing.at(i).serial, waiting.at(i).serial);
                    QVERIFY2(!employee::readSalary(plan.filing.at(i).salary).refused(), at.constData());
                }
            }
        }
    }
};

#include "testmain.h"
QF_TEST_APPLESS_MAIN(TestJobHistoryRules)
#include "test_jobhistoryrules.moc"
