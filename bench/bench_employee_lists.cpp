// Times the employee list, the first aiders and the employee search over 20,000 employees
// (or QF_BENCH_EMPLOYEES): the query alone and the whole window (query plus one batch of
// list items).
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "PersonList.h"
#include "datagen.h"
#include "frmesearch.h"
#include "personliststore.h"
#include "reportlist.h"
#include "testsession.h"

using namespace qf;

namespace {

void report(const char* what, double ms, int rows) {
    std::printf("%-62s %8.1f ms  (%d rows)\n", what, ms, rows);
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
    bench::generate(ts.db(), bench::configuredSize());
    const int runs = 5;
    PersonListStore store(ts.db());
    int rows = 0;

    double ms = bench::bestOf(runs, [&] { rows = int(store.allEmployees().size()); });
    report("query: every employee by surname", ms, rows);
    ms = bench::bestOf(runs, [&] {
        PersonList list(ts.session());
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        rows = list.findChild<ReportList*>("ListView1")->count();
    });
    report("Display All window (PersonList: query + rows)", ms, rows);
    // The generated data makes every first aider a leaver; make some current ones.
    execDirect(ts.db(), "update Person set HasLeft = 0 where firstaider = 1 and Person_ID % 80 = 0");
    ms = bench::bestOf(runs, [&] { rows = int(store.firstAiders().size()); });
    report("query: current first aiders", ms, rows);
    ms = bench::bestOf(runs, [&] {
        PersonList list(ts.session(), PersonList::Rows::None);
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        list.firstaiders();
        rows = list.findChild<ReportList*>("ListView1")->count();
    });
    report("First Aiders window (as the menu opens it)", ms, rows);

    frmesearch search(ts.session());
    search.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lv = search.findChild<ReportList*>("ListView1");
    auto timeSearch = [&](const char* what, const char* button) {
        const double t = bench::bestOf(runs, [&] {
            search.findChild<QPushButton*>(button)->click();
            rows = lv->count();
        });
        report(what, t, rows);
    };
    search.findChild<QCheckBox*>("Check2")->setChecked(true);
    timeSearch("search General, both boxes empty, leavers included", "Command1");
    search.findChild<QLineEdit*>("Text1")->setText(QStringLiteral("smith"));
    timeSearch("search General, surname prefix \"smith\"", "Command1");
    search.findChild<QLineEdit*>("Text1")->clear();
    search.findChild<QLineEdit*>("Text4")->setText(QStringLiteral("12345"));
    timeSearch("search General, personnel number", "Command1");
    search.findChild<QLineEdit*>("Text2")->setText(QStringLiteral("01/01/2010"));
    search.findChild<QLineEdit*>("Text3")->setText(QStringLiteral("31/12/2030"));
    search.findChild<QCheckBox*>("Check1")->setChecked(true);
    timeSearch("search Date, started 2010-2030 (everyone)", "Command2");
    search.findChild<QRadioButton*>("Option2")->setChecked(true);
    timeSearch("search Date, left 2010-2030", "Command2");

    ms = bench::bestOf(runs, [&] {
        rows = int(store.searchManagerDepartment(QStringLiteral("Smith1, First1"), std::nullopt).size());
    });
    report("query: search by line manager (everyone has the same one)", ms, rows);
    ms = bench::bestOf(runs, [&] { rows = int(store.searchPositionLocation(7, std::nullopt).size()); });
    report("query: search by position", ms, rows);
    return 0;
}
