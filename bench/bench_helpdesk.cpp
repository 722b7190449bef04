// Times the help desk over 20,000 employees, 5,000 computers, 200,000 calls and 1,000,000
// history entries: each window's query alone, then the whole window (query, rows, show).
// With QF_BENCH_KEEP=name the data is kept as a database of that name (for timing the
// bare queries with psql against the same data); QF_BENCH_DB=name times that database
// instead of generating one. An argument runs only the cases whose text holds it, and
// QF_BENCH_RUNS sets how often each runs (the best run counts; 5 by default).
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <memory>

#include "callstore.h"
#include "datagen.h"
#include "frmCallUpdate.h"
#include "frmListCall.h"
#include "frmaddcall.h"
#include "lookupstore.h"
#include "reportlist.h"
#include "seed.h"
#include "testsession.h"

using namespace qf;

namespace {

void report(const char* what, double ms, qsizetype rows) {
    std::printf("%-62s %8.1f ms  (%lld rows)\n", what, ms, static_cast<long long>(rows));
}

// Times opening a window (best of runs) and reports it, unless a filter leaves the case
// out. The window is destroyed after each run, untimed: closing is not opening.
template <class W, class F> void timeWindow(const QString& only, const char* what, int runs, F&& open) {
    if (!only.isEmpty() && !QString::fromLatin1(what).contains(only))
        return;
    double best = 1e300;
    qsizetype rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        std::unique_ptr<W> w = open(rows);
        w->show();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    report(what, best, rows);
}

// Times f (best of runs) and reports it, unless a filter leaves the case out.
template <class F> void timeCase(const QString& only, const char* what, int runs, qsizetype& rows, F&& f) {
    if (!only.isEmpty() && !QString::fromLatin1(what).contains(only))
        return;
    const double ms = bench::bestOf(runs, f);
    report(what, ms, rows);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    const QString existing = qEnvironmentVariable("QF_BENCH_DB");
    if (existing.isEmpty()) {
        const QString err = ts.connect();
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        bench::generate(ts.db(), bench::Size{});
        bench::generateHelpdesk(ts.db(), bench::HelpdeskSize{});
    } else {
        ts->connect(test::TestServer::admin(existing));
    }
    ts->optlanguage = QStringLiteral("English (UK)");
    ts->applyLanguage();
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int runs =
        qEnvironmentVariableIsSet("QF_BENCH_RUNS") ? qEnvironmentVariableIntValue("QF_BENCH_RUNS") : 5;
    const CallStore store(ts.db());
    qsizetype rows = 0;
    qsizetype one = 1;

    timeCase(only, "query: callers (every employee not deleted)", runs, rows,
             [&] { rows = LookupStore(ts.db()).people().size(); });
    timeWindow<frmaddcall>(only, "Add Call window (new call, shown)", runs, [&](qsizetype& rows) {
        auto w = std::make_unique<frmaddcall>(ts.session());
        w->NewCall(true);
        w->show();
        rows = w->Combo1->count();
        return w;
    });

    // A computer call with its invoice, installed software, a printer and five entries.
    const int call = 100000;
    timeCase(only, "queries: one call, its history, computer and software", runs, rows, [&] {
        rows = store.history(call).size();
        store.call(call);
        store.computer(store.call(call)->computerId);
        store.installedSoftware(store.call(call)->computerId);
    });
    timeWindow<frmaddcall>(only, "loadcall (stored call with history and equipment, shown)", runs,
                           [&](qsizetype& rows) {
                               auto w = std::make_unique<frmaddcall>(ts.session());
                               w->loadcall(call);
                               rows = w->ListView1->count();
                               return w;
                           });

    timeWindow<frmCallUpdate>(only, "Update Call search window (caller list)", runs, [&](qsizetype& rows) {
        auto w = std::make_unique<frmCallUpdate>(ts.session());
        rows = w->Text2->count();
        return w;
    });

    const int caller = test::scalar(ts.db(), QStringLiteral("select person_id from HelpdeskCalls "
                                                            "where person_id is not null limit 1"))
                           .toInt();
    timeCase(only, "query: one caller's calls", runs, rows, [&] { rows = store.callerCalls(caller).size(); });
    timeWindow<frmListCall>(only, "call list of one caller (LoadInd, shown)", runs, [&](qsizetype& rows) {
        auto w = std::make_unique<frmListCall>(ts.session());
        w->LoadInd(caller);
        rows = w->ListView1->count();
        return w;
    });

    timeCase(only, "query: all open calls", runs, rows, [&] { rows = store.calls(true).size(); });
    timeWindow<frmListCall>(only, "All Open Calls window (load, shown)", runs, [&](qsizetype& rows) {
        auto w = std::make_unique<frmListCall>(ts.session());
        w->setWindowTitle(QStringLiteral("All Open Calls"));
        w->load(QStringLiteral("Open"));
        rows = w->ListView1->count();
        return w;
    });

    timeCase(only, "query: all calls", runs, rows, [&] { rows = store.calls(false).size(); });
    timeWindow<frmListCall>(only, "All Calls window (load, shown)", runs, [&](qsizetype& rows) {
        auto w = std::make_unique<frmListCall>(ts.session());
        w->setWindowTitle(QStringLiteral("All Calls"));
        w->load(QStringLiteral("All"));
        rows = w->ListView1->count();
        return w;
    });

    CallWrite w;
    w.personId = 5;
    w.faultType = QStringLiteral("Network");
    w.description = QStringLiteral("No network");
    w.status = QStringLiteral("Open");
    w.dateLogged = ts.clock.today();
    int logged = 0;
    timeCase(only, "Log Call (call and its entry, one transaction)", runs, one,
             [&] { logged = store.logCall(w, ts.clock.now()).callId; });
    if (logged)
        timeCase(only, "an action (entry and status, one transaction)", runs, one, [&] {
            store.addAction(logged, QStringLiteral("Telephoned user"), QStringLiteral("Open"),
                            ts.clock.now());
        });

    const QString keep = qEnvironmentVariable("QF_BENCH_KEEP");
    if (!keep.isEmpty() && existing.isEmpty()) {
        const QString name = ts.database()->name();
        ts->disconnect();
        test::adminExec(QStringLiteral("drop database if exists %1").arg(quoteIdent(keep)));
        test::adminExec(
            QStringLiteral("create database %1 template %2").arg(quoteIdent(keep), quoteIdent(name)));
        std::printf("kept as %s\n", qPrintable(keep));
    }
    return 0;
}
