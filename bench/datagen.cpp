#include "datagen.h"

#include <algorithm>

#include "db.h"

namespace qf::bench {

Size configuredSize() {
    Size s;
    bool ok = false;
    const int employees = qEnvironmentVariableIntValue("QF_BENCH_EMPLOYEES", &ok);
    if (ok && employees > 0)
        s.employees = employees;
    // The records belong to the first employees; there must be that many.
    s.employeesWithRecords = std::min(s.employeesWithRecords, s.employees);
    return s;
}

void generate(const QSqlDatabase& db, const Size& s) {
    Sql(db, "insert into Company (Company_Name) select 'Company ' || g from generate_series(1, ?) g")
        .bind(s.companies).exec();
    Sql(db, "insert into Department (Department) select 'Department ' || g from generate_series(1, ?) g")
        .bind(s.departments).exec();
    Sql(db, "insert into Location (Location) select 'Location ' || g from generate_series(1, ?) g")
        .bind(s.locations).exec();
    Sql(db, "insert into Position (Position_name) select 'Position ' || g from generate_series(1, ?) g")
        .bind(s.positions).exec();
    Sql(db, "insert into Person (FirstNames, Surname, Title, DOB, address1, PostCode, StartDate, Salary, "
            "DaysHoliday, Company_ID, Position_ID, Department_ID, Location_ID, IsManager, firstaider, "
            "firstaiderdate, HasLeft, JHDate, Line_Manager, ExtNo) "
            "select 'First' || g, (array['Smith','Jones','Taylor','Brown','Williams','Wilson','Johnson',"
            "'Davies','Robinson','Wright'])[1 + g % 10] || g, 'Mr', date '1960-01-01' + (g % 12000), "
            "g || ' High Street', 'AB' || (g % 99) || ' 1CD', date '2010-01-01' + (g % 5000), "
            "20000 + (g % 400) * 100, '25', 1 + g % ?, 1 + g % ?, 1 + g % ?, 1 + g % ?, "
            "case when g % 50 = 0 then 1 else 0 end, case when g % 40 = 0 then 1 else 0 end, "
            "case when g % 40 = 0 then date '2022-01-01' + (g % 1000) end, case when g % 20 = 0 then 1 else 0 end, "
            "date '2020-01-01' + (g % 1500), 'Smith1, First1', lpad((g % 10000)::text, 4, '0') "
            "from generate_series(1, ?) g")
        .bind(s.companies).bind(s.positions).bind(s.departments).bind(s.locations).bind(s.employees).exec();
    // About 25 one-day holidays and 25 one-day absences a year, on weekdays spread over the years.
    Sql(db, "insert into Holiday (person_id, date_from, date_to, days, notes) "
            "select p, d, d, 1, '' from generate_series(1, ?) p, "
            "lateral (select (date '2026-12-31' - (k * 7 + p % 5)) as d from generate_series(0, ? * 25 - 1) k) x")
        .bind(s.employeesWithRecords).bind(s.yearsOfRecords).exec();
    Sql(db, "insert into Absence (person_id, startdate, enddate, days, reason) "
            "select p, d, d, 1, 'S' from generate_series(1, ?) p, "
            "lateral (select (date '2026-12-31' - (k * 7 + 2 + p % 3)) as d from generate_series(0, ? * 25 - 1) k) x")
        .bind(s.employeesWithRecords).bind(s.yearsOfRecords).exec();
    // As the server's autovacuum leaves a live database: statistics, and the visibility
    // map that lets a list be read from an index alone.
    execDirect(db, "vacuum analyze");
}

}  // namespace qf::bench
