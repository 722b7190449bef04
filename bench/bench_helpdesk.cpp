// The help desk's windows over the benchmark data (200,000 calls at 20,000 employees,
// each with five history entries): each opened as its menu item or its opener opens it,
// until it is shown and painted.
#include <cstdio>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>

#include "benchkit.h"
#include "callstore.h"
#include "frmListCall.h"
#include "frmaddcall.h"
#include "helpdeskmenu.h"
#include "lookupstore.h"
#include "reportlist.h"
#include "seed.h"
#include "testsession.h"

using namespace qf;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    const CallStore store(ts.db());
    Session& s = ts.session();

    timer->time(
        "Add Call window (new call, caller list)",
        [&] {
            return bench::childOf(
                ts, [&] { helpdesk::addCall(s); }, "Combo1");
        },
        [&] {
            const LookupStore lookups(ts.db());
            lookups.people();
            lookups.names(lookups::Faults);
            lookups.names(lookups::CallStatus);
        });
    // In a new call window already open, as the user finds it: the caller box dropped
    // down for the first time, and the first letter typed in it (which picks the first
    // caller of that letter, whose equipment the window reads).
    {
        std::unique_ptr<QWidget> window;
        QComboBox* callers = nullptr;
        bench::Timer::Options o;
        o.setup = [&] {
            window.reset();
            window = bench::onScreen(ts, [&] { helpdesk::addCall(s); });
            callers = window->findChild<QComboBox*>("Combo1");
        };
        timer->time(
            "Add Call: the caller list dropped down",
            [&] {
                callers->showPopup();
                bench::repaintChanged(callers->view()->window());
                return bench::Outcome{callers->count(), {}};
            },
            o);
        timer->time(
            "Add Call: a letter typed in the caller box",
            [&] {
                QTest::keyClicks(callers, "s");
                bench::repaintChanged(window.get());
                return bench::Outcome{callers->count(), {}};
            },
            o);
    }
    timer->time("Update Call search window (caller list)", [&] {
        return bench::dialogOf(ts, "frmCallUpdate", [&] { helpdesk::updateCall(s); }, "Text2");
    });
    const int call = test::scalar(ts.db(), "select max(Call_ID) / 2 from HelpdeskCalls").toInt();
    // Its history is counted beforehand: the window makes its history list only when
    // that tab comes up.
    const qsizetype historyRows = store.history(call).size();
    timer->time("call window, stored call with history and equipment", [&] {
        auto w = std::make_unique<frmaddcall>(s);
        w->loadcall(call);
        return bench::shown(std::move(w), historyRows);
    });
    const int caller = test::scalar(ts.db(), "select person_id from HelpdeskCalls where person_id is not null "
                                             "group by person_id order by count(*) desc, person_id limit 1")
                           .toInt();
    timer->time(
        "call list of one caller", [&] { return bench::childOf(ts, [&] { showCallerCalls(s, caller); }); },
        [&] { store.callerCalls(caller); });
    timer->time("All Open Calls", [&] { return bench::childOf(ts, [&] { helpdesk::allOpenCalls(s); }); },
                [&] { store.calls(true); });
    timer->time("All Calls", [&] { return bench::childOf(ts, [&] { helpdesk::allCalls(s); }); },
                [&] { store.calls(false); });
    // The list of every call sorted by a column, as a click on its heading sorts it: by
    // the date logged (in the order of its text) and by the description.
    for (const auto& [column, what] : {std::pair{3, "date logged"}, std::pair{5, "description"}}) {
        std::unique_ptr<QWidget> list;
        bench::Timer::Options o;
        o.setup = [&] {
            list.reset();
            list = bench::onScreen(ts, [&] { helpdesk::allCalls(s); });
        };
        timer->time(
            QStringLiteral("All Calls sorted by %1 (a click on its heading)").arg(QLatin1String(what)),
            [&] {
                auto* view = list->findChild<ReportList*>("ListView1");
                QHeaderView* header = view->header();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(column) + 5, 5));
                bench::repaintChanged(list.get());
                return bench::Outcome{view->count(), {}};
            },
            o);
    }
    return 0;
}
