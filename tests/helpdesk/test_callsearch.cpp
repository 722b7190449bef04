// Finding calls: the call search by Job Number or caller, and the call lists of the
// HelpDesk menu, each opening its call in the call window.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "frmListCall.h"
#include "helpdeskfixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

// Two callers, one with calls; calls past 16 bits; one without a caller.
struct Calls {
    // Ids the fixture hands back for the seeded rows. Each field stays 0 until seed() fills it,
    // and the tests use them to pick a caller by number.
    int smith = 0;
    int jones = 0;
    int first = 0;  // Smith's older call
    int second = 0; // Smith's newer, closed call
    int anonymous = 0;
};

// Adds two people and three calls with ids 70001 to 70003, all above 65535. The second call reuses
// the first seed, so it keeps Smith as caller and differs only in the fields set again before it.
Calls seed(const QSqlDatabase& db) {
    Calls c;
    c.smith = addPerson(db, "Smith", "Ann");
    c.jones = addPerson(db, "Jones", "Bo");
    CallSeed s;
    s.callId = 70001;
    s.personId = c.smith;
    s.logged = d("2026-03-01");
    s.description = "Printer says \"PC LOAD LETTER\"";
    c.first = addCall(db, s);
    // Same seed as the first call, so personId stays Smith's: Smith has two calls and Jones none.
    s.callId = 70002;
    s.logged = d("2026-03-02");
    s.required = d("2026-03-05");
    s.status = "Closed";
    s.closed = d("2026-03-03");
    s.description = "Disk 100% full";
    c.second = addCall(db, s);
    // A fresh seed with no personId, so this call has no caller and no date logged.
    CallSeed anon;
    anon.callId = 70003;
    anon.description = "Nobody's call";
    c.anonymous = addCall(db, anon);
    return c;
}

} // namespace

