// Two users on one employee's records: an Edit in the employee window writes only the
// boxes its user changed over a note, a holiday or any other of the employee's records as
// it read it when Edit was pressed, keeps what someone else saved meanwhile in the other
// boxes, and asks only about a box both changed.
#include <memory>

#include <QDialog>
#include <QTest>

#include "db.h"
#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;

namespace {

// One kind of record as its page edits it, and the two columns the two users change.
struct SharedRecord {
    QString thing; // as the messages name it
    int page;
    const char* list;
    int row; // the record's row in the list
    const char* edit;
    const char* dialog;
    QString table;
    QString idColumn;
    QList<QPair<QString, QVariant>> seed; // besides person_id
    // Each box, what is typed into it, the column as the test reads it (an expression
    // that gives a typed text back as typed) and where the list shows it.
    const char* boxA;
    QString typedA;
    QString columnA;
    int listColumnA;
    const char* boxB;
    QString typedB;
    QString columnB;
    int listColumnB;
    QString storedB; // typedB as columnB gives it
    QString labelB;  // box B's caption, as the question about it names it
};

QMap<QString, SharedRecord> sharedRecords() {
    QMap<QString, SharedRecord> c;
    // Box A takes what the first user types into either box, so that both may change box
    // B: the date, the days, the rating or the salary beside a text box.
    c["note"] = {.thing = "note",
                 .page = 3,
                 .list = "ListView1",
                 .row = 0,
                 .edit = "Command8",
                 .dialog = "frmNotes",
                 .table = "Notes",
                 .idColumn = "Note_ID",
                 .seed = {{"Date", QDate(2026, 3, 1)}, {"Description", "called in"}},
                 .boxA = "Text1",
                 .typedA = "02/03/2026",
                 .columnA = "to_char(Date, 'DD/MM/YYYY')",
                 .listColumnA = 0,
                 .boxB = "Text2",
                 .typedB = "Bravo",
                 .columnB = "Description",
                 .listColumnB = 1,
                 .storedB = "Bravo",
                 .labelB = "Notes"};
    c["reprimand"] = {.thing = "reprimand",
                      .page = 5,
                      .list = "ListView3",
                      .row = 0,
                      .edit = "Command5",
                      .dialog = "frmReprimands",
                      .table = "Reprimands",
                      .idColumn = "Reprimand_ID",
                      .seed = {{"Date", QDate(2026, 3, 1)}, {"Action", "Warning"}},
                      .boxA = "Text4",
                      .typedA = "Alpha",
                      .columnA = "notes",
                      .listColumnA = 3,
                      .boxB = "Text3",
                      .typedB = "Bravo",
                      .columnB = "reason",
                      .listColumnB = 2,
                      .storedB = "Bravo",
                      .labelB = "Reason"};
    c["appraisal"] = {.thing = "appraisal",
                      .page = 10,
                      .list = "ListView5",
                      .row = 0,
                      .edit = "Command14",
                      .dialog = "frmappraisal",
                      .table = "Appraisal",
                      .idColumn = "Appraisal_ID",
                      .seed = {{"ADate", QDate(2026, 3, 1)}, {"Manager", "Brown, Zoe"}, {"Rating", "A"}},
                      .boxA = "Text3",
                      .typedA = "C",
                      .columnA = "Rating",
                      .listColumnA = 2,
                      .boxB = "Text4",
                      .typedB = "Bravo",
                      .columnB = "notes",
                      .listColumnB = 3,
                      .storedB = "Bravo",
                      .labelB = "Notes"};
    c["holiday"] = {.thing = "holiday",
                    .page = 6,
                    .list = "ListView8",
                    .row = 0,
                    .edit = "Command11",
                    .dialog = "frmHoliday",
                    .table = "Holiday",
                    .idColumn = "holiday_ID",
                    .seed = {{"date_from", QDate(2026, 3, 2)}, {"date_to", QDate(2026, 3, 3)}, {"days", 1}},
                    .boxA = "Text3",
                    .typedA = "2",
                    .columnA = "trim_scale(days)::text",
                    .listColumnA = 2,
                    .boxB = "Text4",
                    .typedB = "Bravo",
                    .columnB = "notes",
                    .listColumnB = 3,
                    .storedB = "Bravo",
                    .labelB = "Notes"};
    c["absence"] = {.thing = "absence",
                    .page = 11,
                    .list = "ListView6",
                    .row = 0,
                    .edit = "Command18",
                    .dialog = "frmabsence",
                    .table = "Absence",
                    .idColumn = "absence_ID",
                    .seed = {{"startdate", QDate(2026, 3, 2)},
                             {"enddate", QDate(2026, 3, 3)},
                             {"days", 1},
                             {"reason", "S"}},
                    .boxA = "Text3",
                    .typedA = "2",
                    .columnA = "trim_scale(days)::text",
                    .listColumnA = 2,
                    .boxB = "Text5",
                    .typedB = "Bravo",
                    .columnB = "coalesce(notes, '')",
                    .listColumnB = 4,
                    .storedB = "Bravo",
                    .labelB = "Notes"};
    c["document"] = {
        .thing = "document",
        .page = 12,
        .list = "ListView7",
        .row = 0,
        .edit = "Command43",
        .dialog = "frmAddDoc",
        .table = "Document",
        .idColumn = "document_id",
        .seed = {{"Date", QDate(2026, 3, 1)}, {"Document", "/tmp/offer.pdf"}, {"Title", "Offer"}},
        .boxA = "Text3",
        .typedA = "Alpha",
        .columnA = "notes",
        .listColumnA = 2,
        .boxB = "Text1",
        .typedB = "Bravo",
        .columnB = "Title",
        .listColumnB = 1,
        .storedB = "Bravo",
        .labelB = "Description"};
    // The job history's first row is the current job; the filed period is the second, the
    // employee's job from the start until the current one began.
    c["job"] = {.thing = "job",
                .page = 4,
                .list = "ListView2",
                .row = 1,
                .edit = "Command3",
                .dialog = "frmJobHistory",
                .table = "JobHistory",
                .idColumn = "JobHistory_ID",
                .seed = {{"date_from", QDate(2020, 1, 1)},
                         {"date_to", QDate(2022, 1, 1)},
                         {"Position", "Trainee"},
                         {"salary", 12000}},
                .boxA = "Text5",
                .typedA = "13000.50",
                .columnA = "notes",
                .listColumnA = 3,
                .boxB = "Text4",
                .typedB = "15000.25",
                // A filed salary is listed and shown with its pence.
                .columnB = "to_char(salary, 'FM999999990.00')",
                .listColumnB = 2,
                .storedB = "15000.25",
                .labelB = "Salary"};
    return c;
}

// The employee window as a user opens it from the main window, on the record's page; its
// list of the records (none when it did not open).
ReportList* openOnPage(const SharedRecord& c, MainWindowTest& mw, int person) {
    mw.nav.openEmployee(person);
    frmemployee* w = mw.newest<frmemployee>();
    if (!w || !showPage(w, c.page))
        return nullptr;
    return findControl<ReportList>(w, c.list);
}

// One user's Edit of the record in the employee window.
void editShared(const SharedRecord& c, MainWindowTest& mw, TestSession& ts, int person, const UserEdit& e) {
    auto* list = openOnPage(c, mw, person);
    QVERIFY(list);
    QPointer<frmemployee> w = mw.newest<frmemployee>();
    ts.dialogs.expect(c.dialog, [&](QDialog& d) {
        if (e.meanwhile)
            e.meanwhile();
        if (e.box)
            type(&d, e.box, e.text);
        press(&d, "Command1");
    });
    if (e.stillOpen)
        ts.dialogs.expect(c.dialog, [&](QDialog& d) { e.stillOpen(&d); });
    clickRow(list, c.row);
    press(w, c.edit);
    QCOMPARE(ts.dialogs.pending(), 0);
    if (e.left)
        *e.left = w.data();
    else
        press(w, "Command30");
}

// The record of the employee, stored as the seed says.
int seedShared(const QSqlDatabase& db, const SharedRecord& c, int person) {
    QStringList columns{QStringLiteral("person_id")};
    QStringList marks{QStringLiteral("?")};
    for (const auto& [column, value] : c.seed) {
        columns << column;
        marks << QStringLiteral("?");
    }
    // Table and column names are this test's constants.
    Sql q(db, QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                  .arg(c.table, columns.join(u','), marks.join(u','), c.idColumn));
    q.bind(person);
    for (const auto& [column, value] : c.seed)
        q.bind(value);
    return q.execReturningId();
}

QStringList storedShared(const QSqlDatabase& db, const SharedRecord& c, int id) {
    Sql q(db, QStringLiteral("select (%1)::text, (%2)::text from %3 where %4 = ?")
                  .arg(c.columnA, c.columnB, c.table, c.idColumn));
    q.bind(id).exec();
    if (!q.next())
        return {QStringLiteral("gone")};
    return {q.value(0).toString(), q.value(1).toString()};
}

// The employee and the record both users open.
struct Seeded {
    QString connection; // the first user's, by name: a handle held on would outlive it
    int person = 0;
    int id = 0;
};

// The records as the two users' test takes them, each of an employee stored with it.
QMap<QString, SharedRecordCase> sharedCases() {
    QMap<QString, SharedRecordCase> out;
    const QMap<QString, SharedRecord> records = sharedRecords();
    for (auto r = records.cbegin(); r != records.cend(); ++r) {
        const SharedRecord c = *r;
        auto seeded = std::make_shared<Seeded>();
        out.insert(r.key(),
                   SharedRecordCase{
                       .thing = c.thing,
                       .seed =
                           [c, seeded](const QSqlDatabase& db) {
                               seeded->connection = db.connectionName();
                               seeded->person = fixture::storedEmployee(db, fixture::addPosition(db, "Clerk"),
                                                                        QDate(2022, 1, 1));
                               seeded->id = seedShared(db, c, seeded->person);
                               return seeded->id;
                           },
                       .stored = [c](const QSqlDatabase& db, int id) { return storedShared(db, c, id); },
                       .remove =
                           [c](const QSqlDatabase& db, int id) {
                               Sql(db, QString("delete from %1 where %2 = ?").arg(c.table, c.idColumn))
                                   .bind(id)
                                   .exec();
                           },
                       .edit = [c, seeded](MainWindowTest& mw, TestSession& ts, int,
                                           const UserEdit& e) { editShared(c, mw, ts, seeded->person, e); },
                       .boxA = c.boxA,
                       .typedA = c.typedA,
                       .storedA = c.typedA,
                       .boxB = c.boxB,
                       .typedB = c.typedB,
                       .storedB = c.storedB,
                       .cancel = "Command2",
                       // The list shows the record as stored: whoever's values it holds, or no row.
                       .afterSecond =
                           [c, seeded](QWidget* w, bool deleted, bool) {
                               auto* list = findControl<ReportList>(w, c.list);
                               if (deleted)
                                   QCOMPARE(list->count(), c.row);
                               else
                                   QCOMPARE(QStringList({list->text(c.row, c.listColumnA),
                                                         list->text(c.row, c.listColumnB)}),
                                            storedShared(QSqlDatabase::database(seeded->connection, false), c,
                                                         seeded->id));
                               press(w, "Command30");
                           },
                       .version = rowVersionOf(c.table, c.idColumn),
                       .whose = QStringLiteral("This ") + c.thing + QStringLiteral("'s"),
                       .labelB = c.labelB});
    }
    return out;
}

} // namespace

