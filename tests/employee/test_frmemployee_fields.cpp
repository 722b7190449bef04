/*
 * Drives the employee form through QtTest slots, checking what its boxes, lists and calendars show
 * after typing, leaving a box, pressing a button, picking a day or loading a stored record. Each
 * test takes the test session, connects it, and may change options or seed rows through SQL before
 * it opens the form, new or stored, inside a Window. Input goes in through the fixture helpers
 * type, leave and press. Results are read back with shown, column and the session's prompter,
 * which records each message box shown and can be primed with the next answer. Each data-driven
 * slot pairs a _data table with a body that fetches the same column names and types.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "employeefixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

// Each private slot runs as one test case, and each _data slot feeds its namesake row by row.
// QFETCH matches columns by name and type, so renaming or retyping a column in one place breaks
// the fetch in the other.
class TestFrmEmployeeFields : public SessionTest {
    Q_OBJECT
private slots:
    // Each row names a control, the text typed into it, the text expected once focus leaves it,
    // and the one message expected, where empty means none. Name boxes capitalise only the first
    // letter, so o'neil becomes O'neil. Code-like boxes such as the postcode are upper-cased
    // whole. Anything else stays exactly as typed.
    void lostFocusChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("surname first letter") << "txtSurname"
                                              << "smith"
                                              << "Smith"
                                              << "";
        QTest::newRow("apostrophe name") << "txtFname"
                                         << "o'neil"
                                         << "O'neil"
                                         << "";
        QTest::newRow("postcode upper case") << "txtPCode"
                                             << "ls1 1aa"
                                             << "LS1 1AA"
                                             << "";
        QTest::newRow("registration upper case") << "Text15"
                                                 << "ab12 cde"
                                                 << "AB12 CDE"
                                                 << "";
        QTest::newRow("car grade upper case") << "Text16"
                                              << "b2"
                                              << "B2"
                                              << "";
        // What is no date or number stays as typed, for OK to refuse.
        QTest::newRow("birth date not a date") << "txtDOB"
                                               << "32/01/1980"
                                               << "32/01/1980"
                                               << "";
        QTest::newRow("birth date kept") << "txtDOB"
                                         << "01/01/1980"
                                         << "01/01/1980"
                                         << "";
        QTest::newRow("deallocation not a date") << "Text14"
                                                 << "soon"
                                                 << "soon"
                                                 << "";
        QTest::newRow("pension from not a date") << "Text28"
                                                 << "x"
                                                 << "x"
                                                 << "";
        QTest::newRow("start date not a date") << "txtStartDate"
                                               << "x"
                                               << "x"
                                               << "";
        QTest::newRow("days holiday not a number") << "Text4"
                                                   << "ab"
                                                   << "ab"
                                                   << "";
        QTest::newRow("days holiday") << "Text4"
                                      << "25"
                                      << "25"
                                      << "";
        // 48 is the highest value that passes without a warning: the check is strictly above 48,
        // so 48.5 warns.
        QTest::newRow("48 hours pass") << "Text8"
                                       << "48"
                                       << "48"
                                       << "";
        QTest::newRow("48.5 hours warn") << "Text8"
                                         << "48.5"
                                         << "48.5"
                                         << "Under the working time regulations (1998) this employee is "
                                            "required to 'Opt Out' if he/she is to "
                                            "work on average more than 48 hours per week.";
        // A car date typed before the start date is kept with no message when focus leaves the
        // box; only the car calendar refuses such a day, as calendars shows.
        QTest::newRow("car before start") << "Text13"
                                          << "31/01/2020"
                                          << "31/01/2020"
                                          << "";
        QTest::newRow("car on start day") << "Text13"
                                          << "01/02/2020"
                                          << "01/02/2020"
                                          << "";
        // Typing a year and leaving the box brings no message, even for this unnamed new employee;
        // choosing a year from the list does, as holidayYearOfUnsavedEmployeeNeedsNames shows.
        QTest::newRow("holiday year part") << "combo11"
                                           << "20"
                                           << "20"
                                           << "";
        QTest::newRow("holiday year") << "combo11"
                                      << "2025"
                                      << "2025"
                                      << "";
        // In UK order 1/13 has no thirteenth month, yet leaving the box brings no message; the
        // first aider date is only checked at OK.
        QTest::newRow("first aider date") << "Text35"
                                          << "1/13/2020"
                                          << "1/13/2020"
                                          << "";
    }
    // Every row starts from the same state: UK language, a start date for the car rows to compare
    // against, and Check4 ticked, which is what enables Text35, as leaverAndFirstAider shows.
    void lostFocusChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // The options are changed before openNew, so the form opens with the UK language already
        // set.
        ts.changeOptions([](Options& o) { o.optlanguage = "English (UK)"; });
        Window w(openNew(ts));
        type(w, "txtStartDate", "01/02/2020");
        type(w, "Check4", "ticked");
        QWidget* c = findControl(w, field.toLatin1().constData());
        QVERIFY(c);
        type(c, typed);
        leave(c);
        QCOMPARE(shown(c), after);
        // An empty expectation compares against an empty list, so it proves that no message at all
        // appeared during the row.
        QCOMPARE(ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Under US language even 60 hours pass without the working-time warning that UK rules give
    // above 48.
    void hoursWarningOnlyUnderUkRules() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ts.useLanguage("English (US)");
        Window w(openNew(ts));
        type(w, "Text8", "60");
        leave(w, "Text8");
        QCOMPARE(ts.prompter.texts(), QStringList());
        // The first aider's date is asked for in the format of the setting, at OK.
        type(w, "txtFname", "Ann");
        type(w, "txtSurname", "Lee");
        type(w, "Check4", "ticked");
        type(w, "Text35", "13/01/2020");
        // Names and the tick are filled first, so the date message is the one expected at OK. The
        // save is refused, focus goes back to the offending box, and its text is left for
        // correction.
        press(w, "cmdOK");
        QCOMPARE(ts.prompter.texts(),
                 QStringList{"Please enter First Aider Qualification Date in the format MM/DD/YYYY"});
        QVERIFY(w->focusWidget() == findControl(w, "Text35"));
        QCOMPARE(shown(w, "Text35"), QString("13/01/2020"));
    }

    // Leaving the start date box fills Text10 and Text2 from the start date and the session's
    // today, 1 and 1 here. The second part shows the count works on calendar months: a start in
    // the same month one year before today gives 0 and 12, not 1 and 0.
    void lengthOfServiceOnStartDate() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        type(w, "txtStartDate", "15/02/2025");
        leave(w, "txtStartDate");
        QCOMPARE(shown(w, "Text10"), QString("1"));
        QCOMPARE(shown(w, "Text2"), QString("1"));
        // From the calendar: twelve calendar months show as months.
        press(w, "Command20");
        QF_FIND(cal, w, QCalendarWidget, "MonthView2");
        QVERIFY(cal->window()->isVisible());
        // Emitting clicked is how the test picks a day. Picking closes the popup, writes the day
        // as dd/MM/yyyy and recalculates Text10 and Text2 with no leave() call.
        emit cal->clicked(QDate(2025, 3, 31));
        QVERIFY(!cal->window()->isVisible());
        QCOMPARE(shown(w, "txtStartDate"), QString("31/03/2025"));
        QCOMPARE(shown(w, "Text10"), QString("0"));
        QCOMPARE(shown(w, "Text2"), QString("12"));
    }

    // Popups are checked through cal->window(), the window that holds the calendar, because that
    // window is what appears and hides. Dates read back in day/month/year order.
    void calendars() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        // No calendar is built before its button is pressed; then it pops up beside its
        // box, and Esc closes it with the box as it was.
        QVERIFY(!findControl<QCalendarWidget>(w, "MonthView1"));
        press(w, "Command19");
        QF_FIND(cal, w, QCalendarWidget, "MonthView1");
        QVERIFY(cal->window()->isVisible());
        QTest::keyClick(cal->window(), Qt::Key_Escape);
        QVERIFY(!cal->window()->isVisible());
        QCOMPARE(shown(w, "txtDOB"), QString());
        // The second press reuses the calendar found earlier: the pointer from the first QF_FIND
        // still receives the click, so each button builds its calendar once and keeps it.
        press(w, "Command19");
        emit cal->clicked(QDate(1980, 2, 1));
        QCOMPARE(shown(w, "txtDOB"), QString("01/02/1980"));
        // The car calendar refuses a day before the start date.
        type(w, "txtStartDate", "01/02/2020");
        press(w, "Command21");
        QF_FIND(car, w, QCalendarWidget, "MonthView3");
        // A day before the start date is refused: the box stays empty and a message naming the
        // start date is recorded.
        emit car->clicked(QDate(2020, 1, 31));
        QCOMPARE(shown(w, "Text13"), QString());
        press(w, "Command21");
        emit car->clicked(QDate(2020, 2, 1));
        QCOMPARE(shown(w, "Text13"), QString("01/02/2020"));
        // With the start date cleared, any car day is refused with a request for a start date. The
        // prompter list now holds both messages in the order they appeared.
        type(w, "txtStartDate", "");
        press(w, "Command21");
        emit car->clicked(QDate(2020, 3, 1));
        QCOMPARE(ts.prompter.texts(),
                 QStringList({"You cannot allocate a car to an employee before their start date 01/02/2020",
                              "Please ensure that you have entered a start date for this employee"}));
        // The leaver's calendars open on today.
        type(w, "Check3", "ticked");
        // Text9 holds a date, yet the interview calendar opens on the day the test session treats
        // as today, the same day Text6 shows in leaverAndFirstAider.
        type(w, "Text9", "01/01/2020");
        press(w, "Command41");
        QF_FIND(interview, w, QCalendarWidget, "MonthView7");
        QVERIFY(interview->window()->isVisible());
        QCOMPARE(interview->selectedDate(), QDate(2026, 3, 10));
        QTest::keyClick(interview->window(), Qt::Key_Escape);
        QVERIFY(!interview->window()->isVisible());
    }

    // Command44 jumps to page 13 and Command29 back to page 0. When page 6 shows, text41 copies
    // Text4 without checking that it is a number, so 2x comes through as typed.
    void tabsAndHolidayTotal() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        QF_FIND(tabs, w, QTabWidget, "MultiPage1");
        press(w, "Command44");
        QCOMPARE(tabs->currentIndex(), 13);
        press(w, "Command29");
        QCOMPARE(tabs->currentIndex(), 0);
        type(w, "Text4", "2x");
        tabs->setCurrentIndex(6);
        QCOMPARE(shown(w, "text41"), QString("2x"));
    }

    // Ticking Check4 enables the first aider date and its calendar button. Ticking Check3 for a
    // first aider warns once about a replacement, fills Text6 with today and enables every leaver
    // control. Unticking either box disables its controls but keeps their text.
    void leaverAndFirstAider() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        QF_FIND(qualified, w, QWidget, "Text35");
        QF_FIND(qualifiedCalendar, w, QWidget, "Command32");
        QF_FIND(reason, w, QWidget, "Text7");
        type(w, "Check4", "ticked");
        QVERIFY(qualified->isEnabled());
        QVERIFY(qualifiedCalendar->isEnabled());
        type(w, "Check3", "ticked");
        QCOMPARE(ts.prompter.texts(),
                 QStringList{
                     "Warning, This employee is a first aider. Please ensure that there is a replacement"});
        QCOMPARE(shown(w, "Text6"), QString("10/03/2026"));
        // Each leaver control must exist and be enabled; its name goes to QVERIFY2 so a failure
        // says which one.
        for (const char* f : {"Text6", "Text7", "Text9", "Text11", "Combo2", "Command40", "Command41"}) {
            const QWidget* c = findControl(w, f);
            QVERIFY2(c && c->isEnabled(), f);
        }
        type(w, "Text7", "Moved");
        type(w, "Check3", "");
        QVERIFY(!reason->isEnabled());
        QCOMPARE(shown(w, "Text7"), QString("Moved"));
        type(w, "Check4", "");
        QVERIFY(!qualified->isEnabled());
    }

    // answer primes the Confirm question; 0 means no question is expected, and message then holds
    // the single refusal instead. figure is the monthly amount shown: salary times percent over
    // twelve, less the base rate on the employee side only. For example, 30000 x 5% / 12 = 125,
    // and the employee row gives 1500 x (1 - 0.22) / 12 = 97.5. Whole amounts show with no
    // decimals.
    void pension_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("answer"); // 0 none asked, 1 Yes, 2 No
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("message");
        QTest::newRow("company 5% of 30000") << "chkComp"
                                             << "30000"
                                             << "5" << 1 << "125" << true << "";
        QTest::newRow("employee 5% of 30000 at 22%") << "chkEmp"
                                                     << "30000"
                                                     << "5" << 1 << "97.5" << true << "";
        // 1206 x 1% / 12 = 1.005, exactly half a penny; the expected 1.01 shows that halves round
        // up.
        QTest::newRow("exact half penny") << "chkComp"
                                          << "1206"
                                          << "1" << 1 << "1.01" << true << "";
        // Answering No leaves no figure and takes the tick back off.
        QTest::newRow("declined") << "chkComp"
                                  << "30000"
                                  << "5" << 2 << "" << false << "";
        // A 0 percent still asks the question and keeps the tick after Yes, but shows no figure.
        QTest::newRow("company 0%") << "chkComp"
                                    << "30000"
                                    << "0" << 1 << "" << true << "";
        // 1200 x 99% / 12 = 99, shown without pence because they are zero.
        QTest::newRow("company 99%") << "chkComp"
                                     << "1200"
                                     << "99" << 1 << "99" << true << "";
        // The expected result is the same as the 0% row: no figure, tick kept after Yes.
        QTest::newRow("employee half percent rounds to 0") << "chkEmp"
                                                           << "1200"
                                                           << ".5" << 1 << "" << true << "";
        // Without a salary, or without a percentage on the employee side, no question is asked;
        // the refusal is shown and the box stays unticked.
        QTest::newRow("no salary")
            << "chkComp"
            << ""
            << "5" << 0 << "" << false
            << "You need to enter a percentage into Company Contribution box and make sure "
               "you have entered a salary.";
        QTest::newRow("employee no percent")
            << "chkEmp"
            << "30000"
            << "" << 0 << "" << false
            << "You need to enter a percentage into the Employee contribution box "
               "and make sure you have entered a salary";
    }
    // The base rate of 22 only enters the employee rows. The answer is queued before the tick is
    // typed, because the question comes while the tick is being made.
    void pension() {
        QFETCH(QString, box);
        QFETCH(QString, salary);
        QFETCH(QString, percent);
        QFETCH(int, answer);
        QFETCH(QString, figure);
        QFETCH(bool, ticked);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ts.changeOptions([](Options& o) { o.optbaserate = 22; });
        Window w(openNew(ts));
        // Company rows use Text25 and text24; employee rows use Text27 and text26. Check1 takes
        // the salary.
        const bool company = box == "chkComp";
        type(w, "Check1", salary);
        type(w, company ? "Text25" : "Text27", percent);
        if (answer)
            ts.prompter.answer(answer == 1 ? Prompter::Answer::Yes : Prompter::Answer::No);
        type(w, box.toLatin1().constData(), "ticked");
        QCOMPARE(shown(w, company ? "text24" : "text26"), figure);
        QCOMPARE(shown(w, box.toLatin1().constData()), ticked ? QString("ticked") : QString());
        // The question was asked exactly once, with the title Confirm and No as its default
        // answer.
        if (answer) {
            QCOMPARE(ts.prompter.shown().size(), 1);
            QCOMPARE(ts.prompter.shown().first().title, QString("Confirm"));
            QCOMPARE(ts.prompter.shown().first().defaultAnswer, Prompter::Answer::No);
            QVERIFY(
                ts.prompter.last().startsWith("The calculation used to show the monthly amount contributed"));
        } else {
            QCOMPARE(ts.prompter.texts(), QStringList{message});
        }
    }

    // Once the company tick is on, the figure follows each salary change straight away: 60000 x 5%
    // / 12 = 250.
    void percentLeavingRecalculatesOrWithdraws() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        type(w, "Check1", "30000");
        type(w, "Text25", "5");
        ts.prompter.answer(Prompter::Answer::Yes);
        type(w, "chkComp", "ticked");
        // The figure follows the salary as it is typed.
        type(w, "Check1", "60000");
        QCOMPARE(shown(w, "text24"), QString("250"));
        leave(w, "Text25");
        QCOMPARE(shown(w, "text24"), QString("250"));
        // A percentage that is no number leaves the choice as it was, for OK to refuse.
        type(w, "Text25", "x");
        leave(w, "Text25");
        QCOMPARE(shown(w, "text24"), QString());
        QCOMPARE(shown(w, "chkComp"), QString("ticked"));
        // Leaving Text25 recalculates with the new number: 60000 x 10% / 12 = 500.
        type(w, "Text25", "10");
        leave(w, "Text25");
        QCOMPARE(shown(w, "text24"), QString("500"));
        // A zero percentage withdraws the choice: both the figure and the tick are cleared.
        type(w, "Text25", "0");
        leave(w, "Text25");
        QCOMPARE(shown(w, "text24"), QString());
        QCOMPARE(shown(w, "chkComp"), QString());
    }

    // Seeds one stored employee with rows in each child table, then opens it and checks what each
    // list holds and in what order. The record from storedEmployee supplies the name in the title
    // and the first job row, with a salary of 20000.
    void loadFillsEveryList() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        const int clerk = addPosition(db, "Clerk");
        const int id = storedEmployee(db, clerk);
        // The moved StartDate makes the service boxes read 1 and 1, as in
        // lengthOfServiceOnStartDate. blncompfig with CompCon 5 gives 20000 x 5% / 12 = 83.33 on
        // load.
        Sql(db, "update Person set DaysHoliday = '2', firstaider = 1, firstaiderdate = '2021-05-01', "
                "blncompfig = 1, CompCon = '5', StartDate = '2025-02-15' where Person_ID = ?")
            .bind(id)
            .exec();
        // exec binds the one employee id to each statement's single placeholder.
        auto exec = [&](const QString& sql) { Sql(db, sql).bind(id).exec(); };
        exec("insert into Notes (person_id, Date, Description) values (?, '2026-01-02', ' second ')");
        exec("insert into Notes (person_id, Date, Description) values (?, '2025-01-02', 'first')");
        exec("insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
             "values (?, '2015-06-01', '2020-01-01', 'Junior', 15000, 'old')");
        exec("insert into JobHistory (person_id, date_from, Position) values (?, '2010-01-01', 'Trainee')");
        // Two holidays fall in the year combo11 shows by default and one falls in the year before,
        // so only two rows are listed while the earlier year is still offered.
        exec("insert into Holiday (person_id, date_from, date_to, days) values (?, '2026-02-02', "
             "'2026-02-03', 2)");
        exec("insert into Holiday (person_id, date_from, date_to, days) values (?, '2026-03-02', "
             "'2026-03-02', 0.5)");
        exec("insert into Holiday (person_id, date_from, date_to, days) values (?, '2025-12-30', "
             "'2025-12-31', 2)");
        exec("insert into Absence (person_id, startdate, enddate, days, reason) values (?, '2026-01-05', "
             "'2026-01-05', 1, 'A')");
        exec("insert into Absence (person_id, startdate, enddate, days, reason, notes) values (?, "
             "'2026-02-05', "
             "'2026-02-06', 1.5, 'S', 'flu')");
        exec("insert into Appraisal (person_id, ADate, Manager, Rating, notes) values (?, '2025-06-01', "
             "'Brown, "
             "Zoe', 'A', 'good')");
        exec("insert into Reprimands (person_id, Date, Action, reason, notes) values (?, '2024-06-01', "
             "'Warning', "
             "'Late', '')");
        exec(
            "insert into Document (person_id, Date, Document, Title) values (?, '2025-01-01', '/docs/b.pdf', "
            "'Contract')");
        exec("insert into Document (person_id, Date, Document, Title) values (?, '2024-01-01', '/docs/a "
             "k.pdf', "
             "'Offer')");

        Window w(openStored(ts, id));
        // A stored tick is shown without asking, so the prompter stays empty even though
        // blncompfig is set.
        QVERIFY(ts.prompter.shown().isEmpty());
        QCOMPARE(w->windowTitle(), "Employee : Lee , Ann : " + QString::number(id));
        QCOMPARE(shown(w, "Text3"), QString::number(id));
        QCOMPARE(shown(w, "Text35"), QString("01/05/2021"));
        QF_FIND(qualified, w, QWidget, "Text35");
        QVERIFY(qualified->isEnabled());
        QCOMPARE(shown(w, "text24"), QString("83.33")); // worked out without a question
        QCOMPARE(shown(w, "Text10"), QString("1"));
        QCOMPARE(shown(w, "Text2"), QString("1"));

        QF_FIND(notes, w, ReportList, "ListView1");
        // Notes are listed newest first and trimmed, so ' second ' shows as second.
        QCOMPARE(column(notes, 1), QStringList({"second", "first"}));
        QVERIFY(notes->key(0).endsWith(" k"));

        QF_FIND(jobs, w, ReportList, "ListView2");
        // The first job row comes from the current position and has no key. History rows follow,
        // newest first; a row with an end date shows from-to. Stored history salaries show as
        // 15000.00 while the current one shows 20000, and null values show empty.
        QCOMPARE(column(jobs), QStringList({"01/01/2020", "01/06/2015-01/01/2020", "01/01/2010"}));
        QCOMPARE(column(jobs, 1), QStringList({"Clerk", "Junior", "Trainee"}));
        QCOMPARE(column(jobs, 2), QStringList({"20000", "15000.00", ""}));
        QCOMPARE(column(jobs, 3), QStringList({"first job", "old", ""}));
        QVERIFY(jobs->key(0).isEmpty());

        QF_FIND(holidays, w, ReportList, "ListView8");
        // Holidays are listed newest first. Taken is 2 + 0.5 = 2.5 against an allowance of 2 from
        // DaysHoliday, so text43 turns red.
        QCOMPARE(column(holidays), QStringList({"02/03/2026", "02/02/2026"}));
        QCOMPARE(column(holidays, 2), QStringList({"0.5", "2"}));
        QCOMPARE(shown(w, "combo11"), QString("2026"));
        QCOMPARE(shown(w, "text41"), QString("2"));
        QCOMPARE(shown(w, "text43"), QString("2.5"));
        QF_FIND(taken, w, QWidget, "text43");
        QF_FIND(year, w, QComboBox, "combo11");
        QCOMPARE(taken->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(year->findText("2025") >= 0);

        QF_FIND(absences, w, ReportList, "ListView6");
        // The reason codes S and A are shown as words, newest first, and a null note shows as
        // empty.
        QCOMPARE(column(absences, 3), QStringList({"Sickness", "Unauthorised Absence"}));
        QCOMPARE(column(absences, 2), QStringList({"1.5", "1"}));
        QCOMPARE(column(absences, 4), QStringList({"flu", ""}));

        QF_FIND(appraisals, w, ReportList, "ListView5");
        QF_FIND(reprimands, w, ReportList, "ListView3");
        QCOMPARE(column(appraisals, 1), QStringList{"Brown, Zoe"});
        QCOMPARE(column(reprimands, 1), QStringList{"Warning"});

        QF_FIND(docs, w, ReportList, "ListView7");
        // Documents run oldest first, unlike the other lists, and their key ends with the stored
        // path, spaces included.
        QCOMPARE(column(docs, 1), QStringList({"Offer", "Contract"})); // oldest first
        const QString key = docs->key(0);
        QVERIFY(key.endsWith("k/docs/a k.pdf k"));
        QCOMPARE(column(docs, 3), QStringList({"", ""}));
    }

    // A stored employee tick loads shown and disabled, with its figure worked out and no question
    // asked, here under US rules.
    void storedPensionTickShowsItsFigureUnderUsRules() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ts.useLanguage("English (US)");
        ts.changeOptions([](Options& o) { o.optbaserate = 20; });
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        Sql(ts.db(), "update Person set blnempfig = 1, EmpCon = '6' where Person_ID = ?").bind(id).exec();
        Window w(openStored(ts, id));
        QF_FIND(employee, w, QWidget, "chkEmp");
        QVERIFY(!employee->isEnabled());
        QCOMPARE(shown(w, "chkEmp"), QString("ticked"));
        QCOMPARE(shown(w, "text26"), QString("80")); // 20000 x 6% less 20%, a month
        QCOMPARE(shown(w, "txtStartDate"), QString("01/01/2020"));
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // Three numbers that no employee has: an unused id, a quoted string that is no number, and an
    // empty one. Each must give the same error.
    void missingEmployeeReportsOnce_data() {
        QTest::addColumn<QString>("personnelno");
        QTest::newRow("no such id") << "999";
        QTest::newRow("not a number") << "1' or '1'='1";
        QTest::newRow("empty") << "";
    }
    // No employee stands behind the number: the load is logged once and thrown for the
    // opener to tell, and the window is not shown.
    void missingEmployeeReportsOnce() {
        QFETCH(QString, personnelno);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        QVERIFY(id != 999);
        // The form is built and loaded directly, not through openStored, so the AppError reaches
        // the test; loadcombos runs before loadperson.
        auto* raw = new frmemployee(ts.session());
        Window w(raw);
        w->loadcombos();
        try {
            w->loadperson(personnelno);
            QFAIL("a missing employee was loaded");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 447);
            // The number is trimmed before it goes into the description.
            QCOMPARE(e.description(), "There is no employee with the Personnel Number " +
                                          personnelno.trimmed() +
                                          ": someone else may have deleted the employee.");
        }
        QVERIFY(ts.prompter.shown().isEmpty());
        // The log holds a single line: 447 set off by spaces, ending with the window title. The
        // title is still Employee : New because the load failed before the title changed.
        QFile log(ts->paths().log() + "/errlog.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(" 447 "));
        QVERIFY(lines.first().endsWith("Employee : New"));
        QVERIFY(!w->isVisible());
        // The navigator gets no child for a form that never loaded.
        QVERIFY(ts.navigator.children.isEmpty());
    }

    // Renaming Reprimands makes that one query fail. The failure is shown once as a generic error
    // under an Error Code title and logged with the window title. The load carries on, so the job
    // list still holds the current job row.
    void loadErrorIsReportedAndLogged() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        execDirect(ts.db(), "alter table Reprimands rename to Reprimands_gone");
        Window w(openStored(ts, id));
        QCOMPARE(ts.prompter.texts(), QStringList{"An error has occured"});
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        // The rest of the load went on.
        QF_FIND(jobs, w, ReportList, "ListView2");
        QCOMPARE(column(jobs), QStringList{"01/01/2020"});
        QFile log(ts->paths().log() + "/errlog.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains("Employee : Lee , Ann : "));
    }

    // A new employee's job list stays empty until a position is chosen. Typing C into the editable
    // txtCompPos completes to Clerk, the only position. Given a salary too, the list then shows
    // one row dated today.
    void newEmployeeJobRowAppearsWithPosition() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        Window w(openNew(ts));
        QF_FIND(tabs, w, QTabWidget, "MultiPage1");
        QF_FIND(jobs, w, ReportList, "ListView2");
        QF_FIND(pos, w, QComboBox, "txtCompPos");
        // Page 4 holds the job list; it is shown before and again after the changes.
        tabs->setCurrentIndex(4);
        QCOMPARE(jobs->count(), 0);
        tabs->setCurrentIndex(1);
        pos->lineEdit()->selectAll();
        QTest::keyClicks(pos, "C");
        type(w, "Check1", "18000");
        tabs->setCurrentIndex(4);
        QCOMPARE(column(jobs), QStringList{"10/03/2026"});
        QCOMPARE(column(jobs, 1), QStringList{"Clerk"});
        QCOMPARE(column(jobs, 2), QStringList{"18000"});
    }

    // combo11 offers years on both sides of today's. Choosing one for an unsaved employee without
    // names brings a message and saves nothing, as the Person count shows.
    void holidayYearOfUnsavedEmployeeNeedsNames() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        QF_FIND(year, w, QComboBox, "combo11");
        QVERIFY(year->findText("2021") >= 0 && year->findText("2027") >= 0);
        // activated is the signal for a choice made by the user; setting the index in code would
        // not emit it, so the test emits it directly.
        emit year->activated(year->findText("2025"));
        QCOMPARE(
            ts.prompter.texts(),
            QStringList{"Please enter first and last name of employee before entering holiday information"});
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
    }

    // startdoc passes a file to the desktop and returns more than 32 on success. It returns 0 with
    // a message for each refused path here: .sh and .desktop names, an owner-executable file, a
    // folder and a missing path.
    void startdocOpensOnlyDocuments() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        const QString dir = ts.home.path();
        // write makes a file in the session's home folder; executable ones get a script body and
        // the owner execute bit.
        auto write = [&](const QString& name, bool executable) {
            QFile f(dir + "/" + name);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write");
            f.write(executable ? "#!/bin/sh\necho done\n" : "x");
            f.close();
            if (executable)
                f.setPermissions(f.permissions() | QFile::ExeOwner);
            return f.fileName();
        };
        const QString letter = write("letter.pdf", false);
        QVERIFY(w->startdoc(letter) > 32);
        QCOMPARE(ts.desktop.documents, QStringList{letter});
        const QString script = write("run.sh", false);
        const QString launcher = write("app.desktop", false);
        const QString program = write("tool", true);
        QCOMPARE(w->startdoc(script), 0);
        QCOMPARE(w->startdoc(launcher), 0);
        QCOMPARE(w->startdoc(program), 0);
        QCOMPARE(w->startdoc(dir), 0);                  // a folder
        QCOMPARE(w->startdoc(dir + "/missing.pdf"), 0); // nothing there
        // Only the letter reached ts.desktop. A folder is reported as not found, in the same way
        // as a missing file.
        QCOMPARE(ts.desktop.documents.size(), 1);
        QCOMPARE(
            ts.prompter.texts(),
            QStringList(
                {"The document at location " + script + " is a program or script and will not be opened.",
                 "The document at location " + launcher + " is a program or script and will not be opened.",
                 "The document at location " + program + " is a program or script and will not be opened.",
                 "Cannot find the specified document at location " + dir + ". Please check and try again.",
                 "Cannot find the specified document at location " + dir +
                     "/missing.pdf. Please check and try again."}));
    }

    // The interviewer list (every employee) is filled when the Leaver page first shows,
    // and kept filled by later refreshes; what was typed or loaded stays. No calendar is
    // built before its button is pressed.
    void interviewersWaitForTheLeaverPage() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPerson(ts.db(), "Brown", "Zoe");
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        Sql(ts.db(), "update Person set HasLeft = 1, ExitInt = 'Brown, Zoe' where Person_ID = ?")
            .bind(id)
            .exec();
        Window w(openStored(ts, id));
        QF_FIND(interviewer, w, QComboBox, "Combo2");
        QF_FIND(tabs, w, QTabWidget, "MultiPage1");
        // Before the Leaver page shows, Combo2 has no items yet still displays the loaded
        // interviewer.
        QCOMPARE(interviewer->count(), 0);
        QCOMPARE(interviewer->currentText(), QString("Brown, Zoe"));
        QVERIFY(w->findChildren<QCalendarWidget*>().isEmpty());
        tabs->setCurrentIndex(13);
        // After page 13 shows there are two items, Brown, Zoe and the stored employee themselves,
        // and the loaded choice stays current.
        QCOMPARE(interviewer->count(), 2);
        QCOMPARE(interviewer->itemText(0), QString("Brown, Zoe"));
        QCOMPARE(interviewer->currentText(), QString("Brown, Zoe"));
        addPerson(ts.db(), "Adams", "Al");
        // A refresh adds the new person and keeps the current text.
        w->loadcombos();
        QCOMPARE(interviewer->count(), 3);
        QCOMPARE(interviewer->currentText(), QString("Brown, Zoe"));
    }

    // Lookup editors hold the window in a QPointer and skip their call-back once it is
    // gone, so closing must destroy the window.
    // A character outside the basic plane pasted at a box's limit would be cut in two
    // (the limit counts UTF-16 units) and stored as "?": the half is dropped instead.
    void pasteAtTheLimitKeepsWholeCharacters() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Window w(openNew(ts));
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        // L plus 23 a's makes 24 units, one short of the limit, so only half of the two-unit smile
        // would fit.
        const QString name = QString(23, u'a').prepend(u'L');
        QF_FIND(surname, w, QLineEdit, "txtSurname");
        type(w, "txtFname", "Ann");
        type(w, "txtSurname", name);
        surname->insert(smile);
        QCOMPARE(surname->text(), name);
        type(w, "Check3", "ticked");
        QF_FIND(notes, w, QPlainTextEdit, "Text11");
        // 399 units leave room for one; two smiles, four units, would also end in half a
        // character, so nothing is inserted.
        notes->setPlainText(QString(399, u'n'));
        notes->moveCursor(QTextCursor::End);
        notes->insertPlainText(smile + smile);
        QCOMPARE(notes->toPlainText(), QString(399, u'n'));
        // OK saves with no message, and the stored values equal the texts, with no ? from a half
        // character.
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QCOMPARE(scalar(ts.db(), "select Surname from Person").toString(), name);
        QCOMPARE(scalar(ts.db(), "select ExitNotes from Person").toString(), QString(399, u'n'));
        // A whole one fits where there is room for it.
        Window again(openNew(ts));
        QF_FIND(other, again.w, QLineEdit, "txtSurname");
        other->insert(QStringLiteral("Lee") + smile);
        QCOMPARE(other->text(), QStringLiteral("Lee") + smile);
    }

    // held is a QPointer, which becomes null once the window is deleted. flush() runs before the
    // check, so a deletion that close() leaves for later still counts.
    void closingDestroysTheWindow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QPointer<frmemployee> held(openNew(ts));
        held->close();
        flush();
        QVERIFY(held.isNull());
    }
};

#include "testmain.h"
// The .moc include that follows brings in the code moc generates for Q_OBJECT, which a class
// declared in a .cpp file needs for its slots to be found.
QF_TEST_MAIN(TestFrmEmployeeFields)
#include "test_frmemployee_fields.moc"
