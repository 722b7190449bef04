// The sub-record pages driven through the employee window: its buttons, row clicks and
// double-clicks, the full-name check and the early insert around them.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "employeefixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Brings the list's page to the front, as a user must before clicking in it.
ReportList* showList(QWidget* w, const char* name) {
    // Either lookup may come back null; with no list the loop below never runs and null is
    // returned, which every caller checks with QVERIFY before using it.
    auto* list = findControl<ReportList>(w, name);
    auto* tabs = findControl<QTabWidget>(w, "MultiPage1");
    // The tab that holds the list's page.
    for (QWidget* p = list; p && tabs; p = p->parentWidget()) {
        // Walks up from the list through its parents until one is a direct page of the tab widget.
        // indexOf gives -1 for any widget that is not a page, so frames nested inside a page are
        // passed over.
        if (const int index = tabs->indexOf(p); index >= 0) {
            tabs->setCurrentIndex(index);
            break;
        }
    }
    // Returned even when no holding tab was found, so a caller's check proves only that the list
    // exists, not that its page came to the front.
    return list;
}

// A control that cannot be found reads as disabled, so a comparison against false also holds when
// the name is missing.
bool enabled(QWidget* w, const char* name) {
    const QWidget* c = findControl(w, name);
    return c && c->isEnabled();
}

// Counts the rows of one table that belong to one person. The table name is joined into the SQL
// text while the person id is bound, so only fixed table names from the test data are passed here.
int countIn(const QSqlDatabase& db, const QString& table, int personId) {
    return count(db, "select count(*) from " + table + " where person_id = ?", {personId});
}

} // namespace

// Each slot builds its own session and employee through the fixture helpers, so no slot relies on
// rows another slot made. Most slots end by checking that the prompter showed nothing unexpected
// and that every queued dialog script was used.
class TestFrmEmployeePages : public SessionTest {
    Q_OBJECT
private slots:
    // Add, click, Edit, double-click, Delete and Delete on the emptied list, per page.
    void roundTrip_data() {
        // Each row names the page's list, its Add, Edit and Delete buttons, the dialog they open,
        // the fields typed on add and on edit, the table the rows go to, and the list column and
        // table column the edit changes, with the expected text before and after the edit.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("del");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<FieldList>("addScript");
        QTest::addColumn<FieldList>("editScript");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");       // the list column the edit changes
        QTest::addColumn<QString>("dbColumn"); // and its table column
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("edited");
        // Notes: the edit rewrites the description, which is list column 1 and the Description
        // column.
        QTest::newRow("notes") << "ListView1"
                               << "Command7"
                               << "Command8"
                               << "Command9"
                               << "frmNotes" << FieldList{{"Text1", "01/03/2026"}, {"Text2", "first note"}}
                               << FieldList{{"Text2", "changed note"}} << "Notes" << 1 << "Description"
                               << "first note"
                               << "changed note";
        // Reprimands: the add fills three fields, and the edit changes only the action shown in
        // column 1.
        QTest::newRow("reprimands") << "ListView3"
                                    << "Command4"
                                    << "Command5"
                                    << "Command6"
                                    << "frmReprimands"
                                    << FieldList{{"Text1", "01/03/2026"},
                                                 {"Text2", "Warning"},
                                                 {"Text3", "Late"}}
                                    << FieldList{{"Text2", "Final warning"}} << "Reprimands" << 1 << "Action"
                                    << "Warning"
                                    << "Final warning";
        // Appraisal: the rating sits in list column 2, and the edit moves it from A to B.
        QTest::newRow("appraisal") << "ListView5"
                                   << "Command15"
                                   << "Command14"
                                   << "Command13"
                                   << "frmappraisal"
                                   << FieldList{{"Text1", "01/03/2026"},
                                                {"Text2", "Brown, Zoe"},
                                                {"Text3", "A"}}
                                   << FieldList{{"Text3", "B"}} << "Appraisal" << 2 << "Rating"
                                   << "A"
                                   << "B";
        // Holiday: the add types no notes, so column 3 is expected empty until the edit fills
        // Text4.
        QTest::newRow("holiday") << "ListView8"
                                 << "Command10"
                                 << "Command11"
                                 << "Command12"
                                 << "frmHoliday"
                                 << FieldList{{"Text1", "02/03/2026"},
                                              {"Text2", "03/03/2026"},
                                              {"Text3", "2"}}
                                 << FieldList{{"Text4", "trip"}} << "Holiday" << 3 << "notes"
                                 << ""
                                 << "trip";
        // Absence: the add also picks a reason in Text4. The edit fills Text5, which shows in
        // column 4 and is stored in notes.
        QTest::newRow("absence") << "ListView6"
                                 << "Command16"
                                 << "Command18"
                                 << "Command17"
                                 << "frmabsence"
                                 << FieldList{{"Text1", "02/03/2026"},
                                              {"Text2", "03/03/2026"},
                                              {"Text3", "2"},
                                              {"Text4", "Doctors/Dentist"}}
                                 << FieldList{{"Text5", "checkup"}} << "Absence" << 4 << "notes"
                                 << ""
                                 << "checkup";
        // Documents: the title is both the edited field and list column 1. The stored path is not
        // opened in this test.
        QTest::newRow("documents") << "ListView7"
                                   << "Command25"
                                   << "Command43"
                                   << "Command24"
                                   << "frmAddDoc"
                                   << FieldList{{"Text1", "Contract"}, {"Text2", "/docs/contract.pdf"}}
                                   << FieldList{{"Text1", "New contract"}} << "Document" << 1 << "Title"
                                   << "Contract"
                                   << "New contract";
    }
    void roundTrip() {
        QFETCH(QString, list);
        QFETCH(QString, add);
        QFETCH(QString, edit);
        QFETCH(QString, del);
        QFETCH(QString, dialog);
        QFETCH(FieldList, addScript);
        QFETCH(FieldList, editScript);
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, dbColumn);
        QFETCH(QString, added);
        QFETCH(QString, edited);
        // Kept as local byte arrays so the C strings handed to the lookup helpers stay valid for
        // the whole test.
        const QByteArray addName = add.toLatin1(), editName = edit.toLatin1(), delName = del.toLatin1();
        // The documents page differs in three places below: its buttons start enabled, a
        // double-click opens the file instead of editing, and Edit on an emptied list leaves the
        // buttons alone.
        const bool documents = table == "Document";
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addManager(ts.db());
        // The employee is stored before the window opens, so these adds write straight to the
        // tables and need no early insert of the person.
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        Window w(openStored(ts, id));
        ReportList* rows = showList(w, list.toLatin1().constData());
        QVERIFY(rows);
        // The documents page's buttons are always enabled; the others wait for a row click.
        QCOMPARE(enabled(w, editName), documents);
        QCOMPARE(enabled(w, delName), documents);

