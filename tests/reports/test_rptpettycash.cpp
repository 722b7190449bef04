// The monthly petty-cash report: opening, movements and closing at month and year ends,
// the refusals, the sign, and the export.
#include <QComboBox>
#include <QPushButton>

#include "RptPettyCash.h"
#include "reportfixture.h"
#include "reportlist.h"
#include "sheetreader.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace reporttest;

namespace {

// Inserts one petty-cash row. The amount goes in as text with its sign, so "+25.00" and "-3.2"
// reach the table as written, and the reason is stored untrimmed.
void addMovement(const QSqlDatabase& db, const char* date, const char* amount, const char* reason) {
    insertRow(db, "pettycash", {{"date", d(date)}, {"amount", amount}, {"reason", reason}}, "pettyid");
}

// Movements sit around the month edges: one on the last day of 2003, one in February, three in
// March (two on the same day) and one on 1 April. March 2004 opens at -2 + 10 = 8 and closes at 8
// + 25 - 3.2 - 1 = 28.8. April closes at 28.8 + 5 = 33.8.
void fill(const QSqlDatabase& db) {
    addMovement(db, "2003-12-31", "-2", "Tea");
    addMovement(db, "2004-02-10", "+10", "Float");
    addMovement(db, "2004-03-01", "+25.00", " Top up ");
    addMovement(db, "2004-03-15", "-3.2", "Stamps");
    addMovement(db, "2004-03-15", "-1", "Milk");
    addMovement(db, "2004-04-01", "+5", "April");
}

// Flattens the list view to its cell texts so a whole report can be compared in one QCOMPARE.
// Colours are checked separately.
QList<QStringList> rowsOf(const ReportList* list) {
    QList<QStringList> out;
    for (const ReportRow& r : list->rows()->rows())
        out.append(r.cells);
    return out;
}

// The month goes through type-ahead, so "Mar" must pick March from the combo's items. The year is
// typed as free text, then Run Report (Command1) is pressed.
void run(RptPettyCash& w, const QString& monthKeys, const QString& year) {
    typeAhead(w.Combo1, monthKeys);
    type(w.Combo2, year);
    press(w.Command1);
}

} // namespace

