/*
 * Tests the employee record dialogs one at a time, outside any employee window. Each dialog is
 * driven through its named controls: text is typed or pasted, then OK or Cancel is pressed. The
 * test then compares the last message the session's prompter showed and the dialog's ok() flag,
 * and for some dialogs what a box shows afterwards. Data-driven slots build dialogs by class name
 * through makeDialog, so one body serves many dialogs. The session's today is 10 March 2026, as
 * the calendar and future-date rows expect. The day-first short date is in force unless
 * setLanguage switches to the US.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "db.h"
#include "frmAddDoc.h"
#include "frmDocList.h"
#include "frmHoliday.h"
#include "frmJobHistory.h"
#include "frmNotes.h"
#include "frmReprimands.h"
#include "frmabsence.h"
#include "frmappraisal.h"
#include "recorddialog.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// The session's country decides the short-date order, which format message appears and the
// currency sign. jobHistoryLoad, for example, shows £ before the switch and $ after it.
void setLanguage(TestSession& ts, const QString& language) {
    ts.useLanguage(language);
}

// Turns the class name in a data row into a new dialog on the session. An unknown name gives
// nullptr, so the caller's QVERIFY fails that row rather than crashing. frmAddDoc is not listed;
// tabLeavesTheNotesBox builds it itself.
std::unique_ptr<RecordDialog> makeDialog(TestSession& ts, const QString& name) {
    if (name == u"frmJobHistory")
        return std::make_unique<frmJobHistory>(ts.session());
    if (name == u"frmHoliday")
        return std::make_unique<frmHoliday>(ts.session());
    if (name == u"frmabsence")
        return std::make_unique<frmabsence>(ts.session());
    if (name == u"frmappraisal")
        return std::make_unique<frmappraisal>(ts.session());
    if (name == u"frmNotes")
        return std::make_unique<frmNotes>(ts.session());
    if (name == u"frmReprimands")
        return std::make_unique<frmReprimands>(ts.session());
    return nullptr;
}

// Which of the two messages appears follows the session's language, as the "US format message" and
// "no date US" rows show.
const char* kUkFormat = "Please enter the date in the format DD/MM/YYYY";
const char* kUsFormat = "Please enter the date in the format MM/DD/YYYY";

} // namespace

// Slots whose dialogs read lists or records from the database connect first with QF_CONNECT.
// holidayOk, notesOk, reprimandsOk, addDocOk, browseFillsTheLocation and docListModes run without
// a connection.
class TestDialogs : public SessionTest {
    Q_OBJECT
private slots:
    // An empty message means OK is expected to accept the dialog, since the test checks ok()
    // against message.isEmpty(). salaryAfter is what the salary box shows once OK has run.
    void jobHistoryOk_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("salaryAfter");
        const QString uk = "English (UK)";
        // Kept as it came, for the user to mend.
        QTest::newRow("salary with a letter comes first")
            << uk << "12a"
            << ""
            << ""
            << "The salary \"12a\" is not a number. Please enter it in figures only, for example 25000.50"
            << "12a";
        // The money column keeps four decimals: more would be rounded without a word.
        QTest::newRow("salary with more decimals than kept")
            << uk << "1000.12345"
            << "05/03/2004"
            << ""
            << "The salary \"1000.12345\" has more than four decimals, which cannot be stored. Please "
               "enter it with at most four, for example 25000.50"
            << "1000.12345";
        // Exactly four decimals is the most the column keeps, so 1000.1234 passes and stays as
        // typed.
        QTest::newRow("salary with four decimals") << uk << "1000.1234"
                                                   << "05/03/2004"
                                                   << ""
                                                   << ""
                                                   << "1000.1234";
        // An empty start box gets the format message, not a separate "missing" one.
        QTest::newRow("no start date") << uk << ""
                                       << ""
                                       << "01/01/2004" << kUkFormat << "";
        // 31/02/2004 has the right shape but is no real day, so it is refused like text.
        QTest::newRow("start no date") << uk << ""
                                       << "31/02/2004"
                                       << "" << kUkFormat << "";
        // Any non-blank end must read as a date; "xx" is refused with the same format message.
        QTest::newRow("end no date") << uk << ""
                                     << "01/03/2004"
                                     << "xx" << kUkFormat << "";
        // With every box empty under the US language, the month-first message is shown.
        QTest::newRow("US format message") << "English (US)"
                                           << ""
                                           << ""
                                           << "" << kUsFormat << "";
        // From 5 to 4 March is refused. The next row shows that equal days are allowed.
        QTest::newRow("end before start") << uk << ""
                                          << "05/03/2004"
                                          << "04/03/2004"
                                          << "Start date must come before end date"
                                          << "";
        // A salary with two decimals is accepted and left exactly as typed, "21000.50", not
        // reformatted.
        QTest::newRow("equal dates") << uk << "21000.50"
                                     << "05/03/2004"
                                     << "05/03/2004"
                                     << ""
                                     << "21000.50";
        // An end of blanks only counts as no end, so the job is accepted as still open.
        QTest::newRow("no end date") << uk << ""
                                     << "05/03/2004"
                                     << "  "
                                     << ""
                                     << "";
    }
    // Sets the dates, pastes the salary, presses OK (Command1), then checks message, ok() and the
    // salary box together.
    void jobHistoryOk() {
        QFETCH(QString, language);
        QFETCH(QString, salary);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, salaryAfter);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        setLanguage(ts, language);
        frmJobHistory dlg(ts.session());
        type(&dlg, "Text1", from);
        type(&dlg, "Text2", to);
        // Pasted: the box lets no letter be typed.
        QF_FIND(salaryBox, &dlg, QLineEdit, "Text4");
        // setText passes by the box's key filter, which jobHistoryLoad shows drops letters. That
        // filter would turn "12a" into "12" before OK ever saw it.
        salaryBox->setText(salary);
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
        QCOMPARE(shown(&dlg, "Text4"), salaryAfter);
    }

    // The position list comes from the Position table, trimmed and sorted: ' Accountant ' is
    // listed as "Accountant", ahead of Welder. Nothing is chosen at first. The currency label
    // follows the language.
    void jobHistoryLoad() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        Sql(ts.db(), "insert into Position (Position_name) values ('Welder'), (' Accountant ')").exec();
        {
            frmJobHistory dlg(ts.session());
            QF_FIND(positions, &dlg, QComboBox, "Text3");
            QCOMPARE(positions->count(), 2);
            QCOMPARE(positions->itemText(0), QString("Accountant"));
            // No position is preselected, so the user must pick or type one.
            QCOMPARE(positions->currentText(), QString());
            QCOMPARE(shown(&dlg, "Label5"), QString("£"));
            QF_FIND(salary, &dlg, QLineEdit, "Text4");
            // Typing "1a2.5x" keeps only the digits and the point, leaving "12.5".
            QTest::keyClicks(salary, "1a2.5x");
            QCOMPARE(salary->text(), QString("12.5"));
        }
        // A dialog made after the language changes shows the dollar sign. The first dialog's scope
        // has closed by then, so only the new one is checked.
        setLanguage(ts, "English (US)");
        frmJobHistory us(ts.session());
        QCOMPARE(shown(&us, "Label5"), QString("$"));
    }

    // fromAfter is the start box after OK. It shows that accepted dates are rewritten in full,
    // while refused ones are left as typed.
    void holidayOk_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fromAfter");
        QTest::addColumn<QString>("daysAfter");
        const QString uk = "English (UK)";
        const QString missing = "Please enter a start date, end date and number of days.";
        // One-digit days and months and two-digit years are widened on OK: "1/3/04" becomes
        // "01/03/2004".
        QTest::newRow("two-digit years widened") << uk << "1/3/04"
                                                 << "5/3/04"
                                                 << "5"
                                                 << ""
                                                 << "01/03/2004"
                                                 << "5";
        // Under the US language "3/1/04" is read month first as 1 March and shown back as
        // "03/01/2004".
        QTest::newRow("US order") << "English (US)"
                                  << "3/1/04"
                                  << "3/5/04"
                                  << "5"
                                  << ""
                                  << "03/01/2004"
                                  << "5";
        // A missing start gives the combined "missing" message, and the start box stays empty.
        QTest::newRow("no start") << uk << ""
                                  << "05/03/2004"
                                  << "5" << missing << ""
                                  << "5";
        // Days that are not a number count as missing, not as a separate error.
        QTest::newRow("days no number") << uk << "01/03/2004"
                                        << "05/03/2004"
                                        << "x" << missing << "01/03/2004"
                                        << "x";
        // A holiday from December 2004 into January 2005 is refused, and the boxes keep what was
        // typed.
        QTest::newRow("two years") << uk << "20/12/2004"
                                   << "03/01/2005"
                                   << "5"
                                   << "You cannot enter a holiday that spans 2 years. Please enter each year "
                                      "seperately"
                                   << "20/12/2004"
                                   << "5";
        // An end before the start is refused once the year check has passed.
        QTest::newRow("end before start") << uk << "05/03/2004"
                                          << "01/03/2004"
                                          << "3"
                                          << "Please make sure the start date is before the end date"
                                          << "05/03/2004"
                                          << "3";
        // A one-day holiday with equal dates and 1 day is accepted.
        QTest::newRow("one day") << uk << "05/03/2004"
                                 << "05/03/2004"
                                 << "1"
                                 << ""
                                 << "05/03/2004"
                                 << "1";
        // Half a day is allowed on a single date.
        QTest::newRow("half") << uk << "05/03/2004"
                              << "05/03/2004"
                              << "0.5"
                              << ""
                              << "05/03/2004"
                              << "0.5";
        // ".5" is accepted and shown back as "0.5", so the days box is rewritten on success.
        QTest::newRow("point five") << uk << "05/03/2004"
                                    << "05/03/2004"
                                    << ".5"
                                    << ""
                                    << "05/03/2004"
                                    << "0.5";
        // Any fraction other than a half is refused; 0.7 stays as typed.
        QTest::newRow("0.7") << uk << "05/03/2004"
                             << "05/03/2004"
                             << "0.7"
                             << "To enter half a day please enter 0.5"
                             << "05/03/2004"
                             << "0.7";
        // A quarter day is refused with the same half-day message.
        QTest::newRow(".25") << uk << "05/03/2004"
                             << "05/03/2004"
                             << ".25"
                             << "To enter half a day please enter 0.5"
                             << "05/03/2004"
                             << ".25";
        // 1.5 days is refused: a half day must be its own entry.
        QTest::newRow("1.5") << uk << "05/03/2004"
                             << "08/03/2004"
                             << "1.5"
                             << "You have to enter half days seperately"
                             << "05/03/2004"
                             << "1.5";
        // Negative whole days are refused.
        QTest::newRow("negative whole") << uk << "05/03/2004"
                                        << "08/03/2004"
                                        << "-9"
                                        << "The number of days cannot be less than 0"
                                        << "05/03/2004"
                                        << "-9";
        // "-.5" gets the negative message, not the half-day one.
        QTest::newRow("negative half") << uk << "05/03/2004"
                                       << "05/03/2004"
                                       << "-.5"
                                       << "The number of days cannot be less than 0"
                                       << "05/03/2004"
                                       << "-.5";
    }
    // Types start, end and days, then presses OK. No database connection is made for this dialog.
    void holidayOk() {
        QFETCH(QString, language);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        QFETCH(QString, message);
        QFETCH(QString, fromAfter);
        QFETCH(QString, daysAfter);
        TestSession& ts = testSession();
        setLanguage(ts, language);
        frmHoliday dlg(ts.session());
        type(&dlg, "Text1", from);
        type(&dlg, "Text2", to);
        type(&dlg, "Text3", days);
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
        QCOMPARE(shown(&dlg, "Text1"), fromAfter);
        QCOMPARE(shown(&dlg, "Text3"), daysAfter);
    }

    // Same pattern as holidays, with a reason that must not be blank.
    void absenceOk_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("daysAfter");
        const QString missing = "Please enter a start date, end date and number of days and reason.";
        const QString years =
            "When entering absences that span over seperate years please enter each year "
            "seperately.\rThis will enable you to keep track of how many days absence there are "
            "each year";
        // A reason of blanks only counts as missing.
        QTest::newRow("reason of blanks") << "01/03/2004"
                                          << "01/03/2004"
                                          << "1"
                                          << "   " << missing << "1";
        // Days written in words count as missing.
        QTest::newRow("days no number") << "01/03/2004"
                                        << "01/03/2004"
                                        << "one"
                                        << "Sickness" << missing << "one";
        // A missing end counts as missing, even though days and reason are given.
        QTest::newRow("no end") << "01/03/2004"
                                << ""
                                << "1"
                                << "Sickness" << missing << "1";
        // An absence from 30 December 2003 to 2 January 2004 is refused with the years message.
        QTest::newRow("over new year") << "30/12/2003"
                                       << "02/01/2004"
                                       << "3"
                                       << "Sickness" << years << "3";
        // "01/02/03" widens to 2003, so both dates fall in one year and the absence is accepted.
        QTest::newRow("two-digit year same year") << "01/02/03"
                                                  << "05/02/2003"
                                                  << "3"
                                                  << "Sickness"
                                                  << ""
                                                  << "3";
        // With the start after the end in different years, the years message wins over the order
        // message.
        QTest::newRow("year check first") << "05/03/2004"
                                          << "01/02/2003"
                                          << "3"
                                          << "Sickness" << years << "3";
        // An end before the start within one year gets the order message.
        QTest::newRow("end before start") << "05/03/2004"
                                          << "01/03/2004"
                                          << "3"
                                          << "Sickness"
                                          << "Please make sure the start date is before the end date"
                                          << "3";
        // A single-day absence of one day is accepted.
        QTest::newRow("same day") << "05/03/2004"
                                  << "05/03/2004"
                                  << "1"
                                  << "Sickness"
                                  << ""
                                  << "1";
        // Half a day is accepted on a single date.
        QTest::newRow("half") << "05/03/2004"
                              << "05/03/2004"
                              << "0.5"
                              << "Sickness"
                              << ""
                              << "0.5";
        // ".5" is shown back as "0.5" after OK.
        QTest::newRow("point five") << "05/03/2004"
                                    << "05/03/2004"
                                    << ".5"
                                    << "Sickness"
                                    << ""
                                    << "0.5";
        // 1.5 days is refused: half days go in separately.
        QTest::newRow("1.5") << "05/03/2004"
                             << "08/03/2004"
                             << "1.5"
                             << "Sickness"
                             << "You have to enter half days seperately"
                             << "1.5";
        // 0.2 is refused with the half-day message.
        QTest::newRow("0.2") << "05/03/2004"
                             << "05/03/2004"
                             << "0.2"
                             << "Sickness"
                             << "To enter half a day please enter 0.5"
                             << "0.2";
        // Zero days is accepted.
        QTest::newRow("zero") << "05/03/2004"
                              << "05/03/2004"
                              << "0"
                              << "Sickness"
                              << ""
                              << "0";
        // Negative days are refused.
        QTest::newRow("negative") << "05/03/2004"
                                  << "05/03/2004"
                                  << "-1"
                                  << "Sickness"
                                  << "The number of days cannot be less than 0"
                                  << "-1";
        // No upper bound is checked: 999 days over one date is accepted.
        QTest::newRow("999") << "05/03/2004"
                             << "05/03/2004"
                             << "999"
                             << "Sickness"
                             << ""
                             << "999";
    }
    // The reason box is a combo that lists Sickness and also takes typed text.
    void absenceOk() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(QString, daysAfter);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        frmabsence dlg(ts.session());
        // Checks that the reason list was loaded from the connected session before anything is
        // typed.
        QF_FIND(reasons, &dlg, QComboBox, "Text4");
        QVERIFY(reasons->findText("Sickness") >= 0);
        type(&dlg, "Text1", from);
        type(&dlg, "Text2", to);
        type(&dlg, "Text3", days);
        type(&dlg, "Text4", reason);
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
        QCOMPARE(shown(&dlg, "Text3"), daysAfter);
    }

    // Appraisals refuse future dates, measured against the session's today of 10/03/2026.
    void appraisalOk_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("message");
        // Today is 10/03/2026.
        QTest::newRow("today") << "10/03/2026"
                               << "Boss, Ann"
                               << "";
        // A manager typed in who is not in the list is accepted, so the list only suggests.
        QTest::newRow("manager not listed") << "01/01/2020"
                                            << "Someone Else"
                                            << "";
        // The day after today is refused.
        QTest::newRow("tomorrow") << "11/03/2026"
                                  << "Boss, Ann"
                                  << "You cannot enter a date in the future";
        // A missing date gets the combined date-and-appraiser message.
        QTest::newRow("no date") << ""
                                 << "Boss, Ann"
                                 << "Please enter a date and Appraiser";
        // A manager of blanks only counts as missing.
        QTest::newRow("no manager") << "10/03/2026"
                                    << "  "
                                    << "Please enter a date and Appraiser";
        // Text that is not a date gets the day-first format message, since this slot keeps the UK
        // language.
        QTest::newRow("no date text") << "soon"
                                      << "Boss, Ann" << kUkFormat;
    }
    void appraisalOk() {
        QFETCH(QString, date);
        QFETCH(QString, manager);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Two managers, one of them a leaver, and one non-manager. The list shows managers only,
        // as "Surname, FirstNames".
        Sql(ts.db(),
            "insert into Person (FirstNames, Surname, IsManager, HasLeft) values ('Ann', 'Boss', 1, 0), "
            "('Old', 'Gone', 1, 1), ('Not', 'Manager', 0, 0)")
            .exec();
        frmappraisal dlg(ts.session());
        QF_FIND(managers, &dlg, QComboBox, "Text2");
        QCOMPARE(managers->count(), 2); // leavers are listed too
        QCOMPARE(managers->itemText(0), QString("Boss, Ann"));
        type(&dlg, "Text1", date);
        type(&dlg, "Text2", manager);
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
    }

    // ok is its own column because two rows end with ok false and no message: a note lacking
    // either part is dropped silently.
    void notesOk_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // A date with blank notes: nothing is said and nothing is accepted.
        QTest::newRow("date without notes: nothing") << "English (UK)"
                                                     << "01/03/2004"
                                                     << "  " << false << "";
        // Notes with a blank date are treated the same way.
        QTest::newRow("notes without date: nothing") << "English (UK)"
                                                     << " "
                                                     << "called" << false << "";
        // Month 31 is no date in the UK order.
        QTest::newRow("no date UK") << "English (UK)"
                                    << "31/31/2004"
                                    << "called" << false << kUkFormat;
        // Under US order, 31/01/2004 means month 31, so the US format message is shown.
        QTest::newRow("no date US") << "English (US)"
                                    << "31/01/2004"
                                    << "called" << false << kUsFormat;
        // Unlike appraisals and reprimands, notes may be dated in the future.
        QTest::newRow("future allowed") << "English (UK)"
                                        << "01/03/2030"
                                        << "called" << true << "";
    }
    // The window title is checked too, because the same dialog class could be titled for another
    // use.
    void notesOk() {
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(QString, notes);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        setLanguage(ts, language);
        frmNotes dlg(ts.session());
        // A new dialog is titled "Add note".
        QCOMPARE(dlg.windowTitle(), QString("Add note"));
        type(&dlg, "Text1", date);
        type(&dlg, "Text2", notes);
        press(&dlg, "Command1");
        QCOMPARE(dlg.ok(), ok);
        QCOMPARE(ts.prompter.last(), message);
    }

    // Reprimands need a date and an action; the date must be a real day and not after today.
    void reprimandsOk_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QString minimum = "You must enter a minimum of a date and action";
        // A date of one blank counts as missing, not as a malformed date.
        QTest::newRow("no date") << " "
                                 << "Warning" << minimum;
        // An action of one blank counts as missing.
        QTest::newRow("no action") << "10/03/2026"
                                   << " " << minimum;
        // Text that is not a date gets the UK format message.
        QTest::newRow("no date text") << "yesterday"
                                      << "Warning" << kUkFormat;
        // Tomorrow, 11/03/2026, is refused as a future date.
        QTest::newRow("tomorrow") << "11/03/2026"
                                  << "Warning"
                                  << "You cannot enter a date in the future";
        // Today is accepted.
        QTest::newRow("today") << "10/03/2026"
                               << "Warning"
                               << "";
    }
    // Checks the title, the message and ok(), then the action box's typing limit.
    void reprimandsOk() {
        QFETCH(QString, date);
        QFETCH(QString, action);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        frmReprimands dlg(ts.session());
        QCOMPARE(dlg.windowTitle(), QString("Add Reprimand"));
        type(&dlg, "Text1", date);
        type(&dlg, "Text2", action);
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
        QF_FIND(actionBox, &dlg, QLineEdit, "Text2");
        // The action box takes at most 20 characters.
        QCOMPARE(typingLimit(actionBox), 20);
    }

    // Every "..." button shows its calendar and hides it again; a day click fills the
    // box in the short-date format and hides the calendar.
    void calendars_data() {
        // Each row names a dialog, the "..." button that opens a calendar, that calendar's object
        // name and the date box it fills.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("box");
        QTest::newRow("job from") << "frmJobHistory"
                                  << "Command3"
                                  << "MonthView1"
                                  << "Text1";
        QTest::newRow("job to") << "frmJobHistory"
                                << "Command4"
                                << "MonthView2"
                                << "Text2";
        QTest::newRow("holiday start") << "frmHoliday"
                                       << "Command3"
                                       << "MonthView1"
                                       << "Text1";
        QTest::newRow("holiday end") << "frmHoliday"
                                     << "Command4"
                                     << "MonthView2"
                                     << "Text2";
        QTest::newRow("absence start") << "frmabsence"
                                       << "Command3"
                                       << "MonthView1"
                                       << "Text1";
        QTest::newRow("absence end") << "frmabsence"
                                     << "Command4"
                                     << "MonthView2"
                                     << "Text2";
        QTest::newRow("appraisal") << "frmappraisal"
                                   << "Command3"
                                   << "MonthView1"
                                   << "Text1";
        QTest::newRow("note") << "frmNotes"
                              << "Command3"
                              << "MonthView1"
                              << "Text1";
        QTest::newRow("reprimand") << "frmReprimands"
                                   << "Command3"
                                   << "MonthView1"
                                   << "Text1";
    }
    // One body serves every calendar of every dialog, built by name through makeDialog.
    void calendars() {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QFETCH(QString, calendar);
        QFETCH(QString, box);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        auto dlg = makeDialog(ts, dialog);
        QVERIFY(dlg);
        const QByteArray calendarName = calendar.toLatin1();
        // Nothing is built before the first press; an empty box opens it on today, Esc
        // closes it unpicked, a picked day fills the box and closes it.
        QVERIFY(!findControl<QCalendarWidget>(dlg.get(), calendarName.constData()));
        // The first press builds the calendar, so it can be found only after this.
        press(dlg.get(), button.toLatin1().constData());
        auto* cal = findControl<QCalendarWidget>(dlg.get(), calendarName.constData());
        QVERIFY(cal);
        QVERIFY(cal->window()->isVisible());
        // With the box empty, the calendar opens on the session's today.
        QCOMPARE(cal->selectedDate(), QDate(2026, 3, 10));
        QTest::keyClick(cal->window(), Qt::Key_Escape);
        QVERIFY(!cal->window()->isVisible());
        // Esc leaves the box as it was: empty.
        QCOMPARE(shown(dlg.get(), box.toLatin1().constData()), QString());
        press(dlg.get(), button.toLatin1().constData());
        // Emitting clicked stands for a mouse click on that day in the calendar.
        emit cal->clicked(QDate(2026, 2, 3));
        QVERIFY(!cal->window()->isVisible());
        // The picked day is written day first, the session's short date here.
        QCOMPARE(shown(dlg.get(), box.toLatin1().constData()), QString("03/02/2026"));
    }

    // Tab in a notes box moves on in the tab order instead of typing into the box.
    void tabLeavesTheNotesBox_data() {
        // The notes box has a different object name in each dialog, so each row names it.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::newRow("job history") << "frmJobHistory"
                                     << "Text5";
        QTest::newRow("holiday") << "frmHoliday"
                                 << "Text4";
        QTest::newRow("absence") << "frmabsence"
                                 << "Text5";
        QTest::newRow("appraisal") << "frmappraisal"
                                   << "Text4";
        QTest::newRow("note") << "frmNotes"
                              << "Text2";
        QTest::newRow("reprimand") << "frmReprimands"
                                   << "Text4";
        QTest::newRow("document") << "frmAddDoc"
                                  << "Text3";
    }
    void tabLeavesTheNotesBox() {
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // frmAddDoc is built directly because makeDialog does not know it. It converts to
        // RecordDialog like the others.
        std::unique_ptr<RecordDialog> dlg =
            dialog == u"frmAddDoc" ? std::make_unique<frmAddDoc>(ts.session()) : makeDialog(ts, dialog);
        QVERIFY(dlg);
        auto* notes = findControl<QPlainTextEdit>(dlg.get(), box.toLatin1().constData());
        QVERIFY(notes);
        // The cursor is put at the end, so a Tab typed into the box would show as "ab\t".
        notes->setPlainText("ab");
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes, Qt::Key_Tab);
        QCOMPARE(notes->toPlainText(), QString("ab"));
    }

    // Holiday and absence share this behaviour, so one body runs against both.
    void pickingDatesProposesWorkingDays_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("holiday") << "frmHoliday";
        QTest::newRow("absence") << "frmabsence";
    }
    // The days box is filled only when both dates come from calendar picks.
    void pickingDatesProposesWorkingDays() {
        QFETCH(QString, dialog);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        auto dlg = makeDialog(ts, dialog);
        QVERIFY(dlg);
        type(dlg.get(), "Text3", "7");
        press(dlg.get(), "Command4");
        QF_FIND(end, dlg.get(), QCalendarWidget, "MonthView2");
        // With no start yet, picking an end leaves the typed 7 days as they are.
        emit end->clicked(QDate(2026, 3, 13)); // no start yet: the days stay
        QCOMPARE(shown(dlg.get(), "Text3"), QString("7"));
        press(dlg.get(), "Command3");
        QF_FIND(start, dlg.get(), QCalendarWidget, "MonthView1");
        // Friday 6 March to Friday 13 March 2026 is Friday 6, then Monday 9 to Friday 13, so 6
        // working days replace the 7.
        emit start->clicked(QDate(2026, 3, 6)); // Friday to Friday
        QCOMPARE(shown(dlg.get(), "Text3"), QString("6"));
        // Typing a new end does not recount, so 6 stays rather than becoming 7.
        type(dlg.get(), "Text2", "16/03/2026"); // typing proposes nothing
        QCOMPARE(shown(dlg.get(), "Text3"), QString("6"));
    }

    // With a start typed, the end calendar opens on that start day instead of today.
    void absenceEndCalendarOpensAtTheStart() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        frmabsence dlg(ts.session());
        type(&dlg, "Text1", "02/02/2026");
        press(&dlg, "Command4");
        QF_FIND(end, &dlg, QCalendarWidget, "MonthView2");
        QVERIFY(end->window()->isVisible());
        QCOMPARE(end->selectedDate(), QDate(2026, 2, 2));
        QTest::keyClick(end->window(), Qt::Key_Escape);
        QVERIFY(!end->window()->isVisible());
    }

    // The page runs the dialog through the session; OK hides it with ok set, Cancel leaves ok false.
    void recordDialogProtocol() {
        // ts.dialogs.expect queues a handler for the named dialog. ts->dialogs().run shows the
        // dialog and runs the handler. The return value is the dialog's result.
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        frmabsence dlg(ts.session());
        ts.dialogs.expect("frmabsence", [](QDialog& d) {
            type(&d, "Text1", "05/03/2004");
            type(&d, "Text2", "05/03/2004");
            type(&d, "Text3", "1");
            type(&d, "Text4", "Sickness");
            press(&d, "Command1");
        });
        // OK accepts the dialog, hides it and sets ok().
        QCOMPARE(ts->dialogs().run(dlg), int(QDialog::Accepted));
        QVERIFY(dlg.ok());
        QVERIFY(dlg.isHidden());

        // Cancel (Command2) rejects the dialog, and ok() stays false even with a valid date typed.
        frmHoliday cancelled(ts.session());
        ts.dialogs.expect("frmHoliday", [](QDialog& d) {
            type(&d, "Text1", "05/03/2004");
            press(&d, "Command2");
        });
        QCOMPARE(ts->dialogs().run(cancelled), int(QDialog::Rejected));
        QVERIFY(!cancelled.ok());
        // Both queued handlers were used, so each run found the dialog it expected.
        QCOMPARE(ts.dialogs.pending(), 0);
    }

    // A document needs a description and a location; blanks only count as none.
    void addDocOk_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("message");
        QTest::newRow("no description") << "  "
                                        << "/tmp/a.odt"
                                        << "Please enter a description";
        QTest::newRow("no location") << "Offer"
                                     << " "
                                     << "Please enter the location of the document";
        QTest::newRow("both") << "Offer"
                              << "/tmp/a.odt"
                              << "";
    }
    // dirty() starts false and turns true once anything is typed.
    void addDocOk() {
        QFETCH(QString, title);
        QFETCH(QString, location);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        frmAddDoc dlg(ts.session());
        QVERIFY(!dlg.dirty());
        type(&dlg, "Text1", title);
        type(&dlg, "Text2", location);
        QVERIFY(dlg.dirty());
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
    }

    // load replaces anything typed before it, trims the stored fields and clears dirty(). An edit
    // after loading sets dirty() again.
    void addDocLoadAndDirty() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = Sql(ts.db(), "insert into Person (Surname) values ('Jones') returning Person_ID")
                          .execReturningId();
        const int id =
            Sql(ts.db(), "insert into Document (person_id, Date, Document, Title, notes) "
                         "values (?, '2004-03-01', ' /home/letters/to kate.odt ', 'Offer ', ' n ') "
                         "returning document_id")
                .bind(p)
                .execReturningId();
        frmAddDoc dlg(ts.session());
        type(&dlg, "Text1", "typed before");
        // The stored values are padded with blanks, so the checks below show that load trims them.
        dlg.load(ts.db(), id);
        QVERIFY(!dlg.dirty());
        QCOMPARE(shown(&dlg, "Text1"), QString("Offer"));
        QCOMPARE(shown(&dlg, "Text2"), QString("/home/letters/to kate.odt"));
        QCOMPARE(shown(&dlg, "Text3"), QString("n"));
        type(&dlg, "Text3", "changed");
        QVERIFY(dlg.dirty());
        // An id with no row throws AppError. id + 1000 is taken to be absent in this test's
        // database.
        QVERIFY_THROWS_EXCEPTION(AppError, dlg.load(ts.db(), id + 1000));
    }

    // Browse (Command3) runs the picker through the session's dialogs. The handler points it at a
    // temporary folder and picks b.odt; the chosen path fills the location and marks the dialog
    // dirty.
    void browseFillsTheLocation() {
        TestSession& ts = testSession();
        QTemporaryDir dir;
        QFile f(dir.filePath("b.odt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        frmAddDoc dlg(ts.session());
        const QString folder = dir.path();
        ts.dialogs.expect("frmDocList", [folder](QDialog& d) {
            auto& picker = static_cast<frmDocList&>(d);
            QCOMPARE(picker.windowTitle(), QString("Select Document"));
            picker.setFolder(folder);
            QF_FIND(files, &picker, QListWidget, "File1");
            files->setCurrentItem(files->findItems("b.odt", Qt::MatchExactly).value(0));
            press(&picker, "Command1");
        });
        press(&dlg, "Command3");
        QCOMPARE(shown(&dlg, "Text2"), dir.filePath("b.odt"));
        QVERIFY(dlg.dirty());
    }

    // The caption chooses the mode. "Select Backup file" wants a .dat extension, matched in any
    // case. A double-click accepts whatever item it lands on. Document mode accepts any file, or
    // none.
    void docListModes_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file"); // empty: none selected
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("message");
        const QString dat = "The file extension of the backup file must be .dat";
        const QString backup = "Select Backup file";
        QTest::newRow("backup .DAT") << backup << "save.DAT" << false << "";
        QTest::newRow("backup .bak") << backup << "save.bak" << false << dat;
        // In backup mode, choosing nothing is refused with the extension message.
        QTest::newRow("backup nothing chosen") << backup << "" << false << dat;
        // A double-click accepts save.bak with no extension message.
        QTest::newRow("backup double-click .bak") << backup << "save.bak" << true << "";
        QTest::newRow("document") << "Select Document"
                                  << "save.bak" << false << "";
        // In document mode, choosing nothing is accepted; the path is then the folder with a
        // trailing slash.
        QTest::newRow("document nothing chosen") << "Select Document"
                                                 << "" << false << "";
    }
    // Two files are made in a temporary folder, with an empty subfolder beside them. The picker
    // opens in the subfolder and then goes up one level.
    void docListModes() {
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QFETCH(bool, doubleClick);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QTemporaryDir dir;
        for (const char* name : {"save.DAT", "save.bak"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        frmDocList picker(ts.session());
        picker.setWindowTitle(caption);
        picker.setFolder(dir.filePath("sub"));
        // ".." moves to the parent, and folder() comes back cleaned, with no "sub/.." left in it.
        picker.Dir1_Open("..");
        QCOMPARE(picker.folder(), QDir::cleanPath(dir.path()));
        QF_FIND(files, &picker, QListWidget, "File1");
        // Only the two files are listed; the subfolder is not among them.
        QCOMPARE(files->count(), 2);
        if (!file.isEmpty())
            files->setCurrentItem(files->findItems(file, Qt::MatchExactly).value(0));
        if (doubleClick)
            emit files->itemActivated(files->currentItem());
        else
            press(&picker, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(picker.ok(), message.isEmpty());
        // An accepted pick yields the folder joined with the file name, or the folder and a slash
        // when nothing was chosen.
        if (picker.ok())
            QCOMPARE(picker.path(), file.isEmpty() ? QDir::cleanPath(dir.path()) + "/" : dir.filePath(file));
    }
};

#include "testmain.h"
// The class is defined in this .cpp and uses Q_OBJECT, so the generated .moc must be included
// after the main macro for the slots to register.
QF_TEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
