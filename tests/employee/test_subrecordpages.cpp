/*
 * Exercises the page functions behind the employee window's sub-record tabs (notes, reprimands,
 * appraisals, holidays, absences, job history and documents) against a connected test database.
 * Each test builds a Fixture, which holds one employee and a five-column list, queues scripted
 * dialog behaviour with ts.dialogs.expect, then calls a pages:: function and checks the list rows,
 * the messages the prompter recorded, and the rows SubrecordStore reads back. An entry that is
 * refused shows its dialog twice, so the test queues two scripts: one that fills and presses, and
 * one that finds the dialog shown again as typed and leaves it. Tests that depend on today's date
 * or on the sick-day threshold set the session's clock or options first.
 */
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "db.h"
#include "documentrules.h"
#include "employeefixture.h"
#include "jobhistorypage.h"
#include "reportlist.h"
#include "rowkey.h"
#include "seed.h"
#include "subrecordlists.h"
#include "subrecordpages.h"
#include "testhelpers.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace qf::subrecords;

namespace {

using qf::test::d;

// Reads one column of the list as texts, the date column by default.
QStringList texts(const ReportList& list, int col = 0) {
    return column(&list, col);
}

// A row's id comes from parsing its key; a row listed without a key gives no id.
std::optional<int> idOf(const ReportList& list, int row) {
    return parseRowKey(list.key(row));
}

// An employee and the session, with the window's lists.
struct Fixture {
    // The shared test session, held by reference; the fixture does not outlive the test slot.
    TestSession& ts;
    // Remains 0 when the connection fails, because the employee is then never added.
    int personId = 0;
    // QStringList(5) gives five empty column headers, enough for the widest list these tests fill.
    ReportList list{QStringList(5)};
    // The connection's error text; empty means connected and the employee exists.
    QString error;

    // The employee is added only after a successful connect, so a failed connect leaves personId
    // at 0 and error set.
    explicit Fixture(TestSession& session) : ts(session) {
        error = ts.connect();
        if (!error.isEmpty())
            return;
        personId = addPerson(ts.db(), "Jones", "Ann");
    }
    // The page functions reach the session, the database and the employee's id through this
    // context.
    pages::PageContext ctx() { return {ts.session(), ts.db(), personId}; }
    SubrecordStore store() { return SubrecordStore(ts.db()); }
    // The table name is put into the SQL text and the employee's id is bound, so only this
    // employee's rows are counted.
    int count(const QString& table) {
        return qf::test::count(ts.db(), "select count(*) from " + table + " where person_id = ?", {personId});
    }
};

// Declares the fixture and stops the slot with the connection error before any page function runs.
#define FIXTURE(f)                                                                                           \
    Fixture f(testSession());                                                                                \
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error))

} // namespace

class TestSubrecordPages : public SessionTest {
    Q_OBJECT
private slots:
    // Notes: stored, listed at the date's place below rows of the same date, edited in
    // place, deleted without a question.
    void notesRoundTrip() {
        FIXTURE(f);
        // fillNotes adds "first" on 01/03/2004 before "same day" on the same date, with "newest"
        // and "oldest" between them.
        fillNotes(f);
        // Dates run newest first; "first" stays above "same day" because a new note goes below
        // rows of the same date.
        QCOMPARE(texts(f.list), QStringList({"05/03/2004", "01/03/2004", "01/03/2004", "01/02/2004"}));
        QCOMPARE(texts(f.list, 1), QStringList({"newest", "first", "same day", "oldest"}));
        const auto rows = f.store().notes(f.personId);
        QCOMPARE(rows.size(), 4);

        // Index 2 is the "same day" row in the order checked above.
        const int sameDay = 2;
        const QString key = f.list.key(sameDay);
        // The description is typed with spaces around it and the date is moved back to 01/01/2004.
        f.ts.dialogs.expect("frmNotes", fillAndPress({{"Text2", "  rewritten  "}, {"Text1", "01/01/2004"}}));
        QVERIFY(pages::editNote(f.ctx(), &f.list, sameDay));
        // The row keeps its place and key although its new date would sort it last.
        QCOMPARE(f.list.key(sameDay), key); // an edit does not move the row
        const auto id = idOf(f.list, sameDay);
        QVERIFY(id);
        bool found = false;
        for (const NoteRow& n : f.store().notes(f.personId)) {
            if (n.id == *id) {
                found = true;
                // The stored description lost its surrounding spaces.
                QCOMPARE(n.description, QString("rewritten"));
                QCOMPARE(n.date, d("2004-01-01"));
            }
        }
        QVERIFY(found);

        // Without a question to the user, the prompter records nothing, as the last check
        // confirms.
        QVERIFY(pages::deleteRow(f.ctx(), Table::Notes, &f.list, sameDay));
        QCOMPARE(f.list.count(), 3);
        QCOMPARE(f.count("Notes"), 3);
        QVERIFY(f.ts.prompter.shown().isEmpty());
    }

