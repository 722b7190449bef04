/*
 * Qt Test cases that drive the employee window through fixture helpers against a test session's
 * database, then read the tables back to check what was saved and what a reopened window shows.
 * Each slot gets its own session from testSession(), connects with QF_CONNECT, and opens windows
 * with openNew or openStored. It acts like a user through type, pick, press and leave, and reads
 * controls back with shown and findControl. The session's prompter records every message the
 * window raises, and its navigator records the window's calls out, so tests can assert on both. A
 * Window wrapper whose w has become null marks a window that closed itself, for example after a
 * successful OK.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>

#include "employeefixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

// Slots with a _data partner run once per newRow, reading that row through QFETCH. Every slot
// starts from a fresh testSession() and adds the positions, companies or people it needs before
// opening a window.
class TestFrmEmployee : public SessionTest {
    Q_OBJECT

    // A user picking an entry by typing its beginning over the whole text.
    static void pick(QComboBox* combo, const char* prefix) {
        // Selecting first makes the keystrokes replace the current entry. Without it, typing "Ma"
        // over "Clerk" would append to the text and match no entry.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, prefix);
    }

    static QString moneyText(const QVariant& v) {
        // A value that Money::fromVariant cannot read gives an empty string. The nosalary row of
        // closingRow relies on this for a NULL salary, which appears as the empty field in
        // "Clerk||…".
        const auto m = Money::fromVariant(v);
        return m ? m->toString(0) : QString();
    }

    // Names, start date: what OK needs before it saves a new employee.
    static void fillRequired(QWidget* w) {
        type(w, "txtFname", "Ann");
        type(w, "txtSurname", "Lee");
        // carBeforeStartIsRefusedAtOk compares its car date with this start date: 31/01/2020 is
        // one day earlier and is refused, while 01/02/2020 itself is accepted.
        type(w, "txtStartDate", "01/02/2020");
    }

private slots:
    // Checks a fresh window's title, defaults, lookup lists, tab captions, list headers and which
    // controls start enabled.
    void newWindow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        Window w(openNew(ts));
        QCOMPARE(w->windowTitle(), QString("Employee : New"));
        // Opening a window is the navigator's first recorded call, which is why
        // newButtonsCallTheEditors skips it with mid(1).
        QCOMPARE(ts.navigator.calls, QStringList({"addChild frmemployee"}));
        QVERIFY(w->isVisible());
        // The start date defaults to the session's today in day-first order; regionalCaptions
        // shows the US language switching this to month-first.
        QCOMPARE(shown(w, "txtStartDate"), QString("10/03/2026"));
        QCOMPARE(shown(w, "combo11"), QString("2026"));
        // Text3 is where the window shows the employee's id once stored (see
        // earlyInsertRolledBackUnlessOk), so a new window shows nothing there.
        QCOMPARE(shown(w, "Text3"), QString());
        QF_FIND(positions, w, QComboBox, "txtCompPos");
        QF_FIND(origins, w, QComboBox, "txtethorigin");
        // Exactly the one position this test added, so the list carries no extra blank entry, and
        // the box starts with nothing picked.
        QCOMPARE(positions->count(), 1);
        // The ethnic origins are filled although this test inserts none, so they do not come from
        // rows added here.
        QVERIFY(origins->count() > 10);
        QCOMPARE(shown(w, "txtCompPos"), QString());

        // The page order matters elsewhere: showPage(w, 13) opens Leaver, and setCurrentIndex(1)
        // and (4) mean Job Details and Job History.
        QF_FIND(tabs, w, QTabWidget, "MultiPage1");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"General", "Job Details", "Next Of Kin", "Notes", "Job History",
                                        "Reprimands", "Holiday", "Bank Details", "Car Details", "Benefits",
                                        "Appraisal", "Absence", "Documents", "Leaver"}));
        // Each pair names a ReportList control and the header captions its rows must carry, in
        // order.
        const QList<QPair<const char*, QStringList>> lists = {
            {"ListView1", {"Date", "Notes"}},
            {"ListView2", {"Date From", "Job Title", "Salary", "Notes"}},
            {"ListView3", {"Date", "Action", "Reason", "Notes"}},
            {"ListView5", {"Date", "Manager", "Rating", "Notes"}},
            {"ListView6", {"Date From", "Date To", "Days", "Reason", "Notes"}},
            {"ListView7", {"Date", "Title", "Notes", "location"}},
            {"ListView8", {"StartDate", "EndDate", "Taken", "Notes"}},
        };
        for (const auto& [name, headers] : lists) {
            auto* list = findControl<ReportList>(w, name);
            // findControl gives null for a missing name; QVERIFY2 stops here with that name rather
            // than failing on the dereference below.
            QVERIFY2(list, name);
            QCOMPARE(list->rows()->headers(), headers);
        }
        // Edit and Delete wait for a row; Add is ready.
        QF_FIND(jobEdit, w, QWidget, "Command3");
        QF_FIND(absenceDelete, w, QWidget, "Command17");
        QF_FIND(absenceAdd, w, QWidget, "Command16");
        QVERIFY(!jobEdit->isEnabled());
        QVERIFY(!absenceDelete->isEnabled());
        QVERIFY(absenceAdd->isEnabled());
        // Leaver fields start disabled; the first-aider date too.
        QF_FIND(dateLeft, w, QWidget, "Text6");
        QF_FIND(interviewer, w, QWidget, "Combo2");
        QF_FIND(qualified, w, QWidget, "Text35");
        QVERIFY(!dateLeft->isEnabled());
        QVERIFY(!interviewer->isEnabled());
        QVERIFY(!qualified->isEnabled());
    }

    // Each row types one value into one control of a new employee, then names the Person column it
    // lands in. It gives that column's text form as stored ("<NULL>" for NULL) and what the
    // reopened window shows. For example, DOB typed "1/2/1980" is read day-first, stored
    // "1980-02-01" and shown zero-padded as "01/02/1980"; Salary typed "30000" is stored as
    // "30000.0000" and shown as "30000".
    void roundTrip_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // <NULL> for NULL
        QTest::addColumn<QString>("shownAfter");
        // The lambda only keeps the long list of rows on one line each; tags must stay unique for
        // QTest to tell the rows apart.
        auto row = [](const char* tag, const char* field, const QString& typed, const char* column,
                      const QString& stored, const QString& shownAfter) {
            QTest::newRow(tag) << field << typed << column << stored << shownAfter;
        };
        // Trimming differs by control: the title is stored with its trailing space but shown
        // without it, names and addresses are trimmed before storing, and the phone keeps its
        // spaces both ways.
        row("title as typed", "Combo1", "Mr ", "Title", "Mr ", "Mr");
        row("first names trimmed", "txtFname", "  Jo ", "FirstNames", "Jo", "Jo");
        row("date of birth", "txtDOB", "1/2/1980", "DOB", "1980-02-01", "01/02/1980");
        // A blank date is stored as NULL and shown back as a single space, unlike a blank salary,
        // which shows as an empty string.
        row("blank date", "txtDOB", "", "DOB", "<NULL>", " ");
        row("marital status", "txtMaritalstatus", "Seperated", "MaritalStatus", "Seperated", "Seperated");
        row("dependants", "txtDependents", "3", "Dependents", "3", "3");
        // The NI box applies its mask both ways: "AB123456C" is stored as "AB-12-34-56-C", while
        // an empty box stores "" but shows the bare mask "----".
        row("NI number with the mask", "txtNI", "AB123456C", "NI_Number", "AB-12-34-56-C", "AB-12-34-56-C");
        row("NI number empty", "txtNI", "", "NI_Number", "", "----");
        row("address", "txtAddress1", " 1 High St ", "address1", "1 High St", "1 High St");
        row("address 3", "txtAddress3", "Leeds", "address3", "Leeds", "Leeds");
        row("postcode", "txtPCode", "LS1 1AA", "PostCode", "LS1 1AA", "LS1 1AA");
        row("phone as typed", "Text36", " 0113 ", "phone", " 0113 ", " 0113 ");
        row("nationality", "txtNationality", "Irish", "Nationality", "Irish", "Irish");
        row("ethnic origin", "txtethorigin", "Chinese", "EthOrigin", "Chinese", "Chinese");
        row("extension", "Text1", "4021", "ExtNo", "4021", "4021");
        row("salary", "Check1", "30000", "Salary", "30000.0000", "30000");
        row("salary with pence", "Check1", "30000.5", "Salary", "30000.5000", "30000.5");
        row("salary blank", "Check1", "", "Salary", "<NULL>", "");
        row("employment type", "txtEmployment", "Permanent", "Employment_Type", "Permanent", "Permanent");
        row("full time", "Combo3", "Part Time", "FullTime", "Part Time", "Part Time");
        // Tick boxes take "ticked" through the type helper and store 1.
        row("line manager tick", "Check2", "ticked", "IsManager", "1", "ticked");
        row("line manager", "txtLineManager", "Brown, Zoe", "Line_Manager", "Brown, Zoe", "Brown, Zoe");
        row("recruitment", "txtRecruitment", "Advertisment", "Recruitment", "Advertisment", "Advertisment");
        row("start date", "txtStartDate", "03/04/2019", "StartDate", "2019-04-03", "03/04/2019");
        row("hours", "Text8", "37.5", "EmpHours", "37.5", "37.5");
        row("days holiday", "Text4", "25", "DaysHoliday", "25", "25");
        row("medical cover", "Combo4", "Emp + family", "MedCover", "Emp + family", "Emp + family");
        row("medical company cost", "Text29", "12.50", "MedCoCost", "12.50", "12.50");
        row("medical employee cost", "Text30", "3", "MedEmpCost", "3", "3");
        row("pension from", "Text28", "01/04/2021", "PensionEF", "2021-04-01", "01/04/2021");
        row("company percent", "Text25", "5", "CompCon", "5", "5");
        row("employee percent", "Text27", "4", "EmpCon", "4", "4");
        row("company percent with a fraction", "Text25", "5.5", "CompCon", "5.5", "5.5");
        row("employee percent of 100", "Text27", "100", "EmpCon", "100", "100");
        row("life cover", "Combo6", "Yes", "LifeCover", "Yes", "Yes");
        row("life level", "Combo5", "3*", "LifeLevel", "3*", "3*");
        row("PHI cover", "Combo7", "Refused", "PHICover", "Refused", "Refused");
        row("PHI level", "Combo8", "75 %", "PHILevel", "75 %", "75 %");
        row("bank", "Text17", "Big Bank", "BankName", "Big Bank", "Big Bank");
        row("bank address", "Text18", "1 Bank St", "BankADD1", "1 Bank St", "1 Bank St");
        row("bank address 2", "Text19", "City", "BankADD2", "City", "City");
        row("bank address 3", "Text20", "Shire", "BankADD3", "Shire", "Shire");
        row("bank postcode", "Text31", "B1 1BB", "BankPC", "B1 1BB", "B1 1BB");
        row("account name", "Text21", "A Lee", "AccName", "A Lee", "A Lee");
        row("account number", "Text22", "12345678", "AccNo", "12345678", "12345678");
        row("sort code", "Text23", "12-34-56", "SortCode", "12-34-56", "12-34-56");
        row("car allocated", "Text13", "01/03/2020", "AllocationDate", "2020-03-01", "01/03/2020");
        row("car returned", "Text14", "01/03/2024", "DeAllocationDate", "2024-03-01", "01/03/2024");
        row("registration", "Text15", "AB12 CDE", "RegNo", "AB12 CDE", "AB12 CDE");
        row("car grade", "Text16", "B", "CarGrade", "B", "B");
        row("car category", "combo9", "Benefit Car", "CarCategory", "Benefit Car", "Benefit Car");
        row("car trade", "combo10", "DOWN", "CarTrade", "DOWN", "DOWN");
        row("car trade money", "Text32", "1500", "CarTradeMoney", "1500", "1500");
        row("petrol allowance", "Text33", "100", "PetrolAllowance", "100", "100");
        row("car allowance", "Text34", "250.50", "CarAllowance", "250.50", "250.50");
        row("kin name", "txtNOK1Name", "Jo Lee", "NOK1_Name", "Jo Lee", "Jo Lee");
        row("kin relationship", "txtNOK1Rel", "Sister", "NOK1_Relationship", "Sister", "Sister");
        row("kin address", "txtNOK1add", "2 Low St", "NOK1_Address", "2 Low St", "2 Low St");
        row("kin home phone", "txtNOK1HoPh", "0113 1", "NOK1_Home_PH", "0113 1", "0113 1");
        row("kin mobile", "txtNOK1MoPh", "07700 1", "NOK1_Mobile_PH", "07700 1", "07700 1");
        row("second kin name", "txtNOK2Name", "Al Lee", "NOK2_Name", "Al Lee", "Al Lee");
        row("second kin relationship", "txtNOK2Rel", "Father", "NOK2_Relationship", "Father", "Father");
        row("second kin address", "txtNOK2add", "3 Mid St", "NOK2_Address", "3 Mid St", "3 Mid St");
        row("second kin home phone", "txtNOK2HoPh", "0113 2", "NOK2_Home_PH", "0113 2", "0113 2");
        row("second kin mobile", "txtNOK2MoPh", "07700 2", "NOK2_Mobile_PH", "07700 2", "07700 2");
        row("first aider", "Check4", "ticked", "firstaider", "1", "ticked");
    }
    // Saves a new employee holding the required fields plus the row's one value, checks that
    // exactly one Person row appears with the expected column text, then reopens it to check the
    // shown value and title.
    void roundTrip() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, shownAfter);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // A line manager is one of the list's.
        if (field == u"txtLineManager")
            addManager(ts.db());
        // Counting first makes the check a delta of one, whatever rows addManager inserted for the
        // line manager case.
        const int before = count(ts.db(), "select count(*) from Person");
        Window w(openNew(ts));
        fillRequired(w);
        // The helpers take control names as const char*, hence the Latin-1 conversion of the
        // QString field.
        type(w, field.toLatin1().constData(), typed);
        // OK refuses a ticked first aider without a qualification date (okChecks' first row), so
        // that row also types one.
        if (field == "Check4")
            type(w, "Text35", "05/05/2020");
        press(w, "cmdOK");
        // An empty prompter means OK raised no message; on failure the last message is printed to
        // show why.
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w); // closed and gone
        QCOMPARE(count(ts.db(), "select count(*) from Person"), before + 1);
        // The newly saved employee is taken to be the one with the highest Person_ID.
        const int id = count(ts.db(), "select max(Person_ID) from Person");
        // The column name is one of this test's constants.
        const QVariant v =
            scalar(ts.db(), "select " + column + "::text from Person where Person_ID = ?", {id});
        QCOMPARE(v.isNull() ? QString("<NULL>") : v.toString(), stored);

        Window again(openStored(ts, id));
        QCOMPARE(shown(again, field.toLatin1().constData()), shownAfter);
        // A stored employee's title reads "Employee : <surname> , <first names> : <id>". The first
        // names are read from the box so the trimmed "  Jo " row still matches.
        QCOMPARE(again->windowTitle(),
                 "Employee : Lee , " + shown(again, "txtFname") + " : " + QString::number(id));
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // Ticking the leaver box enables and fills the leaving fields, which save and load back.
    // Unticking then clears the leaver columns on the next save.
    void leaverRoundTrip() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // This person becomes the interviewer entry "Brown, Zoe", surname first, that Combo2 is
        // set to below.
        Sql(ts.db(), "insert into Person (FirstNames, Surname) values ('Zoe', 'Brown')").exec();
        Window w(openNew(ts));
        fillRequired(w);
        type(w, "Check3", "ticked");
        // Ticking Check3 fills the leaving date with the session's today, the same default the
        // start date gets.
        QCOMPARE(shown(w, "Text6"), QString("10/03/2026"));
        QF_FIND(dateLeft, w, QWidget, "Text6");
        QVERIFY(dateLeft->isEnabled());
        type(w, "Text6", "01/03/2026");
        type(w, "Text7", "Moved away ");
        type(w, "Text9", "02/03/2026");
        // The interviewers are listed once the page is shown.
        QVERIFY(showPage(w, 13));
        type(w, "Combo2", "Brown, Zoe");
        type(w, "Text11", "Good luck");
        press(w, "cmdOK");
        const int id = count(ts.db(), "select max(Person_ID) from Person");
        Sql q(ts.db(), "select HasLeft, FinishDate, FinReason, ExitIntDate, ExitInt, ExitNotes from Person "
                       "where Person_ID = ?");
        q.bind(id).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toDate(), QDate(2026, 3, 1));
        // The reason is stored with its trailing space but shown trimmed on reload.
        QCOMPARE(q.value(2).toString(), QString("Moved away "));
        QCOMPARE(q.value(3).toDate(), QDate(2026, 3, 2));
        QCOMPARE(q.value(4).toString(), QString("Brown, Zoe"));
        QCOMPARE(q.value(5).toString(), QString("Good luck"));

        Window again(openStored(ts, id));
        QCOMPARE(shown(again, "Check3"), QString("ticked"));
        QCOMPARE(shown(again, "Text6"), QString("01/03/2026"));
        QCOMPARE(shown(again, "Text7"), QString("Moved away"));
        QCOMPARE(shown(again, "Text9"), QString("02/03/2026"));
        QCOMPARE(shown(again, "Combo2"), QString("Brown, Zoe"));
        // No longer a leaver: the leaver columns are cleared.
        type(again, "Check3", "");
        QF_FIND(dateLeftAgain, again.w, QWidget, "Text6");
        QVERIFY(!dateLeftAgain->isEnabled());
        press(again, "cmdOK");
        Sql r(ts.db(), "select HasLeft, FinishDate, FinReason, ExitIntDate, ExitInt, ExitNotes from Person "
                       "where Person_ID = ?");
        r.bind(id).exec();
        QVERIFY(r.next());
        // After unticking, the dates and interviewer become NULL while the reason and notes become
        // empty strings, so the two kinds of column are cleared differently.
        QCOMPARE(r.value(0).toInt(), 0);
        QVERIFY(r.value(1).isNull());
        QCOMPARE(r.value(2).toString(), QString(""));
        QVERIFY(r.value(3).isNull());
        QVERIFY(r.value(4).isNull());
        QCOMPARE(r.value(5).toString(), QString(""));
    }

    // The filed column spells out the one JobHistory row expected after OK, as
    // position|salary|from|to|notes, or is empty for none. The last four columns are the Person
    // row's current job afterwards. For example, an employee who has been a Clerk at 20000 since
    // start, with the note "first job", picks Manager. The Clerk period is filed from start to
    // today with its note, and Person moves to Manager with JHDate today and an empty note.
    void closingRow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QDate>("jobStart");
        QTest::addColumn<QString>("filed"); // position|salary|from|to|notes, or empty: no row
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QDate>("jhdate");
        QTest::addColumn<QString>("jhnote");
        const QDate start(2020, 1, 1);
        const QDate today(2026, 3, 10);
        QTest::newRow("A position changed")
            << "position" << start << "Clerk|20000|2020-01-01|2026-03-10|first job"
            << "Manager"
            << "20000" << today << "";
        QTest::newRow("B position and salary")
            << "both" << start << "Clerk|20000|2020-01-01|2026-03-10|first job"
            << "Manager"
            << "25000" << today << "";
        QTest::newRow("C salary changed")
            << "salary" << start << "Clerk|20000|2020-01-01|2026-03-10|first job"
            << "Clerk"
            << "25000" << today << "";
        // Nothing is touched, so no row is filed and Person keeps its start date and note.
        QTest::newRow("no change") << "none" << start << ""
                                   << "Clerk"
                                   << "20000" << start << "first job";
        // A second change on the day the job began gives it other figures; it keeps its
        // start and its note, and no period of no days is filed.
        QTest::newRow("same day change overwrites") << "position" << today << ""
                                                    << "Manager"
                                                    << "20000" << today << "first job";
        QTest::newRow("A for an employee without salary")
            << "nosalary" << start << "Clerk||2020-01-01|2026-03-10|first job"
            << "Manager"
            << "" << today << "";
        // A position its editor has just added is picked like any other: the job it ends is
        // filed (the list shows it ended today), and the new one starts today.
        QTest::newRow("new position from its editor")
            << "setnew" << start << "Clerk|20000|2020-01-01|2026-03-10|first job"
            << "Manager"
            << "20000" << today << "";
        // Typing the start of the stored position selects it again: nothing changed, so
        // the current job keeps its start and note and no period is filed.
        QTest::newRow("same position picked again")
            << "repick" << start << "Junior|15000|2015-06-01|2020-01-01|old"
            << "Clerk"
            << "20000" << start << "first job";
        // The first pick's sync pushed the old job down; the second only overwrites the new
        // current row, dated today. The old job must still be filed.
        QTest::newRow("position changed twice before OK")
            << "twice" << start << "Clerk|20000|2020-01-01|2026-03-10|first job"
            << "Director"
            << "20000" << today << "";
        QTest::newRow("same salary typed again") << "resalary" << start << ""
                                                 << "Clerk"
                                                 << "20000" << start << "first job";
        QTest::newRow("same position and salary typed again")
            << "repickboth" << start << "Junior|15000|2015-06-01|2020-01-01|old"
            << "Clerk"
            << "20000" << start << "first job";
    }
    // Stores an employee as Clerk, makes the change named by the row, presses OK, then compares
    // every JobHistory row and the Person row's current job with the expected values.
    void closingRow() {
        QFETCH(QString, change);
        QFETCH(QDate, jobStart);
        QFETCH(QString, filed);
        QFETCH(QString, position);
        QFETCH(QString, salary);
        QFETCH(QDate, jhdate);
        QFETCH(QString, jhnote);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        const int id =
            storedEmployee(ts.db(), count(ts.db(), "select min(PositionID) from Position"), jobStart);
        if (change == "twice")
            addPosition(ts.db(), "Director");
        // The repick rows start with an older Junior period on file, so the test can tell whether
        // that row is left alone and whether a new row is added.
        if (change.startsWith("repick"))
            Sql(ts.db(), "insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
                         "values (?, '2015-06-01', '2020-01-01', 'Junior', 15000, 'old')")
                .bind(id)
                .exec();
        Window w(openStored(ts, id));
        auto* pos = findControl<QComboBox>(w, "txtCompPos");
        QVERIFY(pos);
        QCOMPARE(pos->currentText(), QString("Clerk"));
        // The window loaded the salary when it opened, so after NULLing it in the database the
        // window is closed and reopened. flush lets the close finish before w.w is replaced.
        if (change == "nosalary") {
            Sql(ts.db(), "update Person set Salary = null").exec();
            w.w->close();
            flush();
            w.w = openStored(ts, id);
            pos = findControl<QComboBox>(w, "txtCompPos");
            QVERIFY(pos);
            QVERIFY(ts.prompter.shown().isEmpty()); // a missing salary is no load error
        }
        if (change == "position" || change == "both" || change == "nosalary")
            pick(pos, "Ma");
        if (change.startsWith("repick"))
            pick(pos, "Cl");
        if (change == "twice") {
            pick(pos, "Ma");
            QF_FIND(tabs, w, QTabWidget, "MultiPage1");
            // Between the two picks the window shows the Job History page (index 4) and then Job
            // Details again (index 1). The second pick then goes on to Director.
            tabs->setCurrentIndex(4);
            tabs->setCurrentIndex(1);
            pick(pos, "Di");
        }
        if (change == "repickboth" || change == "resalary")
            type(w, "Check1", "20000");
        if (change == "salary" || change == "both")
            type(w, "Check1", "25000");
        if (change == "setnew") {
            // loadcombos refreshes the lists first, so that setnew can find Manager by kind
            // "Position". The lower-case "manager" still matches, just as "zeta" matches Zeta in
            // loadcombosKeepsPicks.
            w->loadcombos();
            w->setnew("Position", "manager");
        }
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w);

        // Each row is rebuilt in the same '|' form as the filed column, with the salary through
        // moneyText and the dates in ISO form.
        Sql q(ts.db(),
              "select Position, salary, date_from, date_to, notes from JobHistory where person_id = ?");
        q.bind(id).exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), moneyText(q.value(1)),
                                q.value(2).toDate().toString(Qt::ISODate),
                                q.value(3).toDate().toString(Qt::ISODate), q.value(4).toString()}
                        .join('|');
        // No row ever expects more than one filed period, so a second row or a missing one both
        // fail here.
        QCOMPARE(rows, filed.isEmpty() ? QStringList() : QStringList{filed});
        // The join turns Position_ID into a name, so the check reads "Manager" rather than an id
        // that depends on insert order.
        Sql p(ts.db(), "select pos.Position_name, p.Salary, p.JHDate, p.jhnote from Person p "
                       "join Position pos on pos.PositionID = p.Position_ID where p.Person_ID = ?");
        p.bind(id).exec();
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toString(), position);
        QCOMPARE(moneyText(p.value(1)), salary);
        QCOMPARE(p.value(2).toDate(), jhdate);
        QCOMPARE(p.value(3).toString(), jhnote);
    }

    // The employee inserted early for a sub-record, and that sub-record, vanish unless OK.
    void earlyInsertRolledBackUnlessOk_data() {
        // ending names the way the window is left: a button to press, or "close" and "logoff" for
        // the two other paths. people is how many Person and Notes rows must remain afterwards.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("people");
        QTest::newRow("Cancel") << "Command30" << 0;
        QTest::newRow("closed otherwise") << "close" << 0;
        QTest::newRow("log off, not saved") << "logoff" << 0;
        QTest::newRow("OK") << "cmdOK" << 1;
    }
    // insertperson stores the new employee early, inside a transaction on the window's own
    // writeDb. A note is then written on that same connection. Only the OK row commits the
    // transaction; the other three endings leave neither row behind.
    void earlyInsertRolledBackUnlessOk() {
        QFETCH(QString, ending);
        QFETCH(int, people);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        Window w(openNew(ts));
        fillRequired(w);
        QF_FIND(pos, w, QComboBox, "txtCompPos");
        pick(pos, "C");
        type(w, "Check1", "fifty"); // the early insert must not trip over it
        // The second call returns true without inserting again, which is why the later counts
        // expect one row at most.
        QVERIFY(w->insertperson());
        QVERIFY(w->insertperson()); // once stored, never a second row
        // The salary is set to a number before any ending, so OK can save it; the Salary = 30000
        // check below depends on this.
        type(w, "Check1", "30000");
        const int id = w->personId();
        QVERIFY(id > 0);
        QCOMPARE(shown(w, "Text3"), QString::number(id));
        // After the early insert the window has an open transaction and no longer treats the
        // employee as new, so OK must update rather than insert.
        QVERIFY(w->state().openTransaction);
        QVERIFY(!w->state().newEmployee);
        Sql(w->writeDb(), "insert into Notes (person_id, Date, Description) values (?, ?, 'note')")
            .bind(id)
            .bind(QDate(2026, 3, 10))
            .exec();
        // Nobody else sees the employee before OK.
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
        // The surname is changed after the early insert, so the saved "Leigh" and the log-off
        // prompt both prove that later edits are read at the end.
        type(w, "txtSurname", "Leigh");
        if (ending == "close")
            w->close();
        else if (ending == "logoff") {
            // Answering No to the save question discards the employee. prepareLogoff still returns
            // true, letting the log-off go ahead.
            ts.prompter.answer(Prompter::Answer::No);
            QVERIFY(w->prepareLogoff());
            QCOMPARE(ts.prompter.texts(), QStringList{"Save the new employee Ann Leigh before logging off?"});
        } else
            press(w, ending.toLatin1().constData());
        // flush processes pending events, so a window that has closed is gone before w.w is
        // checked.
        flush();
        QVERIFY(!w.w);
        QCOMPARE(count(ts.db(), "select count(*) from Person"), people);
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), people);
        if (people) {
            QCOMPARE(scalar(ts.db(), "select Surname from Person where Person_ID = ?", {id}).toString(),
                     QString("Leigh"));
            // A first save of an employee files no job history, whatever was typed.
            QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);
            // The salary and position typed before the early insert reach the saved row, even
            // though the early insert ran while the salary box held "fifty".
            QCOMPARE(count(ts.db(),
                           "select count(*) from Person where Salary = 30000 and Position_ID is not null"),
                     1);
        }
    }

    // One window's open early insert neither holds back nor takes down another's save.
    void windowsKeepTheirOwnTransactions() {
        // Two new windows each run an early insert on separate connections. Saving the second
        // commits only its own row, and cancelling the first rolls back only the first.
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window first(openNew(ts));
        fillRequired(first);
        QVERIFY(first->insertperson());
        Window second(openNew(ts));
        fillRequired(second);
        type(second, "txtSurname", "Ray");
        QVERIFY(second->insertperson());
        QVERIFY(first->writeDb().connectionName() != second->writeDb().connectionName());
        press(second, "cmdOK");
        QVERIFY(!second.w);
        // Only the second window's employee is visible; the first one's insert is still
        // uncommitted on its own connection.
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
        press(first, "Command30");
        QVERIFY(!first.w);
        QCOMPARE(scalar(ts.db(), "select Surname from Person").toString(), QString("Ray"));
        // A plain save uses the session's connection, not a leftover of its own.
        Window third(openNew(ts));
        QCOMPARE(third->writeDb().connectionName(), ts.db().connectionName());
    }

    // A trigger that raises on every Person update makes OK fail on a stored employee. The window
    // must stay open with its edits, show one message, and leave the database unchanged. After the
    // trigger is dropped, the same OK saves.
    void failedSaveKeepsTheWindowAndEdits() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        const int id = storedEmployee(ts.db(), count(ts.db(), "select min(PositionID) from Position"));
        execDirect(ts.db(), "create function qf_refuse() returns trigger language plpgsql as "
                            "$$ begin raise exception 'saving is switched off'; end $$");
        execDirect(ts.db(), "create trigger qf_refuse before update on Person for each row execute function "
                            "qf_refuse()");
        Window w(openStored(ts, id));
        type(w, "txtSurname", "Leigh");
        QF_FIND(pos, w, QComboBox, "txtCompPos");
        // Changing the position means a successful save would also file a closing JobHistory row;
        // the zero count below shows that row rolled back with the failed update.
        pick(pos, "Ma");
        press(w, "cmdOK");
        QVERIFY(w.w);
        QVERIFY(w->isVisible());
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.last().contains("saving is switched off"));
        QCOMPARE(ts.prompter.shown().first().title, QString("Error Code : -2147217900"));
        QCOMPARE(shown(w, "txtSurname"), QString("Leigh"));
        QCOMPARE(scalar(ts.db(), "select Surname from Person").toString(), QString("Lee"));
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0); // rolled back with the Person row

        // Once saving works again, the same window saves the edits and one closing row.
        execDirect(ts.db(), "drop trigger qf_refuse on Person");
        // Clearing the prompter lets the second OK be checked for having raised no message at all.
        ts.prompter.clear();
        press(w, "cmdOK");
        QVERIFY(ts.prompter.shown().isEmpty());
        QVERIFY(!w.w);
        QCOMPARE(scalar(ts.db(), "select Surname from Person").toString(), QString("Leigh"));
        // Exactly one closing row: the failed attempt left nothing behind that the retry could add
        // to.
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 1);
    }

    // A save that fails after an early insert keeps the open transaction. Once the surname is
    // fixed, the same window commits the one employee.
    void failedSaveInsideEarlyInsertKeepsIt() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        fillRequired(w);
        QVERIFY(w->insertperson());
        // A value the column cannot take makes the save fail inside the open transaction.
        execDirect(w->writeDb(), "alter table Person add constraint qf_short check (length(Surname) < 5)");
        type(w, "txtSurname", "Longname");
        press(w, "cmdOK");
        QVERIFY(w.w);
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(w->state().openTransaction); // the early insert is still there to retry or cancel
        type(w, "txtSurname", "Lee");
        ts.prompter.clear();
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w);
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
    }

    // A refused early insert leaves the employee unsaved and nothing open; OK then
    // inserts it as new.
    void failedEarlyInsertThenOk() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        execDirect(ts.db(), "alter table Person add constraint qf_no_fail check (Surname <> 'Fail')");
        Window w(openNew(ts));
        fillRequired(w);
        type(w, "txtSurname", "Fail");
        QVERIFY(!w->insertperson());
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.last().contains("qf_no_fail"));
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        QCOMPARE(shown(w, "Text3"), QString());
        // A failed early insert leaves personId at 0 and newEmployee set, so the later OK takes
        // the insert path.
        QCOMPARE(w->personId(), 0);
        QVERIFY(w->state().newEmployee);
        QVERIFY(!w->state().openTransaction);
        // With no transaction left open, the window writes through the session's connection again.
        QCOMPARE(w->writeDb().connectionName(), ts.db().connectionName());
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);

        ts.prompter.clear();
        type(w, "txtSurname", "Lee");
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w);
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Lee'"), 1);
    }

    // A salary box holding no number keeps the window open at OK, new or stored, and
    // saves nothing; with a number typed over it the same window saves.
    void salaryNotANumberIsRefused_data() {
        // stored chooses between a stored employee and a new one, so the check runs on both the
        // update and the insert path.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("currency and thousands") << "\u00a325,000" << true;
        QTest::newRow("exponent") << "1e5" << false;
        QTest::newRow("words") << "lots" << true;
    }
    void salaryNotANumberIsRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        Window w(stored ? openStored(ts, storedEmployee(ts.db(), clerk)) : openNew(ts));
        if (!stored)
            fillRequired(w);
        type(w, "txtSurname", "Leigh");
        type(w, "Check1", typed);
        // The salary box shows the text exactly as typed, with no masking, which is what the error
        // message then quotes.
        QCOMPARE(shown(w, "Check1"), typed);
        press(w, "cmdOK");
        QCOMPARE(ts.prompter.texts(), QStringList{"The salary \"" + typed +
                                                  "\" is not a number. Please enter it in figures only, for "
                                                  "example 25000.50"});
        QVERIFY(w.w);
        QF_FIND(tabs, w, QTabWidget, "MultiPage1");
        // The refused OK switches to page 1, Job Details, where the salary box is, per newWindow's
        // caption order.
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Leigh'"), 0);
        // No closing row is filed either, although a stored employee's salary was the thing being
        // changed.
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);

        ts.prompter.clear();
        type(w, "Check1", "25000");
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w);
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Leigh' and Salary = 25000"), 1);
    }

    // Each row changes one field away from fillRequired's valid values and gives the only message
    // OK must raise. A first name of spaces counts as blank, and a well-formed but impossible date
    // such as 31/02/2020 gets its own message quoting the text.
    void okChecks_data() {
        QTest::addColumn<QString>("fname");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("firstAider");
        QTest::addColumn<QString>("message");
        QTest::newRow("first aider without date")
            << "Ann"
            << "01/01/2020" << true
            << "If you specify this employee as a first aider you must must enter the date they qualified";
        QTest::newRow("blank first name")
            << "   "
            << "01/01/2020" << false
            << "You need to enter a Firstname,Surname and Startdate before saving "
               "an employee";
        QTest::newRow("start date empty") << "Ann"
                                          << "" << false
                                          << "You need to enter a Firstname,Surname and Startdate before "
                                             "saving an employee";
        QTest::newRow("start date not a date")
            << "Ann"
            << "31/02/2020" << false
            << "The Start Date \"31/02/2020\" is not a date. Please enter it in the format DD/MM/YYYY";
    }
    void okChecks() {
        QFETCH(QString, fname);
        QFETCH(QString, start);
        QFETCH(bool, firstAider);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        // The required fields are filled first, so each row's overwrite is the only thing wrong
        // with the employee.
        fillRequired(w);
        type(w, "txtFname", fname);
        type(w, "txtStartDate", start);
        if (firstAider)
            type(w, "Check4", "ticked");
        press(w, "cmdOK");
        QCOMPARE(ts.prompter.texts(), QStringList{message});
        QVERIFY(w.w);
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
    }

    void carBeforeStartIsRefusedAtOk() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        fillRequired(w);
        // One day before fillRequired's start date, so OK refuses and names the start date in its
        // message.
        type(w, "Text13", "31/01/2020");
        press(w, "cmdOK");
        QCOMPARE(
            ts.prompter.texts(),
            QStringList{"You cannot enter a car allocation date before the employees startdate 01/02/2020"});
        QVERIFY(w.w);
        // The refusal also moves the focus to the offending car date, and its text is kept
        // unchanged.
        QVERIFY(w->focusWidget() == findControl(w, "Text13"));
        QCOMPARE(shown(w, "Text13"), QString("31/01/2020"));
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
        // On the start day it is taken.
        type(w, "Text13", "01/02/2020");
        press(w, "cmdOK");
        QVERIFY(!w.w);
        QCOMPARE(count(ts.db(), "select count(*) from Person where AllocationDate = '2020-02-01'"), 1);
    }

    // Refreshing the lookup lists keeps the current picks by entry, not by place. For example,
    // after Alpha is added, index 0 holds Alpha, so keeping the index would silently turn the Beta
    // pick into Alpha.
    void loadcombosKeepsPicks() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int beta = addPosition(ts.db(), "Beta");
        addPosition(ts.db(), "Gamma");
        const int zeta = addCompany(ts.db(), "Zeta");
        Window w(openNew(ts));
        fillRequired(w);
        QF_FIND(pos, w, QComboBox, "txtCompPos");
        pick(pos, "B");
        QCOMPARE(pos->currentText(), QString("Beta"));
        // setnew matches the entry name regardless of case, so "zeta" selects Zeta.
        w->setnew("Company", "zeta");
        QCOMPARE(shown(w, "txtCompany"), QString("Zeta"));
        // Another window adds rows that sort before the picks, then a refresh runs.
        addPosition(ts.db(), "Alpha");
        addCompany(ts.db(), "Acme");
        // Only Alpha, Beta and Gamma are positions, so the refreshed box holds exactly 3 entries.
        w->loadcombos();
        QCOMPARE(pos->count(), 3);
        QCOMPARE(pos->currentText(), QString("Beta"));
        QCOMPARE(shown(w, "txtCompany"), QString("Zeta"));
        // Neither call changes anything: the first names no existing entry, and the second uses
        // the kind in the wrong case.
        w->setnew("Department", "Nowhere"); // no such entry: nothing changes
        w->setnew("position", "Gamma");     // kinds are exact
        QCOMPARE(pos->currentText(), QString("Beta"));
        press(w, "cmdOK");
        QVERIFY(!w.w);
        // count returns the first column of the first row, so here it reads the saved id, which
        // must be the one added as Beta.
        QCOMPARE(count(ts.db(), "select Position_ID from Person"), beta);
        QCOMPARE(count(ts.db(), "select Company_ID from Person"), zeta);
        QCOMPARE(count(ts.db(), "select count(*) from Person where Department_ID is null"), 1);
    }

    // A stored employee's position name, shown again after a lookup refresh and passed through
    // with the focus, is not a pick. OK keeps the stored Position_ID and files no history.
    void typedTextWithoutPickKeepsStoredIds() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        const int id = storedEmployee(ts.db(), clerk);
        Window w(openStored(ts, id));
        w->loadcombos(); // a lookup editor's refresh: the loaded name is text only
        // Passing through the box is no pick either.
        leave(w, "txtCompPos");
        press(w, "cmdOK");
        QVERIFY(!w.w);
        QCOMPARE(count(ts.db(), "select Position_ID from Person"), clerk);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);
    }

    void newButtonsCallTheEditors() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        // Each of the four buttons must open a lookup editor, in this order: Company, Position,
        // Department, Location.
        for (const char* b : {"Command31", "Command26", "Command27", "Command28"})
            press(w, b);
        QCOMPARE(ts.navigator.calls.mid(1),
                 QStringList({"openLookupEditor Company", "openLookupEditor Position",
                              "openLookupEditor Department", "openLookupEditor Location"}));
    }

    // The language decides the date hint, the postcode caption, the currency sign and the order of
    // today's date. It also decides whether the two pension contribution boxes are enabled, which
    // only the UK row expects.
    void regionalCaptions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("postcode");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("pension");
        QTest::newRow("US") << "English (US)"
                            << "MM/DD/YYYY"
                            << "Zip Code"
                            << "$"
                            << "03/10/2026" << false;
        QTest::newRow("UK") << "English (UK)"
                            << "DD/MM/YYYY"
                            << "Postcode"
                            << "\u00a3"
                            << "10/03/2026" << true;
    }
    void regionalCaptions() {
        QFETCH(QString, language);
        QFETCH(QString, hint);
        QFETCH(QString, postcode);
        QFETCH(QString, currency);
        QFETCH(QString, today);
        QFETCH(bool, pension);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // The language is set before the window opens, so the window reads it when it builds its
        // captions and defaults.
        ts.useLanguage(language);
        Window w(openNew(ts));
        QCOMPARE(shown(w, "Label32"), hint);
        QCOMPARE(shown(w, "Label36"), postcode);
        QCOMPARE(shown(w, "Label67"), postcode);
        // The salary caption is "Salary", 25 spaces, then the currency sign.
        QCOMPARE(shown(w, "Label37"), "Salary" + QString(25, ' ') + currency);
        for (const char* l : {"Label58", "Label59", "Label69", "Label72", "Label74"})
            QCOMPARE(shown(w, l), currency);
        QF_FIND(company, w, QWidget, "chkComp");
        QF_FIND(employee, w, QWidget, "chkEmp");
        QCOMPARE(company->isEnabled(), pension);
        QCOMPARE(employee->isEnabled(), pension);
        QCOMPARE(shown(w, "txtStartDate"), today);
    }
};

#include "testmain.h"
// QF_TEST_MAIN supplies main for this class. The .moc include is needed because a Q_OBJECT class
// defined in a .cpp file has its meta-object code generated into that file.
QF_TEST_MAIN(TestFrmEmployee)
#include "test_frmemployee.moc"
