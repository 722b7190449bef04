/*
 * Fills the benchmark database on the server, each table with one or a few insert … select
 * statements over generate_series, where every column is worked out from the series number by
 * modular arithmetic, so the same sizes always give the same data. The sizes are the struct
 * defaults, scaled by the ratio that scale() reads from QF_BENCH_EMPLOYEES on each call.
 * generateAll() fixes the order: persons first, because the other areas point at Person ids
 * 1..employees, then assets, suppliers and help desk, training and petty cash. The help desk tops
 * up only the computers, invoices, software and peripherals that the earlier areas did not already
 * add, by starting its series after the current row counts.
 */
#include "datagen.h"

#include <algorithm>

#include "db.h"

namespace qf::bench {

// Unset, unparsable, zero or negative QF_BENCH_EMPLOYEES leaves the defaults. With 5000, scale()
// is 0.25, so employeesWithRecords becomes min(500, 5000) = 500; with 100000 it becomes min(10000,
// 100000) = 10000.
Size configuredSize() {
    Size s;
    bool ok = false;
    const int employees = qEnvironmentVariableIntValue("QF_BENCH_EMPLOYEES", &ok);
    if (ok && employees > 0)
        s.employees = employees;
    // The records belong to the first employees; there must be that many.
    s.employeesWithRecords = std::min(int(s.employeesWithRecords * scale()), s.employees);
    return s;
}

// Reads the variable again rather than caching it, so every configured*() call sees the same
// value. For example, 40000 gives 2.0 and 5000 gives 0.25; anything unset or not positive gives
// 1.0.
double scale() {
    bool ok = false;
    const int employees = qEnvironmentVariableIntValue("QF_BENCH_EMPLOYEES", &ok);
    return ok && employees > 0 ? employees / double(Size{}.employees) : 1.0;
}

namespace {

// Truncates, with a floor of one row. Suppliers at scale 0.001 give 500 × 0.001 = 0.5, truncated
// to 0 and raised to 1. The generators divide by these counts and take them as moduli (g * 3650 /
// ?, 1 + g % ?), so a zero would break their statements.
int scaled(int n) {
    return std::max(1, int(n * scale()));
}

} // namespace

// Only programmes and petty-cash rows grow with the scale; courses and bookings per programme keep
// their defaults.
TrainingSize configuredTraining() {
    TrainingSize s;
    s.programmes = scaled(s.programmes);
    s.pettyCash = scaled(s.pettyCash);
    return s;
}

// softwareProducts is not scaled and stays at 2000.
AssetSize configuredAssets() {
    AssetSize s;
    s.suppliers = scaled(s.suppliers);
    s.computers = scaled(s.computers);
    s.installations = scaled(s.installations);
    s.peripherals = scaled(s.peripherals);
    return s;
}

// Services, services per supplier and offices per supplier keep their defaults; only contacts,
// suppliers and computers scale.
SupplierSize configuredSuppliers() {
    SupplierSize s;
    s.contacts = scaled(s.contacts);
    s.suppliers = scaled(s.suppliers);
    s.computers = scaled(s.computers);
    return s;
}

// employees comes from configuredSize(), so the callers the calls draw, 1 + … % employees, are
// Person ids that generate() made. Software products, products per computer and entries per call
// stay fixed.
HelpdeskSize configuredHelpdesk() {
    HelpdeskSize s;
    s.employees = configuredSize().employees;
    s.computers = scaled(s.computers);
    s.peripherals = scaled(s.peripherals);
    s.calls = scaled(s.calls);
    return s;
}

// The order is needed: generate() must come first for the Person ids, and generateHelpdesk() adds
// only rows beyond what generateAssets() and generateSuppliers() left in Computers, Invoices,
// Software and Peripherals.
void generateAll(const QSqlDatabase& db) {
    const Size size = configuredSize();
    generate(db, size);
    // Some current first aiders (the generator makes every first aider a leaver).
    execDirect(db, "update Person set HasLeft = 0 where firstaider = 1 and Person_ID % 80 = 0");
    generateAssets(db, size.employees, configuredAssets());
    generateSuppliers(db, configuredSuppliers());
    generateHelpdesk(db, configuredHelpdesk());
    const TrainingSize training = configuredTraining();
    generateTraining(db, training, size.employees);
    generatePettyCash(db, training.pettyCash);
    // This runs once more after every area, so the planner's statistics and the visibility map
    // cover all tables.
    execDirect(db, "vacuum analyze");
}

// Foreign keys are 1 + g % n, which always falls in 1..n of the lookup tables filled just before.
// This holds only while those tables start their ids at 1, as they do on an empty database.
void generate(const QSqlDatabase& db, const Size& s) {
    Sql(db, "insert into Company (Company_Name) select 'Company ' || g from generate_series(1, ?) g")
        .bind(s.companies)
        .exec();
    Sql(db, "insert into Department (Department) select 'Department ' || g from generate_series(1, ?) g")
        .bind(s.departments)
        .exec();
    Sql(db, "insert into Location (Location) select 'Location ' || g from generate_series(1, ?) g")
        .bind(s.locations)
        .exec();
    Sql(db, "insert into Position (Position_name) select 'Position ' || g from generate_series(1, ?) g")
        .bind(s.positions)
        .exec();
    // The bind calls must follow the placeholders in order: companies, positions, departments,
    // locations, then employees for the series. For example, g = 40 gives firstaider 1,
    // firstaiderdate 2022-02-10 and HasLeft 1, since 40 % 20 = 0; g = 50 gives IsManager 1 and
    // firstaider 0.
    Sql(db, "insert into Person (FirstNames, Surname, Title, DOB, address1, PostCode, StartDate, Salary, "
            "DaysHoliday, Company_ID, Position_ID, Department_ID, Location_ID, IsManager, firstaider, "
            "firstaiderdate, HasLeft, JHDate, Line_Manager, ExtNo) "
            "select 'First' || g, (array['Smith','Jones','Taylor','Brown','Williams','Wilson','Johnson',"
            "'Davies','Robinson','Wright'])[1 + g % 10] || g, 'Mr', date '1960-01-01' + (g % 12000), "
            "g || ' High Street', 'AB' || (g % 99) || ' 1CD', date '2010-01-01' + (g % 5000), "
            "20000 + (g % 400) * 100, '25', 1 + g % ?, 1 + g % ?, 1 + g % ?, 1 + g % ?, "
            "case when g % 50 = 0 then 1 else 0 end, case when g % 40 = 0 then 1 else 0 end, "
            "case when g % 40 = 0 then date '2022-01-01' + (g % 1000) end, case when g % 20 = 0 then 1 else "
            "0 end, "
            "date '2020-01-01' + (g % 1500), 'Smith1, First1', lpad((g % 10000)::text, 4, '0') "
            "from generate_series(1, ?) g")
        .bind(s.companies)
        .bind(s.positions)
        .bind(s.departments)
        .bind(s.locations)
        .bind(s.employees)
        .exec();
    // About 25 one-day holidays and 25 one-day absences a year, on weekdays spread over the years.
    Sql(db,
        "insert into Holiday (person_id, date_from, date_to, days, notes) "
        "select p, d, d, 1, '' from generate_series(1, ?) p, "
        "lateral (select (date '2026-12-31' - (k * 7 + p % 5)) as d from generate_series(0, ? * 25 - 1) k) x")
        .bind(s.employeesWithRecords)
        .bind(s.yearsOfRecords)
        .exec();
    // Each of the first employeesWithRecords persons gets yearsOfRecords × 25 rows, k = 0..249 by
    // default, stepping back seven days from the end date per k. With the defaults that is 2000 ×
    // 250 = 500,000 rows here and as many holidays.
    Sql(db, "insert into Absence (person_id, startdate, enddate, days, reason) "
            "select p, d, d, 1, 'S' from generate_series(1, ?) p, "
            "lateral (select (date '2026-12-31' - (k * 7 + 2 + p % 3)) as d from generate_series(0, ? * 25 - "
            "1) k) x")
        .bind(s.employeesWithRecords)
        .bind(s.yearsOfRecords)
        .exec();
    // As the server's autovacuum leaves a live database: statistics, and the visibility
    // map that lets a list be read from an index alone.
    execDirect(db, "vacuum analyze");
}

// Programme g starts g * 3650 / programmes days after 2016-01-01, using integer division, and ends
// g % 3 days later. With 2000 programmes, g = 1000 starts 1825 days in. For bookings, t = 1 and k
// = 1 give person 1 + (37 + 997) % employees = 1035.
void generateTraining(const QSqlDatabase& db, const TrainingSize& s, int employees) {
    Sql(db, "insert into Courses (Title) select 'Course ' || g from generate_series(1, ?) g")
        .bind(s.courses)
        .exec();
    // Start dates spread over the ten years up to 2026, one to three days long.
    Sql(db,
        "insert into Training (tdate, Edate, TTime, Course_ID, Location, Instructor, Description, price, "
        "BlnDeleted) "
        "select date '2016-01-01' + (g * 3650 / ?), date '2016-01-01' + (g * 3650 / ?) + g % 3, "
        "lpad((8 + g % 9)::text, 2, '0') || ':30', 1 + g % ?, 'Room ' || g % 40, 'Instructor ' || g % 60, "
        "'', 100 + g % 400, case when g % 50 = 0 then 1 else 0 end from generate_series(1, ?) g")
        .bind(s.programmes)
        .bind(s.programmes)
        .bind(s.courses)
        .bind(s.programmes)
        .exec();
    // Distinct employees within a programme: k * 997 stays below the number of employees.
    Sql(db, "insert into PersonTraining (person_id, Training_ID) "
            "select 1 + (t * 37 + k * 997) % ?, t from generate_series(1, ?) t, generate_series(0, ? - 1) k")
        .bind(employees)
        .bind(s.programmes)
        .bind(s.bookingsPerProgramme)
        .exec();
    // Only the three tables written here are analysed, not the whole database.
    execDirect(db, "analyze Courses");
    execDirect(db, "analyze Training");
    execDirect(db, "analyze PersonTraining");
}

// Row g is dated g * 3650 / rows days before 2026-12-31, so 50000 rows come to about 13.7 a day.
// Amounts are text: g = 3 gives '-3.25' and g = 4 gives '+4.5'. rows is the divisor, so it must
// not be zero.
void generatePettyCash(const QSqlDatabase& db, int rows) {
    Sql(db, "insert into pettycash (date, amount, reason) "
            "select date '2026-12-31' - (g * 3650 / ?), "
            "case when g % 3 = 0 then '-' || (g % 100) || '.25' else '+' || (g % 200) || '.5' end, "
            "'Movement ' || g from generate_series(1, ?) g")
        .bind(rows)
        .bind(rows)
        .exec();
    execDirect(db, "analyze pettycash");
}

// The ids are assumed to start at 1: computer g uses invoice g, and product g uses invoice
// computers + g, which is why computers + softwareProducts invoices are made. Every tenth computer
// has no user; the others get person 1 + (g * 13) % employees.
void generateAssets(const QSqlDatabase& db, int employees, const AssetSize& s) {
    Sql(db,
        "insert into Supplier (Name, address1, address2, address3, pcode, phone) "
        "select 'Supplier ' || g, g || ' Trade Park', 'Unit ' || g % 40, 'Leeds', 'LS' || g % 30 || ' 4AB', "
        "'0113 ' || lpad(g::text, 6, '0') from generate_series(1, ?) g")
        .bind(s.suppliers)
        .exec();
    // One invoice per computer (ids 1..computers), then one per product.
    Sql(db, "insert into Invoices (InvoiceDate, InvoiceNumber, Price) "
            "select date '2016-01-01' + g % 3000, 'INV' || g, (200 + g % 1800)::text "
            "from generate_series(1, ?) g")
        .bind(s.computers + s.softwareProducts)
        .exec();
    Sql(db,
        "insert into Computers (ComputerName, Manufacturer, Model, SerialNumber, AssetNumber, Ram, HardDrive, "
        "WarrantyLength, WarrantyRef, wcontactno, notes, Supplier_ID, Invoice_ID, Person_ID) "
        "select 'PC' || lpad(g::text, 6, '0'), (array['Dell','HP','Lenovo','Acer','Apple'])[1 + g % 5], "
        "'Model ' || g % 60, 'SN' || g::bigint * 7919, 'A' || lpad(((g * 7) % ?)::text, 6, '0'), '16 GB', '512 GB', "
        "12 + (g % 3) * 12, 'REF' || g, '0800 ' || g % 1000, '', 1 + g % ?, g, "
        "case when g % 10 = 0 then null else 1 + (g * 13) % ? end from generate_series(1, ?) g")
        .bind(s.computers)
        .bind(s.suppliers)
        .bind(employees)
        .bind(s.computers)
        .exec();
    // Placeholder order matters: the invoice offset (computers), then the supplier modulus, then
    // the series length. Licenses is null for every tenth product.
    Sql(db,
        "insert into Software (Manufacturer, Product, Version, Licenses, Invoice_ID, Supplier_ID) "
        "select 'Maker ' || g % 50, 'Product ' || g, (g % 12)::text || '.0', "
        "case when g % 10 = 0 then null else 10 + g % 200 end, ? + g, 1 + g % ? from generate_series(1, ?) g")
        .bind(s.computers)
        .bind(s.suppliers)
        .bind(s.softwareProducts)
        .exec();
    // Round r of the computers gets product (7c + 613r) mod n: no pair twice.
    Sql(db, "insert into ComputerSoftware (Computer_ID, Software_ID) "
            "select 1 + k % ?, 1 + ((k % ?) * 7 + (k / ?) * 613) % ? from generate_series(0, ? - 1) k")
        .bind(s.computers)
        .bind(s.computers)
        .bind(s.computers)
        .bind(s.softwareProducts)
        .bind(s.installations)
        .exec();
    // In the installations just made, k runs over 0..installations-1; computer 1 + k % computers
    // takes round k / computers. By default 50000 installations over 20000 computers give rounds
    // 0, 1 and 2, so computers 1..10000 get three products and the rest two. This update counts
    // the installations of each product; a product with none is not matched and is left as it was.
    execDirect(db, "update Software s set licensesused = c.n from (select Software_ID, count(*) n "
                   "from ComputerSoftware group by Software_ID) c where c.Software_ID = s.Software_ID");
    // The k-th printer, scanner and monitor stand on the same computer.
    const int each = s.peripherals * 3 / 10;
    // With 10000 peripherals, each = 3000: g 1..3000 are printers, 3001..6000 scanners, 6001..9000
    // monitors, and the rest take a type from the array. Only monitors get a size. g and g + each
    // share g % each and hence the computer: g = 5 and g = 3005 both give 1 + 55 = 56.
    Sql(db,
        "insert into Peripherals (Type, Manufacturer, Model, SerialNo, AssetNo, Location, PrinterType, Size, "
        "warrantyl, warrantycon, WarrantyRef, Invoice_ID, Supplier_ID, Computer_ID, BlnDeleted) "
        "select case when g <= ? then 'Printer' when g <= 2 * ? then 'Scanner' "
        "when g <= 3 * ? then 'Monitor' else (array['Keyboard','Mouse','Speakers','Modem'])[1 + g % 4] end, "
        "(array['Epson','Canon','Brother','Samsung','LG'])[1 + g % 5], 'M' || g % 80, 'S' || g, 'P' || g, "
        "'Room ' || g % 120, case when g % 2 = 0 then 'Local' else 'Network' end, "
        "case when g > 2 * ? and g <= 3 * ? then 15 + g % 20 end, '12', '0800', "
        "'W' || g, null, 1 + g % ?, case when g % 3 = 0 then null else 1 + ((g % ?) * 11) % ? end, "
        "case when g % 20 = 0 then 1 else 0 end from generate_series(1, ?) g")
        .bind(each)
        .bind(each)
        .bind(each)
        .bind(each)
        .bind(each)
        .bind(s.suppliers)
        .bind(each)
        .bind(s.computers)
        .bind(s.peripherals)
        .exec();
    // Vacuumed and analysed as generate() does, for the asset tables.
    execDirect(db, "vacuum analyze");
}

// chr(65 + g % 26) starts the surnames at 'A'..'Z'. For example, g = 1 gives contact surname
// 'Bbaker1' and supplier 'Bright Supplies 1'.
void generateSuppliers(const QSqlDatabase& db, const SupplierSize& s) {
    // Surnames and supplier names start with every letter, so that each letter tab and
    // each typed prefix finds a share of them.
    Sql(db, "insert into contact (contact_type, firstname, surname, email, fax, phone) "
            "select 'Person', 'Contact' || g, chr(65 + g % 26) || (array['abbott','baker','carter','dixon',"
            "'evans','fisher','green','hughes'])[1 + g % 8] || g, 'c' || g || '@example.org', '', "
            "'0113 ' || lpad(g::text, 6, '0') from generate_series(1, ?) g")
        .bind(s.contacts)
        .exec();
    Sql(db,
        "insert into Supplier (Name, address1, address2, address3, pcode, phone, contact, fax, email) "
        "select chr(65 + g % 26) || (array['cme','right','entral','elta','agle','uture','lobal','arbour'])"
        "[1 + g % 8] || ' Supplies ' || g, g || ' Trade Park', '', 'Town ' || g % 100, 'AB1 2CD', "
        "'020 ' || lpad(g::text, 7, '0'), 'Contact ' || g, '', 'sales' || g || '@example.org' "
        "from generate_series(1, ?) g")
        .bind(s.suppliers)
        .exec();
    Sql(db, "insert into Services (Service) select 'Service ' || g from generate_series(1, ?) g")
        .bind(s.services)
        .exec();
    // distinct drops any pair that repeats for one supplier. Supplier 1 with 40 services gets
    // services 21, 34 and 7.
    Sql(db,
        "insert into SupplierServices (Supplier_ID, Services_ID) "
        "select distinct p, 1 + (p * 7 + k * 13) % ? from generate_series(1, ?) p, generate_series(1, ?) k")
        .bind(s.services)
        .bind(s.suppliers)
        .bind(s.servicesPerSupplier)
        .exec();
    // The cross join gives suppliers × officesPerSupplier rows, 15,000 by default.
    Sql(db,
        "insert into supplieroffice (Supplier_ID, address1, address2, address3, pcode, phone, contact, fax, "
        "email) select p, k || ' Branch Road', '', 'Town ' || k, 'XY1 1ZZ', '01' || p || k, '', '', '' "
        "from generate_series(1, ?) p, generate_series(1, ?) k")
        .bind(s.suppliers)
        .bind(s.officesPerSupplier)
        .exec();
    // These computers carry only a name and a supplier, 1 + g % suppliers; their ids follow
    // whatever rows Computers already holds.
    Sql(db, "insert into Computers (ComputerName, Supplier_ID) "
            "select 'PC' || g, 1 + g % ? from generate_series(1, ?) g")
        .bind(s.suppliers)
        .bind(s.computers)
        .exec();
    // A plain analyze over the whole database, without a vacuum.
    execDirect(db, "analyze");
}

// Calls are spread over ten years in the order of their numbers, one in twenty has no
// caller and one in a hundred no date logged; nine in ten are closed.
void generateHelpdesk(const QSqlDatabase& db, const HelpdeskSize& s) {
    // Computers, their invoices and peripherals may come from the asset register's data
    // already; only what is missing is added.
    Sql(db, "insert into Invoices (InvoiceDate, InvoiceNumber, Price) "
            "select date '2018-01-01' + (g % 2500), 'INV' || g, '499.00' "
            "from generate_series((select count(*) from Invoices)::int + 1, ?) g")
        .bind(s.computers).exec();
    // The series starts after the current row count, so when Computers already holds computers
    // rows or more, nothing is inserted. Invoice_ID is offset from the lowest invoice id, so it
    // still points inside Invoices whatever the ids start at.
    Sql(db, "insert into Computers (ComputerName, Manufacturer, Model, SerialNumber, AssetNumber, "
            "WarrantyLength, WarrantyRef, wcontactno, Invoice_ID, Person_ID) "
            "select 'PC' || g, 'Maker' || (g % 7), 'Model ' || (g % 31), 'SN' || g, 'A' || lpad(g::text, 5, '0'), "
            "36, 'WR' || g, '0800 ' || g, (select min(Invoice_ID) from Invoices) + g - 1, 1 + (g * 4) % ? "
            "from generate_series((select count(*) from Computers)::int + 1, ?) g")
        .bind(s.employees).bind(s.computers).exec();
    // The same top-up for products. The installations that follow take products from the lowest
    // Software id, modulo the row count, and on conflict do nothing drops pairs that would repeat.
    Sql(db, "insert into Software (Manufacturer, Product, Version, Licenses) "
            "select 'Vendor' || (g % 20), 'Product ' || g, (1 + g % 5) || '.0', 500 "
            "from generate_series((select count(*) from Software)::int + 1, ?) g")
        .bind(s.softwareProducts).exec();
    // Computers without installed software get some (the asset register's have theirs).
    Sql(db, "insert into ComputerSoftware (Computer_ID, Software_ID) "
            "select c.Computer_ID, (select min(Software_ID) from Software) + "
            "(c.Computer_ID * 31 + k * 17) % (select count(*) from Software) "
            "from Computers c, generate_series(0, ? - 1) k "
            "where not exists (select 1 from ComputerSoftware cs where cs.Computer_ID = c.Computer_ID) "
            "on conflict do nothing")
        .bind(s.productsPerComputer).exec();
    // Only printers, scanners and monitors are counted for the start of the series, so other types
    // that generateAssets() made do not reduce what is added here.
    Sql(db, "insert into Peripherals (Type, Manufacturer, Model, SerialNo, AssetNo, Location, warrantyl, "
            "Invoice_ID, Computer_ID) "
            "select (array['Printer','Scanner','Monitor'])[1 + g % 3], 'Maker' || (g % 5), 'Model ' || g, "
            "'PSN' || g, 'P' || g, 'Room ' || (g % 40), '12', "
            "(select min(Invoice_ID) from Invoices) + g % ?, (select min(Computer_ID) from Computers) + g % ? "
            "from generate_series((select count(*) from Peripherals where Type in "
            "('Printer','Scanner','Monitor'))::int + 1, ?) g")
        .bind(s.computers).bind(s.computers).bind(s.peripherals).exec();
    // The date is g * 3650 / calls days in, cast to bigint so that the products are taken in 64
    // bits. With 200000 calls, g = 100000 lands 1825 days in. Open calls have g % 10 = 0, so g is
    // even and g % 4 is 0 or 2: 'Open' or 'Awaiting User'. Computer calls (g % 4 = 0) and
    // peripheral calls (g % 4 = 1) never overlap.
    Sql(db, "insert into HelpdeskCalls (person_id, Fault_Type, Date_Logged, Date_Required, Description, "
            "Resolution, CurrentStatus, DateClosed, computer_id, peripheral_ID) "
            "select case when g % 20 = 0 then null else 1 + (g::bigint * 7919) % ? end, "
            "(array['Computer/Software','Printer','Network','Other'])[1 + g % 4], "
            "case when g % 100 = 7 then null else date '2016-01-01' + (g::bigint * 3650 / ?)::int end, "
            "case when g % 3 = 0 then date '2016-01-08' + (g::bigint * 3650 / ?)::int end, "
            "'Problem number ' || g || ' with a description of a usual length', "
            "case when g % 10 = 0 then '' else 'Fixed' end, "
            "case when g % 10 = 0 then (array['Open','In Progress','Awaiting User','Awaiting Parts'])[1 + g % 4] "
            "else 'Closed' end, "
            "case when g % 10 <> 0 then date '2016-01-03' + (g::bigint * 3650 / ?)::int end, "
            "case when g % 4 = 0 then (select min(Computer_ID) from Computers) + g % ? end, "
            "case when g % 4 = 1 then (select min(peripheral_ID) from Peripherals) + g % ? end "
            "from generate_series(1, ?) g")
        .bind(s.employees).bind(s.calls).bind(s.calls).bind(s.calls).bind(s.computers).bind(s.peripherals)
        .bind(s.calls).exec();
    // Each call gets entriesPerCall entries, k = 0 at 09:00 and then an hour and a minute later
    // per step. Only the last carries the call's current status, and a call with no logged date is
    // dated from 2020-01-01.
    Sql(db, "insert into CallHistory (Call_ID, Date, Status, Action) "
            "select h.Call_ID, coalesce(h.Date_Logged, date '2020-01-01') + make_interval(hours => 9 + k, mins => k), "
            "case when k = ? - 1 then h.CurrentStatus else 'In Progress' end, "
            "case when k = 0 then 'Opened Call' else 'Telephoned user - step ' || k end "
            "from HelpdeskCalls h, generate_series(0, ? - 1) k")
        .bind(s.entriesPerCall).bind(s.entriesPerCall).exec();
    // Statistics for every table the help desk touched.
    execDirect(db, "analyze");
}

} // namespace qf::bench