    void reprimandsAndAppraisalsRoundTrip() {
        FIXTURE(f);
        f.ts.dialogs.expect("frmReprimands", fillAndPress({{"Text1", "01/03/2026"}, {"Text2", "Warning"}}));
        const int r = pages::addReprimand(f.ctx(), &f.list);
        QVERIFY(r >= 0);
        // The edit types only the reason; the date and type stay as added.
        f.ts.dialogs.expect("frmReprimands", fillAndPress({{"Text3", "Late"}}));
        QVERIFY(pages::editReprimand(f.ctx(), &f.list, r));
        QCOMPARE(f.store().reprimands(f.personId).value(0).reason, QString("Late"));
        // The reason is in the list's third column.
        QCOMPARE(f.list.text(r, 2), QString("Late"));

        ReportList appraisals{QStringList(4)};
        // No person is a manager yet, so the check refuses and tells why.
        QVERIFY(!pages::checkLineManagers(f.ts.session(), f.ts.db()));
        QCOMPARE(f.ts.prompter.last(),
                 QString("There are currently no line managers assigned. This should be done "
                         "before an appraisal can be added. See help for details."));
        QCOMPARE(f.ts.prompter.shown().last().title, QString("Quillfen"));
        // Makes the fixture's employee a manager, which the check then accepts.
        Sql(f.ts.db(), "update Person set IsManager = 1").exec();
        QVERIFY(pages::checkLineManagers(f.ts.session(), f.ts.db()));
        // Two appraisals with the same date, added one after the other.
        for (const char* date : {"01/03/2026", "01/03/2026"}) {
            f.ts.dialogs.expect("frmappraisal",
                                fillAndPress({{"Text1", date}, {"Text2", "Jones, Ann"}, {"Text3", "A"}}));
            QVERIFY(pages::addAppraisal(f.ctx(), &appraisals) >= 0);
        }
        // The later of two appraisals of one day goes below the other.
        const auto stored = f.store().appraisals(f.personId);
        // The stored row with the higher id, added second, sits in list row 1, below the other.
        QCOMPARE(idOf(appraisals, 1), std::optional<int>(std::max(stored[0].id, stored[1].id)));
        // Deleting an appraisal leaves one appraisal and leaves the reprimand alone.
        QVERIFY(pages::deleteRow(f.ctx(), Table::Appraisal, &appraisals, 0));
        QCOMPARE(f.count("Appraisal"), 1);
        QCOMPARE(f.count("Reprimands"), 1);
    }

    // A refused insert shows the error and lists nothing.
    void failedWriteListsNothing() {
        FIXTURE(f);
        // A context whose person id has no Person row, so the store refuses the note's insert.
        pages::PageContext gone{f.ts.session(), f.ts.db(), f.personId + 1000};
        const FieldList typed = {{"Text1", "01/03/2004"}, {"Text2", "lost?"}};
        f.ts.dialogs.expect("frmNotes", fillAndPress(typed));
        // The dialog comes back as typed; the user gives up.
        f.ts.dialogs.expect("frmNotes", fixture::shownAgain(typed));
        // The first script fills and presses; the store refuses; the dialog is shown again as
        // typed and the user leaves it, so addNote gives -1.
        QCOMPARE(pages::addNote(gone, &f.list), -1);
        QCOMPARE(f.list.count(), 0);
        // Exactly one message: the store's error, whose title starts "Error Code : ".
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QVERIFY(f.ts.prompter.shown().value(0).title.startsWith("Error Code : "));
    }

