#include "datagen.h"

#include "db.h"

namespace qf::bench {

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
    execDirect(db, "analyze");
}

void generateTraining(const QSqlDatabase& db, int programmes, int bookingsPerProgramme, int employees) {
    Sql(db, "insert into Courses (Title) select 'Course ' || g from generate_series(1, 50) g").exec();
    Sql(db, "insert into Training (tdate, Edate, TTime, Course_ID, Location, Instructor, BlnDeleted) "
            "select date '2016-01-01' + (g * 1826 / 1000), "
            "case when g % 10 = 0 then null else date '2016-01-01' + (g * 1826 / 1000) + g % 5 end, "
            "'09:00', (select min(Course_ID) from Courses) + g % 50, 'Room ' || g % 7, 'Trainer ' || g % 13, "
            "case when g % 50 = 0 then 1 else 0 end from generate_series(1, ?) g")
        .bind(programmes)
        .exec();
    // Programme t books employees t * n + k, so no employee is booked twice on one programme.
    Sql(db, "insert into PersonTraining (person_id, Training_ID) "
            "select 1 + ((t.n - 1) * ? + k) % ?, t.Training_ID "
            "from (select Training_ID, row_number() over (order by Training_ID) n from Training) t, "
            "generate_series(0, ? - 1) k")
        .bind(bookingsPerProgramme)
        .bind(employees)
        .bind(bookingsPerProgramme)
        .exec();
    execDirect(db, "analyze Courses");
    execDirect(db, "analyze Training");
    execDirect(db, "analyze PersonTraining");
}

void generatePettyCash(const QSqlDatabase& db, int rows) {
    Sql(db, "insert into pettycash (date, amount, reason) "
            "select date '2016-01-01' + (g::bigint * 3650 / ?)::int, "
            "case when g % 2 = 0 then '+' || (g % 90 + 10) || '.50' else '-' || (g % 40 + 1) || '.2' end, "
            "'Purchase ' || g from generate_series(1, ?) g")
        .bind(rows)
        .bind(rows)
        .exec();
    execDirect(db, "analyze pettycash");
}

}  // namespace qf::bench
