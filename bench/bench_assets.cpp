// The asset register's windows over the benchmark data (25,000 computers, 10,000
// peripherals at 20,000 employees): each opened as its menu item or its opener opens
// it, until it is shown and painted.
#include <cstdio>

#include <QApplication>

#include "PrinterList.h"
#include "assetsmenu.h"
#include "benchkit.h"
#include "computerList.h"
#include "computerstore.h"
#include "equipmentpick.h"
#include "frmSoftwareSel.h"
#include "frmaddcomputer.h"
#include "reportlist.h"
#include "seed.h"
#include "testsession.h"

using namespace qf;

namespace {

// Builds a picker window of type W on the session and lets the caller's lambda load it. The shown
// ListView1 row count becomes the outcome.
template <class W, class F> bench::Outcome picker(test::TestSession& ts, F&& load) {
    auto w = std::make_unique<W>(ts.session());
    load(*w);
    // The rows are counted before w is moved into shown, which leaves w empty.
    const qsizetype rows = bench::rowsOf(w.get(), "ListView1");
    return bench::shown(std::move(w), rows);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    Session& s = ts.session();
    // The store calls in the third lambdas read the same lists without any window.
    const ComputerStore computers(ts.db());

    timer->time("Edit Computer list (every computer by name)",
                [&] { return bench::childOf(ts, [&] { assets::computerEdit(s); }); },
                [&] { computers.byName(); });
    // load(0) is what the label calls every computer, ordered by asset number.
    timer->time("computer picker, every computer by asset number",
                [&] { return picker<computerList>(ts, [](computerList& w) { w.load(0); }); },
                [&] { computers.byAssetNumber(); });
    // This picks the person who owns the most computers, with ties broken by the lowest Person_ID,
    // so every run uses the same person. The same person is reused for the printer picker below.
    const int person = test::scalar(ts.db(), "select Person_ID from Computers where Person_ID is not null "
                                             "group by Person_ID order by count(*) desc, Person_ID limit 1")
                           .toInt();
    timer->time("computer picker, a person's computers", [&] {
        return bench::dialogOf(ts, "computerList", [&] { helpdesk::pickComputer(s, person); });
    });
    timer->time("computer window, new (user and supplier lists)",
                [&] { return bench::childOf(ts, [&] { assets::computerAdd(s); }, "Combo1"); });
    // This is the lowest-numbered computer that has an owner, so the window has a user to show.
    const int computer = test::scalar(ts.db(), "select min(Computer_ID) from Computers where Person_ID is not null").toInt();
    // The window is built and loaded directly rather than through a menu, and its ListView1 count
    // is the outcome.
    timer->time("computer window, existing computer", [&] {
        auto w = std::make_unique<frmaddcomputer>(s);
        w->load(computer);
        const qsizetype rows = bench::rowsOf(w.get(), "ListView1");
        return bench::shown(std::move(w), rows);
    });
    timer->time("Edit Software list", [&] {
        return bench::dialogOf(ts, "frmSoftwareSel", [&] { assets::softwareEdit(s); });
    });
    timer->time("License Summary", [&] {
        return bench::dialogOf(ts, "frmSoftwareadd", [&] { assets::licenseSummary(s); });
    });
    timer->time("Add Licences window (product list)",
                [&] { return bench::childOf(ts, [&] { assets::addLicences(s); }, "Combo1"); });
    timer->time("Add Software window (supplier list)",
                [&] { return bench::childOf(ts, [&] { assets::softwareAdd(s); }, "Combo1"); });
    timer->time("Edit Printer list (every printer)", [&] {
        return bench::dialogOf(ts, "PrinterList", [&] { assets::printerEdit(s); });
    });
    // Monitors open in the same PrinterList dialog class as printers.
    timer->time("Edit Monitor list (every monitor)", [&] {
        return bench::dialogOf(ts, "PrinterList", [&] { assets::monitorEdit(s); });
    });
    timer->time("printer window, new (every computer and supplier)",
                [&] { return bench::childOf(ts, [&] { assets::printerAdd(s); }, "Combo8"); });
    timer->time("printer picker of a person (call window)", [&] {
        // Printer and scanner pickers both open as the frmSoftwareSel dialog class.
        return bench::dialogOf(ts, "frmSoftwareSel",
                               [&] { helpdesk::pickPeripheral(s, helpdesk::Picker::Printer, person); });
    });
    timer->time("scanner picker, every scanner (call window)", [&] {
        return bench::dialogOf(ts, "frmSoftwareSel",
                               [&] { helpdesk::pickPeripheral(s, helpdesk::Picker::Scanner, 0); });
    });
    return 0;
}
