// Opening one employee as the lists do (a new employee window, loadcombos, then
// loadperson), until the window is shown and painted, for an employee with ten years of
// every kind of sub-record; and the sub-record lists alone.
#include <cstdio>

#include <QApplication>

#include "benchkit.h"
#include "db.h"
#include "frmemployee.h"
#include "testsession.h"

using namespace qf;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    const QSqlDatabase db = ts.db();
    // Employee 7 has the generator's holidays and absences; give it ten years of the
    // other sub-records as well.
    const int id = 7;
    auto fill = [&](const char* sql) { Sql(db, QString::fromLatin1(sql)).bind(id).exec(); };
    fill("insert into Notes (person_id, Date, Description) "
         "select ?, date '2016-01-01' + g * 7, 'Note ' || g from generate_series(0, 519) g");
    fill("insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
         "select ?, date '2006-01-01' + g * 365, date '2007-01-01' + g * 365, 'Position ' || g, "
         "15000 + g * 500, '' from generate_series(0, 9) g");
    fill("insert into Appraisal (person_id, ADate, Manager, Rating, notes) "
         "select ?, date '2016-06-01' + g * 182, 'Smith50, First50', 'B', 'Review ' || g "
         "from generate_series(0, 19) g");
    fill("insert into Reprimands (person_id, Date, Action, reason, notes) "
         "select ?, date '2016-03-01' + g * 365, 'Warning', 'Late', '' from generate_series(0, 9) g");
    fill("insert into Document (person_id, Date, Document, Title) "
         "select ?, date '2016-01-01' + g * 90, '/docs/' || g || '.pdf', 'Document ' || g "
         "from generate_series(0, 39) g");
    execDirect(db, "vacuum analyze");
    // The rows the table shows: the employee's absences (the window makes its Absence
    // page, and lists them, only when that tab is first shown).
    const qsizetype absences =
        Sql(db, QStringLiteral("select count(*) from Absence where person_id = ?")).bind(id).execScalar().toLongLong();
    auto timer = bench::timerFor(ts);

    timer->time("employee open (window, lookup lists, employee and sub-records)", [&] {
        auto w = std::make_unique<frmemployee>(ts.session());
        w->loadcombos();
        w->loadperson(QString::number(id));
        ts.navigator.children.removeAll(w.get());
        return bench::shown(std::move(w), absences);
    });
    timer->time("new employee window (Personnel > Employee > New)", [&] {
        auto w = std::make_unique<frmemployee>(ts.session());
        w->isnew(true);
        w->loadcombos();
        ts.navigator.children.removeAll(w.get());
        return bench::shown(std::move(w), 0);
    });
    return 0;
}