    // An edit of a record that another user deleted meanwhile stores nothing: it is told
    // once, as the record windows tell it, the dialog closes, and the list no longer shows
    // the record.
    void editOfADeletedRecord_data() {
        // table selects the record type; thing is the word the message uses for it.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("thing");
        QTest::newRow("notes") << "Notes"
                               << "note";
        QTest::newRow("reprimands") << "Reprimands"
                                    << "reprimand";
        QTest::newRow("appraisal") << "Appraisal"
                                   << "appraisal";
        QTest::newRow("holiday") << "Holiday"
                                 << "holiday";
        QTest::newRow("absence") << "Absence"
                                 << "absence";
        QTest::newRow("job history") << "JobHistory"
                                     << "job";
        QTest::newRow("document") << "Document"
                                  << "document";
    }
    void editOfADeletedRecord() {
        QFETCH(QString, table);
        QFETCH(QString, thing);
        FIXTURE(f);
        const QDate day = d("2004-03-01");
        // Used only by the job-history case, which lists from this model instead of adding a row
        // by hand.
        jobhistory::History jobs; // the job history page's model
        int item = -1;
        QString dialog;
        FieldList edit;
        int id = 0;
        // Stores the new row's id and lists it at index 0 under rowKey(id), as the page would.
        auto listed = [&](int newId, const QStringList& cells) {
            id = newId;
            item = f.list.addRow({rowKey(id), cells}, 0);
        };
        if (table == "Notes") {
            listed(f.store().insertNote({0, f.personId, day, "note"}), {"01/03/2004", "note"});
            dialog = "frmNotes";
            edit = {{"Text2", "changed"}};
        } else if (table == "Reprimands") {
            listed(f.store().insertReprimand({0, f.personId, day, "Warning", "", ""}),
                   {"01/03/2004", "Warning", "", ""});
            dialog = "frmReprimands";
            edit = {{"Text2", "changed"}};
        } else if (table == "Appraisal") {
            listed(f.store().insertAppraisal({0, f.personId, day, "Jones, Ann", "A", ""}),
                   {"01/03/2004", "Jones, Ann", "A", ""});
            dialog = "frmappraisal";
            edit = {{"Text3", "B"}};
        } else if (table == "Holiday") {
            // The listed days cell for Money::fromUnits(10000) is "1".
            listed(f.store().insertHoliday({0, f.personId, day, day, Money::fromUnits(10000), ""}),
                   {"01/03/2004", "01/03/2004", "1", ""});
            dialog = "frmHoliday";
            edit = {{"Text4", "changed"}};
        } else if (table == "Absence") {
            AbsenceRow a;
            a.personId = f.personId;
            a.startDate = a.endDate = day;
            a.days = Money::fromUnits(10000);
            a.reason = "S";
            // The reason code "S" is listed as "Sickness".
            listed(f.store().insertAbsence(a), {"01/03/2004", "01/03/2004", "1", "Sickness", ""});
            dialog = "frmabsence";
            edit = {{"Text5", "changed"}};
        } else if (table == "JobHistory") {
            // A stored period from 2004-03-01 to 2005-01-01, with a current Clerk job from
            // 2005-01-01 in the model.
            JobHistoryRow j{0, f.personId, day, d("2005-01-01"), "Trainee", std::nullopt, ""};
            id = f.store().insertJobHistory(j);
            jobhistory::Row current;
            current.from = d("2005-01-01");
            current.position = "Clerk";
            jobs.load(current, pages::jobModelRows(f.store().jobHistory(f.personId)));
            pages::showJobHistory(jobs, &f.list, f.ts->shortdate);
            // showJobHistory lists the current job at index 0, so the stored period is row 1.
            item = 1;
            dialog = "frmJobHistory";
            edit = {{"Text5", "changed"}};
        } else {
            id = f.store().insertDocument({0, f.personId, day, "/docs/a.pdf", "Contract", ""});
            // A document's key carries the path as well as the id, through documentKey.
            item = f.list.addRow(
                {documents::documentKey(id, "/docs/a.pdf"), {"01/03/2004", "Contract", "", ""}}, 0);
            dialog = "frmAddDoc";
            edit = {{"Text3", "changed"}};
        }
        const int rowsBefore = f.list.count();
        // Deleted after the dialog has read it, while the user is typing.
        f.ts.dialogs.expect(dialog, [&, edit](QDialog& dlg) {
            QVERIFY(f.store().deleterecord(table == "Notes"        ? Table::Notes
                                           : table == "Reprimands" ? Table::Reprimands
                                           : table == "Appraisal"  ? Table::Appraisal
                                           : table == "Holiday"    ? Table::Holiday
                                           : table == "Absence"    ? Table::Absence
                                           : table == "JobHistory" ? Table::JobHistory
                                                                   : Table::Document,
                                           id));
            fillAndPress(edit)(dlg);
        });
        bool stored = true;
        if (table == "Notes")
            stored = pages::editNote(f.ctx(), &f.list, item);
        else if (table == "Reprimands")
            stored = pages::editReprimand(f.ctx(), &f.list, item);
        else if (table == "Appraisal")
            stored = pages::editAppraisal(f.ctx(), &f.list, item);
        else if (table == "Holiday") {
            // The holiday page needs a year box; 2004 matches the holiday's date.
            QComboBox year; // the holiday's year shown
            year.setEditable(true);
            year.setEditText("2004");
            stored = pages::editHoliday(f.ctx(), pages::HolidayPage{&year, &f.list}, item);
        } else if (table == "Absence")
            stored = pages::editAbsence(f.ctx(), &f.list, item, false);
        else if (table == "JobHistory") {
            // editJob changes only the model, so the list is redrawn from it to see the row go.
            stored = pages::editJob(f.ctx(), jobs, item, QDate()).done;
            pages::showJobHistory(jobs, &f.list, f.ts->shortdate);
        } else
            stored = pages::editDocument(f.ctx(), &f.list, item);
        // Nothing was stored, each queued dialog script ran, one message was shown, and the row is
        // gone from the list.
        QVERIFY(!stored);
        QCOMPARE(f.ts.dialogs.pending(), 0);
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"This " + thing +
                             " has been deleted by someone else since you opened it. Your changes cannot be "
                             "saved."});
        QCOMPARE(f.list.count(), rowsBefore - 1);
        QCOMPARE(f.list.findKey(rowKey(id)), -1);
    }

    // A document deleted before its Edit: no dialog, the deletion is told (a message, not an
    // error) and its row goes.
    void editOfADocumentDeletedBefore() {
        FIXTURE(f);
        const int id =
            f.store().insertDocument({0, f.personId, d("2004-03-01"), "/docs/a.pdf", "Contract", ""});
        const int item =
            f.list.addRow({documents::documentKey(id, "/docs/a.pdf"), {"01/03/2004", "Contract", "", ""}});
        // The document is gone before editDocument runs, and no dialog is queued for it.
        QVERIFY(f.store().deleterecord(Table::Document, id));
        QVERIFY(!pages::editDocument(f.ctx(), &f.list, item));
        // This message has an empty title, unlike an error.
        QCOMPARE(f.ts.prompter.texts(), QStringList{"This record has been deleted"});
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        QCOMPARE(f.list.count(), 0);
    }

    void holidayAddWithinEntitlement() {
        FIXTURE(f);
        // The Holiday helper's page starts with 20 days of entitlement, 0 taken and the year 2026.
        Holiday h(f);
        h.addHoliday("01/03/2026", "05/03/2026", "5");
        // 5 days plus 2 days make the 7 taken checked below.
        h.addHoliday("09/03/2026", "10/03/2026", "2");
        // Starts on the first holiday's first day, so it clashes.
        h.refuseHoliday("01/03/2026", "01/03/2026", "0.5"); // clash
        QCOMPARE(f.ts.prompter.last(), QString("Those dates clash with dates previously entered"));
        // The refused holiday left no row; the list is newest first.
        QCOMPARE(texts(h.ListView8), QStringList({"09/03/2026", "01/03/2026"}));
        QCOMPARE(h.text43.text(), QString("7"));
        QCOMPARE(f.count("Holiday"), 2);

        // With 2025 shown, a holiday dated 2026 is refused before it is stored.
        h.combo11.setEditText("2025");
        h.refuseHoliday("11/03/2026", "11/03/2026", "1");
        QCOMPARE(f.ts.prompter.last(),
                 QString("Please select the correct holiday year before entering days off for that year\r"
                         "Holidays that overlap from one year to the next must be entered individually"));
        QCOMPARE(f.count("Holiday"), 2);

        // The year choice reads the year again; deleting recounts.
        h.combo11.setEditText("2026");
        // Reading 2026 again lists both of its holidays.
        pages::holidayyear(f.ctx(), h.page());
        QCOMPARE(h.ListView8.count(), 2);
        // Row 0 is the 2-day holiday of 09/03, so 7 - 2 leaves 5 taken.
        QVERIFY(pages::deleteHoliday(f.ctx(), h.page(), 0));
        QCOMPARE(h.text43.text(), QString("5"));
        // The remaining holiday's days change from 5 to 4, and the total follows.
        f.ts.dialogs.expect("frmHoliday", fillAndPress({{"Text3", "4"}}));
        QVERIFY(pages::editHoliday(f.ctx(), h.page(), 0));
        QCOMPARE(h.text43.text(), QString("4"));
        QCOMPARE(f.store().holidaysOfYear(f.personId, 2026).value(0).days.toString(2), QString("4.00"));
    }

    void holidayYearBox() {
        FIXTURE(f);
        // The only holiday is in 2015, years before the shown year.
        f.store().insertHoliday({0, f.personId, d("2015-06-01"), d("2015-06-01"), *Money::parse("1"), ""});
        QComboBox combo11;
        combo11.setEditable(true);
        combo11.setEditText("2026");
        // The box runs from the earliest holiday year, 2015, to 2027, and the year typed before
        // filling stays shown.
        pages::fillHolidayYears(f.ctx(), &combo11);
        QCOMPARE(combo11.itemText(0), QString("2015"));
        QCOMPARE(combo11.itemText(combo11.count() - 1), QString("2027"));
        QCOMPARE(combo11.currentText(), QString("2026"));

        // An employee whose early insert failed has no id: nothing is read, the list stays empty.
        Holiday h(f);
        // Person id 0 stands for the unsaved employee that the comment above describes.
        pages::PageContext unsaved{f.ts.session(), f.ts.db(), 0};
        pages::holidayyear(unsaved, h.page());
        QCOMPARE(h.ListView8.count(), 0);
        QVERIFY(f.ts.prompter.shown().isEmpty());
    }

    void holidayEntitlementQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("holidays"); // start dates listed
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QStringList>("absences");
        // Cancel books nothing: only the first holiday is listed and 18 days stay taken.
        QTest::newRow("cancel") << int(Prompter::Answer::Cancel) << QStringList{"02/02/2026"} << "18" << false
                                << QStringList{};
        // No books all 10 days: 28 taken against 20, shown in red.
        QTest::newRow("no: booked, total red")
            << int(Prompter::Answer::No) << QStringList{"02/03/2026", "02/02/2026"} << "28" << true
            << QStringList{};
        // Yes books the 2 days left as holiday and the rest as an absence from 04/03: 20 taken,
        // not red.
        QTest::newRow("yes: split") << int(Prompter::Answer::Yes) << QStringList{"02/03/2026", "02/02/2026"}
                                    << "20" << false << QStringList{"04/03/2026"};
    }
    // Entitlement 20, 18 days taken, then a holiday of Monday 2 to Friday 13 March (10 days).
    void holidayEntitlementQuestion() {
        QFETCH(int, answer);
        QFETCH(QStringList, holidays);
        QFETCH(QString, taken);
        QFETCH(bool, red);
        QFETCH(QStringList, absences);
        FIXTURE(f);
        Holiday h(f);
        // 18 of the 20 days are taken, so only 2 remain for the holiday that follows.
        h.addHoliday("02/02/2026", "25/02/2026", "18");
        f.ts.prompter.answer(Prompter::Answer(answer));
        // addHoliday gives an index only for No; for Yes it gives a negative value although the
        // split rows are listed.
        h.addHoliday("02/03/2026", "13/03/2026", "10", answer == int(Prompter::Answer::No));
        const auto question = f.ts.prompter.shown().last();
        QCOMPARE(question.text,
                 QString("Not enough holiday entitlement left. Do you want to take the extra days as "
                         "unpaid leave"));
        QCOMPARE(question.buttons, Prompter::Buttons::YesNoCancel);
        QCOMPARE(question.defaultAnswer, Prompter::Answer::Yes);
        QCOMPARE(texts(h.ListView8), holidays);
        QCOMPARE(h.text43.text(), taken);
        // The total is shown in red, RGB 255, 0, 0, only when it passes the entitlement.
        QCOMPARE(h.text43.palette().color(QPalette::WindowText) == QColor(255, 0, 0), red);
        QCOMPARE(texts(h.ListView6), absences);
        QCOMPARE(f.count("Holiday"), holidays.size());
        QCOMPARE(f.count("Absence"), absences.size());
        // Every listed holiday, split or not, has a stored id in its key.
        for (int i = 0; i < h.ListView8.count(); ++i)
            QVERIFY(idOf(h.ListView8, i));
        if (!absences.isEmpty()) {
            // The 2 days left cover Monday and Tuesday; Wednesday 4 to Friday 13 are the 8
            // working days of unpaid leave.
            QCOMPARE(h.ListView8.text(0, 1), QString("03/03/2026"));
            QCOMPARE(h.ListView8.text(0, 2), QString("2"));
            QCOMPARE(h.ListView6.text(0, 2), QString("8"));
            QCOMPARE(h.ListView6.text(0, 3), QString("Unpaid Leave"));
            QVERIFY(idOf(h.ListView6, 0));
        }
    }

    void absenceAddWithWarnings() {
        FIXTURE(f);
        // A threshold of one sick day this year triggers the warning.
        f.ts.changeOptions([](Options& o) { o.optnodaysabsence = 1; });
        const int course =
            Sql(f.ts.db(), "insert into Courses (Title) values ('Fire Safety') returning Course_ID")
                .execReturningId();
        // Books the employee on a course from 2026-03-02 to 2026-03-03.
        const int training = Sql(f.ts.db(), "insert into Training (tdate, Edate, Course_ID) values "
                                            "('2026-03-02', '2026-03-03', ?) returning Training_ID")
                                 .bind(course)
                                 .execReturningId();
        Sql(f.ts.db(), "insert into PersonTraining (person_id, Training_ID) values (?, ?)")
            .bind(f.personId)
            .bind(training)
            .exec();

        // A half day on 03/03 falls within the course, so the training message is shown.
        addAbsence(f, "03/03/2026", "03/03/2026", "0.5", "Sickness");
        QCOMPARE(
            f.ts.prompter.texts(),
            QStringList({"This employee is booked on the following training course.\r\rCourse StartDate: "
                         "02/03/2026\r\rCourse Title: Fire Safety\r\rPlease update training record"}));
        f.ts.prompter.clear();
        // Two half days of sickness make one whole day: the threshold of 1 is reached.
        addAbsence(f, "05/03/2026", "05/03/2026", ".5", "sickness");
        QCOMPARE(f.ts.prompter.texts(), QStringList({"This employee has had 1 days off sick this year"}));
        f.ts.prompter.clear();

        // Overlaps the half day on 03/03, so it is refused with the message below.
        refuseAbsence(f, "01/03/2026", "03/03/2026", "2", "Doctors/Dentist");
        QCOMPARE(f.ts.prompter.last(), QString("Those dates are already booked as absent"));
        addAbsence(f, "04/03/2026", "04/03/2026", "1", "Doctors/Dentist");
        QCOMPARE(texts(f.list), QStringList({"05/03/2026", "04/03/2026", "03/03/2026"}));
        // ".5" is listed as "0.5".
        QCOMPARE(texts(f.list, 2), QStringList({"0.5", "1", "0.5"}));
        QCOMPARE(f.count("Absence"), 3);
        const auto stored = f.store().absences(f.personId);
        // Stored rows are newest first, like the list: index 1 is the Doctors/Dentist day of
        // 04/03, stored as "D".
        QCOMPARE(stored[1].reason, QString("D"));
        QCOMPARE(stored[0].days.toString(2), QString("0.50"));

        // Changes the reason of row 1 to "Maternity Leave", stored as "M", and adds a note.
        f.ts.dialogs.expect("frmabsence", fillAndPress({{"Text4", "Maternity Leave"}, {"Text5", "note"}}));
        QVERIFY(pages::editAbsence(f.ctx(), &f.list, 1, false));
        QCOMPARE(f.store().absences(f.personId)[1].reason, QString("M"));
        QCOMPARE(f.list.text(1, 3), QString("Maternity Leave"));

        // A reason that is no longer one of the list is reported, with the focus on the
        // reason box; the row keeps what is stored.
        f.ts.dialogs.expect("frmabsence", fillAndPress({{"Text4", "Maternity"}}));
        // The second script finds the focus on the reason box, or its line edit, and presses
        // Command2, which ends the edit without storing.
        f.ts.dialogs.expect("frmabsence", fixture::shownAgain({{"Text4", "Maternity"}}, [](QDialog& dlg) {
                                auto* reason = dlg.findChild<QComboBox*>("Text4");
                                QVERIFY(reason);
                                QVERIFY(dlg.focusWidget() == reason ||
                                        dlg.focusWidget() == reason->lineEdit());
                                fillAndPress({}, "Command2")(dlg);
                            }));
        QVERIFY(!pages::editAbsence(f.ctx(), &f.list, 1, false));
        QCOMPARE(f.ts.prompter.last(), QString("Please choose a reason from the list"));
        QCOMPARE(f.list.text(1, 3), QString("Maternity Leave"));

        QVERIFY(pages::deleteRow(f.ctx(), Table::Absence, &f.list, 1));
        QCOMPARE(f.count("Absence"), 2);
    }

    void absentButton_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("message");
        // The listed absence runs from Thursday 5 to Monday 9 March 2026, 3 days.
        QTest::newRow("Tuesday extends Monday's") << d("2026-03-10") << QStringList{"05/03/2026"}
                                                  << QStringList{"10/03/2026"} << QStringList{"4"} << "";
        // Tuesday 10 was not absent, so Wednesday 11 starts a new one-day row listed above the
        // old.
        QTest::newRow("a day later: new row")
            << d("2026-03-11") << QStringList{"11/03/2026", "05/03/2026"}
            << QStringList{"11/03/2026", "09/03/2026"} << QStringList{"1", "3"} << "";
        // Friday 6 is inside the absence, so nothing changes and the user is told.
        QTest::newRow("already absent")
            << d("2026-03-06") << QStringList{"05/03/2026"} << QStringList{"09/03/2026"} << QStringList{"3"}
            << "The employee is already down as absent today";
    }
    void absentButton() {
        QFETCH(QDate, today);
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QFETCH(QStringList, days);
        QFETCH(QString, message);
        FIXTURE(f);
        AbsenceRow r;
        r.personId = f.personId;
        r.startDate = d("2026-03-05");
        r.endDate = d("2026-03-09");
        r.days = *Money::parse("3");
        r.reason = "S";
        r.id = f.store().insertAbsence(r);
        // The list is filled from the store, as the window shows it.
        pages::fillAbsences(&f.list, f.store().absences(f.personId), f.ts->shortdate);
        // absent uses the session clock's date as today.
        f.ts.clock.set(today);
        pages::absent(f.ctx(), &f.list);
        QCOMPARE(f.ts.prompter.last(), message);
        QCOMPARE(texts(f.list, 0), from);
        QCOMPARE(texts(f.list, 1), to);
        QCOMPARE(texts(f.list, 2), days);
        const auto stored = f.store().absences(f.personId);
        QCOMPARE(stored.size(), from.size());
        // stored[0] is the newest row, listed first.
        QCOMPARE(f.ts->shortdate.format(stored[0].endDate), to[0]);
        QCOMPARE(leave::daysText(stored[0].days), days[0]);
        QCOMPARE(stored[0].reason, QString("S"));
        // The absence recorded by the button is sickness and has no notes.
        QVERIFY(!stored[0].notes.has_value());
    }

    void absentOnAnUnsavedEmployee() {
        FIXTURE(f);
        // Person id 0 stands for an employee not yet saved.
        pages::PageContext unsaved{f.ts.session(), f.ts.db(), 0};
        QVERIFY(!pages::absent(unsaved, &f.list));
        QCOMPARE(f.ts.prompter.last(), QString("Please save the employee before recording an absence"));
        QCOMPARE(f.list.count(), 0);
    }

    void jobHistoryAddEditDelete() {
        FIXTURE(f);
        // A stored period from 2005 to 2010 as Junior, before the current job.
        JobHistoryRow old{0, f.personId, d("2005-01-01"), d("2010-01-01"), "Junior", std::nullopt, ""};
        old.id = f.store().insertJobHistory(old);
        // The current job lives only in the model, starting 2010-01-01 with a salary and a note.
        jobhistory::Row current;
        current.from = d("2010-01-01");
        current.position = "Clerk";
        current.salary = "20000";
        current.notes = "current note";
        jobhistory::History jobs;
        jobs.load(current, pages::jobModelRows(f.store().jobHistory(f.personId)));
        const auto show = [&] { pages::showJobHistory(jobs, &f.list, f.ts->shortdate); };
        // Job history may not start before this date.
        const QDate employeeStart = d("2000-01-01");
        show();
        // The current job is listed by its start alone; a period is listed as "from-to".
        QCOMPARE(texts(f.list), QStringList({"01/01/2010", "01/01/2005-01/01/2010"}));

        // Starts before the employee did.
        f.ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/01/1999"}}));
        f.ts.dialogs.expect("frmJobHistory", fixture::shownAgain({{"Text1", "01/01/1999"}}));
        QVERIFY(!pages::addJob(f.ctx(), jobs, employeeStart).done);
        QCOMPARE(f.ts.prompter.last(),
                 QString("You cannot enter a history where the startdate of this position "
                         "comes before the employees startdate."));
        // Overlaps the stored period by a day.
        f.ts.dialogs.expect("frmJobHistory",
                            fillAndPress({{"Text1", "01/01/2004"}, {"Text2", "02/01/2005"}}));
        f.ts.dialogs.expect("frmJobHistory",
                            fixture::shownAgain({{"Text1", "01/01/2004"}, {"Text2", "02/01/2005"}}));
        QVERIFY(!pages::addJob(f.ctx(), jobs, employeeStart).done);
        QCOMPARE(f.ts.prompter.last(), QString("Those dates clash with dates previously entered"));

        // An earlier job without an end date runs until the next newer one, and is listed so.
        f.ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/01/2001"}, {"Text3", "Trainee"}}));
        QVERIFY(pages::addJob(f.ctx(), jobs, employeeStart).done);
        show();
        QCOMPARE(texts(f.list),
                 QStringList({"01/01/2010", "01/01/2005-01/01/2010", "01/01/2001-01/01/2005"}));
        auto stored = f.store().jobHistory(f.personId);
        QCOMPARE(stored.last().dateTo, d("2005-01-01"));
        QCOMPARE(stored.last().position, QString("Trainee"));
        QVERIFY(!stored.last().salary.has_value());

        // A job starting after the current one becomes current; the old one is listed as
        // closed that day, without a key: nothing is stored before the employee's OK. The
        // position named is linked by its id.
        const int manager = insertRow(f.ts.db(), "Position", {{"Position_name", "Manager"}}, "PositionID");
        f.ts.dialogs.expect(
            "frmJobHistory",
            fillAndPress({{"Text1", "01/06/2010"}, {"Text3", "Manager"}, {"Text4", "30000"}}));
        // A start after the current job's start makes the new job current; the model keeps the
        // change until the employee is saved.
        const auto change = pages::addJob(f.ctx(), jobs, employeeStart);
        show();
        QVERIFY(change.done && change.currentJob);
        QCOMPARE(jobs.at(0).link, std::optional<int>(manager));
        QCOMPARE(jobs.at(0).salary, QString("30000"));
        QCOMPARE(jobs.jobDate(), d("2010-06-01"));
        // The old current job is listed as ending on the new one's start, with its own position,
        // salary and note.
        QCOMPARE(f.list.text(1, 0), QString("01/01/2010-01/06/2010"));
        QCOMPARE((QStringList{f.list.text(1, 1), f.list.text(1, 2), f.list.text(1, 3)}),
                 QStringList({"Clerk", "20000", "current note"}));
        QVERIFY(!idOf(f.list, 1));
        QVERIFY(!idOf(f.list, 0));
        // Only Junior and Trainee are stored; the closed Clerk row is not.
        QCOMPARE(f.count("JobHistory"), 2);

        // A stored period cannot lose its end date.
        f.ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text2", ""}}));
        f.ts.dialogs.expect("frmJobHistory", fixture::shownAgain({{"Text1", "01/01/2005"}, {"Text2", ""}}));
        QVERIFY(!pages::editJob(f.ctx(), jobs, 2, employeeStart).done);
        QCOMPARE(f.ts.prompter.last(), QString("Please enter the date this job ended"));
        QCOMPARE(f.list.text(2, 0), QString("01/01/2005-01/01/2010"));
        // Changes only the salary of the same row.
        f.ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text4", "15000"}}));
        QVERIFY(pages::editJob(f.ctx(), jobs, 2, employeeStart).done);
        show();
        // The store reads the Junior period first, being the newer of the two stored.
        QCOMPARE(f.store().jobHistory(f.personId)[0].salary->toString(2), QString("15000.00"));

        // The current job is never deleted; a period is, without a question.
        QVERIFY(!pages::deleteJob(f.ctx(), jobs, 0));
        QVERIFY(pages::deleteJob(f.ctx(), jobs, 2));
        show();
        // The Junior period is gone; the Trainee period stays listed.
        QCOMPARE(texts(f.list),
                 QStringList({"01/06/2010", "01/01/2010-01/06/2010", "01/01/2001-01/01/2005"}));
        // Only the Trainee period is left stored.
        QCOMPARE(f.count("JobHistory"), 1);
    }

    void documentsWithBlankKInThePath() {
        FIXTURE(f);
        QTemporaryDir dir;
        // A space before a "k" in the file name is the case this test puts through the document
        // key.
        const QString path = dir.filePath("to kate.odt");
        QFile file(path);
        // The file must exist on disk for the attach to succeed.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        f.ts.dialogs.expect("frmAddDoc",
                            fillAndPress({{"Text1", "Offer"}, {"Text2", path}, {"Text3", "signed"}}));
        const int item = pages::attachDocument(f.ctx(), &f.list);
        QVERIFY(item >= 0);
        QCOMPARE(f.list.text(item, 0), QString("10/03/2026"));
        // The path parsed back from the key is the whole path, space and "k" included.
        QCOMPARE(documents::parseDocumentKey(f.list.key(item))->path, path);
        // Opening the row hands the path to the desktop, which the test records.
        pages::openDocumentRow(f.ts.session(), &f.list, item);
        QCOMPARE(f.ts.desktop.documents, QStringList({path}));

        // OK without a change writes nothing; a change is stored and keyed again.
        f.ts.dialogs.expect("frmAddDoc", fillAndPress({}));
        // OK pressed with nothing changed writes nothing and gives false.
        QVERIFY(!pages::editDocument(f.ctx(), &f.list, item));
        f.ts.dialogs.expect("frmAddDoc",
                            fillAndPress({{"Text1", "Offer letter"}, {"Text2", dir.filePath("b k.odt")}}));
        // The new title and path are stored and the row's key is built again from the new path.
        QVERIFY(pages::editDocument(f.ctx(), &f.list, item));
        QCOMPARE(f.list.text(item, 1), QString("Offer letter"));
        const auto stored = f.store().documents(f.personId);
        QCOMPARE(stored.value(0).path, dir.filePath("b k.odt"));
        QCOMPARE(stored.value(0).date, d("2026-03-10"));
        // "b k.odt" was never created, so opening it shows the not-found message.
        pages::openDocumentRow(f.ts.session(), &f.list, item); // moved away meanwhile
        QCOMPARE(f.ts.prompter.last(), "Cannot find the specified document at location " +
                                           dir.filePath("b k.odt") + ". Please check and try again.");

        QVERIFY(pages::detachDocument(f.ctx(), &f.list, item));
        QCOMPARE(f.count("Document"), 0);
        // Detaching removes the row and keeps the file on disk.
        QVERIFY(QFile::exists(path)); // the file stays
    }