        // The script is queued before the press because the dialog is handled during the press.
        // The script fills the listed fields and then closes the dialog with a button.
        ts.dialogs.expect(dialog, fillAndPress(addScript));
        press(w, addName);
        // The add shows at once as one row with a non-empty key, and exactly one table row for
        // this person, so nothing waits for the window's OK.
        QCOMPARE(rows->count(), 1);
        QVERIFY(!rows->key(0).isEmpty());
        QCOMPARE(rows->text(0, column), added);
        QCOMPARE(countIn(ts.db(), table, id), 1);

        // Clicking the row is what enables Edit and Delete on the pages that start with them
        // disabled.
        clickRow(rows, 0);
        QVERIFY(enabled(w, editName));
        QVERIFY(enabled(w, delName));
        ts.dialogs.expect(dialog, fillAndPress(editScript));
        press(w, editName);
        QCOMPARE(rows->text(0, column), edited);
        // The table and column names come from the test data and are joined in, while the edited
        // value is bound. Exactly one stored row must now carry it.
        const QString stored = "select count(*) from " + table + " where " + dbColumn + " = ?";
        QCOMPARE(scalar(ts.db(), stored, {edited}).toInt(), 1);

        if (!documents) {
            // The double-click edits as well (on the documents page it opens the file).
            ts.dialogs.expect(dialog, fillAndPress(editScript, "Command2"));
            // The script ends with Command2. A pending count of 0 proves the double-click opened
            // the dialog and used up that script.
            doubleClickRow(rows, 0);
            QCOMPARE(ts.dialogs.pending(), 0);
        }

