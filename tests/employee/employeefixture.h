#pragma once

// What the employee window tests share: opening the window the way its callers do,
// closing it when a test ends, and the few records the tests build on.
#include <QComboBox>
#include <QListView>
#include <QPointer>
#include <QTest>

#include "frmemployee.h"
#include "mainwindowtest.h"
#include "money.h"
#include "seed.h"
#include "sql.h"
#include "testsession.h"
#include "windowtest.h"

namespace fixture {

using qf::frmemployee;

// Closes (and destroys) a window when the test ends, before its session goes.
struct Window {
    QPointer<frmemployee> w;
    explicit Window(frmemployee* window = nullptr) : w(window) {}
    ~Window() {
        if (w)
            w->close();
        qf::test::flush();
        delete w.data();
    }
    frmemployee* operator->() const { return w.data(); }
    operator frmemployee*() const { return w.data(); }
};

// The main window's New Employee: isnew, then loadcombos.
inline frmemployee* openNew(qf::test::TestSession& ts) {
    auto* w = new frmemployee(ts.session());
    w->isnew(true);
    w->loadcombos();
    return w;
}

// The employee list's double-click: loadcombos, then loadperson.
inline frmemployee* openStored(qf::test::TestSession& ts, int id) {
    auto* w = new frmemployee(ts.session());
    w->loadcombos();
    w->loadperson(QString::number(id));
    return w;
}

// The employee list's double-click, through the main window's navigator.
inline frmemployee* openedFromTheList(qf::test::MainWindowTest& mw, int id) {
    mw.nav.openEmployee(id);
    return mw.newest<frmemployee>();
}

// A record dialog shown again after the window refused its entry: its boxes hold what
// was typed; then the rest of the script runs (Cancel when none is given).
inline std::function<void(QDialog&)> shownAgain(const qf::test::FieldList& typed,
                                                std::function<void(QDialog&)> then = {}) {
    if (!then)
        then = qf::test::fillAndPress({}, "Command2");
    return [typed, then](QDialog& dlg) {
        for (const auto& [name, text] : typed)
            QCOMPARE(qf::test::shown(&dlg, name.constData()), text);
        then(dlg);
    };
}

inline int addPosition(const QSqlDatabase& db, const QString& name) {
    return qf::test::insertRow(db, "Position", {{"Position_name", name}}, "PositionID");
}
inline int addCompany(const QSqlDatabase& db, const QString& name) {
    return qf::test::insertRow(db, "Company", {{"Company_Name", name}}, "Company_ID");
}

// Ann Lee, a clerk on 20000 since 1 January 2020 (the current job's note "first job").
inline int storedEmployee(const QSqlDatabase& db, int positionId, const QDate& jobStart = QDate(2020, 1, 1)) {
    return qf::test::addPerson(db, "Lee", "Ann",
                               {{"StartDate", QDate(2020, 1, 1)},
                                {"JHDate", jobStart},
                                {"jhnote", "first job"},
                                {"Salary", 20000},
                                {"Position_ID", positionId}});
}

// A filed period of an employee's job history.
inline int filePeriod(const QSqlDatabase& db, int personId, const QDate& from, const QDate& to,
                      const QString& position, int salary) {
    return qf::test::insertRow(db, "JobHistory",
                               {{"person_id", personId},
                                {"date_from", from},
                                {"date_to", to},
                                {"Position", position},
                                {"salary", salary}},
                               "JobHistory_ID");
}

// Ann Lee's filed period before her current job: a clerk from 1 March 2020 to 1 January
// 2022 on 18000.
inline int fileClerkPeriod(const QSqlDatabase& db, int personId) {
    return filePeriod(db, personId, QDate(2020, 3, 1), QDate(2022, 1, 1), "Clerk", 18000);
}

// What is stored of an employee's jobs: the current job "position|salary|JHDate|jhnote",
// then each filed period "from|to|position|salary|notes", newest first. Salaries with the
// four decimals the column keeps.
inline QStringList storedJobs(const QSqlDatabase& db, int id) {
    qf::Sql p(db,
              "select pos.Position_name, p.Salary, p.JHDate, p.jhnote from Person p left join Position pos "
              "on pos.PositionID = p.Position_ID where p.Person_ID = ?");
    p.bind(id).exec();
    auto money = [](const QVariant& v) {
        const auto m = qf::Money::fromVariant(v);
        return m ? m->toString(4) : QString("null");
    };
    QStringList out;
    if (p.next())
        out << QStringList{p.value(0).toString(), money(p.value(1)),
                           p.value(2).toDate().toString(Qt::ISODate), p.value(3).toString()}
                   .join(u'|');
    qf::Sql q(db, "select date_from, date_to, Position, salary, notes from JobHistory where person_id = ? "
                  "order by date_from desc, JobHistory_ID desc");
    q.bind(id).exec();
    while (q.next())
        out << QStringList{q.value(0).toDate().toString(Qt::ISODate),
                           q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString(),
                           money(q.value(3)), q.value(4).toString()}
                   .join(u'|');
    return out;
}

// A click on an entry of the box's dropped-down list, as the mouse does it.
inline void clickListEntry(QComboBox* box, int row) {
    box->showPopup();
    auto* list = qobject_cast<QListView*>(box->view());
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex entry = list->model()->index(row, 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    QVERIFY(!list->isVisible());
}

// A line manager, so that appraisals can be added.
inline int addManager(const QSqlDatabase& db) {
    return qf::test::addPerson(db, "Brown", "Zoe", {{"IsManager", 1}});
}

} // namespace fixture
