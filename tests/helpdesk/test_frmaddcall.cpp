// The call window through the main window: a new call logged and closed, stored calls
// loaded, updated, closed and re-opened, read-only when closed, the history and the
// equipment of a loaded call.
#include <QCalendarWidget>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "frmCallHistory.h"
#include "frmContact.h"
#include "helpdeskfixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

// The controls a closed call disables, every one that changes a box among them; the
// Contact Info of the peripheral page and the installed software stay usable.
const char* const kLockedInAClosedCall[] = {
    "Command4", "ListView1", "Command6", "Combo1",  "Combo7",  "combo9",   "Combo8", "combo10",
    "combo11",  "combo14",   "combo15",  "combo16", "combo17", "combo18",  "Text7",  "Text8",
    "Combo3",   "Text6",     "Text1",    "Text4",   "Combo2",  "Command19"};

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per row,
// with QFETCH reading that row's columns. Most tests build their own TestSession, connect it,
// drive the call window through MainWindow or showCall, and then check the stored rows with
// callState, count and scalar. Most end with QF_VERIFY_CLEAN.
class TestFrmAddCall : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and before every data row, so
    // failOnDriverWarnings is applied afresh to each one.
    void init() { failOnDriverWarnings(); }

    // There are two rows, one opening the window from the menu item and one from the toolbar item.
    // The body is the same for both, so the two routes must give the same window.
    void newCallWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("menu") << "mnuHelpDeskAddItem";
        QTest::newRow("toolbar") << "frmaddcall";
    }
    // This checks the state of a new call before anything is logged: no number, no history,
    // Command4 disabled, and Command1 labelled Log Call as the default button. Cancel must then
    // close the window without writing any call.
    void newCallWindow() {
        QFETCH(QString, item);
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        // qPrintable gives a pointer that lives only until the end of this full expression, which
        // is long enough for choose to use it.
        m.choose(qPrintable(item));
        auto* w = m.only<frmaddcall>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Add Call"));
        // The window sits inside a frame, the ones m.frames() counts, at that frame's top-left
        // corner.
        QCOMPARE(w->parentWidget()->pos(), QPoint(0, 0));
        // A new call starts with today's date in Date Logged, written as day/month/year.
        QCOMPARE(shown(w, "Text7"), QString("10/03/2026"));
        QCOMPARE(shown(w, "Combo3"), QString("Open"));
        QCOMPARE(shown(w, "Text10"), QString(""));
        QCOMPARE(shown(w, "Label9"), QString(""));
        QVERIFY(w->ListView1()->isEmpty());
        QVERIFY(!w->Command4->isEnabled());
        QCOMPARE(w->Command1->text(), QString("Log Call"));
        QCOMPARE(w->Command2->text(), QString("Cancel"));
        QVERIFY(w->Command1->isDefault());
        // There are eight fault types; the first one, Computer/Software, is also the type that
        // brings up the computer page in later tests.
        QCOMPARE(w->Combo2->count(), 8);
        QCOMPARE(w->Combo2->itemText(0), QString("Computer/Software"));
        // The status combo is sorted by its text.
        QCOMPARE(w->Combo3->itemText(0), QString("Awaiting Parts"));
        // Command2 is Cancel. The frame count going back to 0 shows the window closed, and the
        // empty table shows nothing was written on the way out.
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Add Call, a caller typed ahead, the problem, Log Call; then Close stores the
    // resolution and closes the window. Exactly one entry.
    void logAndCloseARoad() {
        TestSession ts;
        QF_CONNECT(ts);
        // The extension is stored so that choosing this caller can be seen filling Text4.
        const int smith = addPerson(ts.db(), "Smith", "Ann", {{"ExtNo", "4321"}});
        // A second person marked deleted is added. The type-ahead on Smith's number must still
        // land on Smith.
        addPerson(ts.db(), "Smart", "Gone", {{"BlnDeleted", 1}});
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        // The entries start with the personnel number.
        typeAhead(w->Combo1, QString::number(smith));
        QCOMPARE(shown(w, "Combo1"), QString("%1 - Smith, Ann").arg(smith));
        QCOMPARE(shown(w, "Text4"), QString("4321"));
        typeAhead(w->Combo2, "Ne");
        QCOMPARE(shown(w, "Combo2"), QString("Network"));
        type(w, "Text8", "20/03/2026");
        type(w, "Text6", "  Cannot reach the \"shared\" drive: 100% gone ");
        press(w, "Command1");
        // Exactly one message, the one that reports the new number.
        QCOMPARE(ts.prompter.texts().size(), 1);
        const int id = ts.prompter.last().mid(QString("Call Log number is ").size()).toInt();
        QCOMPARE(ts.prompter.last(), QString("Call Log number is %1").arg(id));
        // Once the call is logged, the window shows its number, turns Log Call into Close and
        // enables Command4.
        QCOMPARE(shown(w, "Text10"), QString::number(id));
        QCOMPARE(w->Command1->text(), QString("Close"));
        QVERIFY(w->Command4->isEnabled());
        CallState r = callState(ts.db(), id);
        QCOMPARE(r.person.toInt(), smith);
        QCOMPARE(r.fault, QString("Network"));
        QCOMPARE(r.logged, d("2026-03-10"));
        QCOMPARE(r.required, d("2026-03-20"));
        QCOMPARE(r.description, QString("Cannot reach the \"shared\" drive: 100% gone"));
        QCOMPARE(r.status, QString("Open"));
        QVERIFY(r.closed.isNull());
        // Each history entry reads as "action/status". Logging writes exactly one, Opened Call
        // with status Open.
        QCOMPARE(historyActions(ts.db(), id), QStringList{"Opened Call/Open"});
        // The list shows the entry as stored.
        QCOMPARE(column(w->ListView1(), 0), QStringList{"10/03/2026 09:30:00"});
        QCOMPARE(column(w->ListView1(), 2), QStringList{"Opened Call"});
        // Row keys are the CallHistory_ID followed by " k"; an entry with id 5 is keyed "5 k". The
        // scalar query can read the only history row because logging wrote just one.
        QCOMPARE(w->ListView1()->key(0),
                 QString("%1 k").arg(scalar(ts.db(), "select CallHistory_ID from CallHistory").toInt()));

        // The second press hits the same button, now labelled Close. It stores Text1 as the
        // resolution and closes the window.
        type(w, "Text1", "Drive mapped again");
        press(w, "Command1");
        QCOMPARE(m.frames(), 0);
        r = callState(ts.db(), id);
        QCOMPARE(r.resolution, QString("Drive mapped again"));
        // The entry count is still 1, so Close adds no history entry. The single HelpdeskCalls row
        // shows the first row was updated rather than a second one inserted.
        QCOMPARE(r.entries, 1);
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 1);
        QF_VERIFY_CLEAN(ts);
    }

    // A caller chosen from the dropped-down list with the mouse, far down a long list.
    void callerPickedFromTheDroppedList() {
        TestSession ts;
        QF_CONNECT(ts);
        for (int i = 0; i < 120; ++i)
            addPerson(ts.db(), QStringLiteral("Caller%1").arg(i, 3, 10, QLatin1Char('0')), "Pat");
        const int smith = addPerson(ts.db(), "Smith", "Ann", {{"ExtNo", "4321"}});
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        w->Combo1->showPopup();
        auto* list = qobject_cast<QListView*>(w->Combo1->view());
        QVERIFY(list);
        // The popup must be on screen before its items have rectangles that a click can hit.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QVERIFY(list->uniformItemSizes());
        const int row = w->Combo1->findText(QString("%1 - Smith, Ann").arg(smith));
        QVERIFY(row > 100);
        const QModelIndex entry = list->model()->index(row, 0);
        // Without scrolling, a row past 100 lies outside the viewport, and a click at its
        // rectangle's centre would land off the visible list.
        list->scrollTo(entry);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
        // One click both picks the caller and closes the popup, and picking fills the extension
        // just as the type-ahead does.
        QVERIFY(!list->isVisible());
        QCOMPARE(shown(w, "Combo1"), QString("%1 - Smith, Ann").arg(smith));
        QCOMPARE(shown(w, "Text4"), QString("4321"));
    }

    // Both dates are typed as day/month/year and expected as QDate. A blank Date Required must be
    // stored as a null date, not refused.
    void logCallDates_data() {
        QTest::addColumn<QString>("dateLogged");
        QTest::addColumn<QString>("dateRequired");
        QTest::addColumn<QDate>("logged");
        QTest::addColumn<QDate>("required");
        QTest::newRow("both dates") << "01/03/2026"
                                    << "15/03/2026" << d("2026-03-01") << d("2026-03-15");
        // An empty Date Required logs the call without one.
        QTest::newRow("date required blank") << "01/03/2026"
                                             << "  " << d("2026-03-01") << QDate();
    }
    void logCallDates() {
        QFETCH(QString, dateLogged);
        QFETCH(QString, dateRequired);
        QFETCH(QDate, logged);
        QFETCH(QDate, required);
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        // A fault type and a problem are needed, or Log Call is refused with the message that
        // saveRefusals checks.
        type(w, "Combo2", "Other");
        type(w, "Text6", "x");
        // Straight into the boxes: Enter can store them before they are left.
        w->Text7->setText(dateLogged);
        w->Text8->setText(dateRequired);
        press(w, "Command1");
        QVERIFY(ts.prompter.last().startsWith("Call Log number is "));
        // Only one call exists, so the scalar query finds its id.
        const CallState r = callState(ts.db(), scalar(ts.db(), "select Call_ID from HelpdeskCalls").toInt());
        QCOMPARE(r.logged, logged);
        QCOMPARE(r.required, required);
        // After Log Call the window stays open and shows the number, so Cancel is what closes it.
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // A field of only whitespace counts as missing, just as an empty one does. The last row shows
    // that a status of " Closed", with a leading blank, still counts as Closed when the call has
    // not been logged yet.
    void saveRefusals_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        const QString missing =
            "Please ensure you have entered a fault type and a description in the problem box.";
        QTest::newRow("no fault type") << ""
                                       << "x"
                                       << "Open" << missing;
        QTest::newRow("blank fault type") << "   "
                                          << "x"
                                          << "Open" << missing;
        QTest::newRow("no problem") << "Network"
                                    << ""
                                    << "Open" << missing;
        QTest::newRow("blank problem") << "Network"
                                       << " \n "
                                       << "Open" << missing;
        QTest::newRow("closed before logged") << "Network"
                                              << "x"
                                              << " Closed"
                                              << "You cannot close a call that has not been logged yet.";
    }
    // Focus is moved to Text1 before the press. The later check that focus sits in Text6 then
    // proves the refusal moved it there, rather than the focus just staying where it was.
    void saveRefusals() {
        QFETCH(QString, fault);
        QFETCH(QString, problem);
        QFETCH(QString, status);
        QFETCH(QString, message);
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        type(w, "Combo2", fault);
        type(w, "Text6", problem);
        type(w, "Combo3", status);
        w->Text1->setFocus();
        press(w, "Command1");
        // Exactly one message, and neither the call table nor the history gets a row.
        QCOMPARE(ts.prompter.texts(), QStringList{message});
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 0);
        QCOMPARE(count(ts.db(), "select count(*) from CallHistory"), 0);
        QCOMPARE(w->Command1->text(), QString("Log Call"));
        // The problem text stays exactly as typed, blanks and line breaks included; only the
        // stored copy is trimmed.
        QCOMPARE(shown(w, "Text6"), problem);
        // Only the "Please ensure..." refusal is expected to move focus to the problem box. The
        // closing refusal is not checked for focus.
        if (message.startsWith("Please"))
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Text6));
        QF_VERIFY_CLEAN(ts);
    }

    // The fault type and the status are stored as their texts, so each must be an entry
    // of its list: a fragment the type-ahead left (a key, then Backspace) or an emptied
    // status is refused naming the box, the window kept as typed, and the entry then
    // picked is stored. A stored value the list does not hold stays while its box is
    // left alone.
    void listBoxesStoreAnEntry_data() {
        // The data rows feed both a new call (seedFault empty) and an update of a stored call that
        // has the seeded fault type and status. The last three rows leave the box alone to show
        // that an unlisted stored value survives an update.
        QTest::addColumn<QString>("seedFault"); // empty: a new call
        QTest::addColumn<QString>("seedStatus");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys"); // typed ahead, then Backspace; "-" empties the box
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mend"); // typed ahead after the refusal
        QTest::addColumn<QString>("stored");
        QTest::newRow("status fragment at Update")
            << "Network"
            << "Open"
            << "Combo3"
            << "C"
            << "\"C\" is not in the list of call statuses. Please choose the Current Status from the list."
            << "Cl"
            << "Closed";
        QTest::newRow("fault fragment at Log Call")
            << ""
            << ""
            << "Combo2"
            << "N"
            << "\"N\" is not in the list of fault types. Please choose the Type of fault from the list."
            << "Ne"
            << "Network";
        QTest::newRow("status fragment at Log Call")
            << ""
            << ""
            << "Combo3"
            << "Aw"
            << "\"Aw\" is not in the list of call statuses. Please choose the Current Status from the list."
            << "In"
            << "In Progress";
        QTest::newRow("status emptied at Log Call")
            << ""
            << ""
            << "Combo3"
            << "-"
            << "Please choose the Current Status from the list of call statuses."
            << "O"
            << "Open";
        QTest::newRow("status emptied at Update")
            << "Network"
            << "In Progress"
            << "Combo3"
            << "-"
            << "Please choose the Current Status from the list of call statuses."
            << "Aw"
            << "Awaiting Parts";
        QTest::newRow("stored status not listed, untouched") << "Network"
                                                             << "Escalated"
                                                             << "Combo3"
                                                             << ""
                                                             << ""
                                                             << ""
                                                             << "Escalated";
        QTest::newRow("stored fault not listed, untouched") << "Fax"
                                                            << "Open"
                                                            << "Combo2"
                                                            << ""
                                                            << ""
                                                            << ""
                                                            << "Fax";
        QTest::newRow("stored call without a status, untouched") << "Network"
                                                                 << ""
                                                                 << "Combo3"
                                                                 << ""
                                                                 << ""
                                                                 << ""
                                                                 << "";
    }
    // A rejected save must keep the window, its text and the database unchanged, and put focus on
    // the rejected combo. After the entry is mended, the second press stores it.
    void listBoxesStoreAnEntry() {
        QFETCH(QString, seedFault);
        QFETCH(QString, seedStatus);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(QString, mend);
        QFETCH(QString, stored);
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        const bool newCall = seedFault.isEmpty();
        QPointer<frmaddcall> w;
        int id = 0;
        if (newCall) {
            w = m.newCall();
        } else {
            CallSeed seed;
            seed.faultType = seedFault;
            seed.status = seedStatus;
            id = addCall(ts.db(), seed);
            w = openCall(m, ts, id);
        }
        QVERIFY(w);
        auto* combo = findControl<QComboBox>(w, box.toLatin1().constData());
        QVERIFY(combo);
        // When the status box is the one under test on a new call, a valid fault type is filled in
        // first, so the refusal can only come from the status.
        if (newCall && box != u"Combo2")
            typeAhead(w->Combo2, "Ne");
        type(w, "Text6", "No network");
        type(w, "Text1", "typed");
        if (keys == u"-") {
            type(combo, "");
        } else if (!keys.isEmpty()) {
            typeAhead(combo, keys);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
            QCOMPARE(combo->currentText(), keys);
        }
        // This saves the fragment so it can be compared after the refusal, which must not change
        // it.
        const QString typed = combo->currentText();
        press(w, "Command1");
        // A refusal gives exactly one message naming the box. The window stays with both the
        // fragment and the resolution as typed, focus goes to that combo, and no call or history
        // row changes. Then mend is typed ahead and the save is retried.
        if (!message.isEmpty()) {
            QCOMPARE(ts.prompter.texts(), QStringList{message});
            ts.prompter.clear();
            QVERIFY(w);
            QCOMPARE(combo->currentText(), typed);
            QCOMPARE(shown(w, "Text1"), QString("typed"));
            QCOMPARE(w->focusWidget(), static_cast<QWidget*>(combo));
            QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls where Resolution = 'typed'"), 0);
            QCOMPARE(count(ts.db(), "select count(*) from CallHistory"), 0);
            typeAhead(combo, mend);
            press(w, "Command1");
        }
        // On a new call, Log Call reports the number and keeps the window, so Cancel closes it. On
        // an update, the window closes by itself and no message at all may appear; on failure,
        // QVERIFY2 prints the messages joined by '|'.
        if (newCall) {
            QVERIFY(ts.prompter.last().startsWith("Call Log number is "));
            press(w, "Command2");
        } else {
            QVERIFY2(ts.prompter.texts().isEmpty(), qPrintable(ts.prompter.texts().join(u'|')));
        }
        QVERIFY(!w);
        QCOMPARE(m.frames(), 0);
        // count returns the query's single integer, here the highest Call_ID, which is the call
        // just saved.
        const CallState r = callState(ts.db(), count(ts.db(), "select max(Call_ID) from HelpdeskCalls"));
        QCOMPARE(r.resolution, QString("typed"));
        // Whichever box was tested, its stored text must be the expected entry. For the untouched
        // rows that is the unlisted value seeded before.
        QCOMPARE(box == u"Combo2" ? r.fault : r.status, stored);
        QF_VERIFY_CLEAN(ts);
    }

    // A refused entry: one error box, no call, no number, no list row, and everything
    // typed still there; the next Log Call stores the call once.
    void failedLogCallKeepsTheWindow() {
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        type(w, "Combo2", "Network");
        type(w, "Text6", "No network");
        type(w, "Text1", "Cable checked");
        refuseHistoryInserts(ts.db());
        press(w, "Command1");
        // A single box whose title starts with "Error Code : " reports the failure.
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 0);
        QCOMPARE(shown(w, "Text10"), QString(""));
        QVERIFY(w->ListView1()->isEmpty());
        QCOMPARE(w->Command1->text(), QString("Log Call"));
        QVERIFY(!w->Command4->isEnabled());
        QCOMPARE(shown(w, "Text6"), QString("No network"));
        QCOMPARE(shown(w, "Text1"), QString("Cable checked"));
        // The frame is still open, so the user can retry without typing again.
        QCOMPARE(m.frames(), 1);

        // Once inserts are allowed again, the retry stores exactly one call and one entry, which
        // shows the failed attempt left nothing behind to duplicate.
        allowHistoryInserts(ts.db());
        ts.prompter.clear();
        press(w, "Command1");
        QVERIFY(ts.prompter.last().startsWith("Call Log number is "));
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 1);
        QCOMPARE(count(ts.db(), "select count(*) from CallHistory"), 1);
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Update of a stored call: "Closed" dates the closing and writes one entry, any other
    // status clears the date; the dates are stored as the boxes show them.
    void updateStoredCall_data() {
        // The seeded call has a closed date from an earlier month. Only the status "Closed",
        // matched exactly, replaces it with today and writes a "Closed Call/Closed" entry. Any
        // other status, "closed" included, clears it and writes no entry, and a blank Date
        // Required is stored as null.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("dateLogged");
        QTest::addColumn<QString>("dateRequired");
        QTest::addColumn<QDate>("logged");
        QTest::addColumn<QDate>("required");
        QTest::addColumn<QDate>("closed");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("closed") << "Closed"
                                << "05/03/2026"
                                << "" << d("2026-03-05") << QDate() << d("2026-03-10")
                                << QStringList{"Closed Call/Closed"};
        QTest::newRow("other status, dates changed")
            << "Awaiting User"
            << "02/03/2026"
            << "25/03/2026" << d("2026-03-02") << d("2026-03-25") << QDate() << QStringList{};
        QTest::newRow("closed in other letters")
            << "closed"
            << "01/03/2026"
            << "20/03/2026" << d("2026-03-01") << d("2026-03-20") << QDate() << QStringList{};
    }
    // The window is opened through showCall. Update stores the boxes, closes the window and shows
    // no message.
    void updateStoredCall() {
        QFETCH(QString, status);
        QFETCH(QString, dateLogged);
        QFETCH(QString, dateRequired);
        QFETCH(QDate, logged);
        QFETCH(QDate, required);
        QFETCH(QDate, closed);
        QFETCH(QStringList, entries);
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.logged = d("2026-03-01");
        seed.required = d("2026-03-20");
        // A closed date is seeded under a status that is not "Closed", so each row can show that
        // the date is either replaced or cleared.
        seed.closed = d("2026-01-01");
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        QCOMPARE(w->Command1->text(), QString("Update"));
        type(w, "Combo3", status);
        // Typed straight into the boxes, as Enter can store them before they are left.
        w->Text7->setText(dateLogged);
        w->Text8->setText(dateRequired);
        press(w, "Command1");
        QCOMPARE(m.frames(), 0);
        const CallState r = callState(ts.db(), id);
        QCOMPARE(r.status, status);
        QCOMPARE(r.logged, logged);
        QCOMPARE(r.required, required);
        QCOMPARE(r.closed, closed);
        QCOMPARE(historyActions(ts.db(), id), entries);
        QVERIFY(ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(ts);
    }

    // A failed update keeps the window open with what was typed.
    void failedUpdateKeepsTheWindow() {
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        type(w, "Combo3", "Closed");
        type(w, "Text1", "Replaced");
        // Closing writes a history entry. Refusing it must leave the status, the closed date and
        // the resolution exactly as they were, so the call's own update is not kept without its
        // entry.
        refuseHistoryInserts(ts.db());
        press(w, "Command1");
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        // The window stays, still holding the resolution typed.
        QCOMPARE(m.frames(), 1);
        QCOMPARE(shown(w, "Text1"), QString("Replaced"));
        const CallState r = callState(ts.db(), id);
        QCOMPARE(r.status, QString("Open"));
        QVERIFY(r.closed.isNull());
        QCOMPARE(r.resolution, QString(""));
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Read-only on exactly "Closed"; a closed call without a date closed shows today
    // without storing it.
    void readOnlyOnExactClosed_data() {
        // Surrounding blanks still count as Closed, but letter case matters. Date closed shows the
        // stored date whatever the status, and for a call marked Closed without a date it shows
        // today.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("closed");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("dateShown");
        QTest::newRow("closed, no date") << "Closed" << QDate() << true << "10/03/2026";
        QTest::newRow("closed, dated") << "Closed" << d("2026-02-03") << true << "03/02/2026";
        QTest::newRow("blanks around") << " Closed " << d("2026-02-03") << true << "03/02/2026";
        QTest::newRow("lower case") << "closed" << QDate() << false << "";
        QTest::newRow("upper case") << "CLOSED" << d("2026-02-03") << false << "03/02/2026";
        QTest::newRow("open") << "Open" << QDate() << false << "";
    }
    void readOnlyOnExactClosed() {
        QFETCH(QString, status);
        QFETCH(QDate, closed);
        QFETCH(bool, readOnly);
        QFETCH(QString, dateShown);
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.status = status;
        seed.closed = closed;
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Edit Call"));
        QCOMPARE(shown(w, "Label9"), dateShown);
        QCOMPARE(w->Command1->text(), readOnly ? QString("Re-Open") : QString("Update"));
        QCOMPARE(w->Command2->text(), readOnly ? QString("Exit") : QString("Cancel"));
        for (const char* name : kLockedInAClosedCall)
            QVERIFY2(findControl(w, name)->isEnabled() != readOnly, name);
        for (const char* name : {"Command3", "ListView2", "Command1", "Command2"})
            QVERIFY2(findControl(w, name)->isEnabled(), name);
        press(w, "Command2");
        QVERIFY(callState(ts.db(), id).closed == closed);
        QF_VERIFY_CLEAN(ts);
    }

    // "Date closed" shows its date in red inside a box drawn as every other value box:
    // on a new call, an open call and a closed one.
    void dateClosedRedTextOnly_data() {
        QTest::addColumn<QString>("status"); // empty: a new call
        QTest::newRow("new call") << "";
        QTest::newRow("open call") << "Open";
        QTest::newRow("closed call") << "Closed";
    }
    void dateClosedRedTextOnly() {
        QFETCH(QString, status);
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.status = status;
        seed.closed = status == u"Closed" ? d("2026-02-03") : QDate();
        // An id of 0 stands for no stored call; that row opens a new call instead.
        const int id = status.isEmpty() ? 0 : addCall(ts.db(), seed);
        MainWindow m(ts);
        frmaddcall* w = status.isEmpty() ? m.newCall() : showCall(ts.session(), id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Label9"), status == u"Closed" ? QString("03/02/2026") : QString());
        // A colour counts as red when its red channel is above 150 and both others are below 90.
        // For example, (200, 30, 30) counts, while mid grey (128, 128, 128) does not.
        const auto isRed = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
        const QImage box = findControl(w, "Label9")->grab().toImage();
        const QImage other = findControl(w, "Text10")->grab().toImage();
        // The frame's left edge, halfway down, against the call number's box.
        const QColor frame = box.pixelColor(0, box.height() / 2);
        QVERIFY(!isRed(frame));
        // The frame pixel must be the same colour as the call-number box's frame, so Label9 is
        // framed like every other value box and not in red.
        QCOMPARE(frame, other.pixelColor(0, other.height() / 2));
        // This counts red pixels inside a one-pixel border so the frame is left out. Only a closed
        // call has a date to draw, so only it may show any red.
        int red = 0;
        for (int x = 1; x + 1 < box.width(); ++x)
            for (int y = 1; y + 1 < box.height(); ++y)
                red += isRed(box.pixelColor(x, y)) ? 1 : 0;
        QCOMPARE(red > 0, status == u"Closed");
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Re-Open writes first and only then opens the window; the stale date goes.
    void reopen() {
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.status = "Closed";
        seed.closed = d("2026-02-03");
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);

        // With the history insert refused, Re-Open must fail before changing anything: one error
        // box, the label still Re-Open, the problem box still locked and the stored status still
        // Closed.
        refuseHistoryInserts(ts.db());
        press(w, "Command1");
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(w->Command1->text(), QString("Re-Open"));
        QVERIFY(!w->Text6->isEnabled());
        QCOMPARE(callState(ts.db(), id).status, QString("Closed"));
        allowHistoryInserts(ts.db());

        // The retry succeeds without a second message. The window unlocks with the button reading
        // Update, the status Open, Date closed empty, and every locked control enabled again.
        press(w, "Command1");
        QCOMPARE(ts.prompter.shown().size(), 1);
        QCOMPARE(w->Command1->text(), QString("Update"));
        QCOMPARE(w->Command2->text(), QString("Exit"));
        QCOMPARE(shown(w, "Combo3"), QString("Open"));
        QCOMPARE(shown(w, "Label9"), QString(""));
        for (const char* name : kLockedInAClosedCall)
            QVERIFY2(findControl(w, name)->isEnabled(), name);
        CallState r = callState(ts.db(), id);
        QCOMPARE(r.status, QString("Open"));
        QVERIFY(r.closed.isNull());
        // Re-opening clears the stored closed date and writes exactly one "Reopened Call/Open"
        // entry.
        QCOMPARE(historyActions(ts.db(), id), QStringList{"Reopened Call/Open"});
        QVERIFY(w->ListView1()->isEmpty());
        // Leaving through Exit after the re-open stores nothing further, so the entry count is
        // still 1.
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QCOMPARE(callState(ts.db(), id).entries, 1);
        QF_VERIFY_CLEAN(ts);
    }

    // A closed call found through HelpDesk > Update Call changes none of its boxes: its
    // calendar button opens no calendar, and a product double-clicked in its installed
    // software goes into no problem text (its mark stays). Once re-opened, both work, and
    // Update stores what they put in the boxes.
    void closedCallChangesNoBox() {
        TestSession ts;
        QF_CONNECT(ts);
        // The seed's problem names the product Acme Writer 2 before "- ". Its installed software
        // lists Acme Draw 1 first, and the product the problem names is marked red.
        CallSeed seed = softwareCall(ts.db(), "Acme Writer 2- prints blank pages");
        seed.required = d("2026-03-20");
        seed.status = "Closed";
        seed.closed = d("2026-03-05");
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        // A click selects the row, then a double-click at the same point acts on it.
        const auto doubleClickDraw = [&] {
            const QPoint at = w->ListView2->visualItemRect(w->ListView2->item(0)).center();
            QTest::mouseClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        };
        // The red foreground marks the product that the problem text names.
        const auto isRed = [&](int row) { return w->ListView2->item(row)->foreground().color() == Qt::red; };

        // In a closed call, Command19 must open no calendar; either none exists yet or it stays
        // hidden.
        press(w, "Command19");
        auto* calendar = w->findChild<QCalendarWidget*>("MonthView1");
        QVERIFY(!calendar || !calendar->window()->isVisible());
        QCOMPARE(w->ListView2->item(0)->text(), QString("Acme Draw 1"));
        // The double-click is ignored: the problem is unchanged, the red mark stays on row 2, and
        // Date Required keeps the stored date.
        doubleClickDraw();
        QCOMPARE(shown(w, "Text6"), QString("Acme Writer 2- prints blank pages"));
        QVERIFY(!isRed(0));
        QVERIFY(isRed(2));
        QCOMPARE(shown(w, "Text8"), QString("20/03/2026"));

        press(w, "Command1"); // Re-Open
        QCOMPARE(w->Command1->text(), QString("Update"));
        QVERIFY(w->Command19->isEnabled());
        press(w, "Command19");
        calendar = w->findChild<QCalendarWidget*>("MonthView1");
        QVERIFY(calendar && calendar->window()->isVisible());
        // Emitting clicked acts as if a day had been picked. The box takes the day as
        // day/month/year.
        emit calendar->clicked(QDate(2026, 3, 27));
        QCOMPARE(shown(w, "Text8"), QString("27/03/2026"));
        doubleClickDraw();
        // The product before "- " is replaced by the one double-clicked, and the rest of the
        // problem stays.
        QCOMPARE(shown(w, "Text6"), QString("Acme Draw 1- prints blank pages"));
        press(w, "Command1"); // Update
        QVERIFY(!w);
        QCOMPARE(m.frames(), 0);
        const CallState s = callState(ts.db(), id);
        QCOMPARE(s.required, d("2026-03-27"));
        QCOMPARE(s.description, QString("Acme Draw 1- prints blank pages"));
        QCOMPARE(s.status, QString("Open"));
        // Update after a re-open adds no entry of its own; the one entry is the re-open's.
        QCOMPARE(historyActions(ts.db(), id), QStringList{"Reopened Call/Open"});
        QCOMPARE(ts.prompter.texts(), QStringList());
        QF_VERIFY_CLEAN(ts);
    }

    // Two users, each in a session of their own, close one open call (or re-open one closed
    // call): both made the one change, so the second is asked nothing, and the call is
    // closed (re-opened) once, with one entry. The second's re-open over the first's shows
    // the call as stored in the same window, open, with its history.
    void closedOrReopenedOnce_data() {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("close") << false;
        QTest::newRow("re-open") << true;
    }
    void closedOrReopenedOnce() {
        QFETCH(bool, reopen);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        // b is connected beside a, so both sessions work on the call that a.db() reads at the end.
        QF_CONNECT_BESIDE(b, a);
        CallSeed seed;
        if (reopen) {
            seed.status = "Closed";
            seed.closed = d("2026-03-01");
        }
        const int id = addCall(a.db(), seed);
        {
            MainWindow ma(a);
            MainWindow mb(b);
            QPointer<frmaddcall> wa = showCall(a.session(), id);
            QPointer<frmaddcall> wb = showCall(b.session(), id);
            QVERIFY(wa && wb);
            // Closing needs the status typed in each window; re-opening needs only the Re-Open
            // press.
            if (!reopen) {
                type(wa, "Combo3", "Closed");
                type(wb, "Combo3", "Closed");
            }
            // Both windows were loaded before either press, so b acts on the state it showed
            // before a's change.
            press(wa, "Command1");
            press(wb, "Command1");
            QCOMPARE(a.prompter.texts(), QStringList());
            QCOMPARE(b.prompter.texts(), QStringList());
            // On re-open, b's window stays open. It shows the call as a stored it: open, no Date
            // closed, the problem box unlocked, and a's Reopened Call in the history.
            if (reopen) {
                QVERIFY(wb);
                QCOMPARE(mb.frames(), 1);
                QCOMPARE(wb->Command1->text(), QString("Update"));
                QCOMPARE(shown(wb, "Combo3"), QString("Open"));
                QCOMPARE(shown(wb, "Label9"), QString());
                QVERIFY(wb->Text6->isEnabled());
                QCOMPARE(column(wb->ListView1(), 2), QStringList{"Reopened Call"});
            } else {
                // On close, b's window closes just as after its own update.
                QVERIFY(!wb);
            }
            // Cancel goes only to the windows still open, which QPointer tells apart.
            for (frmaddcall* w : {wa.data(), wb.data()})
                if (w)
                    press(w, "Command2");
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(mb.frames(), 0);
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.status, reopen ? QString("Open") : QString("Closed"));
        // The single change leaves either no closed date or today's, and exactly one history
        // entry.
        QCOMPARE(s.closed, reopen ? QDate() : d("2026-03-10"));
        QCOMPARE(historyActions(a.db(), id),
                 QStringList{reopen ? "Reopened Call/Open" : "Closed Call/Closed"});
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // What loadcall shows: the caller (also one marked deleted since), the history newest
    // first with "Closed" entries red in every column, and the window's fields.
    void loadShowsTheCall() {
        TestSession ts;
        QF_CONNECT(ts);
        // The names have blanks around them and the person is marked deleted. The loaded call must
        // still show its caller, trimmed, with the extension.
        const int gone = addPerson(ts.db(), " Gone ", " Ann ", {{"ExtNo", "77"}, {"BlnDeleted", 1}});
        CallSeed seed;
        // A fixed call id lets Text10 be checked against a known number.
        seed.callId = 70001;
        seed.personId = gone;
        seed.faultType = " Network ";
        // A null date logged leaves the new-window default, today, in Text7.
        seed.logged = QDate();
        seed.required = d("2026-03-12");
        seed.description = " Slow - very ";
        seed.resolution = " Rebooted ";
        seed.status = " In Progress ";
        const int id = addCall(ts.db(), seed);
        // The first entry is a day before t. The second and third share t exactly, and the
        // midnight entry is the newest.
        const QDateTime t(QDate(2026, 3, 9), QTime(16, 0));
        const int first = addEntry(ts.db(), id, t.addDays(-1), "Open", "Opened Call");
        const int second = addEntry(ts.db(), id, t, "Closed", "Closed Call");
        const int third = addEntry(ts.db(), id, t, "Open", "Reopened Call");
        const int midnight =
            addEntry(ts.db(), id, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), "In Progress", "Parts");
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Text10"), QString("70001"));
        QCOMPARE(shown(w, "Combo1"), QString("%1 - Gone, Ann").arg(gone));
        QCOMPARE(shown(w, "Text4"), QString("77"));
        QCOMPARE(shown(w, "Combo2"), QString("Network"));
        QCOMPARE(shown(w, "Text7"), QString("10/03/2026")); // no date logged: today stays
        QCOMPARE(shown(w, "Text8"), QString("12/03/2026"));
        QCOMPARE(shown(w, "Combo3"), QString("In Progress"));
        QCOMPARE(shown(w, "Text6"), QString("Slow - very"));
        QCOMPARE(shown(w, "Text1"), QString("Rebooted"));
        QCOMPARE(w->SSTab1->currentIndex(), 2); // "Peripherals" for any type but a computer's
        // Entries are newest first. Of the two at the same time, third, added later, comes before
        // second.
        QCOMPARE(keys(w->ListView1()),
                 (QStringList{QString("%1 k").arg(midnight), QString("%1 k").arg(third),
                              QString("%1 k").arg(second), QString("%1 k").arg(first)}));
        // An entry at midnight still shows its time as 00:00:00.
        QCOMPARE(column(w->ListView1(), 0).first(), QString("10/03/2026 00:00:00"));
        // Only the "Closed" entry, in row 2, has a foreground, and it is red in all three columns.
        // The other rows have no foreground role set.
        for (int row = 0; row < 4; ++row) {
            const bool red = row == 2;
            for (int col = 0; col < 3; ++col) {
                const QVariant fg = w->ListView1()->rows()->index(row, col).data(Qt::ForegroundRole);
                QCOMPARE(fg.isValid() && fg.value<QBrush>().color() == QColor(Qt::red), red);
            }
        }

        // The entry written at midnight in full: its date and its time.
        ts.dialogs.expect("frmCallHistory", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Text1"), QString("10/03/2026"));
            QCOMPARE(shown(&dlg, "Text2"), QString("00:00:00"));
            QCOMPARE(shown(&dlg, "Text3"), QString("In Progress"));
            QCOMPARE(shown(&dlg, "Text4"), QString("Parts"));
            press(&dlg, "Command1");
        });
        doubleClickRow(w->ListView1(), 0);
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmCallHistory"});
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // A history entry deleted since the call was shown: a double-click on it tells so and
    // drops its row; the others still open.
    void goneHistoryEntry() {
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        const QDateTime t(QDate(2026, 3, 9), QTime(16, 0));
        const int opened = addEntry(ts.db(), id, t, "Open", "Opened Call");
        const int parts = addEntry(ts.db(), id, t.addDays(1), "In Progress", "Parts");
        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        // The newer entry is deleted behind the window's back. Because the list is newest first,
        // it is row 0.
        Sql(ts.db(), "delete from CallHistory where CallHistory_ID = ?").bind(parts).exec();
        // The double-click reports the deletion and removes that row. ran() still records
        // frmCallUpdate, though no expectation was set for it.
        doubleClickRow(w->ListView1(), 0);
        QCOMPARE(ts.prompter.texts(), QStringList{"This history entry has been deleted"});
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmCallUpdate"});
        QCOMPARE(keys(w->ListView1()), QStringList{QString("%1 k").arg(opened)});
        ts.dialogs.expect("frmCallHistory", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Text4"), QString("Opened Call"));
            press(&dlg, "Command1");
        });
        // The remaining row opens its entry as usual.
        doubleClickRow(w->ListView1(), 0);
        QCOMPARE(ts.dialogs.ran(), (QStringList{"frmCallUpdate", "frmCallHistory"}));
        // The earlier message is cleared before the final clean check.
        ts.prompter.clear();
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // The history shows its dates, times and statuses whole as the window opens.
    void historyShowsItsEntriesWhole() {
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.personId = addPerson(ts.db(), "Lee", "Kim");
        seed.status = "Awaiting Supplier";
        const int id = addCall(ts.db(), seed);
        // The date and time, and the long status, make wide cells. Columns 0 and 1 must show them
        // without cutting at the moment the window opens, and on failure the cell text is printed.
        addEntry(ts.db(), id, QDateTime(QDate(2026, 12, 28), QTime(23, 58, 48)), "Awaiting Supplier",
                 "Ordered");
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        for (int col : {0, 1})
            QVERIFY2(showsWhole(w->ListView1(), 0, col), qPrintable(w->ListView1()->text(0, col)));
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    void loadcallOfNoCall() {
        TestSession ts;
        QF_CONNECT(ts);
        // A call exists, but 404 is not its id, so the load finds nothing.
        addCall(ts.db(), {});
        frmaddcall w(ts.session());
        // NotFound leaves the window as new, apart from the title, and shows no message; the
        // caller decides what to do.
        QCOMPARE(w.loadcall(404), frmaddcall::LoadResult::NotFound);
        QCOMPARE(w.windowTitle(), QString("Edit Call"));
        QCOMPARE(shown(&w, "Text10"), QString(""));
        QCOMPARE(shown(&w, "Text6"), QString(""));
        QCOMPARE(shown(&w, "Combo3"), QString(""));
        QVERIFY(!w.Command4->isEnabled());
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // A load that fails says so once and tells its opener.
    void failedLoad() {
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        // With CallHistory dropped, the load cannot read the history, and it returns Failed.
        execDirect(ts.db(), "drop table CallHistory");
        frmaddcall w(ts.session());
        QCOMPARE(w.loadcall(id), frmaddcall::LoadResult::Failed);
        // The failure is reported once, in a box whose title starts with "Error Code : ".
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
    }

    // A wrong date stays as typed when its box is left (the save names it); Esc puts
    // today into Date Required; the calendar writes the day picked.
    void dateBoxes() {
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        // Leaving the box keeps an impossible date and a word as typed, and shows no message; the
        // check waits for the save.
        type(w->Text7, "31/02/2026");
        leave(w->Text7);
        QCOMPARE(shown(w, "Text7"), QString("31/02/2026"));
        type(w->Text8, "tomorrow");
        leave(w->Text8);
        QCOMPARE(shown(w, "Text8"), QString("tomorrow"));
        QVERIFY(ts.prompter.texts().isEmpty());
        // Esc in Date Required puts today in and leaves the window open.
        QTest::keyClick(w->Text8, Qt::Key_Escape);
        QCOMPARE(shown(w, "Text8"), QString("10/03/2026"));
        QCOMPARE(m.frames(), 1);
        // With the box emptied, the calendar opens on today.
        w->Text8->clear();
        press(w, "Command19");
        auto* calendar = w->findChild<QCalendarWidget*>("MonthView1");
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 10));
        emit calendar->clicked(QDate(2026, 4, 2));
        QCOMPARE(shown(w, "Text8"), QString("02/04/2026"));
        // The boxes hold at most ten characters, the problem and resolution 400.
        type(w->Text8, "01/02/2026 extra");
        QCOMPARE(shown(w, "Text8"), QString("01/02/2026"));
        // Inserting 450 characters leaves 400 in the box; 401 likewise leaves 400.
        w->Text6->insertPlainText(QString(450, QChar('x')));
        QCOMPARE(w->Text6->toPlainText().size(), 400);
        w->Text1->insertPlainText(QString(401, QChar('y')));
        QCOMPARE(w->Text1->toPlainText().size(), 400);
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Enter anywhere presses the window's button.
    void enterLogsTheCall() {
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        auto* w = m.newCall();
        QVERIFY(w);
        type(w, "Combo2", "Other");
        type(w, "Text6", "Chair broken");
        // Return in a line edit goes to the window's default button, here Log Call.
        w->Text8->setFocus();
        QTest::keyClick(w->Text8, Qt::Key_Return);
        QVERIFY(ts.prompter.last().startsWith("Call Log number is "));
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 1);
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // The equipment of a loaded call as stored, without a picker.
    void loadedEquipment() {
        TestSession ts;
        QF_CONNECT(ts);
        const int invoice = addInvoice(ts.db(), d("2023-01-31"), "INV-7");
        ComputerSeed pc;
        pc.invoiceId = invoice;
        pc.warrantyLength = 13;
        pc.contact = "0800 111";
        pc.warrantyRef = "W-1";
        const int computer = addComputer(ts.db(), pc);
        install(ts.db(), computer, addSoftware(ts.db(), "Acme", "Writer", "2"));
        install(ts.db(), computer, addSoftware(ts.db(), "Acme", "Draw", "1"));
        PeripheralSeed ps;
        // A peripheral with a null serial, a twelve-month warranty and its own invoice, marked
        // deleted.
        ps.serial = nullText();
        ps.warrantyl = "12";
        ps.invoiceId = addInvoice(ts.db(), d("2024-02-29"), "INV-8");
        ps.deleted = 1; // a peripheral marked deleted since is still shown
        const int printer = addPeripheral(ts.db(), ps);
        CallSeed seed;
        seed.faultType = "Computer/Software";
        seed.computerId = computer;
        seed.peripheralId = printer;
        seed.description = "Acme Writer 2- crashes on save";
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        // Tab 0 is the computer page, shown for the fault type Computer/Software.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(shown(w, "Combo7"), QString("Dell"));
        QCOMPARE(shown(w, "combo9"), QString("Optiplex"));
        // For the peripheral, the invoice date is 29 February and the warranty 12 months, so the
        // expiry in combo18 falls on 28 February of the next year.
        QCOMPARE(shown(w, "combo11"), QString("29/02/2024"));
        // The equipment values show their stored blanks, unlike the call's own fields, which are
        // trimmed.
        QCOMPARE(shown(w, "combo14"), QString(" HP  "));
        QCOMPARE(shown(w, "combo16"), QString(" "));
        QCOMPARE(shown(w, "combo17"), QString("P001 "));
        QCOMPARE(shown(w, "combo18"), QString("28/02/2025"));
        // Both installed products are listed, Acme Draw 1 first. The product the problem names, in
        // row 1, is red, and the other row has no foreground set.
        QCOMPARE(w->ListView2->count(), 2);
        QCOMPARE(w->ListView2->item(0)->text(), QString("Acme Draw 1"));
        QCOMPARE(w->ListView2->item(1)->foreground().color(), QColor(Qt::red));
        QVERIFY(w->ListView2->item(0)->data(Qt::ForegroundRole).isNull());

        // The peripheral's reference and invoice come after the computer's; its missing
        // contact number leaves the computer's.
        ts.dialogs.expect("frmContact", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Label4"), QString("0800 111"));
            QCOMPARE(shown(&dlg, "Label5"), QString("INV-8"));
            QCOMPARE(shown(&dlg, "Label6"), QString("W-1"));
            press(&dlg, "OKButton");
        });
        // Command3 opens frmContact with the merged details checked above.
        press(w, "Command3");

        // A double-click on a product puts it in place of the product the problem names.
        w->ListView2->setCurrentRow(0);
        // The row is made current first, then double-clicked at its centre. The red mark moves to
        // the product now named.
        QTest::mouseDClick(w->ListView2->viewport(), Qt::LeftButton, {},
                           w->ListView2->visualItemRect(w->ListView2->item(0)).center());
        QCOMPARE(shown(w, "Text6"), QString("Acme Draw 1- crashes on save"));
        QCOMPARE(w->ListView2->item(0)->foreground().color(), QColor(Qt::red));
        QVERIFY(w->ListView2->item(1)->data(Qt::ForegroundRole).isNull());
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // The history and peripheral pages are made when their tabs first come up: the
    // history the load read waits for its page, a closed call's pages come up locked, a
    // peripheral picked makes its page, and the window keeps its size.
    void pagesMadeWhenFirstShown() {
        TestSession ts;
        QF_CONNECT(ts);
        // A peripheral exists so the software picker has a row to choose later.
        addPeripheral(ts.db(), PeripheralSeed{});
        CallSeed seed;
        seed.faultType = "Computer/Software"; // the computer page comes up
        seed.status = "Closed";
        // The closed call has two history entries; the open call reuses the same seed with the
        // status Open.
        const int closed = addCall(ts.db(), seed);
        addEntry(ts.db(), closed, QDateTime(d("2026-03-02"), QTime(9, 0)), "Open", "Opened Call");
        addEntry(ts.db(), closed, QDateTime(d("2026-03-03"), QTime(9, 0)), "Closed", "Closed Call");
        seed.status = "Open";
        const int open = addCall(ts.db(), seed);

        MainWindow m(ts);
        QPointer<frmaddcall> w = showCall(ts.session(), closed);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Looked up without the tests' own making of every page.
        for (const char* name : {"ListView1", "combo14", "Command3"})
            QVERIFY2(!w->findChild<QWidget*>(name), name);
        const QSize sizes[] = {w->SSTab1->sizeHint(), w->SSTab1->minimumSizeHint(), w->SSTab2->sizeHint(),
                               w->SSTab2->minimumSizeHint(), w->size()};

        // Raising the history tab makes ListView1 and fills it with the entries read at load,
        // newest first, locked because the call is closed.
        w->SSTab2->setCurrentIndex(1);
        auto* history = w->findChild<ReportList*>("ListView1");
        QVERIFY(history && history->isVisible());
        QCOMPARE(column(history, 2), (QStringList{"Closed Call", "Opened Call"}));
        QVERIFY(!history->isEnabled());
        // The peripheral page is made locked, but its Command3 stays enabled, like the Contact
        // Info named in kLockedInAClosedCall's comment.
        w->SSTab1->setCurrentIndex(2);
        auto* maker = w->findChild<QLabel*>("combo14");
        QVERIFY(maker && maker->isVisible());
        QVERIFY(!maker->isEnabled());
        QVERIFY(w->findChild<QPushButton*>("Command3")->isEnabled());
        const QSize made[] = {w->SSTab1->sizeHint(), w->SSTab1->minimumSizeHint(), w->SSTab2->sizeHint(),
                              w->SSTab2->minimumSizeHint(), w->size()};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(made[i], sizes[i]);
        press(w, "Command2");
        QVERIFY(!w);

        // For the open call, the peripheral page does not exist until a peripheral is picked.
        w = showCall(ts.session(), open);
        QVERIFY(w);
        QVERIFY(!w->findChild<QWidget*>("combo14"));
        ts.dialogs.expect("frmSoftwareSel",
                          [](QDialog& dlg) { doubleClickRow(dlg.findChild<ReportList*>("ListView1"), 0); });
        // Setting the text and emitting activated with its index acts as if Printer had been
        // picked from the list.
        w->Combo2->setEditText("Printer");
        emit w->Combo2->activated(w->Combo2->findText("Printer"));
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmSoftwareSel"});
        auto* asset = w->findChild<QLabel*>("combo17");
        // The page made by the pick is visible and enabled, because the call is open, and shows
        // the asset P001.
        QVERIFY(asset && asset->isVisible() && asset->isEnabled());
        QCOMPARE(asset->text(), QString("P001"));
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Without an invoice a loaded computer shows no expiry; a computer or peripheral that
    // is gone leaves its page empty; missing contacts are "Not Known".
    void loadedEquipmentMissing() {
        TestSession ts;
        QF_CONNECT(ts);
        ComputerSeed pc;
        pc.warrantyLength = 12;
        // A contact of blanks only counts as missing and shows as "Not Known".
        pc.contact = "  ";
        const int computer = addComputer(ts.db(), pc);
        CallSeed seed;
        seed.faultType = "Computer/Software";
        seed.computerId = computer;
        const int id = addCall(ts.db(), seed);
        // Dropping the foreign key lets peripheral_ID point at 999, an id with no peripheral
        // behind it.
        execDirect(ts.db(), "alter table HelpdeskCalls drop constraint helpdeskcalls_peripheral_id_fkey");
        execDirect(ts.db(),
                   QString("update HelpdeskCalls set peripheral_ID = 999 where Call_ID = %1").arg(id));
        MainWindow m(ts);
        frmaddcall* w = showCall(ts.session(), id);
        QVERIFY(w);
        // A missing peripheral and a computer without an invoice load with no message.
        QVERIFY(ts.prompter.shown().isEmpty());
        QCOMPARE(shown(w, "Combo7"), QString("Dell"));
        // Without an invoice there is no date for combo11, and the gone peripheral leaves combo14
        // empty.
        QCOMPARE(shown(w, "combo11"), QString(""));
        QCOMPARE(shown(w, "combo14"), QString(""));
        ts.dialogs.expect("frmContact", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Label4"), QString("Not Known"));
            QCOMPARE(shown(&dlg, "Label5"), QString("Not Known"));
            QCOMPARE(shown(&dlg, "Label6"), QString("Not Known"));
            press(&dlg, "OKButton");
        });
        // Command6 on the computer page shows "Not Known" for all three missing details.
        press(w, "Command6");
        // Both ids stay as stored when the call is updated.
        press(w, "Command1");
        // Update writes back the computer id and the dangling 999 as loaded, rather than clearing
        // either one.
        QCOMPARE(scalar(ts.db(), "select computer_id from HelpdeskCalls").toInt(), computer);
        QCOMPARE(scalar(ts.db(), "select peripheral_ID from HelpdeskCalls").toInt(), 999);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmAddCall)
#include "test_frmaddcall.moc"
