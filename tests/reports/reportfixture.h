#pragma once

// What the report tests share: dates, bookings, and the main window over a test session.

#include <memory>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "db.h"
#include "mdimain.h"
#include "navigator.h"
#include "reporttemplates.h"
#include "seed.h"
#include "testsession.h"

namespace reporttest {

inline QDate d(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

inline int addHoliday(const QSqlDatabase& db, int person, const char* from, const char* to,
                      const char* days) {
    return qf::test::insertRow(
        db, "Holiday", {{"person_id", person}, {"date_from", d(from)}, {"date_to", d(to)}, {"days", days}},
        "holiday_ID");
}

inline int addAbsence(const QSqlDatabase& db, int person, const char* from, const char* to, const char* days,
                      const char* reason) {
    return qf::test::insertRow(db, "Absence",
                               {{"person_id", person},
                                {"startdate", d(from)},
                                {"enddate", d(to)},
                                {"days", days},
                                {"reason", reason}},
                               "absence_ID");
}

// Types into an editable lookup combo key by key, as a user does: type-ahead picks the
// first entry the keys begin.
inline void typeAhead(QComboBox* combo, const QString& keys) {
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), keys);
}

// The main window over a test session, with the production navigator; the report
// templates are in place.
struct MainWindow {
    explicit MainWindow(qf::test::TestSession& ts) : ts_(ts), main(ts.session()), nav(main) {
        ts.session().setNavigator(&nav);
        main.resize(1200, 800);
        main.show();
        qf::reports::writeMissingTemplates(ts.session().paths());
    }
    ~MainWindow() {
        main.mdiArea()->closeAllSubWindows();
        ts_.session().setNavigator(&ts_.navigator);
    }
    void trigger(const char* item) { main.item(QString::fromLatin1(item))->trigger(); }
    // The main window's one child window as W; nullptr unless there is exactly one.
    template <class W> W* onlyChild() const {
        const auto subs = main.mdiArea()->subWindowList();
        return subs.size() == 1 ? qobject_cast<W*>(subs.first()->widget()) : nullptr;
    }

    qf::test::TestSession& ts_;
    qf::mdiMain main;
    qf::MainNavigator nav;
};

} // namespace reporttest
