// The spreadsheet layer against real files: what is written where, templates, the file's
// name and permissions, and every way an export can fail without leaving a file.
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "recordingsheet.h"
#include "reporttemplates.h"
#include "sheetreader.h"
#include "testsession.h"
#include "xlsxworkbook.h"

using namespace qf;
using namespace qf::test;

namespace {

// A zip archive holding exactly these parts.
void makeZip(const QString& path, const QList<QPair<QString, QByteArray>>& parts) {
    // err receives libzip's error code if zip_open fails. ZIP_TRUNCATE empties any existing file,
    // so the archive ends up holding only the given parts.
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    for (const auto& [name, data] : parts) {
        // The final 0 tells libzip not to free the buffer. It reads the QByteArray's data only
        // later, at zip_close.
        zip_source_t* src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        QVERIFY(src);
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing the
        // add.
        QVERIFY(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    // The buffers must live until the archive is written.
    QCOMPARE(zip_close(z), 0);
}

// The smallest workbook whose first sheet is sheetXml.
QList<QPair<QString, QByteArray>> workbookParts(const QByteArray& sheetXml) {
    // Only the workbook, its relationships and one sheet are included, with no content-types or
    // shared-strings part. A reader must reach the first sheet by following rId1 to
    // worksheets/sheet1.xml.
    return {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml},
    };
}

// Hidden files are listed too, so a leftover temporary whose name starts with a dot would still be
// counted.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestSheets : public QObject {
    Q_OBJECT
private slots:
    // Cells counted from 1 land where a spreadsheet shows them, text stays text.
    void cellsReadBack() {
        QTemporaryDir dir;
        XlsxWorkbook book;
        // Arguments are row then column, both counted from 1. (7, 27) is AA7 because 27 = 26 + 1.
        book.writeText(1, 1, "A1");
        book.writeText(3, 2, "B3");
        book.writeText(7, 27, "AA7");
        book.writeNumber(2, 5, 42.5);
        // "=1+1" must come back as text rather than a formula, and "007" as text rather than the
        // number 7.
        book.writeText(4, 1, "=1+1");
        book.writeText(4, 2, "007");
        book.writeText(4, 3, QString::fromUtf8("Łódź – £5"));
        book.writeText(5, 1, "bold");
        book.setBold(5, 1);
        book.setRedFill(5, 2); // a red cell without text
        book.writeText(5, 3, "red");
        book.setRedFont(5, 3);
        book.setTitle("Attendance for the month of March : 2003");
        const QString path = dir.filePath("out.xlsx");
        book.save(path);

        const SheetContents sheet = readSheet(path);
        QCOMPARE(sheet.title, QString("Attendance for the month of March : 2003"));
        // Ten cells: one per write, plus the red fill at (5, 2), which counts as a cell though it
        // has no text.
        QCOMPARE(sheet.cells.size(), 10);
        auto text = [&](int r, int c) {
            const SheetCell* cell = sheet.cell(r, c);
            return cell && !cell->isNumber ? cell->text : QString("<none>");
        };
        QCOMPARE(text(1, 1), QString("A1"));
        QCOMPARE(text(3, 2), QString("B3"));
        QCOMPARE(text(7, 27), QString("AA7"));
        QVERIFY(sheet.cell(2, 5)->isNumber);
        QCOMPARE(sheet.cell(2, 5)->number, 42.5);
        QCOMPARE(text(4, 1), QString("=1+1"));
        QCOMPARE(text(4, 2), QString("007"));
        QCOMPARE(text(4, 3), QString::fromUtf8("Łódź – £5"));
        QVERIFY(sheet.cell(5, 1)->bold);
        // Each formatting flag is set on its own cell. These checks make sure none spreads to a
        // neighbour.
        QVERIFY(!sheet.cell(5, 1)->redFill && !sheet.cell(5, 1)->redFont);
        QVERIFY(sheet.cell(5, 2)->redFill);
        QVERIFY(!sheet.cell(5, 2)->bold && !sheet.cell(5, 2)->redFont);
        QCOMPARE(text(5, 2), QString());
        QVERIFY(sheet.cell(5, 3)->redFont);
        QVERIFY(!sheet.cell(5, 3)->redFill);
        QVERIFY(!sheet.cell(1, 1)->bold);
    }

    void cellsOutsideTheSheetAreRefused_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Sheets allow rows 1 to 1048576 and columns 1 to 16384, the xlsx limits. Each case is one
        // step past an edge.
        QTest::newRow("row 0") << 0 << 1;
        QTest::newRow("column 0") << 1 << 0;
        QTest::newRow("past the last row") << 1048577 << 1;
        QTest::newRow("past the last column") << 1 << 16385;
    }
    void cellsOutsideTheSheetAreRefused() {
        QFETCH(int, row);
        QFETCH(int, column);
        XlsxWorkbook book;
        RecordingSheetWriter recording;
        // The recording writer must refuse the same cells as the real workbook, so code tested
        // against it cannot pass cells the export would reject.
        for (SheetWriter* w : std::initializer_list<SheetWriter*>{&book, &recording}) {
            QVERIFY_THROWS_EXCEPTION(SheetError, w->writeText(row, column, "x"));
            QVERIFY_THROWS_EXCEPTION(SheetError, w->setRedFill(row, column));
        }
        // The far corner itself is accepted, and the refused writes above left no cell behind, so
        // the count is 1.
        book.writeText(1048576, 16384, "last");
        QCOMPARE(book.cellCount(), 1);
    }

