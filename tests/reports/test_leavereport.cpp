// The holiday and absence reports: criteria with and without leavers, the messages in
// their order with what each leaves behind, and the export, through the main window.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "leavereport.h"
#include "reportfixture.h"
#include "reportlist.h"
#include "sheetreader.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace reporttest;

namespace {

// Builds a known data set in a fresh session: two departments, two locations, four people and
// their holidays and absences. The ids are kept so tests can build the list keys and the "id -
// Surname, First" choices they expect. Ann works in Sales at Leeds, Bob is a leaver, Cy is marked
// deleted and Dee works in Operations at York.
struct LeaveFixture {
    TestSession ts;
    int sales = 0, ops = 0, leeds = 0, york = 0;
    int ann = 0, bob = 0, cy = 0, dee = 0;
    int annMarch = 0, bobMarch = 0, deeFeb = 0, deeApr = 0;
    int annSick = 0, annAway = 0;

    // Returns false when connect() gives back a non-empty text. Callers wrap the call in QVERIFY,
    // so a failed connection stops the test before any window opens.
    bool setUp() {
        if (!ts.connect().isEmpty())
            return false;
        const QSqlDatabase db = ts.db();
        sales = insertRow(db, "Department", {{"Department", "Sales"}}, "Department_ID");
        ops = insertRow(db, "Department", {{"Department", "Operations"}}, "Department_ID");
        leeds = insertRow(db, "Location", {{"Location", "Leeds"}}, "Location_ID");
        york = insertRow(db, "Location", {{"Location", "York"}}, "Location_ID");
        // Ann's names are padded with blanks, yet every test expects "Archer, Ann", so the reports
        // and choice lists must trim both parts.
        ann = addPerson(db, " Archer ", " Ann ", {{"Department_ID", sales}, {"Location_ID", leeds}});
        bob =
            addPerson(db, "Baker", "Bob", {{"Department_ID", sales}, {"Location_ID", leeds}, {"HasLeft", 1}});
        cy = addPerson(db, "Cole", "Cy",
                       {{"Department_ID", sales}, {"Location_ID", leeds}, {"BlnDeleted", 1}});
        dee = addPerson(db, "Dunn", "Dee", {{"Department_ID", ops}, {"Location_ID", york}});
        // The stored "5.00" is shown as "5" in the list (see rowContents).
        annMarch = addHoliday(db, ann, "2004-03-01", "2004-03-05", "5.00");
        // Falls in December 2003, outside every March range used below, so it is never listed.
        addHoliday(db, ann, "2003-12-01", "2003-12-02", "2");
        bobMarch = addHoliday(db, bob, "2004-03-15", "2004-03-16", "2");
        addHoliday(db, cy, "2004-03-10", "2004-03-11", "2");
        // Starts in February and ends on 1 March. It is listed for March because it touches the
        // range.
        deeFeb = addHoliday(db, dee, "2004-02-20", "2004-03-01", "6");
        // Starts on 31 March and runs into April. It is listed and comes after deeFeb under All
        // Employees.
        deeApr = addHoliday(db, dee, "2004-03-31", "2004-04-02", "3");
        addHoliday(db, dee, "2004-04-01", "2004-04-02", "2"); // the day after the range
        // A half day of code "S", which the absence report shows as "0.5" and "Sickness".
        annSick = addAbsence(db, ann, "2004-03-10", "2004-03-10", "0.50", "S");
        // Code "A" runs past the end of March and is shown as "Unauthorised Absence" (rowContents,
        // row 1).
        annAway = addAbsence(db, ann, "2004-03-29", "2004-04-01", "3", "A");
        // A leaver's absence, with code "U" shown as "Unpaid Leave". It is listed only with
        // leavers ticked.
        addAbsence(db, bob, "2004-03-02", "2004-03-02", "1", "U");
        return true;
    }
};

// Drives a report as a user would: both dates, the leavers box, then the criterion and the choice,
// then Run (Command1). A null criterion or choice is skipped, while an empty one is still typed.
// The box is set before the choice because ticking it under By Employee reloads the choices and
// clears the one picked.
void run(LeaveReport& w, const QString& from, const QString& to, const QString& criterionKeys,
         const QString& choice = QString(), bool leavers = false) {
    type(w.Text1, from);
    type(w.Text2, to);
    w.Check1->setChecked(leavers);
    if (!criterionKeys.isNull())
        typeAhead(w.Combo1, criterionKeys);
    if (!choice.isNull())
        type(w.Combo2, choice);
    press(w.Command1);
}

} // namespace

