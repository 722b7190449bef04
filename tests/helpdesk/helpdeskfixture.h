#pragma once

// Seeding help-desk data and driving the main window in the help-desk tests.

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

#include "db.h"
#include "seed.h"

namespace hdtest {

inline QDate d(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

struct CallSeed {
    QVariant personId = qf::nullInt();
    QString faultType = QStringLiteral("Network");
    QDate logged;
    QDate required;
    QString description = QStringLiteral("It does not work");
    QString resolution = QStringLiteral("");
    QString status = QStringLiteral("Open");
    QDate closed;
    QVariant computerId = qf::nullInt();
    QVariant peripheralId = qf::nullInt();
    int callId = 0; // 0: the next identity
};

inline int addCall(const QSqlDatabase& db, const CallSeed& c) {
    qf::Sql q(db, c.callId
                      ? QStringLiteral("insert into HelpdeskCalls (person_id, Fault_Type, Date_Logged, "
                                       "Date_Required, Description, Resolution, CurrentStatus, DateClosed, "
                                       "computer_id, peripheral_ID, Call_ID) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning Call_ID")
                      : QStringLiteral("insert into HelpdeskCalls (person_id, Fault_Type, Date_Logged, "
                                       "Date_Required, Description, Resolution, CurrentStatus, DateClosed, "
                                       "computer_id, peripheral_ID) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning Call_ID"));
    q.bind(c.personId)
        .bind(c.faultType)
        .bind(qf::dateOrNull(c.logged))
        .bind(qf::dateOrNull(c.required))
        .bind(c.description)
        .bind(c.resolution)
        .bind(c.status)
        .bind(qf::dateOrNull(c.closed))
        .bind(c.computerId)
        .bind(c.peripheralId);
    if (c.callId)
        q.bind(c.callId);
    return q.execReturningId();
}

// A call about a computer with Acme Draw 1, Acme Spread-Sheet 1 and Acme Writer 2
// installed (listed in that order), logged on 1 March 2026, with that problem.
inline CallSeed softwareCall(const QSqlDatabase& db, const QString& problem) {
    using namespace qf::test;
    const int pc = addComputer(db, {});
    install(db, pc, addSoftware(db, "Acme", "Writer", "2"));
    install(db, pc, addSoftware(db, "Acme", "Draw", "1"));
    install(db, pc, addSoftware(db, "Acme", "Spread-Sheet", "1"));
    CallSeed seed;
    seed.faultType = "Computer/Software";
    seed.computerId = pc;
    seed.logged = d("2026-03-01");
    seed.description = problem;
    return seed;
}

inline int addEntry(const QSqlDatabase& db, int callId, const QDateTime& at, const QString& status,
                    const QString& action) {
    return qf::Sql(db,
                   "insert into CallHistory (Call_ID, Date, Status, Action) values (?, ?::timestamp, ?, ?) "
                   "returning CallHistory_ID")
        .bind(callId)
        .bind(at.toString("yyyy-MM-dd HH:mm:ss"))
        .bind(status)
        .bind(action)
        .execReturningId();
}

// Makes every insert into CallHistory fail, as a refused write would.
inline void refuseHistoryInserts(const QSqlDatabase& db) {
    qf::execDirect(db, "create function qf_refuse() returns trigger language plpgsql as "
                       "$$ begin raise exception 'history refused'; end $$");
    qf::execDirect(db, "create trigger qf_refuse before insert on CallHistory "
                       "for each row execute function qf_refuse()");
}

inline void allowHistoryInserts(const QSqlDatabase& db) {
    qf::execDirect(db, "drop trigger qf_refuse on CallHistory");
    qf::execDirect(db, "drop function qf_refuse()");
}

// A stored call as the tests check it, with the number of its history entries.
struct CallState {
    QVariant person;
    QString fault;
    QDate logged;
    QDate required;
    QString description;
    QString resolution;
    QString status;
    QDate closed;
    int entries = 0;
};

inline CallState callState(const QSqlDatabase& db, int callId) {
    qf::Sql q(db,
              "select person_id, Fault_Type, Date_Logged, Date_Required, Description, Resolution, "
              "CurrentStatus, DateClosed, (select count(*) from CallHistory h where h.Call_ID = c.Call_ID) "
              "from HelpdeskCalls c where Call_ID = ?");
    q.bind(callId).exec();
    if (!q.next())
        return {};
    return {q.value(0),
            q.value(1).toString(),
            q.value(2).toDate(),
            q.value(3).toDate(),
            q.value(4).toString(),
            q.value(5).toString(),
            q.value(6).toString(),
            q.value(7).toDate(),
            q.value(8).toInt()};
}

// The call's history entries as "action/status", oldest first.
inline QStringList historyActions(const QSqlDatabase& db, int callId) {
    qf::Sql q(db,
              "select Action || '/' || Status from CallHistory where Call_ID = ? order by CallHistory_ID");
    q.bind(callId).exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Types into a type-ahead combo key by key, as a user does: each key that matches an
// entry picks it.
inline void typeAhead(QComboBox* combo, const QString& keys) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), keys);
}

} // namespace hdtest

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include "frmaddcall.h"
#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"
#include "windowtest.h"

namespace hdtest {

// The main window over a test session, as a user meets it: menu items and toolbar
// buttons open the windows, child windows go into its work area.
class MainWindow {
public:
    explicit MainWindow(qf::test::TestSession& ts) : ts_(ts), main(ts.session()), nav(main) {
        ts.session().setNavigator(&nav);
        main.resize(1300, 900);
        main.show();
    }
    ~MainWindow() {
        main.mdiArea()->closeAllSubWindows();
        qf::test::flush();
        ts_.session().setNavigator(&ts_.navigator);
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Chooses a menu item (or a toolbar button by its key) and lets closed windows go.
    void choose(const char* item) {
        if (QAction* a = main.item(QString::fromLatin1(item)))
            a->trigger();
        else if (QAction* b = main.Toolbar1->findChild<QAction*>(QString::fromLatin1(item)))
            b->trigger();
        else
            QTest::qFail(qPrintable(QStringLiteral("no item ") + QString::fromLatin1(item)), __FILE__,
                         __LINE__);
        qf::test::flush();
    }
    // The windows in the work area, oldest first.
    QList<QWidget*> children() const {
        QList<QWidget*> out;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (sub->widget())
                out << sub->widget();
        return out;
    }
    template <class W> W* only() const {
        const QList<QWidget*> all = children();
        return all.size() == 1 ? qobject_cast<W*>(all.first()) : nullptr;
    }
    int frames() const { return qf::test::openChildFrames(&main); }
    // HelpDesk > Add Call: the new call window.
    qf::frmaddcall* newCall() {
        choose("mnuHelpDeskAddItem");
        return only<qf::frmaddcall>();
    }

private:
    qf::test::TestSession& ts_;

public:
    qf::mdiMain main;
    qf::MainNavigator nav;
};

// HelpDesk > Update Call with the call's number: the call window it opens.
inline QPointer<qf::frmaddcall> openCall(MainWindow& m, qf::test::TestSession& ts, int callId) {
    ts.dialogs.expect("frmCallUpdate", qf::test::fillAndPress({{"Text1", QString::number(callId)}}));
    m.choose("mnuHelpdeskupdatecall");
    return m.only<qf::frmaddcall>();
}

} // namespace hdtest