class TestSubrecordTwoUsers : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Two users, each in a session of their own, edit one record of one employee: the
    // first saves a change, the second then saves a change of another box (both kept,
    // nothing asked), of the same box (asked: Yes stores the second's, No brings the
    // dialog back showing the first's), or nothing (nothing written), or finds the record
    // deleted. The list then shows the record as stored.
    void twoUsersOnOneRecord_data() { twoUsersRows(sharedCases()); }
    void twoUsersOnOneRecord() {
        QFETCH(QString, record);
        QFETCH(int, road);
        qf::test::twoUsersOnOneRecord(sharedCases().value(record), SecondSave(road));
    }

    // A day count that the days box would not take as typed (the unpaid split's "12.5")
    // stays the record's own after a No: the second user changes the count and the notes,
    // the first the notes; asked, No brings the dialog back with the first user's notes
    // (the list behind it showing them too), the second puts the count back as stored and
    // presses OK again: nothing is refused, and the record keeps its count and the first
    // user's notes.
    void storedCountAfterNo_data() {
        QTest::addColumn<QString>("record");
        QTest::newRow("holiday") << "holiday";
        QTest::newRow("absence") << "absence";
    }
    void storedCountAfterNo() {
        QFETCH(QString, record);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        SharedRecord c = sharedRecords().value(record);
        for (auto& [column, value] : c.seed) {
            if (column == u"days")
                value = 12.5;
        }
        const int person = fixture::storedEmployee(a.db(), fixture::addPosition(a.db(), "Clerk"));
        const int id = seedShared(a.db(), c, person);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            auto* list = openOnPage(c, mb, person);
            QVERIFY(list);
            QPointer<frmemployee> w = mb.newest<frmemployee>();
            b.prompter.answer(Prompter::Answer::No);
            b.dialogs.expect(c.dialog, [&](QDialog& d) {
                editShared(c, ma, a, person, {c.boxB, "theirs"});
                type(&d, "Text3", "3");
                type(&d, c.boxB, "mine");
                press(&d, "Command1");
            });
            b.dialogs.expect(c.dialog, [&](QDialog& d) {
                QCOMPARE(shown(&d, c.boxB), QString("theirs"));
                QCOMPARE(shown(&d, "Text3"), QString("3"));
                // Behind the dialog, the list shows the record as stored.
                QCOMPARE(list->text(c.row, c.listColumnB), QString("theirs"));
                type(&d, "Text3", "12.5");
                press(&d, "Command1");
            });
            clickRow(list, c.row);
            press(w, c.edit);
            QCOMPARE(b.dialogs.pending(), 0);
            QCOMPARE(b.prompter.texts(), QStringList{bothChangedQuestion("This " + c.thing + "'s", "Notes")});
            QCOMPARE(list->text(c.row, c.listColumnA), QString("12.5"));
            press(w, "Command30");
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedShared(a.db(), c, id), QStringList({"12.5", "theirs"}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A job's Edit checks the dates it writes, the other user's among them: the first user
    // moves the start on, the second, who left the start alone, brings the end before it.
    // Refused, the dialog back with both users' dates; once the end is mended, OK stores
    // both and asks nothing.
    void jobDatesCheckedAsWritten() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const SharedRecord c = sharedRecords().value("job");
        const int person =
            fixture::storedEmployee(a.db(), fixture::addPosition(a.db(), "Clerk"), QDate(2022, 1, 1));
        const int id = seedShared(a.db(), c, person);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            QPointer<QWidget> w;
            editShared(c, mb, b, person,
                       {"Text2", "01/03/2021",
                        [&] {
                            editShared(c, ma, a, person, {"Text1", "01/06/2021"});
                        },
                        [&](QWidget* d) {
                            QCOMPARE(shown(d, "Text1"), QString("01/06/2021"));
                            QCOMPARE(shown(d, "Text2"), QString("01/03/2021"));
                            type(d, "Text2", "01/09/2021");
                            press(d, "Command1");
                        },
                        &w});
            QVERIFY(w);
            QCOMPARE(b.prompter.texts(), QStringList{"Start date must come before end date"});
            QCOMPARE(findControl<ReportList>(w, c.list)->text(c.row, 0), QString("01/06/2021-01/09/2021"));
            press(w, "Command30");
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(
            scalar(a.db(),
                   "select date_from::text || ' ' || date_to::text from JobHistory where JobHistory_ID = ?",
                   {id})
                .toString(),
            QString("2021-06-01 2021-09-01"));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A holiday's or an absence's Edit checks the dates it would store, the other user's
    // among them: the first user moves the start on, the second, who left the start alone,
    // brings the end before it. Refused, the dialog back with both users' dates; once the
    // end is mended, OK stores both and asks nothing.
    void leaveDatesCheckedAsWritten_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("dates"); // the columns, as text
        QTest::newRow("holiday") << "holiday"
                                 << "date_from::text || ' ' || date_to::text";
        QTest::newRow("absence") << "absence"
                                 << "startdate::text || ' ' || enddate::text";
    }
    void leaveDatesCheckedAsWritten() {
        QFETCH(QString, record);
        QFETCH(QString, dates);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const SharedRecord c = sharedRecords().value(record);
        const int person = fixture::storedEmployee(a.db(), fixture::addPosition(a.db(), "Clerk"));
        const int id = seedShared(a.db(), c, person);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            QPointer<QWidget> w;
            editShared(c, mb, b, person,
                       {"Text2", "02/03/2026",
                        [&] {
                            editShared(c, ma, a, person, {"Text1", "03/03/2026"});
                        },
                        [&](QWidget* d) {
                            QCOMPARE(shown(d, "Text1"), QString("03/03/2026"));
                            QCOMPARE(shown(d, "Text2"), QString("02/03/2026"));
                            type(d, "Text2", "04/03/2026");
                            press(d, "Command1");
                        },
                        &w});
            QVERIFY(w);
            QCOMPARE(b.prompter.texts(),
                     QStringList{"Please make sure the start date is before the end date"});
            QCOMPARE(findControl<ReportList>(w, c.list)->text(c.row, 1), QString("04/03/2026"));
            press(w, "Command30");
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(
            scalar(a.db(), QString("select %1 from %2 where %3 = ?").arg(dates, c.table, c.idColumn), {id})
                .toString(),
            QString("2026-03-03 2026-03-04"));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // The double-click's training warning is shown once for an OK, also when the save reads
    // the boxes again over what another user stored meanwhile.
    void trainingWarnedOnceOverAChange() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const SharedRecord c = sharedRecords().value("absence");
        const int person = fixture::storedEmployee(a.db(), fixture::addPosition(a.db(), "Clerk"));
        const int id = seedShared(a.db(), c, person);
        const int course =
            Sql(a.db(), "insert into Courses (Title) values ('Fire Safety') returning Course_ID")
                .execReturningId();
        const int training = Sql(a.db(), "insert into Training (tdate, Edate, Course_ID) values "
                                         "('2026-03-03', '2026-03-04', ?) returning Training_ID")
                                 .bind(course)
                                 .execReturningId();
        Sql(a.db(), "insert into PersonTraining (person_id, Training_ID) values (?, ?)")
            .bind(person)
            .bind(training)
            .exec();
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            auto* list = openOnPage(c, mb, person);
            QVERIFY(list);
            QPointer<frmemployee> w = mb.newest<frmemployee>();
            b.dialogs.expect(c.dialog, [&](QDialog& d) {
                editShared(c, ma, a, person, {c.boxB, "theirs"});
                type(&d, c.boxA, "2");
                press(&d, "Command1");
            });
            doubleClickRow(list, c.row);
            QCOMPARE(b.dialogs.pending(), 0);
            QCOMPARE(
                b.prompter.texts(),
                QStringList{"This employee is booked on the following training course.\r\rCourse StartDate: "
                            "03/03/2026\r\rCourse Title: Fire Safety\r\rPlease update training record"});
            press(w, "Command30");
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedShared(a.db(), c, id), QStringList({"2", "theirs"}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSubrecordTwoUsers)
#include "test_subrecordtwousers.moc"