private:
    void fillNotes(Fixture& f) {
        // The order is picked so that two notes share a date and the newest is not added first.
        for (const auto& [date, text] : QList<QPair<QString, QString>>{{"01/03/2004", "first"},
                                                                       {"05/03/2004", "newest"},
                                                                       {"01/02/2004", "oldest"},
                                                                       {"01/03/2004", "same day"}}) {
            f.ts.dialogs.expect("frmNotes", fillAndPress({{"Text1", date}, {"Text2", text}}));
            QVERIFY(pages::addNote(f.ctx(), &f.list) >= 0);
        }
    }

    void addAbsence(Fixture& f, const QString& from, const QString& to, const QString& days,
                    const QString& reason, bool stored = true) {
        f.ts.dialogs.expect(
            "frmabsence", fillAndPress({{"Text1", from}, {"Text2", to}, {"Text3", days}, {"Text4", reason}}));
        // stored says whether the add is expected to give a row index.
        QCOMPARE(pages::addAbsence(f.ctx(), &f.list) >= 0, stored);
    }
    // Refused: the dialog comes back as typed, and the user cancels it.
    void refuseAbsence(Fixture& f, const QString& from, const QString& to, const QString& days,
                       const QString& reason) {
        // The same fields are given to both scripts: the second finds them still typed.
        const FieldList typed = {{"Text1", from}, {"Text2", to}, {"Text3", days}, {"Text4", reason}};
        f.ts.dialogs.expect("frmabsence", fillAndPress(typed));
        f.ts.dialogs.expect("frmabsence", fixture::shownAgain(typed));
        QCOMPARE(pages::addAbsence(f.ctx(), &f.list), -1);
        // Both queued scripts ran: the dialog was shown again after the refusal.
        QCOMPARE(f.ts.dialogs.pending(), 0);
    }

    // The Holiday page's controls, entitlement 20.
    struct Holiday {
        // Held by reference, so a Holiday must not outlive its Fixture.
        Fixture& f;
        // The holiday year box; the constructor makes it editable and shows 2026.
        QComboBox combo11;
        // The holiday list, four columns.
        ReportList ListView8{QStringList(4)};
        // The absence list, five columns, which gets the unpaid leave of a split holiday.
        ReportList ListView6{QStringList(5)};
        // The entitlement label, 20 days.
        QLabel text41{"20"};
        // The days taken label; the page functions update it.
        QLabel text43{"0"};
        explicit Holiday(Fixture& fx) : f(fx) {
            combo11.setEditable(true);
            combo11.setEditText("2026");
        }
        // The controls are handed to the page functions in this order.
        pages::HolidayPage page() { return {&combo11, &ListView8, &text41, &text43, &ListView6}; }
        void addHoliday(const QString& from, const QString& to, const QString& days, bool stored = true) {
            f.ts.dialogs.expect("frmHoliday",
                                fillAndPress({{"Text1", from}, {"Text2", to}, {"Text3", days}}));
            // stored says whether the add is expected to give a row index.
            QCOMPARE(pages::addHoliday(f.ctx(), page()) >= 0, stored);
        }
        // Refused: the dialog comes back as typed, and the user cancels it.
        void refuseHoliday(const QString& from, const QString& to, const QString& days) {
            const FieldList typed = {{"Text1", from}, {"Text2", to}, {"Text3", days}};
            f.ts.dialogs.expect("frmHoliday", fillAndPress(typed));
            f.ts.dialogs.expect("frmHoliday", fixture::shownAgain(typed));
            // addHoliday gives -1 when the user cancels after the refusal.
            QCOMPARE(pages::addHoliday(f.ctx(), page()), -1);
            QCOMPARE(f.ts.dialogs.pending(), 0);
        }
    };
};

#include "testmain.h"
QF_TEST_MAIN(TestSubrecordPages)
#include "test_subrecordpages.moc"