class TestRptPettyCash : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so every test here fails on a driver warning.
    void init() { failOnDriverWarnings(); }

    // Reports > Petty Cash as a user runs it: the month, Run Report, Export, Close.
    void roadThroughTheMainWindow() {
        TestSession ts;
        QF_CONNECT(ts);
        fill(ts.db());
        MainWindow m(ts);
        // The handler is registered before m.trigger so it is ready when the dialog opens.
        // ts.dialogs.ran() below checks that it ran.
        ts.dialogs.expect("RptPettyCash", [&](QDialog& dlg) {
            auto& w = static_cast<RptPettyCash&>(dlg);
            QCOMPARE(w.windowTitle(), QString("Petty Cash Report"));
            // 2003, the first year offered, is the year of the earliest movement fill adds (Tea,
            // 2003-12-31). The month starts blank and Export is off until a report has run.
            QCOMPARE(w.Combo2->currentText(), QString("2026"));
            QCOMPARE(w.Combo2->itemText(0), QString("2003"));
            QCOMPARE(w.Combo2->itemText(w.Combo2->count() - 1), QString("2027"));
            QCOMPARE(w.Combo1->currentText(), QString());
            QVERIFY(!w.Command3->isEnabled());
            run(w, "Mar", "2004");
            QCOMPARE(w.Combo1->currentText(), QString("March"));
            // A report starts with the opening balance, dated the day before the month, and ends
            // with the closing balance, dated the month's last day. Money in goes in the third
            // column, money out in the fourth without its minus sign, and balances in the fifth.
            // Amounts keep their stored digits ("25.00", "3.2"), and " Top up " is shown trimmed.
            QCOMPARE(rowsOf(w.ListView1), QList<QStringList>({{"29/02/2004", "", "", "", "£8"},
                                                              {"", "Top up", "£25.00", "", ""},
                                                              {"", "Stamps", "", "£3.2", ""},
                                                              {"", "Milk", "", "£1", ""},
                                                              {"31/03/2004", "", "", "", "£28.8"}}));
            // The closing balance cell is red in the list, and the export below carries it as a
            // red font.
            QCOMPARE(w.ListView1->rows()->row(4).cellColors.value(4), QColor(255, 0, 0));
            QVERIFY(w.Command3->isEnabled());
            // Export, then Close. The export hands one document to the test desktop.
            press(w.Command3);
            press(w.Command2);
        });
        m.trigger("mnuRepPetty");
        QCOMPARE(ts.dialogs.ran(), QStringList{"RptPettyCash"});
        QCOMPARE(ts.desktop.documents.size(), 1);
        // List row i, column j lands at sheet row i + 3, column j + 2. So the opening "29/02/2004"
        // (row 0, column 0) is at (3, 2) and the closing balance (row 4, column 4) is at (7, 6).
        // Row 2 keeps the template's headings.
        const SheetContents sheet = readSheet(ts.desktop.documents.first());
        QCOMPARE(sheet.cell(2, 6)->text, QString("Balance")); // the template's heading
        QCOMPARE(sheet.cell(3, 2)->text, QString("29/02/2004"));
        QCOMPARE(sheet.cell(3, 6)->text, QString("£8"));
        QCOMPARE(sheet.cell(4, 4)->text, QString("£25.00"));
        QCOMPARE(sheet.cell(5, 5)->text, QString("£3.2"));
        QCOMPARE(sheet.cell(6, 3)->text, QString("Milk"));
        QCOMPARE(sheet.cell(7, 2)->text, QString("31/03/2004"));
        QCOMPARE(sheet.cell(7, 6)->text, QString("£28.8"));
        QVERIFY(sheet.cell(7, 6)->redFont);
        QVERIFY(!sheet.cell(3, 6)->redFont);
        // Blank list cells are not written, and no row follows the closing balance.
        QVERIFY(!sheet.cell(7, 3) && !sheet.cell(7, 4) && !sheet.cell(7, 5) && !sheet.cell(8, 2));
        // Closing the report must leave no child frame open in the main window.
        QCOMPARE(openChildFrames(&m.main), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Month and year ends, an empty book, and the US sign.
    void boundaries_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<QStringList>>("rows");
        // Tea on 31 December belongs to January's opening. With no January movements, opening and
        // closing are both -2, shown as "£-2".
        QTest::newRow("January") << false << false << "January"
                                 << "2004"
                                 << QList<QStringList>{{"31/12/2003", "", "", "", "£-2"},
                                                       {"31/01/2004", "", "", "", "£-2"}};
        // A movement on the month's last day falls inside the month, so December opens at 0 on 30
        // November.
        QTest::newRow("December, last day moves") << false << false << "December"
                                                  << "2003"
                                                  << QList<QStringList>{{"30/11/2003", "", "", "", "£0"},
                                                                        {"", "Tea", "", "£2", ""},
                                                                        {"31/12/2003", "", "", "", "£-2"}};
        // The US language switches to month/day dates and "$". The movement on 1 April counts in
        // April, not in the opening of 28.8.
        QTest::newRow("April, first day moves") << false << true << "April"
                                                << "2004"
                                                << QList<QStringList>{{"03/31/2004", "", "", "", "$28.8"},
                                                                      {"", "April", "$5", "", ""},
                                                                      {"04/30/2004", "", "", "", "$33.8"}};
        // With no rows both balances are 0, and the year list starts at 2021 because there is no
        // movement year to start from.
        QTest::newRow("empty book") << true << false << "June"
                                    << "2026"
                                    << QList<QStringList>{{"31/05/2026", "", "", "", "£0"},
                                                          {"30/06/2026", "", "", "", "£0"}};
    }
    void boundaries() {
        QFETCH(bool, empty);
        QFETCH(bool, us);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QList<QStringList>, rows);
        TestSession ts;
        QF_CONNECT(ts);
        if (!empty)
            fill(ts.db());
        ts.useLanguage(us ? "English (US)" : "English (UK)");
        RptPettyCash w(ts.session());
        if (empty)
            QCOMPARE(w.Combo2->itemText(0), QString("2021"));
        run(w, month, year);
        QCOMPARE(rowsOf(w.ListView1), rows);
        // None of the boundary cases may prompt the user.
        QCOMPARE(ts.prompter.texts(), QStringList());
    }

    // A month or year that names no month is refused like an empty one: the list empty,
    // Export off, also after a run that had enabled it.
    void refusals_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("no month") << ""
                                  << "2004";
        QTest::newRow("no year") << "March"
                                 << " ";
        QTest::newRow("shortened month") << "Marc"
                                         << "2004";
        QTest::newRow("year with letters") << "March"
                                           << "20o4";
    }
    void refusals() {
        QFETCH(QString, month);
        QFETCH(QString, year);
        TestSession ts;
        QF_CONNECT(ts);
        fill(ts.db());
        RptPettyCash w(ts.session());
        // A successful run comes first, so the refusal must also turn Export off again.
        run(w, "Mar", "2004");
        QVERIFY(w.Command3->isEnabled());
        // Plain typing, not type-ahead, so "Marc" stays a partial text that names no month. " "
        // and "20o4" are years that are not numbers.
        type(w.Combo1, month);
        type(w.Combo2, year);
        press(w.Command1);
        // Every kind of bad input gives this one message.
        QCOMPARE(ts.prompter.texts(),
                 QStringList{"Please enter the month and year of the report you wish to run."});
        QVERIFY(w.ListView1->isEmpty());
        QVERIFY(!w.Command3->isEnabled());
    }

    // A book that cannot be read is shown as an error; Export stays off.
    void failedRead() {
        TestSession ts;
        QF_CONNECT(ts);
        fill(ts.db());
        RptPettyCash w(ts.session());
        run(w, "Mar", "2004");
        // Renaming the table makes the next read of pettycash fail.
        execDirect(ts.db(), "alter table pettycash rename to gone");
        run(w, "Apr", "2004");
        QCOMPARE(ts.prompter.shown().size(), 1);
        // Only the title's prefix is fixed. The rest depends on the database's error.
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        QVERIFY(!w.Command3->isEnabled());
        QVERIFY(w.ListView1->isEmpty());
    }
};

#include "testmain.h"
// Builds the test executable's main for this class.
QF_TEST_MAIN(TestRptPettyCash)
#include "test_rptpettycash.moc"
