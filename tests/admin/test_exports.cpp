// Tools > Export > Names && Addresses and Salary Info through the main window: the
// workbook each writes, read back from the file, and what the user sees when it fails.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "adminfixture.h"
#include "seed.h"
#include "sheetreader.h"

using namespace qf;
using namespace qf::test;
using namespace admintest;

namespace {

// Object names of the two export menu items as the main window registers them. `f.trigger` and
// `f.main->item` find the items by these exact strings, so renaming either side breaks every test
// in this file.
const char* const kNames = "mnuOptionsAddressesdExport";
const char* const kSalaries = "mnuOptionsSalaryExport";

// Both failure paths in failures() expect this message, compared whole. Any change to the
// program's wording has to be made here too.
const QString kFailed =
    "There has been an error. Please ensure you have Excel installed on your machine and try again.";

// The cells of a row as text: a number in the 15 digits a spreadsheet shows, "-" for a
// cell the sheet does not have.
QStringList rowOf(const SheetContents& sheet, int row, int columns) {
    QStringList out;
    for (int c = 1; c <= columns; ++c) {
        const SheetCell* cell = sheet.cell(row, c);
        // The 'g' format with 15 significant digits drops trailing zeros, so a stored 30000.0000
        // reads back as "30000" and 25000.5 as "25000.5". A value needing 16 digits would print
        // rounded, so salaryCells expects such amounts as text cells instead.
        out << (!cell ? QString("-") : cell->isNumber ? QString::number(cell->number, 'g', 15) : cell->text);
    }
    return out;
}

// Returns the highest row any cell occupies, or 0 for a sheet with no cells. rowOf only looks at
// the rows it is asked for, so the tests compare this value to the expected count to prove no
// extra row was written.
int lastRow(const SheetContents& sheet) {
    int last = 0;
    for (const SheetCell& c : sheet.cells)
        last = std::max(last, c.row);
    return last;
}

// The one workbook the export opened.
SheetContents openedWorkbook(MainFixture& f) {
    // `documents` holds every path the program asked the test desktop to open. Exactly one is
    // expected per export.
    const QStringList& opened = f.ts.desktop.documents;
    if (opened.size() != 1) {
        QTest::qFail(qPrintable(QString("%1 workbooks opened").arg(opened.size())), __FILE__, __LINE__);
        // qFail records the failure but does not leave the test function. The empty sheet returned
        // here makes the caller's own checks fail too, instead of reading a path that is not
        // there.
        return {};
    }
    // A workbook written outside the session's exports directory is a failure, but the sheet is
    // still read so the remaining checks run.
    if (!opened.first().startsWith(f.ts->paths().exports() + '/'))
        QTest::qFail(qPrintable("opened outside exports/: " + opened.first()), __FILE__, __LINE__);
    return readSheet(opened.first());
}

QStringList exportedFiles(MainFixture& f) {
    // Hidden files are listed as well, so a leftover file whose name starts with a dot is also
    // caught by the counts in the tests.
    return QDir(f.ts->paths().exports()).entryList(QDir::Files | QDir::Hidden);
}

// Employees who are not exported: deleted, left, and both.
void addFormerEmployees(const QSqlDatabase& db) {
    // The first two get salaries, so the salary export proves they are left out by the deleted and
    // left flags, not by a missing salary.
    addPerson(db, "Deleted", "Dee", {{"BlnDeleted", 1}, {"Salary", "1"}});
    addPerson(db, "Left", "Lee", {{"HasLeft", 1}, {"Salary", "2"}});
    addPerson(db, "Gone", "Both", {{"HasLeft", 1}, {"BlnDeleted", 1}});
}

} // namespace

