// Times administration on a large organisation's database: opening Options and
// Backup/Restore, the salary-increase run over every salaried employee, the exports of
// names and salaries, and backup and restore beside pg_dump and pg_restore run by hand
// on the same database.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>

#include "adminmenu.h"
#include "adminrules.h"
#include "backuprestore.h"
#include "datagen.h"
#include "db.h"
#include "exportstore.h"
#include "optionsstore.h"
#include "pgtools.h"
#include "platform/localserver.h"
#include "testsession.h"

using namespace qf;

namespace {

// A backup log of ten years of daily backups.
void writeLog(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int day = 0; day < 3650; ++day) {
        const admin::BackupLogEntry e{QDate(2016, 1, 1).addDays(day).toString("dd/MM/yyyy") + " 18:00:00",
                                      "nightly, \"auto\"", "/srv/backups/day" + QString::number(day) + ".dat",
                                      "123456789"};
        f.write(admin::formatLogLine(e).toUtf8());
    }
}

// Both exports with `current` current employees (set inside a transaction that is rolled
// back): the whole export (query, workbook, file), the store's read, and the bare query.
void benchExports(test::TestSession& ts, int current) {
    Transaction tx(ts.db());
    Sql(ts.db(), "update Person set HasLeft = case when Person_ID <= ? then 0 else 1 end, BlnDeleted = 0")
        .bind(current)
        .exec();
    execDirect(ts.db(), "analyze Person");
    const int rows = Sql(ts.db(), "select count(*) from Person where BlnDeleted <> 1 and HasLeft = 0")
                         .execScalar()
                         .toInt();
    struct Case {
        const char* name;
        void (*run)(Session&);
        void (*read)(const QSqlDatabase&);
        const char* bare;
    };
    const Case cases[] = {
        {"names and addresses", admin::exportNamesAndAddresses,
         [](const QSqlDatabase& db) { ExportStore(db).namesAndAddresses(); },
         "select title, firstnames, surname, address1, address2, address3, postcode from person "
         "where blndeleted <> 1 and hasleft = 0 order by person_id"},
        {"salary info", admin::exportSalaries, [](const QSqlDatabase& db) { ExportStore(db).salaries(); },
         "select person_id, title, firstnames, surname, salary from person "
         "where blndeleted <> 1 and hasleft = 0 order by surname, firstnames, person_id"},
    };
    for (const Case& c : cases) {
        const qsizetype opened = ts.desktop.documents.size();
        const double whole = bench::bestOf(5, [&] { c.run(ts.session()); });
        const double store = bench::bestOf(5, [&] { c.read(ts.db()); });
        const double bare = bench::bestOf(5, [&] {
            Sql q(ts.db(), c.bare);
            q.exec();
            while (q.next()) {
            }
        });
        std::printf("export %s, %d rows: %.1f ms (%lld workbooks, %lld bytes); store %.1f ms; bare query "
                    "%.1f ms\n",
                    c.name, rows, whole, ts.desktop.documents.size() - opened,
                    QFileInfo(ts.desktop.documents.last()).size(), store, bare);
    }
    if (!ts.prompter.texts().isEmpty())
        std::printf("  shown: %s\n", qPrintable(ts.prompter.texts().join(" | ")));
    tx.rollback();
}

