#pragma once

#include <QSqlDatabase>

namespace qf::bench {

struct Size {
    int employees = 20000;
    int positions = 1000;
    int companies = 50;
    int departments = 100;
    int locations = 100;
    int yearsOfRecords = 10;  // holidays and absences per employee, about 25 + 25 a year
    // Employees given the ten years of records (all of them is 10 million rows: slow to make,
    // and the lists read one employee or one date range at a time anyway).
    int employeesWithRecords = 2000;
};

// The size the benchmarks run at: the defaults, with the number of employees taken from
// QF_BENCH_EMPLOYEES when it is set (scripts/bench --employees N sets it).
Size configuredSize();

// Fills an empty migrated database with a large organisation, server-side in a few
// statements. Person ids run from 1 to size.employees.
void generate(const QSqlDatabase& db, const Size& size);

// Milliseconds taken by f, the best of `runs` runs.
template <class F>
double bestOf(int runs, F&& f);

}  // namespace qf::bench

#include <QElapsedTimer>

template <class F>
double qf::bench::bestOf(int runs, F&& f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}
