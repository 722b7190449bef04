// The employee's holiday and absence records edited on the road a user takes: the
// employee opened from the main window, a listed record edited through its dialog, the
// employee opened again. The list and the table hold what the dialog showed at OK.
#include <QTest>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Personnel > Employee > Display All's double-click, turned to one page of the window.
ReportList* openOnPage(MainWindowTest& mw, int personId, int page, const QString& list) {
    frmemployee* w = openedFromTheList(mw, personId);
    if (!w || !showPage(w, page))
        return nullptr;
    return findControl<ReportList>(w, list.toLatin1().constData());
}

} // namespace

class TestSubrecordRoundTrips : public SessionTest {
    Q_OBJECT
private slots:
    // A day count that the days box would not take as typed (the unpaid split stores the
    // entitlement that was left, "12.5"; the Absent button adds whole days to a half day,
    // "1.5") is shown whole, and an Edit that leaves it alone keeps it while it stores the
    // other boxes. A count typed over it is checked as any typed count.
    void storedDaysCount_data() {
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("typed"); // the days box at OK; empty: left alone
        QTest::addColumn<QString>("message");
        QTest::newRow("holiday 12.5 left") << true << "12.5"
                                           << ""
                                           << "";
        QTest::newRow("holiday 1.5 left") << true << "1.5"
                                          << ""
                                          << "";
        QTest::newRow("absence 10.5 left") << false << "10.5"
                                           << ""
                                           << "";
        QTest::newRow("absence 1.5 left") << false << "1.5"
                                          << ""
                                          << "";
        QTest::newRow("holiday 12.5 typed 2.5") << true << "12.5"
                                                << "2.5"
                                                << "You have to enter half days seperately";
        QTest::newRow("absence 10.5 typed 10.5 again") << false << "10.5"
                                                       << "10.5"
                                                       << "";
        QTest::newRow("absence 1.5 typed .25") << false << "1.5"
                                               << ".25"
                                               << "To enter half a day please enter 0.5";
    }
    void storedDaysCount() {
        QFETCH(bool, holiday);
        QFETCH(QString, days);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        const QString table = holiday ? "Holiday" : "Absence";
        if (holiday)
            insertRow(ts.db(), "Holiday",
                      {{"person_id", id},
                       {"date_from", QDate(2026, 3, 2)},
                       {"date_to", QDate(2026, 3, 17)},
                       {"days", days.toDouble()},
                       {"notes", "split"}},
                      "holiday_ID");
        else
            insertRow(ts.db(), "Absence",
                      {{"person_id", id},
                       {"startdate", QDate(2026, 3, 2)},
                       {"enddate", QDate(2026, 3, 16)},
                       {"days", days.toDouble()},
                       {"reason", "U"},
                       {"notes", "split"}},
                      "absence_ID");
        const int page = holiday ? 6 : 11;
        const QString list = holiday ? "ListView8" : "ListView6";
        const char* dialog = holiday ? "frmHoliday" : "frmabsence";
        const char* notesBox = holiday ? "Text4" : "Text5";
        const QString storedSql = "select days::text || '|' || notes from " + table + " where person_id = ?";
        const QString before = scalar(ts.db(), storedSql, {id}).toString();
        const bool refused = !message.isEmpty();
        MainWindowTest mw(ts);

        ReportList* rows = openOnPage(mw, id, page, list);
        QVERIFY(rows);
        QCOMPARE(rows->text(0, 2), days);
        clickRow(rows, 0);
        QString shownAtOpen;
        FieldList script{{notesBox, "half day at the end"}};
        if (!typed.isEmpty())
            script.append({"Text3", typed});
        ts.dialogs.expect(dialog, [&](QDialog& dlg) {
            shownAtOpen = shown(&dlg, "Text3");
            fillAndPress(script)(dlg);
            if (refused) {
                // Refused: the dialog stays open as typed.
                QVERIFY(!dlg.isHidden());
                QCOMPARE(shown(&dlg, "Text3"), typed);
                QCOMPARE(shown(&dlg, notesBox), QStringLiteral("half day at the end"));
                press(&dlg, "Command2");
            }
        });
        press(mw.newest<frmemployee>(), holiday ? "Command11" : "Command18");
        QCOMPARE(ts.dialogs.pending(), 0);
        QCOMPARE(shownAtOpen, days);
        if (refused) {
            QCOMPARE(ts.prompter.shown().size(), 1);
            QCOMPARE(ts.prompter.last(), message);
            ts.prompter.clear();
            QCOMPARE(rows->text(0, 2), days);
            QCOMPARE(scalar(ts.db(), storedSql, {id}).toString(), before);
        } else {
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(rows->text(0, 2), days);
            QCOMPARE(scalar(ts.db(), storedSql, {id}).toString(),
                     QString::number(days.toDouble(), 'f', 2) + QStringLiteral("|half day at the end"));
        }
        press(mw.newest<frmemployee>(), "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QCOMPARE(mw.openFrames(), 0);

        // Opened again, the list shows the count the table holds.
        rows = openOnPage(mw, id, page, list);
        QVERIFY(rows);
        QCOMPARE(rows->text(0, 2), days);
        press(mw.newest<frmemployee>(), "cmdOK");
        QCOMPARE(mw.openFrames(), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSubrecordRoundTrips)
#include "test_subrecordroundtrips.moc"
