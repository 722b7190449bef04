// The plans and times of every employee list, search and sub-record list on a large
// organisation: for each, how the server reads it (EXPLAIN), the bare statement through
// libpq with every row read (what psql costs), and the program's store call.
//
// QF_BENCH_KEEP=1 keeps the database afterwards and prints its name, for psql/pgbench.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <QCoreApplication>

#include "bareconnection.h"
#include "datagen.h"
#include "db.h"
#include "lookupstore.h"
#include "personliststore.h"
#include "pqconn.h"
#include "testdb.h"

using namespace qf;

namespace {

// One compared statement: its label, the SQL sent both bare and under EXPLAIN, and optionally the
// store call that should return the same rows.
struct Case {
    const char* name;
    QString sql;                  // the statement as the program sends it, values in place
    std::function<int()> program; // the program's own call; null for statements of other stores
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::Size size = bench::configuredSize();
    // The database name carries the employee count, so each size keeps its own copy: 20,000
    // employees gives qf_plans_20000.
    const QString name = QStringLiteral("qf_plans_%1").arg(size.employees);
    const ConnectParams params = test::TestServer::admin(name);
    // QF_BENCH_KEEP=1 a second time uses the kept database as it is.
    const bool reuse = qEnvironmentVariableIsSet("QF_BENCH_KEEP") && [&] {
        try {
            openConnection("probe", params);
            dropConnection("probe");
            return true;
        } catch (const DbError&) {
            return false;
        }
    }();
    if (!reuse) {
        try {
            // "with (force)" ends other sessions still on a kept copy, so the drop does not fail.
            // The fresh copy is cloned from the test template.
            test::adminExec(QStringLiteral("drop database if exists %1 with (force)").arg(name));
            test::adminExec(QStringLiteral("create database %1 template %2")
                                .arg(name, quoteIdent(test::TestServer::templateName())));
        } catch (const DbError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.description()));
            return 1;
        }
    }
    QSqlDatabase db = openConnection("plans", params);
    // The data changes run only on a fresh copy, so a kept database is not changed a second time.
    if (!reuse) {
        // The benchmark data, with line managers with 200 reports each, and a surname
        // that starts with a letter outside ASCII.
        execDirect(db, "update Person set Line_Manager = 'Smith' || (Person_ID % 500) || ', First' || "
                       "(Person_ID % 500)");
        // One person in a thousand gets this surname, e.g. Person_ID 3 becomes Øster3. That gives
        // the non-ASCII prefix search rows to find.
        execDirect(db, "update Person set Surname = 'Øster' || Person_ID where Person_ID % 1000 = 3");
        // Statistics are refreshed after both updates, so the plans reflect the changed columns.
        execDirect(db, "vacuum analyze");
    }
    // The program's own libpq handle is borrowed, so bare and program statements run in the same
    // server process. BareConnection does not close it.
    auto raw = std::make_unique<bench::BareConnection>(pq::handle(db));
    if (!raw->ok()) {
        std::fprintf(stderr, "no libpq connection\n");
        return 1;
    }

    PersonListStore store(db);
    // The sub-record statements below inline this id through who.
    const int person = 1000; // has the generator's ten years of holidays and absences
    const QString who = QString::number(person);
    // Each sql must match what the store sends, with values written in, or the comparison and the
    // ROWS DIFFER check mean nothing. Cases whose statements belong to other stores have no
    // program call.
    const QList<Case> cases = {
        {"Display All: every employee by name",
         "select Person_ID, Surname, FirstNames, DOB from Person where BlnDeleted <> 1 "
         "order by Surname, FirstNames, Person_ID",
         [&] { return int(store.allEmployees().size()); }},
        {"First Aiders",
         "select Person_ID, Surname, FirstNames, firstaiderdate from Person "
         "where firstaider = 1 and BlnDeleted <> 1 and HasLeft = 0 order by Person_ID",
         [&] { return int(store.firstAiders().size()); }},
        {"search: both boxes empty, current employees",
         "select Person_ID, Surname, FirstNames, DOB from Person where BlnDeleted <> 1 and HasLeft = 0 "
         "order by Surname, FirstNames, Person_ID",
         [&] { return int(store.searchGeneral({}).size()); }},
        {"search: surname prefix \"smith\" (a tenth of everyone)",
         "select Person_ID, Surname, FirstNames, DOB from Person where BlnDeleted <> 1 and HasLeft = 0 "
         "and lower(Surname::text) like lower('smith') || '%' order by Surname, FirstNames, Person_ID",
         [&] {
             return int(store.searchGeneral({std::nullopt, "smith", false}).size());
         }},
        {"search: surname prefix \"smith12\"",
         "select Person_ID, Surname, FirstNames, DOB from Person where BlnDeleted <> 1 and HasLeft = 0 "
         "and lower(Surname::text) like lower('smith12') || '%' order by Surname, FirstNames, Person_ID",
         [&] {
             return int(store.searchGeneral({std::nullopt, "smith12", false}).size());
         }},
        {"search: surname prefix \"øster\" (non-ASCII)",
         "select Person_ID, Surname, FirstNames, DOB from Person where BlnDeleted <> 1 and HasLeft = 0 "
         "and lower(Surname::text) like lower('ØSTER') || '%' order by Surname, FirstNames, Person_ID",
         [&] {
             // The store gets the upper-case text. Both the statement and, by its sql, the store
             // lower the text, so it matches Øster surnames.
             return int(store.searchGeneral({std::nullopt, "ØSTER", false}).size());
         }},
        {"search: personnel number",
         "select Person_ID, Surname, FirstNames, DOB from Person where BlnDeleted <> 1 and HasLeft = 0 "
         "and Person_ID = 12340 order by Surname, FirstNames, Person_ID",
         [&] {
             return int(store.searchGeneral({12340, {}, false}).size());
         }},
        {"search: started 2010-2030 (everyone)",
         "select Person_ID, Surname, FirstNames, DOB from Person where HasLeft = 0 and StartDate between "
         "'2010-01-01' and '2030-12-31' and BlnDeleted <> 1 order by Person_ID",
         [&] {
             return int(store.searchDates({QDate(2010, 1, 1), QDate(2030, 12, 31), false, false}).size());
         }},
        {"search: started in January 2015",
         "select Person_ID, Surname, FirstNames, DOB from Person where HasLeft = 0 and StartDate between "
         "'2015-01-01' and '2015-01-31' and BlnDeleted <> 1 order by Person_ID",
         [&] {
             return int(store.searchDates({QDate(2015, 1, 1), QDate(2015, 1, 31), false, false}).size());
         }},
        {"search: left 2010-2030",
         "select Person_ID, Surname, FirstNames, DOB from Person where HasLeft = 1 and FinishDate between "
         "'2010-01-01' and '2030-12-31' and BlnDeleted <> 1 order by Person_ID",
         [&] {
             return int(store.searchDates({QDate(2010, 1, 1), QDate(2030, 12, 31), true, false}).size());
         }},
        {"search: position",
         "select Person_ID, Surname, FirstNames, DOB from Person where Position_ID = 7 and BlnDeleted <> 1 "
         "order by Surname, Person_ID",
         [&] { return int(store.searchPositionLocation(7, std::nullopt).size()); }},
        {"search: location",
         "select Person_ID, Surname, FirstNames, DOB from Person where Location_ID = 7 and BlnDeleted <> 1 "
         "order by Surname, Person_ID",
         [&] { return int(store.searchPositionLocation(std::nullopt, 7).size()); }},
        {"search: line manager",
         "select Person_ID, Surname, FirstNames, DOB from Person where Line_Manager = 'Smith7, First7' "
         "and BlnDeleted <> 1 order by Surname, Person_ID",
         [&] { return int(store.searchManagerDepartment("Smith7, First7", std::nullopt).size()); }},
        {"search: department",
         "select Person_ID, Surname, FirstNames, DOB from Person where Department_ID = 7 and BlnDeleted <> 1 "
         "order by Surname, Person_ID",
         [&] { return int(store.searchManagerDepartment({}, 7).size()); }},
        {"search combo: line managers",
         "select Person_ID, Surname, FirstNames from Person where IsManager = 1 and BlnDeleted <> 1 "
         "order by Surname, FirstNames, Person_ID",
         [&] { return int(LookupStore(db).managers().size()); }},
        {"sub-records: absences",
         "select a.absence_ID, a.startdate, a.enddate, a.days, a.reason, case when trim(a.reason) = 'A' then "
         "'Unauthorised Absence' else trim(l.Reason) end, a.notes from Absence a left join Absence_Lookup l "
         "on l.Code = trim(a.reason) where a.person_id = " +
             who + " order by a.startdate desc, a.absence_ID",
         nullptr},
        {"sub-records: holidays of a year",
         "select holiday_ID, date_from, date_to, days, notes from Holiday where person_id = " + who +
             " and date_from >= '2026-01-01' and date_from < '2027-01-01' order by date_from desc, "
             "holiday_ID",
         nullptr},
        {"sub-records: job history",
         "select JobHistory_ID, date_from, date_to, Position, salary, notes from JobHistory where person_id "
         "= " +
             who + " order by date_from desc, JobHistory_ID desc",
         nullptr},
        {"sub-records: notes",
         "select Note_ID, Date, Description from Notes where person_id = " + who +
             " order by Date desc nulls last, Note_ID",
         nullptr},
        {"add absence: training bookings",
         "select t.tdate, t.Edate, coalesce(c.Title, '') from PersonTraining pt join Training t on "
         "t.Training_ID = pt.Training_ID left join Courses c on c.Course_ID = t.Course_ID where pt.person_id "
         "= " +
             who + " order by t.tdate, t.Training_ID",
         nullptr},
        {"log-on: first-aider reminders",
         "select firstnames, person_id, surname, firstaiderdate from person where blndeleted <> 1 and "
         "hasleft = 0 and firstaider = 1 order by person_id",
         nullptr},
    };

    std::printf("%d employees\n", size.employees);
    // Each timing is the median of 7 runs, which damps one-off stalls.
    const int runs = 7;
    for (const Case& c : cases) {
        int rows = 0;
        // rows keeps the count from the last bare run. The program's count is compared with it.
        const double bareMs = bench::medianOf(runs, [&] { rows = raw->run(c.sql); });
        std::printf("%-52s %6d rows  bare %8.2f ms", c.name, rows, bareMs);
        if (c.program) {
            int programRows = 0;
            const double ms = bench::medianOf(runs, [&] { programRows = c.program(); });
            // The ratio is program over bare: 3.00 ms against 1.50 ms prints 2.00x. ROWS DIFFER
            // marks a store call that returned a different count.
            std::printf("  program %8.2f ms (%.2fx)%s", ms, ms / bareMs,
                        programRows == rows ? "" : "  ROWS DIFFER");
        }
        // plan runs the statement once more under EXPLAIN ANALYZE. That run is outside the timings
        // above.
        std::printf("\n    %s\n", qPrintable(raw->plan(c.sql)));
    }
    // The borrowed handle is released first, then the store's and this function's copies of the
    // connection. After that dropConnection("plans") runs and the database is dropped or kept.
    raw.reset();
    // The store is given an empty database so it no longer holds the plans connection.
    store = PersonListStore(QSqlDatabase());
    db = QSqlDatabase();
    dropConnection("plans");
    // When QF_BENCH_KEEP is set, the name is printed and the database is left for psql or pgbench;
    // otherwise it is dropped with force.
    if (qEnvironmentVariableIsSet("QF_BENCH_KEEP"))
        std::printf("kept database %s\n", qPrintable(name));
    else
        test::adminExec(QStringLiteral("drop database %1 with (force)").arg(name));
    return 0;
}
