// Administration over the benchmark data: the Options window, and the exports of names
// and addresses and of salaries with 10,000 current employees and with every current
// employee (each whole: query, workbook, file).
#include <cstdio>

#include <QApplication>

#include "adminmenu.h"
#include "benchkit.h"
#include "db.h"
#include "exportstore.h"
#include "seed.h"
#include "testsession.h"

using namespace qf;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    Session& s = ts.session();

    // The Options window is timed from its menu call until the child window it opens is shown.
    timer->time("Options window", [&] { return bench::childOf(ts, [&] { admin::options(s); }); });

    // The current-employee count is taken each time the lambda runs, because the update between
    // the two runs changes it. The export itself returns no count, so this count is the outcome.
    auto exports = [&](const QString& size) {
        const int rows =
            test::scalar(ts.db(), "select count(*) from Person where BlnDeleted <> 1 and HasLeft = 0").toInt();
        timer->time(QStringLiteral("export names and addresses, %1 current employees (workbook written)").arg(size),
                    [&] {
                        admin::exportNamesAndAddresses(s);
                        return bench::Outcome{rows, {}};
                    },
                    [&] { ExportStore(ts.db()).namesAndAddresses(); });
        timer->time(QStringLiteral("export salaries, %1 current employees (workbook written)").arg(size),
                    [&] {
                        admin::exportSalaries(s);
                        return bench::Outcome{rows, {}};
                    },
                    [&] { ExportStore(ts.db()).salaries(); });
    };
    // This first pass uses the seeded data as it stands.
    exports(QStringLiteral("all"));
    // 10,000 current employees, the others leavers.
    execDirect(ts.db(), "update Person set HasLeft = case when Person_ID <= 10000 then 0 else 1 end, "
                        "BlnDeleted = 0");
    // vacuum analyze refreshes the planner's statistics after the HasLeft change, so the second
    // pass is planned against the new split.
    execDirect(ts.db(), "vacuum analyze Person");
    exports(QStringLiteral("10,000"));
    // Any messages the prompter captured during the exports are printed, so a failure shown to the
    // user is not lost.
    if (!ts.prompter.texts().isEmpty())
        std::printf("  shown: %s\n", qPrintable(ts.prompter.texts().join(" | ")));
    return 0;
}