        // Delete empties both the list and the table for this person with no prompt, which the
        // prompter check at the end confirms.
        press(w, delName);
        QCOMPARE(rows->count(), 0);
        QCOMPARE(countIn(ts.db(), table, id), 0);
        QVERIFY(enabled(w, editName)); // Delete asks nothing and leaves the buttons
        // Edit on the emptied list disables both buttons, but on the absence page it
        // does nothing at all: there only Delete disables them.
        const bool editKeeps = documents || table == "Absence";
        // Edit is pressed with nothing left to edit, to see what it does to both buttons on each
        // page.
        press(w, editName);
        QCOMPARE(enabled(w, editName), editKeeps);
        QCOMPARE(enabled(w, delName), editKeeps);
        // Delete on the empty list disables both buttons on every page except documents, where
        // they stay enabled.
        press(w, delName);
        QCOMPARE(enabled(w, editName), documents);
        QCOMPARE(enabled(w, delName), documents);
        // If any message box appeared, the last text shown becomes the failure message.
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QCOMPARE(ts.dialogs.pending(), 0);
    }

    // Add on a new employee: refused without both names; with them the employee is stored
    // first, in the window's transaction, which only OK commits.
    void addOnUnsavedEmployee_data() {
        // The ending column says how the window is left after the add: "close" closes it, and any
        // other value is pressed as a button. Only cmdOK is expected to keep the rows.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<FieldList>("addScript");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("ending");
        QTest::newRow("notes") << "ListView1"
                               << "Command7"
                               << "frmNotes" << FieldList{{"Text1", "01/03/2026"}, {"Text2", "note"}}
                               << "Notes"
                               << "close";
        // Reprimands ends with its own Command30 button, which must drop the rows just as closing
        // does.
        QTest::newRow("reprimands") << "ListView3"
                                    << "Command4"
                                    << "frmReprimands"
                                    << FieldList{{"Text1", "01/03/2026"}, {"Text2", "Warning"}}
                                    << "Reprimands"
                                    << "Command30";
        QTest::newRow("appraisal") << "ListView5"
                                   << "Command15"
                                   << "frmappraisal"
                                   << FieldList{{"Text1", "01/03/2026"}, {"Text2", "Brown, Zoe"}}
                                   << "Appraisal"
                                   << "close";
        QTest::newRow("holiday") << "ListView8"
                                 << "Command10"
                                 << "frmHoliday"
                                 << FieldList{{"Text1", "02/03/2026"},
                                              {"Text2", "03/03/2026"},
                                              {"Text3", "2"}}
                                 << "Holiday"
                                 << "close";
        // Absence is run with both endings, so the same early insert is seen both dropped and
        // kept.
        QTest::newRow("absence, closed") << "ListView6"
                                         << "Command16"
                                         << "frmabsence"
                                         << FieldList{{"Text1", "02/03/2026"},
                                                      {"Text2", "03/03/2026"},
                                                      {"Text3", "2"},
                                                      {"Text4", "Doctors/Dentist"}}
                                         << "Absence"
                                         << "close";
        QTest::newRow("absence, OK") << "ListView6"
                                     << "Command16"
                                     << "frmabsence"
                                     << FieldList{{"Text1", "02/03/2026"},
                                                  {"Text2", "03/03/2026"},
                                                  {"Text3", "2"},
                                                  {"Text4", "Doctors/Dentist"}}
                                     << "Absence"
                                     << "cmdOK";
        // Documents is run only with OK.
        QTest::newRow("documents, OK")
            << "ListView7"
            << "Command25"
            << "frmAddDoc" << FieldList{{"Text1", "Contract"}, {"Text2", "/docs/contract.pdf"}} << "Document"
            << "cmdOK";
    }
    void addOnUnsavedEmployee() {
        QFETCH(QString, list);
        QFETCH(QString, add);
        QFETCH(QString, dialog);
        QFETCH(FieldList, addScript);
        QFETCH(QString, table);
        QFETCH(QString, ending);
        const QByteArray addName = add.toLatin1();
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addManager(ts.db());
        // openNew gives a window with no stored person yet. personId reads 0 until the early
        // insert gives it an id.
        Window w(openNew(ts));
        QF_FIND(tabs, w, QTabWidget, "MultiPage1");
        // Only the first name is typed, so the first Add must be refused.
        type(w, "txtFname", "Ann");
        ReportList* rows = showList(w, list.toLatin1().constData());
        QVERIFY(rows);
        press(w, addName);
        // The refusal shows exactly this one message, switches the tabs back to the first page,
        // runs no dialog and stores no person.
        QCOMPARE(ts.prompter.texts(), QStringList{"Please enter Full name first"});
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(ts.dialogs.ran().isEmpty());
        QCOMPARE(w->personId(), 0);
        // Cleared so that the check at the end sees only messages shown after this point.
        ts.prompter.clear();

        type(w, "txtSurname", "Lee");
        // The list's page is brought back to the front because the refusal switched to tab 0.
        showList(w, list.toLatin1().constData());
        ts.dialogs.expect(dialog, fillAndPress(addScript));
        press(w, addName);
        // The Add stored the person before the dialog ran, giving the window a real id to file the
        // row under.
        const int id = w->personId();
        QVERIFY(id > 0);
        QCOMPARE(ts.dialogs.ran(), QStringList{dialog});
        QCOMPARE(rows->count(), 1);
        // The row is seen through the window's own writeDb connection, but the checks below show
        // that neither it nor the person is seen through the session's connection. The inserts
        // therefore wait in the window's open transaction.
        QCOMPARE(countIn(w->writeDb(), table, id), 1);
        // Nobody else sees the employee or the row before OK.
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Lee'"), 0);
        QCOMPARE(countIn(ts.db(), table, id), 0);

        if (ending == "close")
            w->close();
        else
            press(w, ending.toLatin1().constData());
        flush();
        QVERIFY(!w.w);
        // Only cmdOK commits. After a close or Command30 both the person and the row are gone, so
        // the expected count is 0. After OK it is 1.
        const int kept = ending == "cmdOK" ? 1 : 0;
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Lee'"), kept);
        QCOMPARE(countIn(ts.db(), table, id), kept);
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
    }

    // Open an employee, book absences: the training warning, the clash, the row at its
    // date's place and the sickness warning, then OK.
    void overviewRoad() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // With optnodaysabsence at 3, the stored 1.5 sick days give no warning. Adding 2 more
        // makes 3.5, which is over 3 and brings the sickness message.
        ts.changeOptions([](Options& o) { o.optnodaysabsence = 3; });
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        auto exec = [&](const char* sql) { Sql(ts.db(), sql).bind(id).exec(); };
        // Two absences are stored beforehand: a 1.5-day one with reason 'S' and a 1-day one with
        // reason 'A'. Only the 'S' row enters the later total: 1.5 + 2 = 3.5.
        exec("insert into Absence (person_id, startdate, enddate, days, reason) values (?, '2026-02-05', "
             "'2026-02-06', 1.5, 'S')");
        exec("insert into Absence (person_id, startdate, enddate, days, reason) values (?, '2026-01-05', "
             "'2026-01-05', 1, 'A')");
        const int course =
            Sql(ts.db(), "insert into Courses (Title) values ('Fire Safety') returning Course_ID")
                .execReturningId();
        // The training booking runs over two days, and its second day is the first day of the new
        // absence, which is what raises the training warning.
        const int training = Sql(ts.db(), "insert into Training (tdate, Edate, Course_ID) values "
                                          "('2026-03-02', '2026-03-03', ?) returning Training_ID")
                                 .bind(course)
                                 .execReturningId();
        Sql(ts.db(), "insert into PersonTraining (person_id, Training_ID) values (?, ?)")
            .bind(id)
            .bind(training)
            .exec();

        Window w(openStored(ts, id));
        ReportList* absences = showList(w, "ListView6");
        QVERIFY(absences);
        // Absences are listed newest first.
        QCOMPARE(column(absences), QStringList({"05/02/2026", "05/01/2026"}));

        // Tuesday 3 and Wednesday 4 March, sick: the training booking, then 1.5 + 2 days.
        ts.dialogs.expect("frmabsence", fillAndPress({{"Text1", "03/03/2026"},
                                                      {"Text2", "04/03/2026"},
                                                      {"Text3", "2"},
                                                      {"Text4", "Sickness"},
                                                      {"Text5", "flu"}}));
        press(w, "Command16");
        // Two messages are expected, in this order: the training warning, then the sick total. The
        // "\r\r" line breaks are part of the expected text.
        QCOMPARE(ts.prompter.texts(),
                 QStringList({"This employee is booked on the following training course.\r\rCourse "
                              "StartDate: 02/03/2026\r\rCourse Title: Fire Safety\r\rPlease update training "
                              "record",
                              "This employee has had 3.5 days off sick this year"}));
        // The new absence is the latest, so it heads the list. Its reason shows in column 3.
        QCOMPARE(column(absences), QStringList({"03/03/2026", "05/02/2026", "05/01/2026"}));
        QCOMPARE(absences->text(0, 3), QString("Sickness"));
        QVERIFY(absences->key(0).endsWith(" k"));
        ts.prompter.clear();

        // A day already booked: refused, and the dialog comes back as typed. OK checks the
        // corrected dates again: between the listed rows, at its date's place; the sick days
        // are counted again.
        const FieldList booked = {
            {"Text1", "06/02/2026"}, {"Text2", "06/02/2026"}, {"Text3", "1"}, {"Text4", "Doctors/Dentist"}};
        // The first script types a day that the stored 1.5-day absence already covers. The second
        // expects the dialog shown again with those same values, and then retypes only the dates
        // to a free day.
        ts.dialogs.expect("frmabsence", fillAndPress(booked));
        ts.dialogs.expect("frmabsence", shownAgain(booked, fillAndPress({{"Text1", "02/02/2026"},
                                                                         {"Text2", "02/02/2026"}})));
        press(w, "Command16");
        // The clash message comes first. The sick total is shown again unchanged at 3.5, because
        // the corrected row's reason is not sickness.
        QCOMPARE(ts.prompter.texts(), QStringList({"Those dates are already booked as absent",
                                                   "This employee has had 3.5 days off sick this year"}));
        // The corrected row falls between the two stored rows in date order, not at the end.
        QCOMPARE(column(absences), QStringList({"03/03/2026", "05/02/2026", "02/02/2026", "05/01/2026"}));
        QCOMPARE(ts.dialogs.pending(), 0);
        ts.prompter.clear();

        press(w, "cmdOK");
        QVERIFY(!w.w);
        // Two stored rows plus the two added make four, all visible through the session's
        // connection once the window has closed.
        QCOMPARE(countIn(ts.db(), "Absence", id), 4);
        // The notes typed in Text5 of the first booking were stored with that row.
        QCOMPARE(scalar(ts.db(), "select notes from Absence where startdate = '2026-03-03'").toString(),
                 QString("flu"));
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
    }

    // A new current job through Add, an earlier job added and deleted, then the save.
    void jobHistoryAddMakesTheCurrentJob() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        const int manager = addPosition(ts.db(), "Manager");
        const int id = storedEmployee(ts.db(), clerk);
        // StartDate is moved back, but the listed current job keeps its own start date, as the
        // next check shows.
        Sql(ts.db(), "update Person set StartDate = '2010-01-01'").exec();
        Window w(openStored(ts, id));
        ReportList* jobs = showList(w, "ListView2");
        QVERIFY(jobs);
        QCOMPARE(column(jobs), QStringList{"01/01/2020"});

        // A Manager job with a new salary and note, dated after the current job, becomes the new
        // current job.
        ts.dialogs.expect(
            "frmJobHistory",
            fillAndPress(
                {{"Text1", "01/03/2026"}, {"Text3", "Manager"}, {"Text4", "25000"}, {"Text5", "promoted"}}));
        press(w, "Command1");
        // The new current job heads the list. The old one now shows a range that ends on the new
        // job's start.
        QCOMPARE(column(jobs), QStringList({"01/03/2026", "01/01/2020-01/03/2026"}));
        // The Job Details fields follow the new current job's position and salary.
        QCOMPARE(shown(w, "txtCompPos"), QString("Manager"));
        QCOMPARE(shown(w, "Check1"), QString("25000"));
        // The position box links the entry the dialog named.
        QCOMPARE(findControl<QComboBox>(w, "txtCompPos")->currentData().toInt(), manager);

        // An earlier job goes last; the current job can be edited but not deleted.
        ts.dialogs.expect(
            "frmJobHistory",
            fillAndPress(
                {{"Text1", "01/01/2015"}, {"Text2", "01/01/2016"}, {"Text3", "Trainee"}, {"Text4", "9000"}}));
        // The trainee job is dated before the current job and has its own end, so it is listed
        // last rather than taking over as current.
        press(w, "Command1");
        QCOMPARE(column(jobs), QStringList({"01/03/2026", "01/01/2020-01/03/2026", "01/01/2015-01/01/2016"}));
        // The earlier job is stored at once; the job the new current one ended waits for OK.
        QCOMPARE(countIn(ts.db(), "JobHistory", id), 1);
        // Row 0, the current job, enables Command3 but not Command2. The earlier row 2 enables
        // Command2, which deletes it.
        clickRow(jobs, 0);
        QVERIFY(enabled(w, "Command3"));
        QVERIFY(!enabled(w, "Command2"));
        clickRow(jobs, 2);
        QVERIFY(enabled(w, "Command2"));
        // Deleting the earlier job removes it from both the list and the table, leaving the two
        // rows from the promotion.
        press(w, "Command2");
        QCOMPARE(jobs->count(), 2);
        QCOMPARE(countIn(ts.db(), "JobHistory", id), 0);

        // Showing the page again changes nothing; the save stores the new current job.
        QVERIFY(showPage(w, 1));
        showList(w, "ListView2");
        QCOMPARE(jobs->count(), 2);
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w);
        // After OK exactly one JobHistory row exists: the ended Clerk job at 20000, running from
        // its start to the new job's start, and keeping the "first job" note this test never
        // types.
        Sql q(ts.db(),
              "select Position, salary, date_from, date_to, notes from JobHistory where person_id = ?");
        q.bind(id).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Clerk"));
        QCOMPARE(Money::fromVariant(q.value(1))->toString(0), QString("20000"));
        QCOMPARE(q.value(2).toDate(), QDate(2020, 1, 1));
        QCOMPARE(q.value(3).toDate(), QDate(2026, 3, 1));
        QCOMPARE(q.value(4).toString(), QString("first job"));
        QVERIFY(!q.next());
        // The person row now holds the new current job: the Manager position, the 25000 salary,
        // the new job's date as JHDate and its note.
        Sql p(ts.db(), "select Position_ID, Salary, JHDate, jhnote from Person where Person_ID = ?");
        p.bind(id).exec();
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toInt(), manager);
        QCOMPARE(Money::fromVariant(p.value(1))->toString(0), QString("25000"));
        QCOMPARE(p.value(2).toDate(), QDate(2026, 3, 1));
        QCOMPARE(p.value(3).toString(), QString("promoted"));
    }

    // A new current job with only a new salary keeps the position; the save files the
    // ended job once, and a later change on the Job Details page is filed as usual.
    void jobHistoryAddWithSalaryOnly_data() {
        QTest::addColumn<bool>("laterChange");
        QTest::newRow("saved as added") << false;
        QTest::newRow("salary changed again") << true;
    }
    void jobHistoryAddWithSalaryOnly() {
        QFETCH(bool, laterChange);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        Window w(openStored(ts, id));
        ReportList* jobs = showList(w, "ListView2");
        QVERIFY(jobs);
        // Only a date and a salary are typed. No position is given, so both rows keep Clerk and
        // only the salaries differ.
        ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/03/2026"}, {"Text4", "25000"}}));
        press(w, "Command1");
        QCOMPARE(column(jobs, 1), QStringList({"Clerk", "Clerk"}));
        QCOMPARE(column(jobs, 2), QStringList({"25000", "20000"}));
        // The second case changes the salary again on page 1 before saving.
        if (laterChange) {
            QVERIFY(showPage(w, 1));
            type(w, "Check1", "26000");
        }
        press(w, "cmdOK");
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
        QVERIFY(!w.w);
        Sql q(ts.db(),
              "select salary, date_from, date_to from JobHistory where person_id = ? order by date_from");
        q.bind(id).exec();
        QStringList filed;
        // Each filed job is joined as salary|from|to and ordered by date_from, so the whole
        // history is compared in one step.
        while (q.next())
            filed << Money::fromVariant(q.value(0))->toString(0) + "|" +
                         q.value(1).toDate().toString(Qt::ISODate) + "|" +
                         q.value(2).toDate().toString(Qt::ISODate);
        // In both cases the 20000 Clerk job is filed exactly once. With the later change, the
        // 25000 job is filed too, and the person's JHDate moves to the end date of that second
        // row.
        QStringList expected{"20000|2020-01-01|2026-03-01"};
        if (laterChange)
            expected << "25000|2026-03-01|2026-03-10";
        QCOMPARE(filed, expected);
        const QString person = "select Salary, JHDate from Person where Person_ID = ?";
        Sql p(ts.db(), person);
        p.bind(id).exec();
        QVERIFY(p.next());
        QCOMPARE(Money::fromVariant(p.value(0))->toString(0), QString(laterChange ? "26000" : "25000"));
        QCOMPARE(p.value(1).toDate(), laterChange ? QDate(2026, 3, 10) : QDate(2026, 3, 1));
    }

    // A new employee's list is empty until the page was shown with a position; then Add
    // stores the employee first.
    void jobHistoryOfANewEmployee() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        Window w(openNew(ts));
        showList(w, "ListView2");
        // Before any position is chosen the list has no current job, and Add is refused with a
        // general message instead of the name check.
        press(w, "Command1");
        QCOMPARE(ts.prompter.texts(), QStringList{"You cannot enter information at this time"});
        ts.prompter.clear();

        // Once a position is typed on page 1, showing the list gives one current-job row.
        QVERIFY(showPage(w, 1));
        type(w, "txtCompPos", "Clerk");
        ReportList* jobs = showList(w, "ListView2");
        QVERIFY(jobs);
        QCOMPARE(column(jobs), QStringList{"10/03/2026"});
        press(w, "Command1");
        // With a position but no names, Add now asks for the full name and stores nothing.
        QCOMPARE(ts.prompter.texts(), QStringList{"Please enter Full name first"});
        QCOMPARE(w->personId(), 0);
        ts.prompter.clear();

        type(w, "txtFname", "Ann");
        type(w, "txtSurname", "Lee");
        showList(w, "ListView2");
        // The dialog is closed with Command2. The person was stored before the dialog opened, so
        // closing it this way leaves personId set.
        ts.dialogs.expect("frmJobHistory",
                          fillAndPress({{"Text1", "10/03/2026"}, {"Text2", "11/03/2026"}}, "Command2"));
        press(w, "Command1");
        QVERIFY(w->personId() > 0); // stored even though the dialog was cancelled
        QCOMPARE(ts.dialogs.pending(), 0);
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // The entitlement question through the window: the entitlement comes from the Job
    // Details page, the days taken from the holiday list.
    void holidayEntitlement_data() {
        // The answer is carried as an int so it passes through the test data table, and it is cast
        // back to Prompter::Answer when used.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("holidays");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QStringList>("absences");
        // No: all 10 days are booked as holiday, so taken becomes 18 + 10 = 28, over the
        // entitlement of 20, and the total turns red.
        QTest::newRow("no: booked, total red")
            << int(Prompter::Answer::No) << QStringList{"02/03/2026", "02/02/2026"} << "28" << true
            << QStringList{};
        // Yes: only the 2 days the entitlement still covers are booked as holiday, taking the
        // total to 20. The other days become one absence row, starting after those two days.
        QTest::newRow("yes: split") << int(Prompter::Answer::Yes) << QStringList{"02/03/2026", "02/02/2026"}
                                    << "20" << false << QStringList{"04/03/2026"};
        // Cancel: nothing is booked, so taken stays at 18 and there is no new row on either page.
        QTest::newRow("cancel") << int(Prompter::Answer::Cancel) << QStringList{"02/02/2026"} << "18" << false
                                << QStringList{};
    }
    void holidayEntitlement() {
        QFETCH(int, answer);
        QFETCH(QStringList, holidays);
        QFETCH(QString, taken);
        QFETCH(bool, red);
        QFETCH(QStringList, absences);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        // An entitlement of 20 days with 18 already taken leaves room for 2 of the 10 days asked
        // for below.
        Sql(ts.db(), "update Person set DaysHoliday = 20 where Person_ID = ?").bind(id).exec();
        Sql(ts.db(), "insert into Holiday (person_id, date_from, date_to, days) values (?, '2026-02-02', "
                     "'2026-02-25', 18)")
            .bind(id)
            .exec();
        Window w(openStored(ts, id));
        ReportList* list = showList(w, "ListView8");
        QVERIFY(list);
        // text41 shows the entitlement from Job Details, and text43 the days taken as summed from
        // the holiday list.
        QCOMPARE(shown(w, "text41"), QString("20"));
        QCOMPARE(shown(w, "text43"), QString("18"));

        // The answer is queued before the press, because the question is asked during the add.
        ts.prompter.answer(Prompter::Answer(answer));
        ts.dialogs.expect("frmHoliday",
                          fillAndPress({{"Text1", "02/03/2026"}, {"Text2", "13/03/2026"}, {"Text3", "10"}}));
        press(w, "Command10");
        QCOMPARE(ts.prompter.texts(),
                 QStringList{"Not enough holiday entitlement left. Do you want to take the extra days as "
                             "unpaid leave"});
        QCOMPARE(column(list), holidays);
        QCOMPARE(shown(w, "text43"), taken);
        QF_FIND(takenBox, w, QWidget, "text43");
        QF_FIND(absenceList, w, ReportList, "ListView6");
        // Red is tested as exact pure red in the box's text colour.
        QCOMPARE(takenBox->palette().color(QPalette::WindowText) == QColor(255, 0, 0), red);
        QCOMPARE(column(absenceList), absences);
        // The stored row counts match the rows listed on both pages, so the split writes each part
        // to its own table.
        QCOMPARE(countIn(ts.db(), "Holiday", id), holidays.size());
        QCOMPARE(countIn(ts.db(), "Absence", id), absences.size());
    }

    // The holiday year choice lists that year and recounts.
    void holidayYearChoice() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        // Two holidays are stored in the year before, 2 days and 0.5 days.
        Sql(ts.db(), "insert into Holiday (person_id, date_from, date_to, days) values (?, '2025-06-02', "
                     "'2025-06-03', 2), (?, '2025-08-04', '2025-08-04', 0.5)")
            .bind(id)
            .bind(id)
            .exec();
        Window w(openStored(ts, id));
        ReportList* list = showList(w, "ListView8");
        QVERIFY(list);
        // The list starts empty because its default year holds neither row.
        QCOMPARE(list->count(), 0);
        QF_FIND(year, w, QComboBox, "combo11");
        const int index = year->findText("2025");
        QVERIFY(index >= 0);
        year->setCurrentIndex(index);
        // setCurrentIndex alone does not send activated, which Qt sends only on a user's choice,
        // so it is sent here to run the window's handler.
        emit year->activated(index);
        // Both rows of the chosen year are listed newest first, and taken is recounted as 2 + 0.5
        // = 2.5.
        QCOMPARE(column(list), QStringList({"04/08/2025", "02/06/2025"}));
        QCOMPARE(shown(w, "text43"), QString("2.5"));
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // The pages of a few boxes or one list are made when their tab first comes up: the
    // shown window has none of their controls yet and is as large as with them; each page
    // shows what was read for it when its tab comes up; an unpaid holiday reaches the
    // absence list that was never shown.
    void pagesMadeWhenFirstShown() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        // The leading space in NOK1_Name and the trailing space in BankName are shown trimmed once
        // their page is made.
        Sql(ts.db(), "update Person set DaysHoliday = 20, NOK1_Name = ' Sam Lee', BankName = 'North Bank ' "
                     "where Person_ID = ?")
            .bind(id)
            .exec();
        Sql(ts.db(), "insert into Holiday (person_id, date_from, date_to, days) values (?, '2026-02-02', "
                     "'2026-02-25', 18)")
            .bind(id)
            .exec();
        Sql(ts.db(),
            "insert into Notes (person_id, Date, Description) values (?, '2026-01-05', 'first note')")
            .bind(id)
            .exec();
        Sql(ts.db(),
            "insert into Absence (person_id, startdate, enddate, days, reason) values (?, '2026-01-05', "
            "'2026-01-05', 1, 'A')")
            .bind(id)
            .exec();

        Window w(openStored(ts, id));
        // The window is shown and exposed so that the isVisible checks below mean something.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Looked up without the tests' own making of every page.
        auto* tabs = w->findChild<QTabWidget*>("MultiPage1");
        QVERIFY(tabs);
        // None of the listed frames, lists or boxes exists yet, because no page that holds them
        // has come up.
        for (const char* name :
             {"FrameNOK", "FrameNotes", "FrameR", "frmBD", "frameCD", "FrameA", "frmA", "frmdocs",
              "ListView1", "ListView6", "txtNOK1Name", "Text17", "FrameJH", "ListView2", "Check3"})
            QVERIFY2(!w->findChild<QWidget*>(name), name);
        // Taken before any of those pages is made, so the checks at the end can prove that making
        // them does not change the tab widget's size.
        const QSize size = tabs->sizeHint();
        const QSize least = tabs->minimumSizeHint();

        // Bringing up tab 3 makes the notes page with its stored row. The absence list still does
        // not exist.
        tabs->setCurrentIndex(3);
        auto* notes = w->findChild<ReportList*>("ListView1");
        QVERIFY(notes);
        QVERIFY(notes->isVisible());
        QCOMPARE(column(notes, 1), QStringList{"first note"});
        QVERIFY(!w->findChild<QWidget*>("ListView6"));

        // The current job, as loaded, heads the job history when its page comes up.
        tabs->setCurrentIndex(4);
        auto* jobs = w->findChild<ReportList*>("ListView2");
        QVERIFY(jobs && jobs->isVisible());
        // The current job row shows the loaded position and has an empty key, unlike a stored
        // history row.
        QCOMPARE(jobs->text(0, 1), QString("Clerk"));
        QVERIFY(jobs->key(0).isEmpty());

        // Job Details holds the entitlement; the holiday tab (the widest page) is made with
        // the window.
        ts.prompter.answer(Prompter::Answer::Yes);
        ts.dialogs.expect("frmHoliday",
                          fillAndPress({{"Text1", "02/03/2026"}, {"Text2", "13/03/2026"}, {"Text3", "10"}}));
        // The holiday page already exists, so its button can be pressed on tab 6. The Yes answer
        // splits the booking and sends an unpaid absence.
        tabs->setCurrentIndex(6);
        press(w->findChild<QPushButton*>("Command10"));
        // The absence list now exists but is hidden: the split made it in order to add the unpaid
        // row, next to the stored absence, newest first.
        auto* absences = w->findChild<ReportList*>("ListView6");
        QVERIFY(absences);
        QVERIFY(!absences->isVisible());
        QCOMPARE(column(absences), QStringList({"04/03/2026", "05/01/2026"}));
        QCOMPARE(countIn(ts.db(), "Absence", id), 2);
        // When tab 11 comes up, the same two rows are shown, with nothing read twice.
        tabs->setCurrentIndex(11);
        QVERIFY(absences->isVisible());
        QCOMPARE(column(absences), QStringList({"04/03/2026", "05/01/2026"}));

        // The Next Of Kin box is still missing, because its tab never came up.
        QVERIFY(!w->findChild<QWidget*>("txtNOK1Name"));
        // After every page is made, both size hints equal those taken at the start, and the boxes
        // show their stored values trimmed.
        buildAllPages(w.w.data());
        QCOMPARE(tabs->sizeHint(), size);
        QCOMPARE(tabs->minimumSizeHint(), least);
        QCOMPARE(shown(w.w.data(), "txtNOK1Name"), QString("Sam Lee"));
        QCOMPARE(shown(w.w.data(), "Text17"), QString("North Bank"));
        QCOMPARE(ts.dialogs.pending(), 0);
    }

    // A new employee's window makes its Job Details and Benefits pages, as the other pages
    // made later, when their tab first comes up (a stored employee's are made as it is
    // loaded): the start date and the lookup lists wait for the page; the tabs keep their
    // size.
    void newEmployeePagesMadeWhenFirstShown() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        Window w(openNew(ts));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* tabs = w->findChild<QTabWidget*>("MultiPage1");
        QVERIFY(tabs);
        // Even the Job Details and Benefits boxes are missing from a new employee's window until
        // their tab comes up.
        for (const char* name :
             {"txtStartDate", "txtCompPos", "chkComp", "Text25", "FrameJH", "Check3", "txtNOK1Name"})
            QVERIFY2(!w->findChild<QWidget*>(name), name);
        const QSize size = tabs->sizeHint();
        const QSize least = tabs->minimumSizeHint();
        // The window size is also recorded, so that making the pages can be shown not to resize
        // it.
        const QSize window = w->size();

        // Bringing up tab 1 fills the start date and loads the positions. Clerk is listed first,
        // but no position is chosen.
        tabs->setCurrentIndex(1);
        auto* start = w->findChild<QLineEdit*>("txtStartDate");
        QVERIFY(start && start->isVisible());
        QCOMPARE(start->text(), QString("10/03/2026"));
        auto* position = w->findChild<QComboBox*>("txtCompPos");
        QCOMPARE(position->findText("Clerk"), 0);
        QCOMPARE(position->currentText(), QString());

        // Tab 9 makes the Benefits page with chkComp visible.
        tabs->setCurrentIndex(9);
        auto* company = w->findChild<QCheckBox*>("chkComp");
        QVERIFY(company && company->isVisible());
        // Its ticks are wired as it is made: one without a salary is refused.
        press(company);
        QCOMPARE(ts.prompter.last(),
                 QString("You need to enter a percentage into Company Contribution box and "
                         "make sure you have entered a salary."));
        QVERIFY(!company->isChecked());

        // With every page made, the tab hints and the window size are unchanged.
        buildAllPages(w.w.data());
        QCOMPARE(tabs->sizeHint(), size);
        QCOMPARE(tabs->minimumSizeHint(), least);
        QCOMPARE(w->size(), window);
    }

    // The save of a window whose Next Of Kin, Bank Details, Car Details and Leaver pages
    // were never shown leaves what they hold as stored, blanks and all, and writes nothing
    // of the row for them; the leaver box ticked as its page is made for the save is no
    // user's tick and brings no first-aider warning.
    void unseenPagesSavedAsRead() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        // The values include padding spaces, a car grade, a leaver with finish date and reason,
        // and a first-aider flag. Each must come back exactly as stored.
        Sql(ts.db(), "update Person set NOK1_Name = ' Sam Lee', BankName = 'North Bank ', CarGrade = 'B2', "
                     "HasLeft = 1, FinishDate = '2026-01-30', FinReason = 'Moved away', firstaider = 1, "
                     "firstaiderdate = '2020-05-01' "
                     "where Person_ID = ?")
            .bind(id)
            .exec();
        // xmin is the PostgreSQL row version. An equal value after the save means the Person row
        // was not rewritten at all.
        const QString version =
            scalar(ts.db(), "select xmin::text from Person where Person_ID = ?", {id}).toString();
        Window w(openStored(ts, id));
        // Neither the Next Of Kin box nor Check3 exists before the save.
        for (const char* name : {"txtNOK1Name", "Check3"})
            QVERIFY2(!w->findChild<QWidget*>(name), name);
        // OK is pressed without showing any page. A message shown by the save becomes the failure
        // text of the check that follows.
        press(w->findChild<QPushButton*>("cmdOK"));
        flush();
        QVERIFY2(!w.w, qPrintable(ts.prompter.last()));
        // All six fields are joined with | and compared in one step, with their spaces kept.
        QCOMPARE(scalar(ts.db(),
                        "select NOK1_Name || '|' || BankName || '|' || CarGrade || '|' || HasLeft || '|' || "
                        "FinishDate || '|' || FinReason from Person where Person_ID = ?",
                        {id})
                     .toString(),
                 QString(" Sam Lee|North Bank |B2|1|2026-01-30|Moved away"));
        QCOMPARE(scalar(ts.db(), "select xmin::text from Person where Person_ID = ?", {id}).toString(),
                 version);
        QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
    }

    // The double-click opens the stored file, also with " k" in its path. Only files are
    // taken from a drop (text dropped on the list is not taken, and lists nothing).
    void documentsOpenAndDrop() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        // The location box holds 50 characters, so the file lives in a short folder.
        QTemporaryDir dir(QStringLiteral("/tmp/qfXXXXXX"));
        QVERIFY(dir.isValid());
        // The file name holds " k", so the check below proves that a path with it reaches the
        // opener whole.
        const QString path = dir.path() + "/to kate.pdf";
        // One byte is written so that the file exists on disk when the row is opened.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        Window w(openStored(ts, id));
        ReportList* docs = showList(w, "ListView7");
        QVERIFY(docs);
        ts.dialogs.expect("frmAddDoc", fillAndPress({{"Text1", "Letter"}, {"Text2", path}}));
        press(w, "Command25");
        // The double-click hands the stored path to ts.desktop, whose recorded documents are read
        // back on the next line.
        doubleClickRow(docs, 0);
        QCOMPARE(ts.desktop.documents, QStringList{path});

        // The drag carries only text and no file URLs.
        QMimeData data;
        data.setText("scan.pdf");
        const QPoint at = docs->viewport()->rect().center();
        // The drag enter on the list's viewport is not accepted, and neither is the drop sent
        // after it.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(docs->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(docs->viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        // After pending events run, the list still has only the added letter and the table only
        // its one row.
        flush();
        QCOMPARE(docs->count(), 1);
        QCOMPARE(countIn(ts.db(), "Document", id), 1);
        QVERIFY(ts.prompter.shown().isEmpty());
        QCOMPARE(ts.dialogs.pending(), 0);
    }
};

#include "testmain.h"
// The class is declared in this .cpp file with Q_OBJECT, so the moc output for this file is
// included after this line.
QF_TEST_MAIN(TestFrmEmployeePages)
#include "test_frmemployee_pages.moc"
