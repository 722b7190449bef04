// The training windows and the petty-cash book over the benchmark data (2,000 programmes
// with 40,000 bookings and 50,000 petty-cash movements at 20,000 employees): each opened
// as its menu item opens it, until it is shown and painted.
#include <cstdio>

#include <QApplication>

#include "benchkit.h"
#include "frmtraining.h"
#include "pettycashmenu.h"
#include "pettycashstore.h"
#include "seed.h"
#include "testsession.h"
#include "trainingmenu.h"
#include "trainingstore.h"

using namespace qf;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    Session& s = ts.session();

    timer->time("petty-cash book (every movement)",
                [&] { return bench::childOf(ts, [&] { pettycash::openBook(s); }); },
                [&] { PettyCashStore(ts.db()).book(); });
    timer->time("Edit Training Programme list (every programme)",
                [&] { return bench::childOf(ts, [&] { training::editProgramme(s); }); },
                [&] { TrainingStore(ts.db()).programmeList(); });
    timer->time("training programme window, new (bookable employees, courses)",
                [&] { return bench::childOf(ts, [&] { training::newProgramme(s); }, "Combo1"); });
    const int programme = test::scalar(ts.db(), "select max(Training_ID) / 2 + 1 from Training").toInt();
    timer->time("training programme window of a programme", [&] {
        auto w = std::make_unique<frmtraining>(s);
        w->load(programme);
        const qsizetype rows = bench::rowsOf(w.get(), "List1");
        return bench::shown(std::move(w), rows);
    });
    return 0;
}
