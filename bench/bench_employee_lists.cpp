// The employee lists and the employee search: each window opened as its menu item opens
// it, until it is shown and painted, and each search button pressed in an open search
// window, until what it changed is painted again.
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "benchkit.h"
#include "PersonList.h"
#include "organisationmenu.h"
#include "personliststore.h"
#include "reportlist.h"
#include "testsession.h"

using namespace qf;

namespace {

// The window the menu item opened, shown and painted.
bench::Outcome opened(test::TestSession& ts, void (*menu)(Session&)) {
    menu(ts.session());
    std::unique_ptr<QWidget> w(ts.navigator.children.takeLast());
    const qsizetype rows = w->findChild<ReportList*>("ListView1")->count();
    return bench::shown(std::move(w), rows);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    const PersonListStore store(ts.db());

    timer->time("Display All (every employee by name)", [&] { return opened(ts, organisation::employeeDisplayAll); },
                [&] { store.allEmployees(); });
    timer->time("First Aiders", [&] { return opened(ts, organisation::firstAiders); },
                [&] { store.firstAiders(); });
    // The floor under every list window: the First Aiders' window with nothing asked of
    // the server, shown and painted.
    timer->time("the First Aiders window alone (no statement, no rows)", [&] {
        auto* list = new PersonList(ts.session(), PersonList::Rows::None);
        list->setWindowTitle(QStringLiteral("First Aiders"));
        ts.session().navigator().addChild(list);
        std::unique_ptr<QWidget> w(ts.navigator.children.takeLast());
        return bench::shown(std::move(w), 0);
    });
    timer->time("employee search window (opened empty)", [&] { return opened(ts, organisation::employeeSearch); });

    organisation::employeeSearch(ts.session());
    QWidget* search = ts.navigator.children.takeLast();
    bench::showOnScreen(search);
    auto* lv = search->findChild<ReportList*>("ListView1");
    auto press = [&](const char* button) {
        return [=] {
            search->findChild<QPushButton*>(button)->click();
            bench::repaintChanged(search);
            return bench::Outcome{lv->count(), {}};
        };
    };
    search->findChild<QCheckBox*>("Check2")->setChecked(true);
    timer->time("search General, both boxes empty, leavers included", press("Command1"));
    search->findChild<QCheckBox*>("Check2")->setChecked(false);
    timer->time("search General, both boxes empty", press("Command1"));
    search->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("smith"));
    timer->time("search General, surname prefix \"smith\"", press("Command1"));
    search->findChild<QLineEdit*>("Text1")->clear();
    search->findChild<QLineEdit*>("Text4")->setText(QStringLiteral("12345"));
    timer->time("search General, personnel number", press("Command1"));
    search->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("01/01/2010"));
    search->findChild<QLineEdit*>("Text3")->setText(QStringLiteral("31/12/2030"));
    search->findChild<QCheckBox*>("Check1")->setChecked(true);
    timer->time("search Date, started 2010-2030 (everyone)", press("Command2"));
    search->findChild<QRadioButton*>("Option2")->setChecked(true);
    timer->time("search Date, left 2010-2030", press("Command2"));
    delete search;
    return 0;
}
