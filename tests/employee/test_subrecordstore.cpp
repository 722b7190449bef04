/*
 * Exercises the employee sub-record store against a test session's database. Each slot adds people
 * through the seed helpers, writes rows through short-lived SubrecordStore objects over the
 * session's connection, and reads them back to check order, stored values, NULLs and outcomes.
 * Updates take either a row version read earlier or std::nullopt, and answer Saved,
 * ChangedMeanwhile or Deleted. Several slots also check that no transaction is left open after a
 * write or a failure. Two slots use a second private connection: one holds a lock as another user,
 * and one runs the unpaid split inside an outer transaction that is then rolled back.
 */
#include <functional>
#include <utility>

#include <QSettings>
#include <QTest>

#include "db.h"
#include "lookupstore.h"
#include "seed.h"
#include "subrecordstore.h"
#include "testhelpers.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::subrecords;
using namespace qf::test;

namespace {
using qf::test::d;
// Parses a decimal literal into Money and takes the value straight out of the result, so it is
// given only plain literals such as "0.5" or "30000".
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}
// Counts a table's rows. The name is pasted into the SQL text, so only the fixed table names used
// below are passed.
int rows(const QSqlDatabase& db, const QString& table) {
    return count(db, "select count(*) from " + table);
}
} // namespace

class TestSubrecordStore : public SessionTest {
    Q_OBJECT
private slots:
    // Two job rows for one person come back latest start first, and a missing salary stays absent.
    // An update can clear the end date and give the salary a fraction, and a second delete of the
    // same id answers false.
    void jobHistoryRoundTrip() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        // The id is 0 until the insert returns the new key, which is written back so the later
        // update and delete reach this row.
        JobHistoryRow r{0, p, d("2001-01-01"), d("2005-01-01"), "Clerk", std::nullopt, ""};
        r.id = SubrecordStore(ts.db()).insertJobHistory(r);
        const int newer = SubrecordStore(ts.db()).insertJobHistory(
            {0, p, d("2005-01-01"), d("2010-01-01"), "Manager", m("30000"), "n"});
        // The 2005 row comes first, since the list is ordered by start date, latest first.
        auto rows = SubrecordStore(ts.db()).jobHistory(p);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, newer);
        QVERIFY(!rows[1].salary.has_value()); // a blank salary is stored as NULL
        QCOMPARE(rows[0].salary->toString(2), QString("30000.00"));

        // An invalid QDate stands for no end date and reads back invalid.
        r.dateTo = QDate();
        r.salary = m("12000.5");
        r.position = "Senior Clerk";
        // std::nullopt in place of a version saves without comparing, so this update never reports
        // a change made meanwhile.
        QCOMPARE(SubrecordStore(ts.db()).updateJobHistory(r, std::nullopt), SaveOutcome::Saved);
        rows = SubrecordStore(ts.db()).jobHistory(p);
        QCOMPARE(rows[1].position, QString("Senior Clerk"));
        QVERIFY(!rows[1].dateTo.isValid());
        // 12000.5 read at four places gives 12000.5000, so the fraction survives the round trip.
        QCOMPARE(rows[1].salary->toString(4), QString("12000.5000"));

        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::JobHistory, r.id));
        QVERIFY(!SubrecordStore(ts.db()).deleterecord(Table::JobHistory,
                                                      r.id)); // already gone: nothing, no error
        QCOMPARE(SubrecordStore(ts.db()).jobHistory(p).size(), 1);
    }

    // An earlier period filed at once takes the employee's row: a second user filing one
    // over it meanwhile waits for the first to end (here, longer than the lock timeout,
    // and is told so), then finds the first's period stored and is refused; one that only
    // touches it is filed.
    void earlierPeriodsFiledInTurn() {
        // Uses a session of its own rather than the shared one, because its settings file is
        // changed. A one-second lock timeout is written before QF_CONNECT, so the blocked filing
        // below ends with a Timeout error.
        TestSession ts;
        QSettings(ts->settings().path(), QSettings::IniFormat).setValue("Installation/LockTimeoutSeconds", 1);
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann", {{"StartDate", d("2000-01-01")}});
        const JobHistoryRow first{0, p, d("2001-01-01"), d("2002-01-01"), "Trainee", std::nullopt, ""};
        const JobHistoryRow over{0, p, d("2001-06-01"), d("2003-01-01"), "Temp", std::nullopt, ""};
        const JobHistoryRow touching{0, p, d("2002-01-01"), d("2003-01-01"), "Temp", std::nullopt, ""};
        // The private connection plays the first user. Its explicit begin keeps the transaction,
        // and whatever fileEarlierJob locks in it, open until the commit.
        const QString other = ts->openPrivateConnection();
        {
            QSqlDatabase firstUser = QSqlDatabase::database(other);
            execDirect(firstUser, "begin");
            QVERIFY(SubrecordStore(firstUser).fileEarlierJob(first));
            try {
                // Filed from the session's own connection while the first user's transaction is
                // still open, this waits and then throws the Timeout error instead of filing.
                SubrecordStore(ts.db()).fileEarlierJob(over);
                QFAIL("filed while the first user's period was being filed");
            } catch (const AppError& e) {
                QCOMPARE(e.number(), errnum::Timeout);
            }
            execDirect(firstUser, "commit");
        }
        // The connection is closed only after the block, once firstUser is out of scope, since Qt
        // warns about removing a connection that a QSqlDatabase still uses.
        Session::closePrivateConnection(other);
        // The first period, 2001-01-01 to 2002-01-01, is now stored. over starts 2001-06-01 inside
        // it, so it is refused with false. touching starts on the day the first ends, so it is
        // filed.
        QVERIFY(!SubrecordStore(ts.db()).fileEarlierJob(over));
        QVERIFY(SubrecordStore(ts.db()).fileEarlierJob(touching));
        QStringList stored;
        for (const JobHistoryRow& r : SubrecordStore(ts.db()).jobHistory(p))
            stored << r.dateFrom.toString(Qt::ISODate) + " " + r.position;
        // Latest start first, and only the two filed periods appear: the refused one left nothing
        // behind.
        QCOMPARE(stored, QStringList({"2002-01-01 Temp", "2001-01-01 Trainee"}));
    }

    void idsBeyondSixteenBits() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        // Moves the holiday key sequence to 70000, so the next two inserts get 70001 and 70002,
        // both above 65535.
        Sql(ts.db(), "select setval(pg_get_serial_sequence('holiday', 'holiday_id'), 70000)").exec();
        const int keep =
            SubrecordStore(ts.db()).insertHoliday({0, p, d("2004-01-05"), d("2004-01-05"), m("1"), ""});
        const int id =
            SubrecordStore(ts.db()).insertHoliday({0, p, d("2004-03-01"), d("2004-03-02"), m("2"), ""});
        QVERIFY(id > 70000);
        SubrecordStore(ts.db()).updateHoliday({id, p, d("2004-03-01"), d("2004-03-03"), m("3"), "longer"},
                                              std::nullopt);
        // The update and delete must reach the row with the large id itself, so the one row left
        // afterwards is keep.
        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::Holiday, id));
        const auto rows = SubrecordStore(ts.db()).holidaysOfYear(p, 2004);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].id, keep); // the other row, not one 65536 below
    }

    // Only the person's holidays in 2004 are listed. The 2003-12-31 day, the 2005-01-01 day and
    // the other person's day are left out.
    void holidaysOfOneYear() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        const int other = addPerson(ts.db(), "Smith", "Ann");
        // With no holiday stored, the earliest year is an empty optional. Once the 2003-12-31 day
        // exists, it is 2003.
        QCOMPARE(SubrecordStore(ts.db()).earliestHolidayYear(p), std::optional<int>());
        const int a = SubrecordStore(ts.db()).insertHoliday(
            {0, p, d("2004-03-01"), d("2004-03-05"), m("5"), "  spring  "});
        const int b =
            SubrecordStore(ts.db()).insertHoliday({0, p, d("2004-03-01"), d("2004-03-01"), m("0.5"), ""});
        const int c =
            SubrecordStore(ts.db()).insertHoliday({0, p, d("2004-08-02"), d("2004-08-13"), m("10"), ""});
        SubrecordStore(ts.db()).insertHoliday({0, p, d("2003-12-31"), d("2003-12-31"), m("1"), ""});
        SubrecordStore(ts.db()).insertHoliday({0, p, d("2005-01-01"), d("2005-01-01"), m("1"), ""});
        SubrecordStore(ts.db()).insertHoliday({0, other, d("2004-05-01"), d("2004-05-01"), m("1"), ""});
        const auto rows = SubrecordStore(ts.db()).holidaysOfYear(p, 2004);
        QCOMPARE(rows.size(), 3);
        // The August holiday comes first, and the two 1 March rows follow it.
        QCOMPARE(rows[0].id, c);
        QCOMPARE(rows[1].id, a); // same start: the older row first, as the list keeps them
        QCOMPARE(rows[2].id, b);
        QCOMPARE(rows[2].days.toString(2), QString("0.50"));
        // Notes keep their surrounding blanks as given.
        QCOMPARE(rows[1].notes, QString("  spring  "));
        QCOMPARE(SubrecordStore(ts.db()).earliestHolidayYear(p), std::optional<int>(2003));
    }

    // Absences come back latest start first, each with the reason's text beside its code. Notes
    // that were never set stay absent rather than empty.
    void absencesWithReasons() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        AbsenceRow s;
        s.personId = p;
        s.startDate = d("2004-03-01");
        s.endDate = d("2004-03-02");
        s.days = m("2");
        s.reason = "S";
        s.id = SubrecordStore(ts.db()).insertAbsence(s);
        AbsenceRow a = s;
        a.startDate = a.endDate = d("2004-04-01");
        a.days = m("0.5");
        a.reason = "A";
        a.notes = QString("late");
        a.id = SubrecordStore(ts.db()).insertAbsence(a);

        auto rows = SubrecordStore(ts.db()).absences(p);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, a.id);
        QCOMPARE(rows[0].reasonText, QString("Unauthorised Absence"));
        QCOMPARE(rows[0].notes.value_or("?"), QString("late"));
        QCOMPARE(rows[1].reasonText, QString("Sickness"));
        QVERIFY(!rows[1].notes.has_value());

        // Absent goes on with a sickness that ended yesterday, as it is stored.
        QCOMPARE(SubrecordStore(ts.db()).extendSickness(s.id, d("2004-03-03")), std::optional(m("3")));
        QCOMPARE(SubrecordStore(ts.db()).extendSickness(s.id, d("2004-03-05")), std::optional<Money>());
        a.reason = "D";
        a.notes = QString();
        QCOMPARE(SubrecordStore(ts.db()).updateAbsence(a, std::nullopt), SaveOutcome::Saved);
        // With a's reason now D, asking to extend it from 2004-04-02, the day after its end, gives
        // nothing and leaves its end at 04-01.
        QCOMPARE(SubrecordStore(ts.db()).extendSickness(a.id, d("2004-04-02")), std::optional<Money>());
        rows = SubrecordStore(ts.db()).absences(p);
        QCOMPARE(rows[1].endDate, d("2004-03-03"));
        QCOMPARE(rows[1].days.toString(2), QString("3.00"));
        QCOMPARE(rows[0].reason, QString("D"));
        QCOMPARE(rows[0].endDate, d("2004-04-01"));

        // A code that is no reason is refused by the database, not stored.
        AbsenceRow bad = s;
        bad.reason = "Z";
        // Z is not one of the reasons, so the database refuses the row with a DbError and nothing
        // is stored.
        QVERIFY_THROWS_EXCEPTION(DbError, SubrecordStore(ts.db()).insertAbsence(bad));
        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::Absence, a.id));
        QCOMPARE(SubrecordStore(ts.db()).absences(p).size(), 1);
    }

    // Reason text is matched after trimming and without regard to case. Text that names no reason,
    // including text carrying quotes, gives an empty optional, which is compared here as an empty
    // string.
    void reasonCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("exact") << "Sickness"
                               << "S";
        QTest::newRow("blanks and case") << "  unpaid leave "
                                         << "U";
        QTest::newRow("unknown") << "Sick"
                                 << "";
        QTest::newRow("quote") << "Sickness' or '1'='1"
                               << "";
    }
    void reasonCodes() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QCOMPARE(SubrecordStore(ts.db()).reasonCode(text).value_or(QString()), code);
    }

    // The reason names from the lookup store come sorted without regard to case, which the sorted
    // copy checks.
    void reasonList() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QStringList reasons = LookupStore(ts.db()).names(lookups::AbsenceReason);
        QVERIFY(reasons.contains("Sickness"));
        QVERIFY(reasons.contains("Unpaid Leave"));
        QStringList sorted = reasons;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
        QCOMPARE(reasons, sorted);
    }

    // Each of the three tables is inserted, updated without a version and read back by person.
    // QList::value(0) gives a default row instead of failing if the list is empty.
    void notesReprimandsAppraisalsRoundTrip() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        NoteRow n{0, p, d("2004-03-01"), "called in"};
        n.id = SubrecordStore(ts.db()).insertNote(n);
        n.description = "called in twice";
        SubrecordStore(ts.db()).updateNote(n, std::nullopt);
        QCOMPARE(SubrecordStore(ts.db()).notes(p).value(0).description, QString("called in twice"));

        ReprimandRow r{0, p, d("2004-03-02"), "Warning", "", ""};
        r.id = SubrecordStore(ts.db()).insertReprimand(r);
        r.reason = "Late";
        SubrecordStore(ts.db()).updateReprimand(r, std::nullopt);
        QCOMPARE(SubrecordStore(ts.db()).reprimands(p).value(0).reason, QString("Late"));
        // A blank reprimand note reads back as an empty string.
        QCOMPARE(SubrecordStore(ts.db()).reprimands(p).value(0).notes, QString(""));

        AppraisalRow a{0, p, d("2004-03-03"), "Smith, Bob", "A", "good"};
        a.id = SubrecordStore(ts.db()).insertAppraisal(a);
        a.rating = "B";
        SubrecordStore(ts.db()).updateAppraisal(a, std::nullopt);
        QCOMPARE(SubrecordStore(ts.db()).appraisals(p).value(0).rating, QString("B"));

        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::Notes, n.id));
        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::Reprimands, r.id));
        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::Appraisal, a.id));
        // The sum is zero only if all three tables are empty after the deletes.
        QCOMPARE(rows(ts.db(), "Notes") + rows(ts.db(), "Reprimands") + rows(ts.db(), "Appraisal"), 0);
    }

    // Every sub-record is saved over only as it was read: a row another user changed since
    // is left as they stored it (the window asks before it writes over it), one deleted
    // since is reported, and a read of a deleted row gives the one message the employee
    // window shows. No transaction stays open.
    void updatesOverTheRowAsRead_data() {
        // One data row per table, named by the table.
        QTest::addColumn<QString>("table");
        for (const char* t :
             {"JobHistory", "Appraisal", "Holiday", "Absence", "Notes", "Reprimands", "Document"})
            QTest::newRow(t) << t;
    }
    void updatesOverTheRowAsRead() {
        QFETCH(QString, table);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        const SubrecordStore store(ts.db());
        // Each table's row: inserted, read back with its version, and updated over a version.
        struct Kind {
            QString idColumn;
            std::function<int()> insert;
            std::function<QString(int)> read;
            std::function<SaveOutcome(int, const RowVersion&)> update;
        };
        // The absence is built once, so the insert and the update start from the same row. The
        // update sets only its id and notes.
        AbsenceRow absence;
        absence.personId = p;
        absence.startDate = absence.endDate = d("2004-03-01");
        absence.days = m("1");
        absence.reason = "S";
        const QMap<QString, Kind> kinds = {
            {"JobHistory",
             {"JobHistory_ID",
              [&] {
                  return store.insertJobHistory({0, p, d("2001-01-01"), d("2002-01-01"), "Clerk", {}, ""});
              },
              [&](int id) { return store.job(id).version; },
              [&](int id, const RowVersion& v) {
                  return store.updateJobHistory({id, p, d("2001-01-01"), d("2002-01-01"), "Mine", {}, ""}, v);
              }}},
            {"Appraisal",
             {"Appraisal_ID",
              [&] {
                  return store.insertAppraisal({0, p, d("2004-03-03"), "Smith", "A", ""});
              },
              [&](int id) { return store.appraisal(id).version; },
              [&](int id, const RowVersion& v) {
                  return store.updateAppraisal({id, p, d("2004-03-03"), "Smith", "Mine", ""}, v);
              }}},
            {"Holiday",
             {"holiday_ID",
              [&] {
                  return store.insertHoliday({0, p, d("2004-03-01"), d("2004-03-01"), m("1"), ""});
              },
              [&](int id) { return store.holiday(id).version; },
              [&](int id, const RowVersion& v) {
                  return store.updateHoliday({id, p, d("2004-03-01"), d("2004-03-01"), m("1"), "Mine"}, v);
              }}},
            {"Absence",
             {"absence_ID", [&] { return store.insertAbsence(absence); },
              [&](int id) { return store.absence(id).version; },
              [&](int id, const RowVersion& v) {
                  AbsenceRow mine = absence;
                  mine.id = id;
                  mine.notes = QString("Mine");
                  return store.updateAbsence(mine, v);
              }}},
            {"Notes",
             {"Note_ID",
              [&] {
                  return store.insertNote({0, p, d("2004-03-01"), "called in"});
              },
              [&](int id) { return store.note(id).version; },
              [&](int id, const RowVersion& v) {
                  return store.updateNote({id, p, d("2004-03-01"), "Mine"}, v);
              }}},
            {"Reprimands",
             {"Reprimand_ID",
              [&] {
                  return store.insertReprimand({0, p, d("2004-03-02"), "Warning", "", ""});
              },
              [&](int id) { return store.reprimand(id).version; },
              [&](int id, const RowVersion& v) {
                  return store.updateReprimand({id, p, d("2004-03-02"), "Warning", "Mine", ""}, v);
              }}},
            {"Document",
             {"document_id",
              [&] {
                  return store.insertDocument({0, p, d("2004-03-02"), "/tmp/a.odt", "A", ""});
              },
              [&](int id) { return store.document(id).version; },
              [&](int id, const RowVersion& v) {
                  return store.updateDocument({id, p, QDate(), "/tmp/a.odt", "A", "Mine"}, v);
              }}},
        };
        // QMap::value gives a default Kind for an unknown name, so the data rows must use exactly
        // the map's keys.
        const Kind k = kinds.value(table);
        const int id = k.insert();
        const QString read = k.read(id);
        // The version just read lets this update through. The saved row then has a new version, so
        // the copy taken before is stale.
        QCOMPARE(k.update(id, read), SaveOutcome::Saved);
        const QString mine = k.read(id);
        QVERIFY(mine != read);
        // Another user's write since it was read.
        Sql(ts.db(), QString("update %1 set person_id = person_id where %2 = ?").arg(table, k.idColumn))
            .bind(id)
            .exec();
        // The stale version is refused, and the refusal leaves no transaction open.
        QCOMPARE(k.update(id, mine), SaveOutcome::ChangedMeanwhile);
        QVERIFY(!inTransaction(ts.db()));
        // Without a version, the same save goes through.
        QCOMPARE(k.update(id, std::nullopt), SaveOutcome::Saved);

        // Table is built from the name's place in this list, so the list has to follow the order
        // of Table's values.
        QVERIFY(store.deleterecord(Table(QStringList{"Holiday", "Appraisal", "Absence", "JobHistory",
                                                     "Reprimands", "Notes", "Document"}
                                             .indexOf(table)),
                                   id));
        // A save of a row deleted since gives Deleted rather than an error.
        QCOMPARE(k.update(id, std::nullopt), SaveOutcome::Deleted);
        QVERIFY(!inTransaction(ts.db()));
        try {
            k.read(id);
            QFAIL("a deleted row was read");
        } catch (const AppError& e) {
            // Reading a deleted row throws AppError 447, carrying the message the employee window
            // shows.
            QCOMPARE(e.number(), 447);
            QCOMPARE(e.description(), QString("This record has been deleted"));
        }
        QVERIFY(!inTransaction(ts.db()));
    }

    // Documents come back oldest first, and path and title are stored as typed, blanks included.
    void documentsKeepPathsAsTyped() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        DocumentRow first{0, p, d("2004-03-02"), "/home/letters/to kate.odt", "Offer ", " notes"};
        first.id = SubrecordStore(ts.db()).insertDocument(first);
        const int second =
            SubrecordStore(ts.db()).insertDocument({0, p, d("2004-03-01"), "/tmp/b.odt", "B", ""});
        const auto rows = SubrecordStore(ts.db()).documents(p);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, second); // oldest first
        QCOMPARE(rows[1].path, QString("/home/letters/to kate.odt"));
        QCOMPARE(rows[1].title, QString("Offer "));
        // A 300-character path is kept whole, while the new date is ignored by the update.
        first.path = QString(300, u'x');
        first.title = "Offer";
        first.date = d("2020-01-01");
        SubrecordStore(ts.db()).updateDocument(first, std::nullopt);
        const DocumentRow back = SubrecordStore(ts.db()).document(first.id).row;
        QCOMPARE(back.path.size(), 300);
        QCOMPARE(back.date, d("2004-03-02")); // the attach date never changes
        QVERIFY(SubrecordStore(ts.db()).deleterecord(Table::Document, first.id));
        // Once deleted, the document cannot be read, and reading it throws AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, SubrecordStore(ts.db()).document(first.id));
    }

    // Bookings overlapping 2004-03-10 to 2004-03-12 are found. The programme ending on the 10th
    // and the one starting on the 12th with no end date count; the deleted one, the one ending on
    // the 9th and the other person's do not.
    void trainingBookingsOfAnEmployee() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        const int other = addPerson(ts.db(), "Smith", "Ann");
        const int course =
            Sql(ts.db(), "insert into Courses (Title) values ('First Aid') returning Course_ID")
                .execReturningId();
        // Inserts a training programme. An invalid date goes in as NULL through dateOrNull, and
        // the course id may be a NULL integer.
        auto programme = [&](const QDate& from, const QDate& to, const QVariant& courseId, int deleted) {
            return Sql(ts.db(),
                       "insert into Training (tdate, Edate, Course_ID, BlnDeleted) values (?, ?, ?, ?) "
                       "returning Training_ID")
                .bind(dateOrNull(from))
                .bind(dateOrNull(to))
                .bind(courseId)
                .bind(deleted)
                .execReturningId();
        };
        auto book = [&](int person, int training) {
            Sql(ts.db(), "insert into PersonTraining (person_id, Training_ID) values (?, ?)")
                .bind(person)
                .bind(training)
                .exec();
        };
        book(p, programme(d("2004-03-08"), d("2004-03-10"), course, 0));     // ends on the first day
        book(p, programme(d("2004-03-12"), QDate(), nullInt(), 0));          // no course
        book(p, programme(d("2004-03-11"), d("2004-03-11"), course, 1));     // deleted
        book(p, programme(d("2004-03-01"), d("2004-03-09"), course, 0));     // ends the day before
        book(other, programme(d("2004-03-10"), d("2004-03-10"), course, 0)); // someone else's
        const auto hits =
            SubrecordStore(ts.db()).trainingBookingsOverlapping(p, d("2004-03-10"), d("2004-03-12"));
        QCOMPARE(hits.size(), 2);
        // Hits are ordered by start date, and the programme without a course has an empty title.
        QCOMPARE(hits[0].title, QString("First Aid"));
        QCOMPARE(hits[0].tdate, d("2004-03-08"));
        QCOMPARE(hits[1].title, QString(""));
        QCOMPARE(hits[1].tdate, d("2004-03-12"));
        // Lists all of the person's bookings except the deleted programme: three of the four.
        QCOMPARE(SubrecordStore(ts.db()).trainingBookings(p).size(), 3);
    }

    // haslinemanagers ignores managers who have left or are deleted, and Worker, who is no
    // manager. The appraisers lookup still lists the two former managers, as "Surname, First" in
    // name order.
    void lineManagersAndPositions() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPerson(ts.db(), "Gone", "Ann", {{"IsManager", 1}, {"HasLeft", 1}});
        addPerson(ts.db(), "Deleted", "Ann", {{"IsManager", 1}, {"BlnDeleted", 1}});
        addPerson(ts.db(), "Worker", "Ann");
        QVERIFY(!SubrecordStore(ts.db()).haslinemanagers());
        QCOMPARE(lookupNames(LookupStore(ts.db()).appraisers()), QStringList({"Deleted, Ann", "Gone, Ann"}));
        addPerson(ts.db(), "Boss", "Ann", {{"IsManager", 1}});
        QVERIFY(SubrecordStore(ts.db()).haslinemanagers());
        Sql(ts.db(), "insert into Position (Position_name) values ('Welder'), ('Accountant')").exec();
        const QStringList positions = LookupStore(ts.db()).names(lookups::Position);
        // Position names come sorted, so Accountant precedes Welder whatever the insert order.
        QVERIFY(positions.indexOf("Accountant") < positions.indexOf("Welder"));
    }

    // Splitting ten days from 2004-03-01 to 03-12 gives a holiday part ending 03-03 and an unpaid
    // absence of 7 days from 03-04. With no outer transaction, the split opens and closes its own.
    void unpaidSplitInItsOwnTransaction() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int p = addPerson(ts.db(), "Jones", "Ann");
        QVERIFY(!inTransaction(ts.db()));
        const auto split = leave::splitUnpaid(d("2004-03-01"), d("2004-03-12"), m("10"), m("20"), m("17"));
        const SplitIds ids = SubrecordStore(ts.db()).writeUnpaidSplit(p, split, " two weeks ");
        QVERIFY(ids.holidayId > 0 && ids.absenceId > 0);
        QVERIFY(!inTransaction(ts.db()));
        const auto hol = SubrecordStore(ts.db()).holidaysOfYear(p, 2004);
        QCOMPARE(hol.size(), 1);
        QCOMPARE(hol[0].dateTo, d("2004-03-03"));
        // The split trims its notes, whereas a plain holiday insert keeps the blanks.
        QCOMPARE(hol[0].notes, QString("two weeks"));
        const auto abs = SubrecordStore(ts.db()).absences(p);
        QCOMPARE(abs.size(), 1);
        QCOMPARE(abs[0].reason, QString("U"));
        QCOMPARE(abs[0].reasonText, QString("Unpaid Leave"));
        QCOMPARE(abs[0].startDate, d("2004-03-04"));
        QCOMPARE(abs[0].days.toString(2), QString("7.00"));

        // When the absence is refused, the holiday part goes too.
        Sql(ts.db(), "delete from Absence where reason = 'U'").exec();
        Sql(ts.db(), "delete from Absence_Lookup where Code = 'U'").exec();
        QVERIFY_THROWS_EXCEPTION(DbError, SubrecordStore(ts.db()).writeUnpaidSplit(p, split, ""));
        QCOMPARE(SubrecordStore(ts.db()).holidaysOfYear(p, 2004).size(), 1);
        QVERIFY(!inTransaction(ts.db()));
    }

    // Inside an outer transaction, the split neither commits nor ends it, and a failing split
    // undoes only its own rows.
    void unpaidSplitInsideTheWindowsTransaction() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QString name = ts->openPrivateConnection();
        {
            QSqlDatabase db = QSqlDatabase::database(name);
            Transaction tx(db);
            QVERIFY(inTransaction(db));
            const int p = addPerson(db, "New", "Ann");
            const auto split =
                leave::splitUnpaid(d("2004-03-01"), d("2004-03-12"), m("10"), m("20"), m("17"));
            SubrecordStore(db).writeUnpaidSplit(p, split, "");
            QVERIFY(inTransaction(db)); // still the window's transaction
            // A refused split leaves the transaction usable and the earlier split in place.
            const auto bad = leave::splitUnpaid(d("2004-05-03"), d("2004-05-07"), m("5"), m("20"), m("17"));
            // Added in the same transaction, this constraint refuses only unpaid absences starting
            // from April, so the May split fails while the March one stays valid.
            execDirect(db, "alter table Absence add constraint no_more_u "
                           "check (reason <> 'U' or startdate < '2004-04-01')");
            QVERIFY_THROWS_EXCEPTION(DbError, SubrecordStore(db).writeUnpaidSplit(p, bad, ""));
            QVERIFY(inTransaction(db));
            QCOMPARE(SubrecordStore(db).holidaysOfYear(p, 2004).size(), 1);
            QCOMPARE(SubrecordStore(db).absences(p).size(), 1);
            // The rollback takes the person, both splits' rows and the constraint with it.
            tx.rollback();
        }
        // Rolled back with the window's transaction: nothing of the new employee remains.
        QCOMPARE(rows(ts.db(), "Holiday") + rows(ts.db(), "Absence") + rows(ts.db(), "Person"), 0);
        // Closed after the block, once db is out of scope, for the same reason as the lock test's
        // connection.
        Session::closePrivateConnection(name);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSubrecordStore)
#include "test_subrecordstore.moc"
