// Times the training windows and the petty-cash book over ten years of data: 20,000
// employees, 500 courses, 2,000 programmes with 40,000 bookings and 50,000 petty-cash
// movements. Each list is timed as the query alone (the store) and as the whole window.
//
//     bench_training [--keep NAME]
// --keep leaves a copy of the generated database under NAME on the server, to run the
// same queries bare with psql.
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>

#include "TrainingList.h"
#include "datagen.h"
#include "db.h"
#include "frmPettyCash.h"
#include "frmtraining.h"
#include "pettycashstore.h"
#include "reportlist.h"
#include "testsession.h"
#include "trainingstore.h"

using namespace qf;

namespace {

void report(const char* what, double ms, qsizetype rows) {
    std::printf("%-62s %8.2f ms  (%lld rows)\n", what, ms, static_cast<long long>(rows));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString keep;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--keep")
            keep = QString::fromLocal8Bit(argv[i + 1]);
    }
    test::TestSession ts;
    const QString err = ts.connect();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    ts->optlanguage = QStringLiteral("English (UK)");
    ts->applyLanguage();
    const bench::Size size;
    bench::generate(ts.db(), size);
    bench::generateTraining(ts.db(), bench::TrainingSize{}, size.employees);
    bench::generatePettyCash(ts.db(), bench::TrainingSize{}.pettyCash);
    const int runs = 10;
    const int programme = 1001;
    {
        TrainingStore training(ts.db());
        PettyCashStore petty(ts.db());
        qsizetype rows = 0;

        double ms = bench::bestOf(runs, [&] { rows = training.bookableEmployees().size(); });
        report("query: employees who can be booked, tables just loaded", ms, rows);
        // Once autovacuum has been over the new rows the names come straight from the index.
        execDirect(ts.db(), QStringLiteral("vacuum analyze"));
        ms = bench::bestOf(runs, [&] { rows = training.bookableEmployees().size(); });
        report("query: employees who can be booked, after vacuum", ms, rows);
        ms = bench::bestOf(runs, [&] { rows = training.courses().size(); });
        report("query: courses by title", ms, rows);
        ms = bench::bestOf(runs, [&] {
            frmtraining w(ts.session());
            rows = w.findChild<QComboBox*>("Combo1")->count() + w.findChild<QComboBox*>("Text3")->count();
        });
        report("open frmtraining (both combos filled)", ms, rows);

        ms = bench::bestOf(runs, [&] {
            rows = training.programme(programme).has_value() + training.bookings(programme).size();
        });
        report("query: one programme and its bookings", ms, rows);
        double best = 1e300;
        for (int i = 0; i < runs; ++i) {
            frmtraining w(ts.session());
            QElapsedTimer t;
            t.start();
            w.load(programme);
            best = std::min(best, t.nsecsElapsed() / 1e6);
            rows = w.findChild<QListWidget*>("List1")->count();
        }
        report("frmtraining.load of a programme (window open already)", best, rows);

        ms = bench::bestOf(runs, [&] { rows = training.programmeList().size(); });
        report("query: programmes not deleted, newest first", ms, rows);
        ms = bench::bestOf(runs, [&] {
            TrainingList list(ts.session());
            list.setWindowTitle(QStringLiteral("Edit Training Programme"));
            list.load();
            rows = list.findChild<ReportList*>("ListView1")->count();
        });
        report("TrainingList: create and load", ms, rows);

        ms = bench::bestOf(runs, [&] { rows = petty.book().size(); });
        report("query: the petty-cash book", ms, rows);
        ms = bench::bestOf(runs, [&] {
            frmPettyCash book(ts.session());
            book.load();
            rows = book.findChild<ReportList*>("ListView1")->count();
        });
        report("frmPettyCash: create and load", ms, rows);

        ms = bench::bestOf(runs, [&] {
            training.book(programme, 19999);
            training.unbook(programme, 19999);
        });
        report("Schedule then Remove of one booking (store)", ms, 2);
        ms = bench::bestOf(runs, [&] {
            petty.remove(petty.add(QDate(2026, 3, 10), true, QStringLiteral("5"), *Money::parse("5"), {}).id);
        });
        report("petty cash: add then delete one movement (store)", ms, 2);
    }

    if (!keep.isEmpty()) {
        const QString source = ts.database()->name();
        ts->disconnect();
        test::adminExec(
            QStringLiteral("create database %1 template %2").arg(quoteIdent(keep), quoteIdent(source)));
        std::printf("kept the data as database %s\n", qPrintable(keep));
    }
    return 0;
}