// pg_dump or pg_restore run directly, as an administrator would by hand.
double byHand(const QString& program, const QStringList& args, const ConnectParams& p) {
    return bench::bestOf(3, [&] {
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", p.password);
        proc.setProcessEnvironment(env);
        proc.start(platform::postgresBinDir() + "/" + program, args);
        proc.waitForFinished(-1);
        if (proc.exitCode() != 0)
            std::fprintf(stderr, "%s: %s\n", qPrintable(program), proc.readAllStandardError().constData());
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    const QString err = ts.connect();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    bench::generate(ts.db(), bench::Size{});
    const QString live = ts.database()->name();
    const ConnectParams admin = ts.database()->adminParams();

    double ms = bench::bestOf(20, [&] {
        admin::options(ts.session());
        delete ts.navigator.children.takeLast();
    });
    std::printf("open Options: %.2f ms\n", ms);
    ms = bench::bestOf(20, [&] {
        admin::backup(ts.session());
        delete ts.navigator.children.takeLast();
    });
    std::printf("open Backup/Restore (normal session): %.2f ms\n", ms);
    writeLog(ts->paths().backups() + "/backuplog.txt");
    ts->restoremode = true;
    ms = bench::bestOf(20, [&] {
        admin::backup(ts.session());
        delete ts.navigator.children.takeLast();
    });
    ts->restoremode = false;
    std::printf("open Backup/Restore (restore mode, 3,650 logged backups): %.2f ms\n", ms);

    // Each run is rolled back, so that every run raises the same employees.
    const int salaried =
        Sql(ts.db(),
            "select count(*) from Person where BlnDeleted <> 1 and HasLeft = 0 and Salary is not null")
            .execScalar()
            .toInt();
    const admin::Percentage percent = *admin::parsePercentage("2.5");
    int raised = 0;
    int closed = 0;
    int changed = 0;
    ms = bench::bestOf(3, [&] {
        Transaction tx(ts.db());
        raised = OptionsStore(ts.db()).raiseSalaries(percent, "2.5% Salary increase", QDate(2026, 3, 10));
        closed = Sql(ts.db(), "select count(*) from JobHistory where date_to = date '2026-03-10'")
                     .execScalar()
                     .toInt();
        changed = Sql(ts.db(), "select count(*) from Person p join JobHistory j on j.person_id = p.Person_ID "
                               "where p.Salary = round(j.salary * 1.025, 2) and p.JHDate = j.date_to")
                      .execScalar()
                      .toInt();
        tx.rollback();
    });
    std::printf("salary run over %d salaried employees (%d raised, %d periods closed, %d salaries as "
                "expected): %.1f ms\n",
                salaried, raised, closed, changed, ms);
    ms = bench::bestOf(3, [&] {
        Transaction tx(ts.db());
        execDirect(ts.db(), "insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
                            "select p.Person_ID, coalesce(p.JHDate, p.StartDate), date '2026-03-10', "
                            "coalesce(pos.Position_name, ''), p.Salary, btrim(p.jhnote) from Person p "
                            "left join Position pos on pos.PositionID = p.Position_ID "
                            "where p.BlnDeleted <> 1 and p.HasLeft = 0 and p.Salary is not null");
        execDirect(ts.db(),
                   "update Person set Salary = round(Salary * 1.025, 2), JHDate = date '2026-03-10', "
                   "jhnote = '2.5% Salary increase' "
                   "where BlnDeleted <> 1 and HasLeft = 0 and Salary is not null");
        tx.rollback();
    });
    std::printf("  the same as two bare statements: %.1f ms\n", ms);

    benchExports(ts, 10000);
    benchExports(ts, 20000);

    QTemporaryDir dir;
    const QString file = dir.path() + "/bench.dat";
    ms = bench::bestOf(3, [&] { admin::backupDatabase(ts.db(), admin, live, file); });
    std::printf("backup (%lld bytes): %.1f ms\n", QFileInfo(file).size(), ms);
    const QString handFile = dir.path() + "/hand.dat";
    ms = byHand("pg_dump", {"-Fc", "-f", handFile, "-d", admin::conninfo(admin)}, admin);
    std::printf("  pg_dump -Fc by hand: %.1f ms\n", ms);

    // The restore works from the maintenance database; nothing else may hold the live one.
    ConnectParams maintenance = admin;
    maintenance.database = "postgres";
    ts->connect(maintenance);
    ms = bench::bestOf(
        3, [&] { admin::restoreDatabase(ts.db(), admin, admin, live, file, QDateTime::currentDateTime()); });
    std::printf("restore (check, copy, version check, swap, drop of the old database): %.1f ms\n", ms);
    ms = bench::bestOf(3, [&] {
        execDirect(ts.db(), "drop database if exists bench_by_hand");
        execDirect(ts.db(), "create database bench_by_hand template template0");
        ConnectParams target = admin;
        target.database = "bench_by_hand";
        QProcess proc;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", admin.password);
        proc.setProcessEnvironment(env);
        proc.start(platform::postgresBinDir() + "/pg_restore", {"-d", admin::conninfo(target), file});
        proc.waitForFinished(-1);
    });
    execDirect(ts.db(), "drop database if exists bench_by_hand");
    std::printf("  create database and pg_restore by hand: %.1f ms\n", ms);
    return 0;
}
