// The employee window's Holiday and Documents pages on the roads a user takes through the
// main window: the days taken coloured as they are recounted, and a document the desktop
// cannot show.
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "rowkey.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Pure red; shownRed compares the label's WindowText colour exactly, so any other shade counts as
// not red.
const QColor kOverEntitlement(255, 0, 0);

// Writes the Holiday row straight to the database and returns its holiday_ID, which the test later
// uses as the list row's key.
int storeHoliday(const QSqlDatabase& db, int personId, const QDate& from, const QDate& to, int days) {
    return insertRow(db, "Holiday",
                     {{"person_id", personId}, {"date_from", from}, {"date_to", to}, {"days", days}},
                     "holiday_ID");
}

// findControl's result is used without a check, so a missing control name crashes the test rather
// than failing it.
bool shownRed(QWidget* w, const char* name) {
    return findControl(w, name)->palette().color(QPalette::WindowText) == kOverEntitlement;
}

} // namespace

class TestHolidayDocumentRoads : public SessionTest {
    Q_OBJECT
private slots:
    // An entitlement of 10 days, a holiday of 5 and one of `days`. An Edit or Delete of the
    // second recounts the days taken and colours them by the new figure: red only while
    // they are over the entitlement.
    void daysTakenColouredByTheirRecount_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("action");  // the button: Edit or Delete
        QTest::addColumn<QString>("newDays"); // typed in the Edit
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("red");
        // Entitlement 10 and a first holiday of 5: here the second holiday of 6 gives 11 (red),
        // and an Edit to 3 gives 5 + 3 = 8, not red.
        QTest::newRow("edit back within") << 6 << "Command11"
                                          << "3"
                                          << "8" << false;
        // 5 + 5 = 10 is not red, because red means strictly over the entitlement (the > check
        // below).
        QTest::newRow("edit to exactly the entitlement") << 6 << "Command11"
                                                         << "5"
                                                         << "10" << false;
        // Starts within (5 + 3 = 8) and goes over: 5 + 6 = 11, red.
        QTest::newRow("edit over") << 3 << "Command11"
                                   << "6"
                                   << "11" << true;
        // Delete opens no dialog, so newDays is empty; only the first holiday's 5 days remain.
        QTest::newRow("delete back within") << 6 << "Command12"
                                            << ""
                                            << "5" << false;
    }
    void daysTakenColouredByTheirRecount() {
        QFETCH(int, days);
        QFETCH(QString, action);
        QFETCH(QString, newDays);
        QFETCH(QString, taken);
        QFETCH(bool, red);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        // The entitlement that text41 shows as 10.
        Sql(ts.db(), "update Person set DaysHoliday = 10 where Person_ID = ?").bind(id).exec();
        storeHoliday(ts.db(), id, QDate(2026, 2, 2), QDate(2026, 2, 6), 5);
        const int second = storeHoliday(ts.db(), id, QDate(2026, 3, 2), QDate(2026, 3, 9), days);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 6));
            auto* list = findControl<ReportList>(w, "ListView8");
            QVERIFY(list);
            QCOMPARE(shown(w, "text41"), QString("10"));
            QCOMPARE(shown(w, "text43"), QString::number(5 + days));
            // Before any change the colour already follows the figure: red exactly when 5 + days
            // exceeds 10.
            QCOMPARE(shownRed(w, "text43"), 5 + days > 10);

            // The row is found by its stored key, so the list's order of rows does not matter.
            const int row = list->findKey(rowKey(second));
            QVERIFY(row >= 0);
            clickRow(list, row);
            // The dialog is only expected for an Edit; the pending() check after the press fails
            // if an expected dialog never opened.
            if (!newDays.isEmpty())
                ts.dialogs.expect("frmHoliday", fillAndPress({{"Text3", newDays}}));
            press(w, action.toLatin1().constData());
            QCOMPARE(ts.dialogs.pending(), 0);
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(shown(w, "text43"), taken);
            QCOMPARE(shownRed(w, "text43"), red);
            // The figure on screen must equal the stored sum; coalesce gives 0 rather than null
            // when no holiday rows remain.
            QCOMPARE(
                scalar(ts.db(), "select coalesce(sum(days), 0)::int from Holiday where person_id = ?", {id})
                    .toString(),
                taken);
            // Command30 closes the window without saving; no open frames confirms it went.
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
    }

    // A double-click on a document the desktop has no program for tells the user so, and
    // where the file is; nothing changes.
    void documentWithoutAProgramIsTold() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // The directory and the file in it are removed when this scope ends.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("offer.quill");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        insertRow(ts.db(), "Document",
                  {{"person_id", id}, {"Date", QDate(2026, 3, 1)}, {"Document", path}, {"Title", "Offer"}},
                  "document_id");
        // Snapshots every Document row as JSON text, so the comparison after the window closes
        // catches a change to any column.
        const QString stored = "select row_to_json(d)::text from Document d";
        const QString before = scalar(ts.db(), stored).toString();
        // The desktop stub now fails every open, which is the case the message below reports.
        ts.desktop.succeed = false;
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 12));
            auto* docs = findControl<ReportList>(w, "ListView7");
            QVERIFY(docs);
            QCOMPARE(column(docs, 1), QStringList{"Offer"});
            doubleClickRow(docs, 0);
            // The stored path was passed to the desktop exactly once, unchanged.
            QCOMPARE(ts.desktop.documents, QStringList{path});
            QCOMPARE(
                ts.prompter.texts(),
                QStringList{"The document cannot be shown: no program to show it was found. The document "
                            "is in the file " +
                            path});
            QCOMPARE(column(docs, 1), QStringList{"Offer"});
            // A direct call takes the same failing road and reports 0.
            QCOMPARE(w->startdoc(path), 0);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(scalar(ts.db(), stored).toString(), before);
    }
};

#include "testmain.h"
// QF_TEST_MAIN supplies main for this test class, and the .moc include below it builds the slots
// declared under Q_OBJECT.
QF_TEST_MAIN(TestHolidayDocumentRoads)
#include "test_holidaydocumentroads.moc"
