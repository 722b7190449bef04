// Times the reports over a large organisation: the holiday and absence reports for a month
// (all employees, a department, one employee), the training report "All", the petty-cash
// report for a month, the attendance grid's employee list and GO, and the exports. Each
// query is timed through the program and, bare, through psql on the same data.
//
//     bench_reports                 ten years of holidays and absences for 2,000 employees
//     bench_reports --all-records   ... for every one of the 20,000 (slow to generate)
//     bench_reports --explain       also prints the plan of every bare query
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "RptPettyCash.h"
#include "datagen.h"
#include "frmTrainRep.h"
#include "frmsickness.h"
#include "leavereport.h"
#include "reportlist.h"
#include "reportsheets.h"
#include "reportstore.h"
#include "reporttemplates.h"
#include "rowkey.h"
#include "testsession.h"
#include "xlsxworkbook.h"

using namespace qf;
using namespace qf::reports;

namespace {

constexpr int kRuns = 5;
bool explainPlans = false;

// The best time of the statement run bare through psql (its own \timing), after a warm-up.
double psqlBest(const ConnectParams& p, const QString& sql) {
    QProcess psql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", p.password);
    psql.setProcessEnvironment(env);
    psql.start(QStringLiteral(QF_PG_BINDIR "/psql"), {"-X", "-q", "-h", p.host, "-p", QString::number(p.port),
                                                      "-U", p.user, "-d", p.database, "-f", "-"});
    if (!psql.waitForStarted())
        return -1;
    QByteArray script;
    if (explainPlans)
        script += "explain (analyze, costs off) " + sql.toUtf8() + ";\n";
    script += "\\timing on\n\\o /dev/null\n";
    for (int i = 0; i <= kRuns; ++i)
        script += sql.toUtf8() + ";\n";
    psql.write(script);
    psql.closeWriteChannel();
    psql.waitForFinished(600000);
    const QString out = QString::fromUtf8(psql.readAllStandardOutput());
    if (explainPlans)
        std::printf("%s\n", qPrintable(out.left(out.indexOf(QStringLiteral("Time:")))));
    static const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
    double best = 1e300;
    auto it = time.globalMatch(out);
    bool warm = false;
    while (it.hasNext()) {
        const double ms = it.next().captured(1).toDouble();
        if (warm)
            best = std::min(best, ms);
        warm = true;
    }
    return best < 1e300 ? best : -1;
}

void report(const char* what, double ms, qsizetype rows, double bare = -1) {
    if (bare > 0)
        std::printf("%-58s %8.1f ms  bare %7.1f ms  %4.2fx  (%lld rows)\n", what, ms, bare, ms / bare,
                    static_cast<long long>(rows));
    else
        std::printf("%-58s %8.1f ms                        (%lld rows)\n", what, ms,
                    static_cast<long long>(rows));
    std::fflush(stdout);
}

QString leaveSql(bool absence, const QString& join, const QString& where, const QString& order) {
    const QString from = absence ? "b.startdate" : "b.date_from";
    const QString to = absence ? "b.enddate" : "b.date_to";
    return QString("select %1, p.Person_ID, p.Surname, p.FirstNames, %2, %3, cast(trim_scale(b.days) as "
                   "text), %4 "
                   "from Person p %5 %6 where %7 and daterange(least(%2, %3), greatest(%2, %3), '[]') && "
                   "daterange('2025-06-01', '2025-06-30', '[]') order by %8")
        .arg(absence ? "b.absence_ID" : "b.holiday_ID", from, to, absence ? "r.Reason" : "''", join,
             absence ? "Absence b on b.person_id = p.Person_ID join Absence_Lookup r on r.Code = b.reason"
                     : "Holiday b on b.person_id = p.Person_ID",
             where, order.arg(from, absence ? "b.absence_ID" : "b.holiday_ID"));
}

QString idList(const QList<int>& ids) {
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return "'{" + parts.join(',') + "}'";
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool allRecords = app.arguments().contains("--all-records");
    explainPlans = app.arguments().contains("--explain");
    test::TestSession ts;
    const QString err = ts.connect();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    ts->optlanguage = QStringLiteral("English (UK)");
    ts->applyLanguage();
    writeMissingTemplates(ts->paths());
    const QSqlDatabase db = ts.db();
    const ConnectParams params = ts.database()->adminParams();

    bench::Size size;
    if (allRecords)
        size.employeesWithRecords = size.employees;
    QElapsedTimer made;
    made.start();
    bench::generate(db, size);
    bench::generateTraining(db, bench::TrainingSize{}, size.employees);
    bench::generatePettyCash(db, 50000);
    // A database that has been in use a while has been vacuumed by the server itself.
    execDirect(db, "vacuum analyze");
    std::printf("data: %d employees, %d with ten years of holidays and absences (%d + %d rows), "
                "2,000 programmes with %d bookings, 50,000 petty-cash rows; made in %.0f s\n",
                size.employees, size.employeesWithRecords,
                Sql(db, "select count(*) from Holiday").execScalar().toInt(),
                Sql(db, "select count(*) from Absence").execScalar().toInt(),
                Sql(db, "select count(*) from PersonTraining").execScalar().toInt(), made.elapsed() / 1000.0);

    // ---- Holiday and absence reports, June 2025 ----
    const QDate june(2025, 6, 1);
    const QDate juneEnd(2025, 6, 30);
    const int person = 1000;
    const int department = 7;
    for (const bool absence : {false, true}) {
        const char* name = absence ? "absence" : "holiday";
        struct Case {
            const char* what;
            LeaveCriterion criterion;
            int id;
            QString bare;
        };
        const QString current = "p.BlnDeleted <> 1 and p.HasLeft = 0";
        const QString byName =
            "lower(cast(p.Surname as text)), lower(cast(p.FirstNames as text)), p.Person_ID, %1, %2";
        const Case cases[] = {
            {"all employees", LeaveCriterion::AllEmployees, 0, leaveSql(absence, "join", current, byName)},
            {"one department", LeaveCriterion::ByDepartment, department,
             leaveSql(absence, "left join Department d on d.Department_ID = p.Department_ID join",
                      current + " and d.Department_ID = " + QString::number(department), byName)},
            {"one employee", LeaveCriterion::ByEmployee, person,
             leaveSql(absence, "left join", "p.Person_ID = " + QString::number(person), "%1 desc, %2 desc")},
        };
        for (const Case& c : cases) {
            LeaveQuery q{
                absence ? LeaveTable::Absence : LeaveTable::Holiday, c.criterion, c.id, false, june, juneEnd};
            qsizetype rows = 0;
            const double ms = bench::bestOf(kRuns, [&] { rows = LeaveReportStore(db).bookings(q).size(); });
            const QString what = QString("%1 report, June 2025, %2: query").arg(name, c.what);
            report(qPrintable(what), ms, rows, psqlBest(params, c.bare));
        }
        // The whole window: Run over all employees (query, date test, list).
        std::unique_ptr<LeaveReport> w(absence ? static_cast<LeaveReport*>(new frmAbsenceReport(ts.session()))
                                               : new frmHolidayReport(ts.session()));
        w->Text1->setText("01/06/2025");
        w->Text2->setText("30/06/2025");
        w->Combo1->setCurrentIndex(w->Combo1->findText("All Employees"));
        emit w->Combo1->activated(w->Combo1->currentIndex());
        const double ms = bench::bestOf(kRuns, [&] { w->Command1->click(); });
        report(qPrintable(QString("%1 report window: Run, all employees").arg(name)), ms,
               w->ListView1->count());
        // Export of 10,000 rows of the list.
        QList<QStringList> rows;
        for (int i = 0; i < 10000; ++i)
            rows.append(w->ListView1->rows()->row(i % w->ListView1->count()).cells);
        const double ex = bench::bestOf(3, [&] {
            const QString path = writeWorkbookFile(
                ts->paths().exports(), ts->paths().config() + "/" + kHolidayTemplate, name,
                QDateTime::currentDateTime(), [&](SheetWriter& s) { writeLeaveSheet(s, rows); });
            QFile::remove(path);
        });
        report(qPrintable(QString("%1 export of 10,000 rows (file complete)").arg(name)), ex, rows.size());
    }

    // ---- Training report "All" ----
    {
        qsizetype rows = 0;
        const double ms =
            bench::bestOf(kRuns, [&] { rows = TrainingReportStore(db).byCourse(std::nullopt).size(); });
        report("training report All: query", ms, rows,
               psqlBest(params,
                        "select t.Training_ID, t.tdate, c.Title, pt.person_id, p.Surname, p.FirstNames "
                        "from Training t left join Courses c on c.Course_ID = t.Course_ID "
                        "left join PersonTraining pt on pt.Training_ID = t.Training_ID "
                        "left join Person p on p.Person_ID = pt.person_id where t.BlnDeleted <> 1 "
                        "order by t.Training_ID, lower(cast(p.Surname as text)), "
                        "lower(cast(p.FirstNames as text)), pt.person_id"));
        frmTrainRep w(ts.session());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        const double open = bench::bestOf(kRuns, [&] { w.loadall(); });
        report("training report window: loadall (courses, 20,000 people)", open, w.Combo2->count());
        w.Combo1->setCurrentIndex(w.Combo1->findText("All"));
        const double search = bench::bestOf(kRuns, [&] { w.Command1->click(); });
        report("training report window: Search All", search, w.ListView1->count());
    }

    // ---- Petty cash, March 2021 ----
    {
        const QDate march(2021, 3, 1);
        qsizetype rows = 0;
        const double ms = bench::bestOf(kRuns, [&] {
            const PettyCashReportStore store(db);
            store.balanceBefore(march);
            rows = store.movements(march, march.addMonths(1)).size();
        });
        const double bare =
            psqlBest(params, "select cast(coalesce(sum(cast(amount as numeric)), 0) as text) from pettycash "
                             "where date < '2021-03-01'") +
            psqlBest(params, "select date, amount, reason from pettycash where date >= '2021-03-01' and "
                             "date < '2021-04-01' order by date, pettyid");
        report("petty cash March 2021: opening balance and movements", ms, rows, bare);
        RptPettyCash w(ts.session());
        w.Combo1->setEditText("March");
        w.Combo2->setEditText("2021");
        const double run = bench::bestOf(kRuns, [&] { w.Command1->click(); });
        report("petty cash window: Run Report", run, w.ListView1->count());
    }

    // ---- Attendance grid ----
    {
        const QDate today = ts.clock.today();
        qsizetype rows = 0;
        const double ms =
            bench::bestOf(kRuns, [&] { rows = AttendanceStore(db).people(today, false, QDate()).size(); });
        report("attendance grid loadall: query (current employees)", ms, rows,
               psqlBest(params,
                        QString("select Person_ID, Surname, FirstNames from Person where BlnDeleted <> 1 "
                                "and StartDate <= '%1' and HasLeft = 0 order by Surname, FirstNames, "
                                "Person_ID")
                            .arg(today.toString(Qt::ISODate))));
        frmsickness w(ts.session());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        const double load = bench::bestOf(kRuns, [&] {
            w.ListView1->clear();
            w.loadall(today, false);
        });
        report("attendance grid window: loadall", load, w.ListView1->count());
        const QList<ReportRow> everyone = w.ListView1->rows()->rows();

        // GO over the month of the generated records; the one-second pause is answered at once.
        for (const int n : {1000, int(everyone.size())}) {
            w.ListView1->rows()->setRows(everyone.mid(0, n));
            w.Label1->setText("June : 2025");
            QList<int> ids;
            for (int r = 0; r < n; ++r)
                ids << parseRowKey(everyone.at(r).key).value_or(0);
            const double go = bench::bestOf(kRuns, [&] {
                ts.dialogs.expect("frmprogress2", [](QDialog&) {});
                w.Command1->click();
            });
            report(qPrintable(QString("attendance grid GO, %1 employees (whole window)").arg(n)), go, n);
            const AttendanceStore store(db);
            const QDate first(2025, 6, 1);
            const QDate last(2025, 6, 30);
            qsizetype periods = 0;
            const double queries = bench::bestOf(kRuns, [&] {
                store.startDates(ids);
                periods = store.training(ids, first, last).size() + store.absences(ids, first, last).size() +
                          store.holidays(ids, first, last).size();
            });
            const QString arr = idList(ids);
            const double bare =
                psqlBest(params, "select p.Person_ID, p.StartDate from unnest(cast(" + arr +
                                     " as integer[])) as l(id) join Person p on p.Person_ID = l.id "
                                     "where p.StartDate is not null") +
                psqlBest(params,
                         "select pt.person_id, t.tdate, t.Edate, 'C', false from unnest(cast(" + arr +
                             " as integer[])) as l(id) join PersonTraining pt on pt.person_id = l.id "
                             "join Training t on t.Training_ID = pt.Training_ID where t.BlnDeleted <> 1 "
                             "and t.tdate <= '2025-06-30' and t.Edate >= '2025-06-01' "
                             "order by t.tdate, t.Training_ID") +
                psqlBest(params,
                         "select a.person_id, a.startdate, a.enddate, trim(a.reason), a.days = 0.5 from "
                         "unnest(cast(" +
                             arr +
                             " as integer[])) as l(id) join Absence a on a.person_id = l.id where "
                             "daterange(least(a.startdate, a.enddate), greatest(a.startdate, a.enddate), "
                             "'[]') && daterange('2025-06-01', '2025-06-30', '[]') "
                             "order by a.startdate, a.absence_ID") +
                psqlBest(params,
                         "select h.person_id, h.date_from, h.date_to, 'H', h.days = 0.5 from "
                         "unnest(cast(" +
                             arr +
                             " as integer[])) as l(id) join Holiday h on h.person_id = l.id where "
                             "daterange(least(h.date_from, h.date_to), greatest(h.date_from, h.date_to), "
                             "'[]') && daterange('2025-06-01', '2025-06-30', '[]') "
                             "order by h.date_from, h.holiday_ID");
            report(qPrintable(QString("attendance grid GO, %1 employees: its four queries").arg(n)), queries,
                   periods, bare);
            const double ex = bench::bestOf(3, [&] { w.Command2->click(); });
            report(qPrintable(QString("attendance grid export, %1 employees x 30 days").arg(n)), ex, n);
        }
    }
    return 0;
}
