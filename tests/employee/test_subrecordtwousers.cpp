// Two users on one employee's records: an Edit in the employee window saves over a note,
// a holiday or any other of the employee's records only as it read it when Edit was
// pressed, and asks before it writes over what someone else saved meanwhile.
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
    const char* boxA;
    QString typedA;
    QString columnA;
    int listColumnA; // where the list shows column A
    const char* boxB;
    QString typedB;
    QString columnB;
    QString storedB; // typedB as the column holds it
};

QMap<QString, SharedRecord> sharedRecords() {
    QMap<QString, SharedRecord> c;
    c["note"] = {.thing = "note",
                 .page = 3,
                 .list = "ListView1",
                 .row = 0,
                 .edit = "Command8",
                 .dialog = "frmNotes",
                 .table = "Notes",
                 .idColumn = "Note_ID",
                 .seed = {{"Date", QDate(2026, 3, 1)}, {"Description", "called in"}},
                 .boxA = "Text2",
                 .typedA = "Alpha",
                 .columnA = "Description",
                 .listColumnA = 1,
                 .boxB = "Text1",
                 .typedB = "02/03/2026",
                 .columnB = "Date",
                 .storedB = "2026-03-02"};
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
                      .storedB = "Bravo"};
    c["appraisal"] = {.thing = "appraisal",
                      .page = 10,
                      .list = "ListView5",
                      .row = 0,
                      .edit = "Command14",
                      .dialog = "frmappraisal",
                      .table = "Appraisal",
                      .idColumn = "Appraisal_ID",
                      .seed = {{"ADate", QDate(2026, 3, 1)}, {"Manager", "Brown, Zoe"}, {"Rating", "A"}},
                      .boxA = "Text4",
                      .typedA = "Alpha",
                      .columnA = "notes",
                      .listColumnA = 3,
                      .boxB = "Text3",
                      .typedB = "B",
                      .columnB = "Rating",
                      .storedB = "B"};
    c["holiday"] = {.thing = "holiday",
                    .page = 6,
                    .list = "ListView8",
                    .row = 0,
                    .edit = "Command11",
                    .dialog = "frmHoliday",
                    .table = "Holiday",
                    .idColumn = "holiday_ID",
                    .seed = {{"date_from", QDate(2026, 3, 2)}, {"date_to", QDate(2026, 3, 2)}, {"days", 1}},
                    .boxA = "Text4",
                    .typedA = "Alpha",
                    .columnA = "notes",
                    .listColumnA = 3,
                    .boxB = "Text3",
                    .typedB = "2",
                    .columnB = "days",
                    .storedB = "2.00"};
    c["absence"] = {.thing = "absence",
                    .page = 11,
                    .list = "ListView6",
                    .row = 0,
                    .edit = "Command18",
                    .dialog = "frmabsence",
                    .table = "Absence",
                    .idColumn = "absence_ID",
                    .seed = {{"startdate", QDate(2026, 3, 2)},
                             {"enddate", QDate(2026, 3, 2)},
                             {"days", 1},
                             {"reason", "S"}},
                    .boxA = "Text5",
                    .typedA = "Alpha",
                    .columnA = "notes",
                    .listColumnA = 4,
                    .boxB = "Text3",
                    .typedB = "2",
                    .columnB = "days",
                    .storedB = "2.00"};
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
                .typedA = "Alpha",
                .columnA = "notes",
                .listColumnA = 3,
                .boxB = "Text4",
                .typedB = "15000",
                .columnB = "salary",
                .storedB = "15000.0000"};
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
        .storedB = "Bravo"};
    return c;
}

// One user's Edit of the record in the employee window, as the user opens it from the main
// window.
void editShared(const SharedRecord& c, MainWindowTest& mw, TestSession& ts, int person, const UserEdit& e) {
    mw.nav.openEmployee(person);
    QPointer<frmemployee> w = mw.newest<frmemployee>();
    QVERIFY(w);
    QVERIFY(showPage(w, c.page));
    auto* list = findControl<ReportList>(w, c.list);
    QVERIFY(list);
    ts.dialogs.expect(c.dialog, [&](QDialog& d) {
        if (e.meanwhile)
            e.meanwhile();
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
    Sql q(db, QStringLiteral("select %1::text, %2::text from %3 where %4 = ?")
                  .arg(c.columnA, c.columnB, c.table, c.idColumn));
    q.bind(id).exec();
    if (!q.next())
        return {QStringLiteral("gone")};
    return {q.value(0).toString(), q.value(1).toString()};
}

// The record as the two users' test takes it, of an employee stored with it.
QMap<QString, SharedRecordCase> sharedCases() {
    QMap<QString, SharedRecordCase> out;
    const QMap<QString, SharedRecord> records = sharedRecords();
    for (auto r = records.cbegin(); r != records.cend(); ++r) {
        const SharedRecord c = *r;
        auto person = std::make_shared<int>(0);
        out.insert(r.key(),
                   SharedRecordCase{
                       .thing = c.thing,
                       .seed =
                           [c, person](const QSqlDatabase& db) {
                               *person = fixture::storedEmployee(db, fixture::addPosition(db, "Clerk"), QDate(2022, 1, 1));
                               return seedShared(db, c, *person);
                           },
                       .stored = [c](const QSqlDatabase& db, int id) { return storedShared(db, c, id); },
                       .remove =
                           [c](const QSqlDatabase& db, int id) {
                               Sql(db, QString("delete from %1 where %2 = ?").arg(c.table, c.idColumn))
                                   .bind(id)
                                   .exec();
                           },
                       .edit = [c, person](MainWindowTest& mw, TestSession& ts, int,
                                           const UserEdit& e) { editShared(c, mw, ts, *person, e); },
                       .boxA = c.boxA,
                       .typedA = c.typedA,
                       .storedA = c.typedA,
                       .boxB = c.boxB,
                       .typedB = c.typedB,
                       .storedB = c.storedB,
                       .cancel = "Command2",
                       // The list shows the record as stored: the first user's change, or no row.
                       .afterSecond =
                           [c](QWidget* w, bool deleted, bool kept) {
                               auto* list = findControl<ReportList>(w, c.list);
                               if (deleted)
                                   QCOMPARE(list->count(), c.row);
                               else if (kept)
                                   QCOMPARE(list->text(c.row, c.listColumnA), c.typedA);
                               press(w, "Command30");
                           }});
    }
    return out;
}

} // namespace

class TestSubrecordTwoUsers : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Two users, each in a session of their own, edit one record of one employee: the
    // first saves a change of one box, the second then saves a change of another (or finds
    // the record deleted). Asked, No keeps the first user's change and brings the dialog
    // back as typed; Cancel then leaves the list showing what is stored.
    void secondEditOfOneRecord_data() { secondSaveRows(sharedCases()); }
    void secondEditOfOneRecord() {
        QFETCH(QString, record);
        QFETCH(bool, deleted);
        QFETCH(int, answer);
        secondSaveOfOneRecord(sharedCases().value(record), deleted, answer);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSubrecordTwoUsers)
#include "test_subrecordtwousers.moc"