class TestLeaveReport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each test starts with this call made.
    void init() { failOnDriverWarnings(); }

    // Typing the beginning of a criterion picks it and fills the choices; leavers are offered
    // only when ticked, employees marked deleted never.
    void criteriaAndChoices() {
        LeaveFixture f;
        QVERIFY(f.setUp());
        frmHolidayReport w(f.ts.session());
        w.show();
        // Typing a prefix picks the first criterion that starts with it. By Department fills the
        // choices with both departments, with Operations listed before Sales.
        typeAhead(w.Combo1, "By D");
        QCOMPARE(w.Combo1->currentText(), QString("By Department"));
        QCOMPARE(w.Combo2->count(), 2);
        QCOMPARE(w.Combo2->itemText(0), QString("Operations"));
        // All Employees needs no choice, so the box is emptied and turned off.
        typeAhead(w.Combo1, "A");
        QCOMPARE(w.Combo1->currentText(), QString("All Employees"));
        QVERIFY(!w.Combo2->isEnabled());
        QCOMPARE(w.Combo2->count(), 0);
        typeAhead(w.Combo1, "By E");
        QVERIFY(w.Combo2->isEnabled());
        // Gathers the current choices in order, so the whole list can be compared at once.
        auto entries = [&] {
            QStringList out;
            for (int i = 0; i < w.Combo2->count(); ++i)
                out << w.Combo2->itemText(i);
            return out;
        };
        // Without leavers only Ann and Dee are offered, with Ann's name trimmed. Bob is left out
        // as a leaver and Cy as deleted.
        QCOMPARE(entries(),
                 QStringList({QString("%1 - Archer, Ann").arg(f.ann), QString("%1 - Dunn, Dee").arg(f.dee)}));
        type(w.Combo2, QString("%1 - Dunn, Dee").arg(f.dee));
        w.Check1->setChecked(true); // reloads and drops the choice
        QCOMPARE(w.Combo2->currentText(), QString());
        // With the box ticked Bob joins the list in name order. Cy stays out, since deletion is
        // never overridden.
        QCOMPARE(entries(),
                 QStringList({QString("%1 - Archer, Ann").arg(f.ann), QString("%1 - Baker, Bob").arg(f.bob),
                              QString("%1 - Dunn, Dee").arg(f.dee)}));
        // Under another criterion the box changes nothing.
        typeAhead(w.Combo1, "By L");
        // By Location, where the leavers box neither reloads the list nor clears the choice.
        type(w.Combo2, "York");
        w.Check1->setChecked(false);
        QCOMPARE(w.Combo2->currentText(), QString("York"));
    }

    // March 2004, by each criterion with and without leavers.
    void criteriaLists_data() {
        // The criterion is the prefix typed into the criterion box, for example "Al" picks All
        // Employees.
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("choice"); // "#ann": Ann's entry, and so on
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QStringList>("rows"); // holiday names in list order
        // Ann's December holiday, Dee's holiday starting 1 April and Cy's deleted booking are
        // absent. The rest are listed by name, then by start date.
        QTest::newRow("all") << "Al" << QString() << false << QStringList{"annMarch", "deeFeb", "deeApr"};
        QTest::newRow("all with leavers")
            << "Al" << QString() << true << QStringList{"annMarch", "bobMarch", "deeFeb", "deeApr"};
        QTest::newRow("department") << "By D"
                                    << "Sales" << false << QStringList{"annMarch"};
        QTest::newRow("department with leavers") << "By D"
                                                 << "Sales" << true << QStringList{"annMarch", "bobMarch"};
        QTest::newRow("location") << "By L"
                                  << "York" << false << QStringList{"deeFeb", "deeApr"};
        // Under one employee the list is newest first: deeApr (31 March) comes before deeFeb (20
        // February).
        QTest::newRow("employee, newest first") << "By E"
                                                << "#dee" << false << QStringList{"deeApr", "deeFeb"};
        // A leaver can be chosen as the employee only once the box is ticked.
        QTest::newRow("leaver as employee") << "By E"
                                            << "#bob" << true << QStringList{"bobMarch"};
    }
    void criteriaLists() {
        QFETCH(QString, criterion);
        QFETCH(QString, choice);
        QFETCH(bool, leavers);
        QFETCH(QStringList, rows);
        LeaveFixture f;
        QVERIFY(f.setUp());
        // Maps the names used in the data rows to this run's holiday ids.
        const QHash<QString, int> ids = {
            {"annMarch", f.annMarch}, {"bobMarch", f.bobMarch}, {"deeFeb", f.deeFeb}, {"deeApr", f.deeApr}};
        // Turns "#dee" and "#bob" into the choice text. value(choice, choice) passes any other
        // choice, such as "Sales", through unchanged.
        const QHash<QString, QString> people = {{"#dee", QString("%1 - Dunn, Dee").arg(f.dee)},
                                                {"#bob", QString("%1 - Baker, Bob").arg(f.bob)}};
        frmHolidayReport w(f.ts.session());
        w.show();
        w.Check1->setChecked(leavers);
        run(w, "01/03/2004", "31/03/2004", criterion, people.value(choice, choice), leavers);
        QStringList expected;
        for (const QString& r : rows)
            expected << QString("%1 k").arg(ids.value(r));
        QCOMPARE(keys(w.ListView1), expected);
        // A run that finds rows shows no message and turns Export (Command3) on.
        QCOMPARE(f.ts.prompter.texts(), QStringList());
        QVERIFY(w.Command3->isEnabled());
    }

    // The order of a report over many employees: by name whatever the letter case, the
    // same name by employee id, and one employee's bookings by start date, then by id.
    void orderByName() {
        // Uses its own session without LeaveFixture, so only the bookings below exist.
        TestSession ts;
        QVERIFY(ts.connect().isEmpty());
        const QSqlDatabase db = ts.db();
        // Three surnames differ only in letter case, to show that case does not split or reorder
        // them.
        const int smithB = addPerson(db, "smith", "Bea");
        const int smithA = addPerson(db, "Smith", "alan");
        const int smithA2 = addPerson(db, "SMITH", "Alan");
        const int adams = addPerson(db, "Adams", "Zoe");
        const int late = addHoliday(db, smithB, "2004-03-20", "2004-03-20", "1");
        const int early = addHoliday(db, smithB, "2004-03-02", "2004-03-03", "2");
        const int sameStart = addHoliday(db, smithB, "2004-03-02", "2004-03-02", "1");
        const int a2 = addHoliday(db, smithA2, "2004-03-01", "2004-03-01", "1");
        const int a1 = addHoliday(db, smithA, "2004-03-05", "2004-03-05", "1");
        const int z = addHoliday(db, adams, "2004-02-28", "2004-03-01", "2");
        addHoliday(db, adams, "2004-04-01", "2004-04-01", "1"); // after the range
        frmHolidayReport w(ts.session());
        run(w, "01/03/2004", "31/03/2004", "Al");
        QStringList expected;
        // Adams comes first. Then come "Smith, alan" and "SMITH, Alan", ordered by employee id
        // because their names match apart from case, even though a2 starts earlier than a1. Bea's
        // bookings follow by start date, and early and sameStart share 2 March, so the id decides
        // between them.
        for (int id : {z, a1, a2, early, sameStart, late})
            expected << QString("%1 k").arg(id);
        QCOMPARE(keys(w.ListView1), expected);
        // The name is shown as stored, with the case of each part kept.
        QCOMPARE(w.ListView1->text(1, 1), QString("Smith, alan"));
        QCOMPARE(w.ListView1->text(5, 2), QString("20/03/2004"));
    }

    // What a row shows, for the holiday and the absence report.
    void rowContents() {
        LeaveFixture f;
        QVERIFY(f.setUp());
        frmHolidayReport h(f.ts.session());
        // A one-day range on 1 March still lists annMarch, which starts that day. Its row shows
        // id, trimmed name, start, end and days.
        run(h, "01/03/2004", "01/03/2004", "By E", QString("%1 - Archer, Ann").arg(f.ann));
        QCOMPARE(h.ListView1->rows()->row(0).cells,
                 QStringList({QString::number(f.ann), "Archer, Ann", "01/03/2004", "05/03/2004", "5"}));

        // Switches to month-first dates, so the absence report is both typed and read as
        // MM/dd/yyyy. The holiday window h was opened before the switch.
        f.ts.useLanguage("English (US)");
        frmAbsenceReport a(f.ts.session());
        run(a, "03/10/2004", "03/31/2004", "Al");
        // Bob's "U" absence is left out without leavers, so only Ann's two absences that touch
        // 10–31 March are listed.
        QCOMPARE(keys(a.ListView1),
                 QStringList({QString("%1 k").arg(f.annSick), QString("%1 k").arg(f.annAway)}));
        QCOMPARE(a.ListView1->rows()->row(0).cells,
                 QStringList(
                     {QString::number(f.ann), "Archer, Ann", "03/10/2004", "03/10/2004", "0.5", "Sickness"}));
        // Row 1 is annAway, whose code "A" is shown in column 5 as this text.
        QCOMPARE(a.ListView1->text(1, 5), QString("Unauthorised Absence"));
        QCOMPARE(a.windowTitle(), QString("Absence Report"));
        QCOMPARE(h.windowTitle(), QString("Holiday Report"));
    }

    // The messages in their order, and what each leaves in the list and on Export.
    void messages_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("listKept");
        QTest::addColumn<bool>("exportAfter");
        // The checks run in order: dates present, start not after end, criterion chosen, choice
        // valid, rows found. Only the first failing check speaks.
        QTest::newRow("no start date")
            << ""
            << "31/03/2004"
            << "Al" << QString() << "Please enter a start date and an end date." << true << true;
        // "31/02/2004" is no real date and the end is empty, so the date message comes before the
        // missing criterion is ever checked.
        QTest::newRow("no date at all, no criterion")
            << "31/02/2004"
            << "" << QString() << QString() << "Please enter a start date and an end date." << true << true;
        // A date failure keeps the list from the earlier run and leaves Export on.
        QTest::newRow("end before start") << "31/03/2004"
                                          << "30/03/2004" << QString() << QString()
                                          << "Startdate has to be before the enddate" << true << true;
        // A criterion or choice failure empties the list, but Export stays on.
        QTest::newRow("no criterion")
            << "01/03/2004"
            << "31/03/2004" << QString() << QString() << "Please select a criteria" << false << true;
        QTest::newRow("no employee") << "01/03/2004"
                                     << "31/03/2004"
                                     << "By E" << QString()
                                     << "Please select the employee you want to run the report on" << false
                                     << true;
        // "Nowhere" is not one of the departments, so it counts as no choice.
        QTest::newRow("no department")
            << "01/03/2004"
            << "31/03/2004"
            << "By D"
            << "Nowhere"
            << "Please select the department you want to run the report on" << false << true;
        // A choice of only a blank counts as no location.
        QTest::newRow("no location") << "01/03/2004"
                                     << "31/03/2004"
                                     << "By L"
                                     << " "
                                     << "Please select the location you want to run the report on" << false
                                     << true;
        // Only an empty result turns Export off as well as clearing the list.
        QTest::newRow("nothing found")
            << "01/01/2001"
            << "31/01/2001"
            << "Al" << QString() << "There are no matching records" << false << false;
    }
    void messages() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, criterion);
        QFETCH(QString, choice);
        QFETCH(QString, message);
        QFETCH(bool, listKept);
        QFETCH(bool, exportAfter);
        LeaveFixture f;
        QVERIFY(f.setUp());
        frmHolidayReport w(f.ts.session());
        w.show();
        // A first good run fills three rows and turns Export on, so each case shows what its
        // message leaves behind.
        run(w, "01/03/2004", "31/03/2004", "Al");
        QCOMPARE(w.ListView1->count(), 3);
        QVERIFY(w.Command3->isEnabled());
        // Clears the criterion, so the rows with a null criterion reach the "no criterion" check.
        typeAhead(w.Combo1, "");
        run(w, from, to, criterion, choice);
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        // Every one of these messages is shown without a title.
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        QCOMPARE(w.ListView1->count(), listKept ? 3 : 0);
        QCOMPARE(w.Command3->isEnabled(), exportAfter);
    }

    // A read that fails is shown as an error; the window stays, Export is off.
    void failedRead() {
        LeaveFixture f;
        QVERIFY(f.setUp());
        frmHolidayReport w(f.ts.session());
        run(w, "01/03/2004", "31/03/2004", "Al");
        // Renaming the table makes the next read fail while the window stays open.
        execDirect(f.ts.db(), "alter table Holiday rename to Holiday_gone");
        run(w, "01/03/2004", "31/03/2004", "Al");
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        // The failure is shown as one message whose title starts with an error code. The list is
        // emptied and Export is turned off.
        QVERIFY(f.ts.prompter.shown().first().title.startsWith("Error Code : "));
        QVERIFY(!w.Command3->isEnabled());
        QCOMPARE(w.ListView1->count(), 0);
    }

    // Reports > Personnel > Absence as a user runs it: dates, criterion, Run, Export, Cancel;
    // the workbook holds the template's headings and the list from row 3, and no window stays.
    void roadThroughTheMainWindow() {
        LeaveFixture f;
        QVERIFY(f.setUp());
        MainWindow m(f.ts);
        f.ts.desktop.succeed = false; // no spreadsheet program on this desktop
        QStringList listed;
        // The handler runs when the menu opens the absence window, drives it like a user and then
        // cancels. The checks after trigger() run once the window has closed.
        f.ts.dialogs.expect("frmAbsenceReport", [&](QDialog& dlg) {
            auto& w = static_cast<frmAbsenceReport&>(dlg);
            // On opening, focus is on the start date and Export is off until a run succeeds.
            QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.Text1));
            QVERIFY(!w.Command3->isEnabled());
            // Sales with leavers gives three rows: Ann's sickness, Ann's unauthorised absence,
            // which runs into April, and Bob's unpaid leave.
            run(w, "01/03/2004", "31/03/2004", "By D", "Sales", true);
            listed = column(w.ListView1, 5);
            w.ListView1->sortByColumn(5, Qt::AscendingOrder); // exported as shown
            press(w.Command3);
            press(w.Command3); // a second export is a second workbook
            // Cancel (Command2) closes the window, so no child frame remains afterwards.
            press(w.Command2);
        });
        m.trigger("mnuReportAbsence");
        QCOMPARE(listed, QStringList({"Sickness", "Unauthorised Absence", "Unpaid Leave"}));
        // Each export writes its own file in the exports folder and hands it to the desktop.
        const QStringList files = QDir(f.ts->paths().exports()).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        QCOMPARE(f.ts.desktop.documents.size(), 2);
        const QString path = f.ts.desktop.documents.first();
        QVERIFY(QFileInfo(path).fileName().startsWith("absence-"));
        // The desktop cannot open the workbook, so the first message names the saved path instead.
        QCOMPARE(f.ts.prompter.texts().first(),
                 "No spreadsheet program is set up on this computer. The workbook has been saved as " + path);
        const SheetContents sheet = readSheet(path);
        // Row 2 holds the template's headings, bold, with Reason in column 7. Data starts at row
        // 3, column 2.
        QCOMPARE(sheet.cell(2, 7)->text, QString("Reason"));
        QVERIFY(sheet.cell(2, 7)->bold);
        QStringList row3, row5;
        for (int c = 2; c <= 7; ++c) {
            row3 << sheet.cell(3, c)->text;
            row5 << sheet.cell(5, c)->text;
        }
        QCOMPARE(row3, QStringList({QString::number(f.ann), "Archer, Ann", "10/03/2004", "10/03/2004", "0.5",
                                    "Sickness"}));
        // Row 5 is Bob's, the third after sorting by reason, because the export follows the list
        // as sorted.
        QCOMPARE(row5, QStringList({QString::number(f.bob), "Baker, Bob", "02/03/2004", "02/03/2004", "1",
                                    "Unpaid Leave"}));
        // Nothing is written below the three data rows.
        QVERIFY(!sheet.cell(6, 2));
        QCOMPARE(openChildFrames(&m.main), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Without the template the export says so and writes nothing.
    void exportWithoutTemplate() {
        LeaveFixture f;
        QVERIFY(f.setUp());
        frmHolidayReport w(f.ts.session());
        run(w, "01/03/2004", "31/03/2004", "Al");
        press(w.Command3);
        // This is the only message, and no file is written, hidden ones included, nor is any
        // document opened.
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"Please ensure you have Excel installed on your machine and try again."});
        QCOMPARE(QDir(f.ts->paths().exports()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(f.ts.desktop.documents, QStringList());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestLeaveReport)
#include "test_leavereport.moc"
