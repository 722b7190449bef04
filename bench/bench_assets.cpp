// Times the asset register's windows in a large organisation (20,000 employees and
// computers, 2,000 software products, 50,000 installations, 10,000 peripherals, 500
// suppliers), each beside the bare SQL it runs, timed by psql on the same data.
#include <cstdio>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "computerList.h"
#include "datagen.h"
#include "frmCompSrch.h"
#include "frmLicense.h"
#include "frmSoftwareSel.h"
#include "frmSoftwareadd.h"
#include "frmaddcomputer.h"
#include "frmsoftware.h"
#include "reportlist.h"
#include "testsession.h"

using namespace qf;

namespace {

// psql on the benchmark's database: each statement run five times on one connection,
// the best time kept.
class Psql {
public:
    explicit Psql(const ConnectParams& p) : params_(p) {}

    double best(const QString& sql) const {
        // QF_BENCH_EXPLAIN=1 prints each statement's plan first.
        if (qEnvironmentVariableIsSet("QF_BENCH_EXPLAIN") && sql.startsWith(u"select"))
            std::printf("%s\n", qPrintable(run({"-c", "explain (analyze, buffers) " + sql})));
        QStringList args{"-o", "/dev/null", "-c", "\\timing on"};
        for (int i = 0; i < 5; ++i)
            args << "-c" << sql;
        const QString out = run(args);
        static const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
        double best = -1;
        for (auto it = time.globalMatch(out); it.hasNext();) {
            const double ms = it.next().captured(1).toDouble();
            if (best < 0 || ms < best)
                best = ms;
        }
        if (best < 0)
            std::fprintf(stderr, "psql gave no time for %s\n", qPrintable(sql));
        return best;
    }
    QString run(const QStringList& more) const {
        QStringList args{"-X", "-q",         "-h", params_.host,    "-p", QString::number(params_.port),
                         "-U", params_.user, "-d", params_.database};
        args += more;
        QProcess psql;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", params_.password);
        psql.setProcessEnvironment(env);
        psql.start("psql", args);
        psql.waitForFinished(60000);
        return QString::fromUtf8(psql.readAllStandardOutput()) +
               QString::fromUtf8(psql.readAllStandardError());
    }
    // The bare SQL of a window that runs several statements: the sum of their best times.
    double sum(const QStringList& statements) const {
        double total = 0;
        for (const QString& s : statements)
            total += best(s);
        return total;
    }

private:
    ConnectParams params_;
};

void report(const char* what, double ms, double psqlMs, int rows) {
    std::printf("%-58s %8.1f ms   psql %7.1f ms   x%5.2f   (%d rows)\n", what, ms, psqlMs,
                psqlMs > 0 ? ms / psqlMs : 0.0, rows);
}

int listed(const QWidget* w) {
    return w->findChild<ReportList*>("ListView1")->count();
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
    ts->optlanguage = QStringLiteral("English (UK)");
    ts->applyLanguage();
    const QSqlDatabase db = ts.db();
    const bench::Size size;
    bench::generate(db, size);
    bench::generateAssets(db, size.employees, bench::AssetSize{});
    // QF_BENCH_SETUP: statements to try (an index, a setting) before the timings.
    if (const QString setup = qEnvironmentVariable("QF_BENCH_SETUP"); !setup.isEmpty()) {
        for (const QString& statement : setup.split(u';', Qt::SkipEmptyParts))
            execDirect(db, statement);
        execDirect(db, "analyze");
    }
    const Psql psql(ts.database()->adminParams());
    const int runs = 5;
    int rows = 0;

    // The person with the most printers on their computers (the generator puts a printer,
    // a scanner and a monitor on the same computers), and that person's computer with
    // the most peripherals.
    const int person =
        Sql(db, "select c.Person_ID from Peripherals p join Computers c on c.Computer_ID = "
                "p.Computer_ID where p.BlnDeleted <> 1 and p.Type = 'Printer' and c.Person_ID is not null "
                "group by c.Person_ID order by count(*) desc, c.Person_ID limit 1")
            .execScalar()
            .toInt();
    const int computer =
        Sql(db, "select c.Computer_ID from Computers c join Peripherals p on p.Computer_ID = "
                "c.Computer_ID where c.Person_ID = ? group by c.Computer_ID "
                "order by count(*) desc, c.Computer_ID limit 1")
            .bind(person)
            .execScalar()
            .toInt();
    const QString c = QString::number(computer), p = QString::number(person);

    const QString people = "select Person_ID, Surname, FirstNames from Person where BlnDeleted <> 1 "
                           "order by Surname, FirstNames, Person_ID";
    const QString suppliers =
        "select Supplier_ID, Name, address1, address2, address3, pcode, phone from Supplier "
        "order by Name, Supplier_ID";
    const QString products = "select Software_ID, Manufacturer, Product, Version, Licenses, licensesused "
                             "from Software order by Manufacturer, Product, Software_ID";
    const QStringList loadComputer{
        "select c.Computer_ID, c.ComputerName, c.Manufacturer, c.Model, c.SerialNumber, c.AssetNumber, "
        "c.Ram, "
        "c.HardDrive, c.WarrantyLength, c.WarrantyRef, c.wcontactno, c.notes, p.Person_ID, p.Surname, "
        "p.FirstNames, s.Supplier_ID, s.Name, i.Invoice_ID, i.InvoiceDate, i.InvoiceNumber, i.Price from "
        "Computers c left join Person p on p.Person_ID = c.Person_ID left join Supplier s on s.Supplier_ID = "
        "c.Supplier_ID left join Invoices i on i.Invoice_ID = c.Invoice_ID where c.Computer_ID = " +
            c,
        "select s.Software_ID, s.Manufacturer, s.Product, s.Version from ComputerSoftware cs join Software s "
        "on "
        "s.Software_ID = cs.Software_ID where cs.Computer_ID = " +
            c + " order by cs.ComputerSoftware_ID",
        "select peripheral_ID, Type, Model, Manufacturer, SerialNo, AssetNo from Peripherals where "
        "Computer_ID = " +
            c + " and BlnDeleted <> 1 order by Type, peripheral_ID"};
    const QString computerList =
        "select c.Computer_ID, c.ComputerName, c.Model, c.Manufacturer, c.SerialNumber, "
        "c.AssetNumber, p.Person_ID, p.Surname, p.FirstNames from Computers c left join "
        "Person p on p.Person_ID = c.Person_ID ";
    const QString equipment = "select p.peripheral_ID, p.Manufacturer, p.Model, p.Location, "
                              "trim_scale(p.Size)::text, p.AssetNo from Peripherals p ";
    const QString equipmentOrder = " order by p.Manufacturer, p.Model, p.Location, p.peripheral_ID";
    auto kindOfPerson = [&](const char* kind) {
        return equipment + "join Computers c on c.Computer_ID = p.Computer_ID where p.Type = '" + kind +
               "' and p.BlnDeleted <> 1 and c.Person_ID = " + p + equipmentOrder;
    };
    auto kind = [&](const char* k) {
        return equipment + "where p.Type = '" + k + "' and p.BlnDeleted <> 1" + equipmentOrder;
    };

    double ms = bench::bestOf(runs, [&] {
        frmaddcomputer w(ts.session());
        w.NewComp(true);
    });
    report("computer window, new (user and supplier lists)", ms, psql.sum({people, suppliers}),
           size.employees);

    ms = bench::bestOf(runs, [&] {
        frmaddcomputer w(ts.session());
        w.load(computer);
        rows = listed(&w) + w.findChild<ReportList*>("ListView2")->count();
    });
    report("computer window, existing (with both lists)", ms,
           psql.sum(QStringList{people, suppliers} + loadComputer), rows);

    {
        frmaddcomputer w(ts.session());
        w.load(computer);
        auto* model = w.findChild<QLineEdit*>("Text5");
        int n = 0;
        ms = bench::bestOf(runs, [&] {
            model->setText(QString("Model %1").arg(++n));
            w.save();
        });
        const QString invoice = Sql(db, "select Invoice_ID from Computers where Computer_ID = ?")
                                    .bind(computer)
                                    .execScalar()
                                    .toString();
        report("computer save (invoice and computer row)", ms,
               psql.best(
                   "begin; update Invoices set InvoiceDate = coalesce(null, InvoiceDate), InvoiceNumber = "
                   "'INV1', Price = '200' where Invoice_ID = " +
                   invoice +
                   "; update Computers set ComputerName = 'PC', Manufacturer = 'Dell', Model = 'Model 1', "
                   "SerialNumber = 'S', AssetNumber = 'A', Ram = '16 GB', HardDrive = '512 GB', "
                   "WarrantyLength = 12, WarrantyRef = 'R', wcontactno = '0800', notes = '', Supplier_ID = "
                   "coalesce(null, Supplier_ID), Invoice_ID = coalesce(" +
                   invoice + ", Invoice_ID), Person_ID = coalesce(null, Person_ID) where Computer_ID = " + c +
                   "; commit"),
               1);
    }

    {
        // Add Software on a new computer: the save, then the picker filled.
        QList<frmaddcomputer*> windows;
        for (int i = 0; i < runs; ++i) {
            auto* w = new frmaddcomputer(ts.session());
            w->NewComp(true);
            w->findChild<QLineEdit*>("Text1")->setText(QString("BENCH%1").arg(i));
            windows.append(w);
        }
        int i = 0;
        ms = bench::bestOf(runs, [&] {
            windows.at(i++)->save();
            frmSoftwareadd picker(ts.session());
            picker.loadall();
            rows = listed(&picker);
        });
        qDeleteAll(windows);
        report(
            "Add Software on a new computer, up to the picker", ms,
            psql.best(
                "begin; insert into Computers (ComputerName, Manufacturer, Model, SerialNumber, "
                "AssetNumber, Ram, HardDrive, WarrantyLength, WarrantyRef, wcontactno, notes, Supplier_ID, "
                "Invoice_ID, Person_ID) values ('X', '', '', '', '', '', '', null, '', '', '', null, null, "
                "null) returning Computer_ID; rollback") +
                psql.best(products),
            rows);
    }

    ms = bench::bestOf(runs, [&] {
        frmCompSrch w(ts.session());
        w.load();
        rows = listed(&w);
    });
    report("Edit Computer list (frmCompSrch)", ms,
           psql.best(computerList + "order by c.ComputerName, c.Computer_ID"), rows);

    ms = bench::bestOf(runs, [&] {
        qf::computerList w(ts.session());
        w.load(person);
        rows = listed(&w);
    });
    report("computerList for a person", ms,
           psql.best(computerList + "where c.Person_ID = " + p + " order by c.AssetNumber, c.Computer_ID"),
           rows);
    ms = bench::bestOf(runs, [&] {
        qf::computerList w(ts.session());
        w.load(0);
        rows = listed(&w);
    });
    report("computerList for everyone", ms, psql.best(computerList + "order by c.AssetNumber, c.Computer_ID"),
           rows);

    ms = bench::bestOf(runs, [&] {
        frmSoftwareSel w(ts.session());
        w.loadall();
        rows = listed(&w);
    });
    report("frmSoftwareSel loadall (Edit Software)", ms, psql.best(products), rows);
    ms = bench::bestOf(runs, [&] {
        frmSoftwareSel w(ts.session());
        w.loadPrinters(person);
        rows = listed(&w);
    });
    report("frmSoftwareSel loadPrinters for a person", ms, psql.best(kindOfPerson("Printer")), rows);
    ms = bench::bestOf(runs, [&] {
        frmSoftwareSel w(ts.session());
        w.loadScanners(0);
        rows = listed(&w);
    });
    report("frmSoftwareSel loadScanners for nobody", ms, psql.best(kind("Scanner")), rows);
    ms = bench::bestOf(runs, [&] {
        frmSoftwareSel w(ts.session());
        w.loadmonitors(person);
        rows = listed(&w);
    });
    report("frmSoftwareSel loadmonitors for a person", ms, psql.best(kindOfPerson("Monitor")), rows);
    {
        frmSoftwareSel w(ts.session());
        w.setWindowTitle("Select Printer");
        w.loadPrinters(person);
        auto* showAll = w.findChild<QPushButton*>("Command1");
        ms = bench::bestOf(runs, [&] {
            showAll->click();
            rows = listed(&w);
        });
        report("frmSoftwareSel Show All printers", ms, psql.best(kind("Printer")), rows);
    }

    ms = bench::bestOf(runs, [&] {
        frmSoftwareadd w(ts.session());
        w.setWindowTitle("License Summary");
        w.loadall();
        rows = listed(&w);
    });
    report("License Summary (frmSoftwareadd)", ms, psql.best(products), rows);

    ms = bench::bestOf(runs, [&] { frmLicense w(ts.session()); });
    report("frmLicense open", ms, psql.best(products), bench::AssetSize{}.softwareProducts);

    ms = bench::bestOf(runs, [&] { frmsoftware w(ts.session()); });
    report("frmsoftware new (supplier list)", ms, psql.best(suppliers), bench::AssetSize{}.suppliers);
    const int product = Sql(db, "select max(Software_ID) from Software").execScalar().toInt();
    ms = bench::bestOf(runs, [&] {
        frmsoftware w(ts.session());
        w.load(product);
    });
    report(
        "frmsoftware existing (Edit Software)", ms,
        psql.sum({suppliers, "select s.Software_ID, s.Manufacturer, s.Product, s.Version, s.Licenses, "
                             "s.licensesused, i.Invoice_ID, i.InvoiceDate, i.InvoiceNumber, i.Price, "
                             "p.Supplier_ID, p.Name, p.address1, p.address2, p.address3, p.pcode, p.phone "
                             "from Software s left join Invoices i on i.Invoice_ID = s.Invoice_ID "
                             "left join Supplier p on p.Supplier_ID = s.Supplier_ID where s.Software_ID = " +
                                 QString::number(product)}),
        1);
    return 0;
}