// Each test builds its own session and data, drives the main window through its menu, and ends
// with QF_VERIFY_CLEAN on the session.
class TestCallSearch : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and every data row, so each one starts with
    // failOnDriverWarnings in effect.
    void init() { failOnDriverWarnings(); }

    // What a search gives for each input; "open" means the search stays open.
    void search_data() {
        // Outcome is a word followed by call ids, which search() splits on spaces. "open" keeps
        // the dialog up, "none" leaves no window, "call N" opens call N, and "list N..." opens the
        // list with those ids in that order.
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("caller"); // "smith", "jones", "edited" or empty
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        // The first five rows are inputs that are not a plain whole number of digits. Each leaves
        // the dialog open with no message, so 1e3 and 12.5 are not taken as numbers.
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "open"
                                       << "";
        QTest::newRow("letters") << "abc"
                                 << ""
                                 << "open"
                                 << "";
        QTest::newRow("exponent") << "1e3"
                                  << ""
                                  << "open"
                                  << "";
        QTest::newRow("decimal") << "12.5"
                                 << ""
                                 << "open"
                                 << "";
        QTest::newRow("negative") << "-4"
                                  << ""
                                  << "open"
                                  << "";
        QTest::newRow("a call") << "70002"
                                << ""
                                << "call 70002"
                                << "";
        // Blanks around the number are ignored, so this still finds call 70001.
        QTest::newRow("a call, blanks around") << " 70001 "
                                               << ""
                                               << "call 70001"
                                               << "";
        // A well-formed number with no matching call closes the dialog, shows the message and
        // opens no window.
        QTest::newRow("no such call") << "404"
                                      << ""
                                      << "none"
                                      << "There are no calls with that Call ID";
        // Eleven digits are more than an int holds, yet the search still ends with the same
        // message rather than staying open.
        QTest::newRow("beyond any call") << "99999999999"
                                         << ""
                                         << "none"
                                         << "There are no calls with that Call ID";
        // Smith has two calls, so a list opens instead of a call, newest call first: 70002 before
        // 70001.
        QTest::newRow("a caller's calls") << ""
                                          << "smith"
                                          << "list 70002 70001"
                                          << "";
        // Jones is in the picker but has no calls, so only the message shows.
        QTest::newRow("a caller without calls") << ""
                                                << "jones"
                                                << "none"
                                                << "There are no calls for that user";
        // Smith is picked and a Backspace then changes the combo's text. The text no longer
        // matches a pick, so the search stays open.
        QTest::newRow("a caller edited after the pick") << ""
                                                        << "edited"
                                                        << "open"
                                                        << "";
        // With both fields filled, the Job Number decides and the caller is ignored.
        QTest::newRow("number wins") << "70001"
                                     << "smith"
                                     << "call 70001"
                                     << "";
    }
    // Seeds the data, opens the search from the menu and fills it inside the dialog handler. It
    // then checks which window, if any, the outcome left behind.
    void search() {
        QFETCH(QString, job);
        QFETCH(QString, caller);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        TestSession ts;
        QF_CONNECT(ts);
        const Calls c = seed(ts.db());
        MainWindow m(ts);
        // The handler is registered before m.choose runs the dialog and receives the dialog
        // itself, so all typing and pressing happens inside it.
        ts.dialogs.expect("frmCallUpdate", [&](QDialog& dlg) {
            QCOMPARE(dlg.windowTitle(), QString("Update call"));
            auto* combo = dlg.findChild<QComboBox*>("Text2");
            // One entry for each seeded person, Smith and Jones.
            QCOMPARE(combo->count(), 2);
            if (!caller.isEmpty()) {
                // The "edited" row also types Smith's id, before the Backspace below.
                typeAhead(combo, QString::number(caller == u"jones" ? c.jones : c.smith));
                if (caller == u"edited")
                    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
            }
            // The number is set last: typing it would clear the caller.
            dlg.findChild<QLineEdit*>("Text1")->setText(job);
            press(&dlg, "Command1");
            // OK closes the dialog whenever the search ends, found or not; only an unusable input
            // keeps it showing.
            QCOMPARE(dlg.isVisible(), outcome == u"open");
            // Cancel closes the dialog that OK left open.
            if (dlg.isVisible())
                press(&dlg, "Command2");
        });
        m.choose("mnuHelpdeskupdatecall");
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmCallUpdate"});
        // Exactly the expected message, or none at all.
        QCOMPARE(ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        const QStringList words = outcome.split(' ');
        if (words.first() == u"call") {
            auto* w = m.only<frmaddcall>();
            QVERIFY(w);
            // Text10 of the call window shows the Job Number the search matched.
            QCOMPARE(shown(w, "Text10"), words.at(1));
            QCOMPARE(w->windowTitle(), QString("Edit Call"));
        } else if (words.first() == u"list") {
            auto* list = m.only<frmListCall>();
            QVERIFY(list);
            QCOMPARE(list->windowTitle(), QString("Select call"));
            // The list's first column holds the call ids, compared with the ids that follow the
            // word "list".
            QCOMPARE(column(list->ListView1, 0), words.mid(1));
        } else {
            // Neither a message-only outcome nor one that stayed open may leave a sub-window.
            QCOMPARE(m.frames(), 0);
        }
        // Closes whatever the search opened before the session is checked.
        m.main.mdiArea()->closeAllSubWindows();
        QF_VERIFY_CLEAN(ts);
    }

    // Typing a number clears the caller; choosing a caller clears the number.
    void numberAndCallerExcludeEachOther() {
        TestSession ts;
        QF_CONNECT(ts);
        const Calls c = seed(ts.db());
        // Here the handler is registered before the main window exists; it only has to be in place
        // before m.choose.
        ts.dialogs.expect("frmCallUpdate", [&](QDialog& dlg) {
            auto* combo = dlg.findChild<QComboBox*>("Text2");
            auto* job = dlg.findChild<QLineEdit*>("Text1");
            typeAhead(combo, QString::number(c.smith));
            // A pick shows as "id - Surname, FirstNames".
            QCOMPARE(combo->currentText(), QString("%1 - Smith, Ann").arg(c.smith));
            // One typed digit in the Job Number empties the caller.
            QTest::keyClicks(job, "7");
            QCOMPARE(combo->currentText(), QString(""));
            // Picking another caller empties the Job Number again.
            typeAhead(combo, QString::number(c.jones));
            QCOMPARE(job->text(), QString(""));
            press(&dlg, "Command2");
        });
        MainWindow m(ts);
        m.choose("frmupdatecall");
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmCallUpdate"});
        // Cancel left no window behind.
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // The two lists of the menu: caption, columns, order, red closed calls, the first
    // row selected, no close box; OK opens the selected call and closes the list.
    void menuLists_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("calls");
        // All calls, newest date logged first. 70003 has no date logged, so it comes last.
        QTest::newRow("all") << "mnuViewAllCalls"
                             << "All Calls" << QStringList{"70002", "70001", "70003"};
        // Only calls that are not closed, so the closed 70002 drops out.
        QTest::newRow("open") << "mnuViewAllOpenCalls"
                              << "All Open Calls" << QStringList{"70001", "70003"};
    }
    void menuLists() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QStringList, calls);
        TestSession ts;
        QF_CONNECT(ts);
        seed(ts.db());
        MainWindow m(ts);
        m.choose(qPrintable(item));
        auto* list = m.only<frmListCall>();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), caption);
        // The list's sub-window sits at the top left of the MDI area, has no close button and has
        // a fixed size, since its minimum and maximum sizes are equal.
        QCOMPARE(list->parentWidget()->pos(), QPoint(0, 0));
        QVERIFY(!(list->parentWidget()->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(list->minimumSize(), list->maximumSize());
        ReportList* lv = list->ListView1;
        QCOMPARE(lv->rows()->headers(),
                 (QStringList{"Call Ref", "Originator", "Status", "Logged", "Required", "Description"}));
        // The design widths (105 and 235 pixels of 1136), scaled with the others to fill the list.
        QVERIFY(qAbs(lv->columnWidth(1) - lv->columnWidth(0) * 235 / 105) <= 2);
        // The six widths add up to exactly the viewport's width.
        int columns = 0;
        for (int c = 0; c < 6; ++c)
            columns += lv->columnWidth(c);
        QCOMPARE(columns, lv->viewport()->width());
        QCOMPARE(column(lv, 0), calls);
        // The first row is selected as the list opens.
        QCOMPARE(lv->currentRow(), 0);
        for (int row = 0; row < lv->count(); ++row)
            QCOMPARE(lv->rows()->row(row).color == QColor(Qt::red), lv->text(row, 2) == u"Closed");
        // Rows are found by id because 70003 sits at a different place in each list. The call
        // without a caller shows an empty caller and an empty date logged.
        const int anon = int(calls.indexOf("70003"));
        QCOMPARE(lv->text(anon, 1), QString(""));
        QCOMPARE(lv->text(anon, 3), QString(""));
        const int first = int(calls.indexOf("70001"));
        QCOMPARE(lv->text(first, 1), QString("Smith, Ann"));
        // Logged dates show day first, so 2026-03-01 reads 01/03/2026.
        QCOMPARE(lv->text(first, 3), QString("01/03/2026"));
        QCOMPARE(lv->text(first, 5), QString("Printer says \"PC LOAD LETTER\""));

        // A header click sorts by that column's text, ascending every time.
        emit lv->header()->sectionClicked(5);
        // A second click on the same header still sorts ascending rather than reversing. Ascending
        // text puts "Disk" before "Nobody's" before "Printer", and the open list has no "Disk"
        // row.
        emit lv->header()->sectionClicked(5);
        QCOMPARE(lv->text(0, 5),
                 calls.contains("70002") ? QString("Disk 100% full") : QString("Nobody's call"));

        // Sorting moved the rows, so the row holding 70001 is looked up again before OK.
        lv->setCurrentRow(int(column(lv, 0).indexOf("70001")));
        press(list, "Command1");
        auto* call = m.only<frmaddcall>();
        QVERIFY(call);
        QCOMPARE(shown(call, "Text10"), QString("70001"));
        press(call, "Command2");
        // No frame is left once the call window is cancelled, so OK had closed the list too.
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    void listDoubleClickAndCancel() {
        TestSession ts;
        QF_CONNECT(ts);
        seed(ts.db());
        MainWindow m(ts);
        m.choose("mnuViewAllCalls");
        auto* list = m.only<frmListCall>();
        QVERIFY(list);
        // Row 2 of the all list is 70003, the call without a caller.
        doubleClickRow(list->ListView1, 2);
        auto* call = m.only<frmaddcall>();
        QVERIFY(call);
        QCOMPARE(shown(call, "Text10"), QString("70003"));
        press(call, "Command2");
        // Cancel on a list closes it and opens nothing.
        m.choose("mnuViewAllOpenCalls");
        list = m.only<frmListCall>();
        QVERIFY(list);
        press(list, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // A call deleted since the list was filled: a double-click on it tells so and drops
    // its row, the list staying open for another choice.
    void goneCallLeavesTheList() {
        TestSession ts;
        QF_CONNECT(ts);
        seed(ts.db());
        MainWindow m(ts);
        m.choose("mnuViewAllCalls");
        auto* list = m.only<frmListCall>();
        QVERIFY(list);
        // The row is removed from the database after the list was read, so the list still shows
        // it.
        execDirect(ts.db(), "delete from HelpdeskCalls where Call_ID = 70003");
        doubleClickRow(list->ListView1, 2);
        QCOMPARE(ts.prompter.texts(), QStringList{"There are no calls with that Call ID"});
        QCOMPARE(ts.prompter.shown().first().title, QString()); // the application's title
        ts.prompter.clear();
        QCOMPARE(m.only<frmListCall>(), list);
        // Only the deleted call's row is gone, and the other rows keep their order.
        QCOMPARE(column(list->ListView1, 0), (QStringList{"70002", "70001"}));
        // Row 1 now holds 70001, which still opens normally.
        doubleClickRow(list->ListView1, 1);
        auto* call = m.only<frmaddcall>();
        QVERIFY(call);
        QCOMPARE(shown(call, "Text10"), QString("70001"));
        press(call, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // With no calls the list is empty; OK just closes it.
    void emptyList() {
        TestSession ts;
        QF_CONNECT(ts);
        // No seed, so the session's tables hold no calls.
        MainWindow m(ts);
        m.choose("mnuViewAllOpenCalls");
        auto* list = m.only<frmListCall>();
        QVERIFY(list);
        QVERIFY(list->ListView1->isEmpty());
        // With no rows, no row is selected.
        QCOMPARE(list->ListView1->currentRow(), -1);
        // OK with nothing selected opens no call and closes the list.
        press(list, "Command1");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // A list that cannot be read says so once and leaves no window.
    void failedList() {
        TestSession ts;
        QF_CONNECT(ts);
        // Both call tables are removed, so reading any call fails.
        execDirect(ts.db(), "drop table CallHistory");
        execDirect(ts.db(), "drop table HelpdeskCalls");
        MainWindow m(ts);
        m.choose("mnuViewAllCalls");
        QCOMPARE(m.frames(), 0);
        QCOMPARE(ts.prompter.shown().size(), 1);
        // The one message is an error box whose title begins with the error code.
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        ts.prompter.clear();
        // A search for Job Number 12 against the missing tables also fails with a single message
        // and no window.
        ts.dialogs.expect("frmCallUpdate", fillAndPress({{"Text1", "12"}}));
        m.choose("mnuHelpdeskupdatecall");
        QCOMPARE(m.frames(), 0);
        QCOMPARE(ts.prompter.shown().size(), 1);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestCallSearch)
#include "test_callsearch.moc"