    // The templates the program writes, and a workbook started from one: its cells first,
    // the report's over them, keeping their formatting.
    void templatesAndWritingOverThem() {
        QTemporaryDir home;
        const Paths paths(home.path());
        QVERIFY(paths.ensureFolders());
        // Mask 0x7077 keeps the owner bits (0x7000) and the group and other bits (0x0077),
        // dropping the separate user bits. So the exports folder must be rwx for its owner and
        // closed to everyone else.
        QCOMPARE(QFile::permissions(paths.exports()) & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // An empty result is what a run with nothing refused returns.
        QVERIFY(reports::writeMissingTemplates(paths).isEmpty());
        const QStringList written = QDir(paths.config()).entryList(QDir::Files | QDir::Hidden);
        // entryList sorts by name, so the four templates come back in alphabetical order.
        QCOMPARE(written, QStringList({"absence.xlsx", "holiday.xlsx", "pettycash.xlsx", "sickness.xlsx"}));

        const SheetContents absence = readSheet(paths.config() + "/absence.xlsx");
        QCOMPARE(absence.cell(1, 1)->text, QString("Absence Report"));
        QStringList headings;
        // Absence headings run along row 2 from column B to G, each one bold.
        for (int c = 2; c <= 7; ++c) {
            QVERIFY(absence.cell(2, c)->bold);
            headings << absence.cell(2, c)->text;
        }
        QCOMPARE(headings, QStringList({"Emp ID", "Name", "Date From", "Date To", "Days", "Reason"}));
        const SheetContents sickness = readSheet(paths.config() + "/sickness.xlsx");
        QCOMPARE(sickness.cells.size(), 1);
        QCOMPARE(sickness.cell(1, 1)->text, QString("Name/Day"));

        // A template the user changed is left alone.
        XlsxWorkbook own;
        own.writeText(2, 2, "Staff number");
        own.setBold(2, 2);
        own.writeNumber(1, 1, 7);
        // The shipped holiday template is swapped for the test's own workbook. A second
        // writeMissingTemplates must leave that file as it is.
        QFile::remove(paths.config() + "/holiday.xlsx");
        own.save(paths.config() + "/holiday.xlsx");
        QVERIFY(reports::writeMissingTemplates(paths).isEmpty());
        QCOMPARE(readSheet(paths.config() + "/holiday.xlsx").cell(2, 2)->text, QString("Staff number"));

        XlsxWorkbook book;
        // Loading puts the template's cells in first. Writing (2, 2) then replaces its text but
        // keeps its bold, and A1's number 7 survives untouched.
        book.loadTemplate(paths.config() + "/holiday.xlsx");
        book.writeText(2, 2, "Emp");
        book.writeText(3, 2, "12");
        const QString out = home.filePath("out.xlsx");
        book.save(out);
        const SheetContents sheet = readSheet(out);
        QCOMPARE(sheet.cell(2, 2)->text, QString("Emp"));
        QVERIFY(sheet.cell(2, 2)->bold);
        QVERIFY(sheet.cell(1, 1)->isNumber);
        QCOMPARE(sheet.cell(1, 1)->number, 7.0);
        QCOMPARE(sheet.cell(3, 2)->text, QString("12"));
    }

    // Each export is a new file of its own: the report's name and the time, never an
    // earlier file's name, no ":" in it, readable by its owner only, no temporary left.
    void exportFilesAreNewAndPrivate() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("exports");
        // A fixed time makes the names predictable: yyyy-MM-dd-hhmmss, with no ":".
        const QDateTime now(QDate(2026, 3, 10), QTime(9, 30, 5));
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << writeWorkbookFile(folder, QString(), "holiday", now,
                                       [i](SheetWriter& w) { w.writeNumber(1, 1, i); });
        // In name order "-2" and "-3" come before ".xlsx" because "-" sorts before ".".
        QCOMPARE(filesIn(folder),
                 QStringList({"holiday-2026-03-10-093005-2.xlsx", "holiday-2026-03-10-093005-3.xlsx",
                              "holiday-2026-03-10-093005.xlsx"}));
        for (int i = 0; i < 3; ++i) {
            // Each file holds its own write, so no export reused or overwrote an earlier file.
            QCOMPARE(readSheet(paths.at(i)).cell(1, 1)->number, double(i));
            // Owner, group and others (the "user" bits repeat the owner's for the owner).
            QCOMPARE(QFile::permissions(paths.at(i)) & 0x7077,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    // Whatever goes wrong before the file is complete leaves nothing in the folder.
    void failuresLeaveNoFile_data() {
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QByteArray>("templateBytes"); // empty: no template file at all
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<int>("textLength");
        // The template path is set but no bytes are written, so the file does not exist.
        QTest::newRow("template missing") << "holiday.xlsx" << QByteArray() << false << 1;
        // The file exists but cannot be read as an archive.
        QTest::newRow("template not a zip")
            << "holiday.xlsx" << QByteArray("PK\x03\x04 garbage") << false << 1;
        // The folder path is an empty file, so nothing can be created inside it. The final listing
        // is skipped because there is no folder to list.
        QTest::newRow("folder is a file") << "" << QByteArray() << true << 1;
        // 40000 characters exceed the xlsx limit of 32767 per cell. Here the error arises while
        // writing, after the folder and template were fine.
        QTest::newRow("text too long for a cell") << "" << QByteArray() << false << 40000;
    }
    void failuresLeaveNoFile() {
        QFETCH(QString, templateFile);
        QFETCH(QByteArray, templateBytes);
        QFETCH(bool, folderIsAFile);
        QFETCH(int, textLength);
        QTemporaryDir dir;
        const QString folder = dir.filePath("exports");
        QString templatePath;
        if (!templateFile.isEmpty()) {
            templatePath = dir.filePath(templateFile);
            // Empty bytes mean no template file is created at all.
            if (!templateBytes.isEmpty()) {
                QFile f(templatePath);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(templateBytes);
            }
        }
        if (folderIsAFile) {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(folder));
        }
        QVERIFY_THROWS_EXCEPTION(
            SheetError,
            writeWorkbookFile(folder, templatePath, "holiday", QDateTime::currentDateTime(),
                              [&](SheetWriter& w) { w.writeText(3, 2, QString(textLength, u'x')); }));
        if (!folderIsAFile)
            QCOMPARE(filesIn(folder), QStringList());
    }

    // A template is anyone's file: malformed or oversized ones are refused, never trusted.
    void hostileTemplatesAreRefused_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<qint64>("cap");
        // Nested entities: the reader must refuse the document type rather than expand it.
        QTest::newRow("document type with entities")
            << QByteArray("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                          "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is>"
                          "</c></row></sheetData></worksheet>")
            << qint64(1 << 20);
        // An entity that points outside the archive must be refused, not resolved.
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><worksheet><sheetData>"
                          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&e;</t></is></c></row>"
                          "</sheetData></worksheet>")
            << qint64(1 << 20);
        // The part unpacks to 200012 bytes against a cap of 100000, so it must be refused as
        // larger than maxPartBytes.
        QTest::newRow("unpacks beyond the cap") << QByteArray(200000, ' ') + "<worksheet/>" << qint64(100000);
        // XFE is column 24·676 + 6·26 + 5 = 16385, one past the last column, XFD.
        QTest::newRow("cell outside the sheet")
            << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData>"
                          "</worksheet>")
            << qint64(1 << 20);
        // t="s" asks for shared string 3, but these parts hold no shared-strings table at all.
        QTest::newRow("missing shared string")
            << QByteArray(
                   "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row></sheetData>"
                   "</worksheet>")
            << qint64(1 << 20);
        // Truncated XML must be an error, not an empty sheet.
        QTest::newRow("unclosed element") << QByteArray("<worksheet><sheetData>") << qint64(1 << 20);
    }
    void hostileTemplatesAreRefused() {
        QFETCH(QByteArray, sheet);
        QFETCH(qint64, cap);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.xlsx");
        makeZip(path, workbookParts(sheet));
        SheetReadLimits limits;
        // Only the part size limit is changed. The other limits keep their defaults.
        limits.maxPartBytes = cap;
        QVERIFY_THROWS_EXCEPTION(SheetError, readSheet(path, limits));
    }

    // Inline strings, formula results (the formula itself is dropped) and cells without a
    // reference, as other programs write them.
    void otherWritersCells() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.xlsx");
        makeZip(path,
                workbookParts("<worksheet><sheetData><row r=\"2\">"
                              "<c r=\"B2\" t=\"inlineStr\"><is><r><t>Na</t></r><r><t>me</t></r></is></c>"
                              "<c t=\"str\"><f>A1&amp;\"x\"</f><v>computed</v></c>"
                              "<c><v>3</v></c></row></sheetData></worksheet>"));
        const SheetContents sheet = readSheet(path);
        QCOMPARE(sheet.cells.size(), 3);
        QCOMPARE(sheet.cell(2, 2)->text, QString("Name"));
        QCOMPARE(sheet.cell(2, 3)->text, QString("computed"));
        QCOMPARE(sheet.cell(2, 4)->number, 3.0);
    }

    // A template that lists its rows out of order and a cell twice: the workbook made from it
    // holds each cell once, the later value, and the report's cells written among them,
    // whatever number of cells the report said it would write.
    void templateCellsOutOfOrder_data() {
        QTest::addColumn<qint64>("expected");
        QTest::newRow("no count") << qint64(0);
        QTest::newRow("too few") << qint64(1);
        QTest::newRow("negative") << qint64(-5);
        QTest::newRow("beyond any sheet") << (qint64(1) << 40);
    }
    void templateCellsOutOfOrder() {
        QFETCH(qint64, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.xlsx");
        // Row 3 comes before row 1, C3 before A3, and B1 appears twice, "first" then "second".
        makeZip(path, workbookParts("<worksheet><sheetData>"
                                    "<row r=\"3\"><c r=\"C3\"><v>3</v></c><c r=\"A3\"><v>1</v></c></row>"
                                    "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>first</t></is></c></row>"
                                    "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>second</t></is></c></row>"
                                    "</sheetData></worksheet>"));
        XlsxWorkbook book;
        book.loadTemplate(path);
        // The hint ranges over zero, too few, negative, and far beyond a sheet's 2^34 cells
        // (1048576 × 16384). None may change what is written.
        book.expectCells(expected);
        // B3 falls between the template's A3 and C3, and A2 goes into a row the template lacks. C3
        // replaces the template's 3 with 9, so the cells are B1, A2, A3, B3 and C3, five in all.
        book.writeText(3, 2, "between");
        book.writeText(2, 1, "new row");
        book.writeNumber(3, 3, 9);
        QCOMPARE(book.cellCount(), 5);
        const QString out = dir.filePath("out.xlsx");
        book.save(out);
        const SheetContents sheet = readSheet(out);
        QCOMPARE(sheet.cells.size(), 5);
        QCOMPARE(sheet.cell(1, 2)->text, QString("second"));
        QCOMPARE(sheet.cell(2, 1)->text, QString("new row"));
        QCOMPARE(sheet.cell(3, 1)->number, 1.0);
        QCOMPARE(sheet.cell(3, 2)->text, QString("between"));
        QCOMPARE(sheet.cell(3, 3)->number, 9.0);
    }

    // The whole export as a report runs it: opened on the desktop, or the path shown where
    // no spreadsheet program is set up, or the report's message and nothing else.
    void exportThroughTheSession_data() {
        QTest::addColumn<bool>("haveTemplate");
        QTest::addColumn<bool>("haveProgram");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("message"); // "PATH" stands for the workbook's path
        QTest::newRow("opened") << true << true << 1 << "";
        QTest::newRow("no spreadsheet program")
            << true << false << 1
            << "No spreadsheet program is set up on this computer. The workbook has been saved as PATH";
        QTest::newRow("template missing")
            << false << true << 0 << "Please ensure you have excel on your machine";
    }
    void exportThroughTheSession() {
        QFETCH(bool, haveTemplate);
        QFETCH(bool, haveProgram);
        QFETCH(int, files);
        QFETCH(QString, message);
        TestSession ts;
        // Sets whether the test desktop can open the document. If it cannot, the export is still
        // kept and its path is shown.
        ts.desktop.succeed = haveProgram;
        if (haveTemplate)
            QVERIFY(reports::writeMissingTemplates(ts->paths()).isEmpty());
        const bool written = exportSheet(
            ts.session(), {"sickness.xlsx", "sickness", "Please ensure you have excel on your machine"},
            [](SheetWriter& w) { w.writeNumber(1, 2, 1); });
        // exportSheet returns true exactly when a workbook file was left in the exports folder.
        QCOMPARE(written, files == 1);
        const QStringList inFolder = filesIn(ts->paths().exports());
        QCOMPARE(inFolder.size(), files);
        // The one exported file's full path, expected both on the desktop and in the message.
        const QString path = files ? ts->paths().exports() + "/" + inFolder.first() : QString();
        QCOMPARE(ts.desktop.documents, files ? QStringList{path} : QStringList());
        QCOMPARE(ts.prompter.texts(),
                 message.isEmpty() ? QStringList() : QStringList{message.replace("PATH", path)});
        if (files) {
            const SheetContents sheet = readSheet(path);
            // A1 comes from the sickness template, B1 from the report's writer.
            QCOMPARE(sheet.cell(1, 1)->text, QString("Name/Day"));
            QCOMPARE(sheet.cell(1, 2)->number, 1.0);
        }
    }
};

#include "testmain.h"
// Builds the test executable's main for this class.
QF_TEST_MAIN(TestSheets)
#include "test_sheets.moc"
