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
// QF_BENCH_EMPLOYEES when it is set (scripts/bench --employees N sets it), and the
// employees with records scaled with them.
Size configuredSize();
// The configured number of employees over the default 20,000: every area's data grows
// with it (configuredAssets() and the others).
double scale();

// Fills an empty migrated database with a large organisation, server-side in a few
// statements. Person ids run from 1 to size.employees.
void generate(const QSqlDatabase& db, const Size& size);

// Ten years of training and petty cash on top of generate(): courses, programmes (every
// fiftieth one deleted) with bookingsPerProgramme distinct employees each, and petty-cash
// movements, some fourteen a day, money in and out.
struct TrainingSize {
    int courses = 500;
    int programmes = 2000;
    int bookingsPerProgramme = 20; // 40,000 bookings
    int pettyCash = 50000;
};
void generateTraining(const QSqlDatabase& db, const TrainingSize& size, int employees);
void generatePettyCash(const QSqlDatabase& db, int rows);
// The asset register of that organisation.
struct AssetSize {
    int suppliers = 500;
    int computers = 20000;       // nine in ten with a user, each with an invoice
    int softwareProducts = 2000; // one in ten unlicensed
    int installations = 50000;   // up to three products a computer
    int peripherals = 10000;     // printers, scanners and monitors 3,000 each, 1,000 others
};

// Adds suppliers, invoices, computers, software, installations and peripherals to a
// database that generate() filled with employees (Person ids 1..employees). Ids of the
// new rows run from 1 in each table.
void generateAssets(const QSqlDatabase& db, int employees, const AssetSize& size);

struct SupplierSize {
    int contacts = 20000;
    int suppliers = 5000;
    int services = 40;
    int servicesPerSupplier = 3;
    int officesPerSupplier = 3;
    int computers = 5000; // each bought from one of the suppliers
};

// Adds the telephone directory's contact persons, and suppliers with their services,
// branch offices and the computers bought from them, to a database that generate()
// filled. Supplier and contact ids run from 1.
void generateSuppliers(const QSqlDatabase& db, const SupplierSize& size = SupplierSize{});
// The help desk's data: computers with invoices, installed software and peripherals, and
// calls with their history. Needs generate() first (callers are Person ids 1..employees).
struct HelpdeskSize {
    int employees = 20000;
    int computers = 5000;
    int softwareProducts = 200;
    int productsPerComputer = 10;
    int peripherals = 3000;
    int calls = 200000;
    int entriesPerCall = 5; // 1,000,000 history entries
};
void generateHelpdesk(const QSqlDatabase& db, const HelpdeskSize& size);

// The sizes of every area at the configured scale.
TrainingSize configuredTraining();
AssetSize configuredAssets();
SupplierSize configuredSuppliers();
HelpdeskSize configuredHelpdesk();

// Every area's data at the configured scale, on an empty migrated database: what
// scripts/bench makes once and every benchmark's database is cloned from. Vacuumed and
// analysed, as the server's autovacuum leaves a live database.
void generateAll(const QSqlDatabase& db);

// Milliseconds taken by f, the median of `runs` runs (the fastest run would show a
// time the user seldom meets).
template <class F>
double medianOf(int runs, F&& f);

}  // namespace qf::bench

#include <algorithm>
#include <vector>

#include <QElapsedTimer>

template <class F>
double qf::bench::medianOf(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}