// Each slot builds its own MainFixture, database and exports directory, so nothing carries from
// one test or data row to the next.
class TestExports : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function and every data row, so this call covers each case here.
    void init() { failOnDriverWarnings(); }

    // Current employees by id, trimmed, empty texts as empty cells; "Post Code" under
    // either regional setting, a post code with a leading zero still text.
    void namesAndAddresses_data() {
        QTest::addColumn<QString>("language");
        // The two rows differ only in the regional setting, and both expect the same "Post Code"
        // header.
        QTest::newRow("UK") << "English (UK)";
        QTest::newRow("US") << "English (US)";
    }
    void namesAndAddresses() {
        QFETCH(QString, language);
        MainFixture f;
        QF_MAIN(f);
        f.ts.useLanguage(language);
        const QSqlDatabase db = f.ts.db();
        // Padding on both ends and a double space inside: the export trims the ends but keeps the
        // inner double space, as row 2 expects "Ann  Marie".
        addPerson(db, "  Zeta ", " Ann  Marie ",
                  {{"Title", " Mrs "},
                   {"address1", " 1 High Street "},
                   {"address2", "Flat 2"},
                   {"address3", "  Town"},
                   {"PostCode", "AB1 2CD "}});
        addFormerEmployees(db);
        // The post code 02134 would lose its leading zero as a number; row 3 expects it back as
        // the text "02134".
        addPerson(db, "Able", "Bob", {{"Title", "Mr"}, {"PostCode", "02134"}});
        // An empty first name and an address that looks like a formula. Row 4 expects "-" for the
        // empty text, meaning no cell at all, and "=1+1" as a plain text cell.
        addPerson(db, "Mid", "", {{"address1", "=1+1"}});

        QVERIFY(f.main->item(kNames)->isEnabled());
        f.trigger(kNames);
        // A successful export shows no message at all.
        QCOMPARE(f.ts.prompter.texts(), QStringList());
        const SheetContents sheet = openedWorkbook(f);
        QCOMPARE(rowOf(sheet, 1, 7), QStringList({"Title", "First Names", "Last Name", "Address1", "Address2",
                                                  "Address3", "Post Code"}));
        for (int c = 1; c <= 7; ++c)
            QVERIFY(sheet.cell(1, c)->bold && !sheet.cell(1, c)->isNumber);
        // Rows follow the id. Zeta was added first, so it is row 2 ahead of Able, although its
        // surname sorts later.
        QCOMPARE(rowOf(sheet, 2, 7),
                 QStringList({"Mrs", "Ann  Marie", "Zeta", "1 High Street", "Flat 2", "Town", "AB1 2CD"}));
        QCOMPARE(rowOf(sheet, 3, 7), QStringList({"Mr", "Bob", "Able", "-", "-", "-", "02134"}));
        QCOMPARE(rowOf(sheet, 4, 7), QStringList({"-", "-", "Mid", "=1+1", "-", "-", "-"}));
        // Four rows in all: the header and the three current employees. The three former employees
        // add none.
        QCOMPARE(lastRow(sheet), 4);
        // Every cell, the post codes included, is text, and only the header row is bold.
        for (const SheetCell& c : sheet.cells) {
            QVERIFY(!c.isNumber);
            QVERIFY(c.row == 1 || !c.bold);
        }
        // Exactly one file is left in exports/: the workbook itself, with nothing written beside
        // it.
        QCOMPARE(exportedFiles(f).size(), 1);
        // After the export no child frame is open in the main window.
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // By surname and first names, ignoring case, ties by id; the id a number; former
    // employees left out.
    void salaries() {
        MainFixture f;
        QF_MAIN(f);
        const QSqlDatabase db = f.ts.db();
        // Zoe's title has a leading space and Adam's a trailing one; both come out trimmed in rows
        // 4 and 3.
        const int zoe = addPerson(db, "Smith", "Zoe", {{"Title", " Ms"}, {"Salary", "25000.5"}});
        // Lower-case "smith": with case ignored it ties with "Smith", and Adam sorts before Zoe,
        // so Adam is row 3.
        const int adam = addPerson(db, "smith", "Adam", {{"Title", "Mr "}, {"Salary", "30000"}});
        addFormerEmployees(db);
        // A second Zoe Smith with the same names, so the tie falls to the id: zoe, added earlier,
        // is row 4 and zoe2 is row 5.
        const int zoe2 = addPerson(db, "Smith", "Zoe", {{"Salary", "18000.25"}});
        // Brown has no title or salary. He sorts first by surname, so he is row 2 with "-" for
        // both missing cells.
        const int brown = addPerson(db, "Brown", "Carl");

        QVERIFY(f.main->item(kSalaries)->isEnabled());
        f.trigger(kSalaries);
        QCOMPARE(f.ts.prompter.texts(), QStringList());
        const SheetContents sheet = openedWorkbook(f);
        QCOMPARE(rowOf(sheet, 1, 5),
                 QStringList({"Employee ID", "Title", "First Names", "Last Name", "Salary"}));
        for (int c = 1; c <= 5; ++c)
            QVERIFY(sheet.cell(1, c)->bold);
        QCOMPARE(rowOf(sheet, 2, 5), QStringList({QString::number(brown), "-", "Carl", "Brown", "-"}));
        QCOMPARE(rowOf(sheet, 3, 5), QStringList({QString::number(adam), "Mr", "Adam", "smith", "30000"}));
        QCOMPARE(rowOf(sheet, 4, 5), QStringList({QString::number(zoe), "Ms", "Zoe", "Smith", "25000.5"}));
        QCOMPARE(rowOf(sheet, 5, 5), QStringList({QString::number(zoe2), "-", "Zoe", "Smith", "18000.25"}));
        QCOMPARE(lastRow(sheet), 5);
        // In every data row the id is a number cell, and it is never bold.
        for (int r = 2; r <= 5; ++r) {
            QVERIFY(sheet.cell(r, 1)->isNumber);
            QVERIFY(!sheet.cell(r, 1)->bold);
        }
        // The salary 25000.5 is written as a number cell, not text.
        QVERIFY(sheet.cell(4, 5)->isNumber);
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The salary as the employee window shows it: a number cell where a spreadsheet's
    // number shows the stored amount exactly, its exact text where it cannot.
    void salaryCells_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<QString>("shown");
        // Amounts up to 15 significant digits are number cells. 99999999999.9999 has 15, while
        // 123456789012.3456 has 16 and must be written as its exact text instead.
        QTest::newRow("decimals") << "25000.5" << true << "25000.5";
        // The stored 30000.0000 shows as 30000: the trailing zeros after the point are not kept in
        // a number cell.
        QTest::newRow("whole") << "30000.0000" << true << "30000";
        QTest::newRow("zero") << "0" << true << "0";
        QTest::newRow("smallest") << "0.0001" << true << "0.0001";
        QTest::newRow("negative") << "-1234.56" << true << "-1234.56";
        QTest::newRow("15 digits") << "99999999999.9999" << true << "99999999999.9999";
        QTest::newRow("16 digits") << "123456789012.3456" << false << "123456789012.3456";
        // Amounts of 19 digits go well past what a number cell can hold exactly, so they are text.
        QTest::newRow("largest amount") << "922337203685477.5807" << false << "922337203685477.5807";
        QTest::newRow("beyond an amount") << "999999999999999.9999" << false << "999999999999999.9999";
    }
    void salaryCells() {
        QFETCH(QString, stored);
        QFETCH(bool, isNumber);
        QFETCH(QString, shown);
        MainFixture f;
        QF_MAIN(f);
        addPerson(f.ts.db(), "Payne", "Sal", {{"Salary", stored}});
        f.trigger(kSalaries);
        QCOMPARE(f.ts.prompter.texts(), QStringList());
        const SheetContents sheet = openedWorkbook(f);
        const SheetCell* cell = sheet.cell(2, 5);
        QVERIFY(cell);
        QCOMPARE(cell->isNumber, isNumber);
        QCOMPARE(rowOf(sheet, 2, 5).last(), shown);
        if (isNumber)
            QCOMPARE(cell->number, shown.toDouble());
        QF_VERIFY_CLEAN(f.ts);
    }

    // No current employee: the bold headers alone, and the workbook opened.
    void noCurrentEmployee_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("columns");
        QTest::newRow("names") << QString(kNames) << 7;
        QTest::newRow("salaries") << QString(kSalaries) << 5;
    }
    void noCurrentEmployee() {
        QFETCH(QString, item);
        QFETCH(int, columns);
        MainFixture f;
        QF_MAIN(f);
        // Only former employees exist, so neither export has a data row to write.
        addFormerEmployees(f.ts.db());
        f.trigger(qPrintable(item));
        const SheetContents sheet = openedWorkbook(f);
        // The number of cells equals the number of columns: the header row alone, one cell per
        // column.
        QCOMPARE(sheet.cells.size(), columns);
        // lastRow of 1 confirms that not even an empty data row was written.
        QCOMPARE(lastRow(sheet), 1);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A refused query or a workbook the disk will not take: the message, nothing opened,
    // no file left; the main window goes on.
    void failures_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("queryFails");
        QTest::newRow("names, query") << QString(kNames) << true;
        QTest::newRow("names, disk") << QString(kNames) << false;
        QTest::newRow("salaries, query") << QString(kSalaries) << true;
        QTest::newRow("salaries, disk") << QString(kSalaries) << false;
    }
    void failures() {
        QFETCH(QString, item);
        QFETCH(bool, queryFails);
        MainFixture f;
        QF_MAIN(f);
        addPerson(f.ts.db(), "Able", "Ann", {{"Salary", "100"}});
        const QString exports = f.ts->paths().exports();
        if (queryFails) {
            // Renaming HasLeft makes the database refuse the export's query, which needs that
            // column to leave out former employees. The person added above stays in place.
            execDirect(f.ts.db(), "alter table Person rename column HasLeft to HasLeft_gone");
        } else {
            // The exports directory is replaced by an ordinary file of the same name, so the
            // workbook cannot be written there.
            QDir(exports).removeRecursively();
            QFile blocker(exports);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        f.trigger(qPrintable(item));
        QCOMPARE(f.ts.prompter.texts(), QStringList({kFailed}));
        // The failure message comes with an empty title.
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        // Nothing is handed to the desktop after a failure.
        QCOMPARE(f.ts.desktop.documents, QStringList());
        // After a refused query the exports directory is empty. After a disk failure the blocking
        // file is still a plain file and has not been replaced by a directory.
        if (queryFails)
            QCOMPARE(exportedFiles(f), QStringList());
        else
            QVERIFY(QFileInfo(exports).isFile());
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Without a spreadsheet program the workbook is still written and its path shown;
    // a second export writes a second workbook beside the first.
    void noSpreadsheetProgramAndTwice() {
        MainFixture f;
        QF_MAIN(f);
        const int id = addPerson(f.ts.db(), "Able", "Ann", {{"Salary", "100"}});
        // With `succeed` false, the test desktop refuses to open anything but still records each
        // path it was asked to open.
        f.ts.desktop.succeed = false;
        f.trigger(kSalaries);
        // Two exports are triggered in a row, with no other step between them.
        f.trigger(kSalaries);
        const QStringList& opened = f.ts.desktop.documents;
        QCOMPARE(opened.size(), 2);
        // The second export must use a different file name, or it would overwrite the first
        // workbook.
        QVERIFY(opened.at(0) != opened.at(1));
        const QString saved =
            "No spreadsheet program is set up on this computer. The workbook has been saved as ";
        // Each message ends with the full path that was passed to the desktop, in the order the
        // exports ran.
        QCOMPARE(f.ts.prompter.texts(), QStringList({saved + opened.at(0), saved + opened.at(1)}));
        // Both workbooks are read back and hold the same single employee.
        for (const QString& path : opened)
            QCOMPARE(rowOf(readSheet(path), 2, 5),
                     QStringList({QString::number(id), "-", "Ann", "Able", "100"}));
        // Exactly two files are left: the two workbooks, nothing else.
        QCOMPARE(exportedFiles(f).size(), 2);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestExports)
#include "test_exports.moc"
