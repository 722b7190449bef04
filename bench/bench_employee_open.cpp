// Times opening one employee the way the lists do (loadcombos, then loadperson) in a
// large organisation: 20,000 employees (or QF_BENCH_EMPLOYEES), 1,000 positions, and ten years of records for
// the employee opened.
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>

#include "datagen.h"
#include "db.h"
#include "frmemployee.h"
#include "reportlist.h"
#include "testsession.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qf::test::TestSession ts;
    const QString error = ts.connect();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QSqlDatabase db = ts.db();
    const qf::bench::Size size = qf::bench::configuredSize();
    qf::bench::generate(db, size);
    // Employee 7 has the generator's holidays and absences; give it ten years of the
    // other sub-records as well.
    const int id = 7;
    auto fill = [&](const char* sql) { qf::Sql(db, QString::fromLatin1(sql)).bind(id).exec(); };
    fill("insert into Notes (person_id, Date, Description) "
         "select ?, date '2016-01-01' + g * 7, 'Note ' || g from generate_series(0, 519) g");
    fill("insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
         "select ?, date '2006-01-01' + g * 365, date '2007-01-01' + g * 365, 'Position ' || g, 15000 + g * "
         "500, '' "
         "from generate_series(0, 9) g");
    fill("insert into Appraisal (person_id, ADate, Manager, Rating, notes) "
         "select ?, date '2016-06-01' + g * 182, 'Smith50, First50', 'B', 'Review ' || g from "
         "generate_series(0, 19) g");
    fill("insert into Reprimands (person_id, Date, Action, reason, notes) "
         "select ?, date '2016-03-01' + g * 365, 'Warning', 'Late', '' from generate_series(0, 9) g");
    fill("insert into Document (person_id, Date, Document, Title) "
         "select ?, date '2016-01-01' + g * 90, '/docs/' || g || '.pdf', 'Document ' || g "
         "from generate_series(0, 39) g");
    // A live database is vacuumed and analysed by the server in the background.
    qf::execDirect(db, "vacuum analyze");

    int listed = 0;
    double create = 1e300, combos = 1e300, person = 1e300;
    const double ms = qf::bench::bestOf(5, [&] {
        QElapsedTimer t;
        t.start();
        auto* w = new qf::frmemployee(ts.session());
        create = std::min(create, t.nsecsElapsed() / 1e6);
        t.restart();
        w->loadcombos();
        combos = std::min(combos, t.nsecsElapsed() / 1e6);
        t.restart();
        w->loadperson(QString::number(id));
        person = std::min(person, t.nsecsElapsed() / 1e6);
        listed = w->absenceList()->count();
        delete w;
    });
    std::printf("open an employee among %d employees and 1,000 positions, %d absences listed: %.1f ms "
                "(best of 5; window %.1f, loadcombos %.1f, loadperson %.1f)\n",
                size.employees, listed, ms, create, combos, person);
    return 0;
}
