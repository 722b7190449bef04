/*
 * Exercises the employee record's storage against a connected test database: PersonStore for the
 * employee row, LookupStore for the pick lists, SubrecordStore for the lists hung off an employee,
 * and filedJob for turning a listed ended job into a row to store. Each test seeds rows directly
 * with SQL or the seed helpers, calls the store, and checks the outcome both through the store's
 * own reads and through plain SQL on the named columns, so that a value landing in the wrong
 * column is caught. Soft-deleted rows, leavers, unset values and a current job changed by another
 * writer are each tried.
 */
#include <QTest>

#include "db.h"
#include "lookupstore.h"
#include "personstore.h"
#include "seed.h"
#include "subrecordlists.h"
#include "subrecordstore.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::subrecords;
using namespace qf::test;

// Every text member of a Person.
QList<QString*> textMembers(Person& p) {
    // The order here is the order everyMemberRoundTrips fills and reads back, so the n-th entry
    // gets the text "v<n>": surname is third and gets v3, nok1.name is 48th and gets v48, and the
    // last of the 57 entries gets v57. The pointers point into p and are valid only while p is
    // alive.
    return {&p.title,
            &p.firstNames,
            &p.surname,
            &p.maritalStatus,
            &p.dependents,
            &p.niNumber,
            &p.address1,
            &p.address2,
            &p.address3,
            &p.postCode,
            &p.phone,
            &p.nationality,
            &p.ethOrigin,
            &p.extNo,
            &p.employmentType,
            &p.fullTime,
            &p.lineManager,
            &p.recruitment,
            &p.empHours,
            &p.daysHoliday,
            &p.jhNote,
            &p.medCover,
            &p.medCoCost,
            &p.medEmpCost,
            &p.compCon,
            &p.empCon,
            &p.lifeCover,
            &p.lifeLevel,
            &p.phiCover,
            &p.phiLevel,
            &p.bankName,
            &p.bankAddress1,
            &p.bankAddress2,
            &p.bankAddress3,
            &p.bankPostCode,
            &p.accountName,
            &p.accountNo,
            &p.sortCode,
            &p.regNo,
            &p.carGrade,
            &p.carCategory,
            &p.carTrade,
            &p.carTradeMoney,
            &p.petrolAllowance,
            &p.carAllowance,
            &p.finReason,
            &p.exitNotes,
            &p.nok1.name,
            &p.nok1.relationship,
            &p.nok1.address,
            &p.nok1.homePhone,
            &p.nok1.mobilePhone,
            &p.nok2.name,
            &p.nok2.relationship,
            &p.nok2.address,
            &p.nok2.homePhone,
            &p.nok2.mobilePhone};
}

// Each slot takes the shared test session and connects with QF_CONNECT before any database work.
class TestPersonStore : public SessionTest {
    Q_OBJECT
private slots:
    // load must join the position and company names onto the person row, give no row for an
    // unknown id, and leave the company name null when no company is set.
    void loadJoinsTheLookupNames() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        // The position row exists before the person, so the person's positionId refers to a real
        // row and the join has a name to return.
        const int pos =
            Sql(ts.db(), "insert into Position (Position_name) values ('Clerk') returning PositionID")
                .execReturningId();
        Person ann;
        ann.firstNames = "Ann";
        ann.surname = "Lee";
        ann.positionId = pos;
        const int id = store.insertPerson(ann);
        const auto row = store.load(id);
        QVERIFY(row.has_value());
        QCOMPARE(row->personId, id);
        QCOMPARE(row->person.surname, QString("Lee"));
        QCOMPARE(row->person.positionId, std::optional<int>(pos));
        QCOMPARE(row->positionName, QString("Clerk"));
        // No company was set, so the joined name comes back as a null QString, not as an empty
        // one.
        QVERIFY(row->companyName.isNull());
        // No insert writes the soft-delete mark; the database gives 0.
        QCOMPARE(scalar(ts.db(), "select BlnDeleted from Person where Person_ID = ?", {id}).toInt(), 0);
        // No row with this id was inserted, so load reports that it found nothing instead of
        // throwing.
        QVERIFY(!store.load(id + 1000).has_value());
    }

    // Every member reaches its own column and comes back from it: a member written to or
    // read from a neighbour's column shows up as a value in the wrong place.
    void everyMemberRoundTrips() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        const int company =
            Sql(ts.db(), "insert into Company (Company_Name) values ('Acme') returning Company_ID")
                .execReturningId();
        Person p;
        int n = 0;
        // Distinct texts, each short enough for the narrowest column.
        auto next = [&] { return QStringLiteral("v%1").arg(++n); };
        for (QString* t : textMembers(p))
            *t = next();
        // exitInterviewer is not in textMembers and is filled on its own, so it takes v58 and
        // leaves n at 58.
        p.exitInterviewer = next();
        QDate day(2001, 1, 1);
        // Each date is one day after the one before, starting from 2001-01-02: dob is 2001-01-02,
        // deallocationDate the seventh is 2001-01-08, exitIntDate the ninth is 2001-01-10.
        for (std::optional<QDate>* d :
             {&p.dob, &p.firstAiderDate, &p.startDate, &p.jhDate, &p.pensionFrom, &p.allocationDate,
              &p.deallocationDate, &p.finishDate, &p.exitIntDate})
            *d = (day = day.addDays(1));
        p.firstAider = true;
        p.hasLeft = true;
        p.employeeFigure = true;
        p.companyId = company;
        // The salary read back is checked with four decimals, so 1234.5 must come back as
        // "1234.5000".
        p.salary = Money::parse("1234.5");
        const int id = store.insertPerson(p);
        const auto row = store.load(id);
        QVERIFY(row.has_value());
        Person q = row->person;
        QCOMPARE(q.nok2.mobilePhone, p.nok2.mobilePhone);
        QCOMPARE(q.title, p.title);
        QCOMPARE(q.exitNotes, p.exitNotes);
        QCOMPARE(q.sortCode, p.sortCode);
        QCOMPARE(q.exitInterviewer, p.exitInterviewer);
        QCOMPARE(q.dob, p.dob);
        QCOMPARE(q.exitIntDate, p.exitIntDate);
        QCOMPARE(q.pensionFrom, p.pensionFrom);
        QCOMPARE(q.salary->toString(4), QString("1234.5000"));
        QCOMPARE(q.companyId, p.companyId);
        QCOMPARE(row->companyName, QString("Acme"));
        // companyFigure and isManager are left unset, so they must read back false; a flag written
        // into a neighbouring column would turn one of them true.
        QVERIFY(q.firstAider && q.hasLeft && q.employeeFigure && !q.companyFigure && !q.isManager);
        // No position was set, so the position id must read back empty even though a company id
        // was set next to it.
        QVERIFY(!q.positionId);
        // Each text column holds its own member's text: no two members share a column.
        QStringList texts;
        for (QString* t : textMembers(q))
            texts << *t;
        QStringList expected;
        // The bound is i < n because n is 58 after exitInterviewer, which is not a member of the
        // list; expected runs from v1 to v57.
        for (int i = 1; i < n; ++i)
            expected << QStringLiteral("v%1").arg(i);
        QCOMPARE(texts, expected);
        // A round trip alone would pass if the store wrote and read two members swapped; this
        // names real columns to tie surname to v3, nok1.name to v48 and deallocationDate to
        // 2001-01-08.
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'v3' and NOK1_Name = 'v48' and "
                                "DeAllocationDate = date '2001-01-08'"),
                 1);
    }

    // A save leaves a column it has no value for as stored; a null date, an id of kNoId or
    // no interviewer stores NULL, an unset text "" (the text columns refuse NULL).
    void saveLeavesWhatItHasNoValueFor() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        const int company = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        const int location = insertRow(ts.db(), "Location", {{"Location", "Leeds"}}, "Location_ID");
        Person p;
        p.surname = "Lee";
        p.dob = QDate(1980, 5, 1);
        p.startDate = QDate(2020, 1, 1);
        p.salary = Money::parse("20000");
        p.exitInterviewer = "Smith, Jo";
        p.companyId = company;
        p.locationId = location;
        // The row starts with a date of birth, salary, company and location, so the update that
        // follows can show which of them it keeps.
        const int id = store.insertPerson(p);
        // edit is a fresh Person: dob, salary and locationId are never set, startDate is set to an
        // invalid QDate and companyId to kNoId.
        Person edit;
        edit.surname = "Leigh";
        edit.startDate = QDate();
        edit.companyId = kNoId;
        store.updatePerson(id, edit);
        // kNoId clears the company column to NULL, while the location that edit never set keeps
        // its value.
        QVERIFY(scalar(ts.db(), "select Company_ID from Person where Person_ID = ?", {id}).isNull());
        QCOMPARE(scalar(ts.db(), "select Location_ID from Person where Person_ID = ?", {id}).toInt(),
                 location);
        const auto row = store.load(id);
        QVERIFY(row.has_value());
        QCOMPARE(row->person.surname, QString("Leigh"));
        QCOMPARE(row->person.dob, std::optional<QDate>(QDate(1980, 5, 1)));
        // A NULL date column loads as an engaged optional that holds an invalid QDate, not as an
        // empty optional.
        QCOMPARE(row->person.startDate, std::optional<QDate>(QDate()));
        QCOMPARE(row->person.salary->toString(2), QString("20000.00"));
        // dob and salary were kept, but the unset interviewer was written as NULL, so the load
        // gives none.
        QVERIFY(!row->person.exitInterviewer);
        // firstNames was never given a value, yet it loads as an empty, non-null text.
        QVERIFY(!row->person.firstNames.isNull());
        QCOMPARE(row->person.firstNames, QString(""));
        QVERIFY(row->person.phone.isEmpty() && !row->person.phone.isNull());
    }

    void updateOfAGoneOrDeletedRowIsAnError() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        Person x;
        x.surname = "X";
        const int id = store.insertPerson(x);
        // This person is inserted already carrying the soft-delete mark, so for updatePerson the
        // row counts as gone.
        const int deleted = addPerson(ts.db(), "Gone", "Al", {{"BlnDeleted", 1}});
        Person y;
        y.surname = "Y";
        // An update of a row that is gone is an error, not a silent success.
        QVERIFY_THROWS_EXCEPTION(AppError, store.updatePerson(id + 1000, y));
        QVERIFY_THROWS_EXCEPTION(AppError, store.updatePerson(deleted, y));
        // Neither refused update wrote its surname.
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Y'"), 0);
        // The same Person on a live row goes through, so the failures above come from the row, not
        // from the data.
        store.updatePerson(id, y);
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Y'"), 1);
    }

    // deleterecord refuses the Person table and a key column other than the sub-record's own id,
    // and does nothing on an id that is not there.
    void deleterecordOnlyOnSubRecordTables() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        const int id = addPerson(ts.db(), "Lee", "Ann");
        const int note = Sql(ts.db(), "insert into Notes (person_id, Date, Description) values (?, ?, 'x') "
                                      "returning Note_ID")
                             .bind(id)
                             .bind(QDate(2026, 1, 1))
                             .execReturningId();
        // The employee row itself cannot be removed through this call.
        QVERIFY_THROWS_EXCEPTION(AppError, store.deleterecord("Person", "Person_ID", id));
        // Deleting Notes by person_id could remove many rows at once, and it is refused with
        // AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, store.deleterecord("Notes", "person_id", id));
        store.deleterecord("Notes", "Note_ID", note + 1); // already gone: nothing, no error
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 1);
        store.deleterecord("Notes", "Note_ID", note);
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 0);
        // Removing the note left the employee's own row in place.
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
    }

    void lookupLists() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        // Departments are inserted in an order that is neither alphabetical nor of one letter
        // case.
        execDirect(db, "insert into Department (Department) values ('Sales'), ('accounts'), ('Buying')");
        addPerson(db, "Brown", "Zoe", {{"IsManager", 1}});
        addPerson(db, "Adams", "Al", {{"IsManager", 1}, {"BlnDeleted", 1}}); // deleted manager
        addPerson(db, "Carter", "Cy", {{"IsManager", 1}, {"HasLeft", 1}});   // leaver manager
        addPerson(db, "Dunn", "Di", {{"HasLeft", 1}});                       // leaver
        const LookupStore store(db);
        // The lowercase "accounts" sorts first, so the order compares letters without regard to
        // case.
        QCOMPARE(store.names(lookups::Department),
                 QStringList({"accounts", "Buying", "Sales"})); // ignoring case
        // The soft-deleted manager is left out; the manager who has left is still listed, as
        // "Surname, First names".
        QCOMPARE(store.managers().names(), QStringList({"Brown, Zoe", "Carter, Cy"}));
        // This list takes every person not soft-deleted, managers or not, leavers included, sorted
        // by surname.
        QCOMPARE(store.peopleByName().names(), QStringList({"Brown, Zoe", "Carter, Cy", "Dunn, Di"}));
        // The test inserts no ethnic origins, so this value must already be there when the session
        // starts.
        QVERIFY(store.names(lookups::EthOrigin).contains("White - British"));
    }

    // The lists the employee window loads.
    void subRecordLists() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        const int id = addPerson(db, "Lee", "Ann");
        const int other = addPerson(db, "Ray", "Bob");
        // Each holiday is one day long, starts and ends on the same date, and stores its day count
        // as text.
        auto holiday = [&](int person, QDate from, const char* days) {
            Sql(db, "insert into Holiday (person_id, date_from, date_to, days) values (?, ?, ?, ?)")
                .bind(person)
                .bind(from)
                .bind(from)
                .bind(QString(days))
                .exec();
        };
        holiday(id, QDate(2025, 12, 31), "1");
        holiday(id, QDate(2026, 1, 1), "0.5");
        holiday(id, QDate(2026, 7, 1), "3");
        holiday(other, QDate(2026, 2, 1), "2");
        // Of the three holidays of this person only two fall in 2026; the one on 2025-12-31
        // belongs to 2025, and the other person's holiday is not counted.
        const auto h = SubrecordStore(db).holidaysOfYear(id, 2026);
        QCOMPARE(h.size(), 2);
        QCOMPARE(h.at(0).dateFrom, QDate(2026, 7, 1)); // newest first
        QCOMPARE(h.at(1).days.toString(2), QString("0.50"));
        // The earliest year comes from the 2025-12-31 holiday, which is outside the 2026 list
        // above.
        QCOMPARE(SubrecordStore(db).earliestHolidayYear(id), std::optional<int>(2025));
        // An id with no holidays gives no year, not year 0.
        QCOMPARE(SubrecordStore(db).earliestHolidayYear(other + 1), std::nullopt);

        // Absences are stored with one-letter reason codes; the list turns them into texts.
        for (const auto& [from, reason] :
             {qMakePair(QDate(2026, 1, 5), "A"), qMakePair(QDate(2026, 2, 5), "S"),
              qMakePair(QDate(2026, 3, 5), "D")})
            Sql(db,
                "insert into Absence (person_id, startdate, enddate, days, reason) values (?, ?, ?, 1, ?)")
                .bind(id)
                .bind(from)
                .bind(from)
                .bind(QString(reason))
                .exec();
        // The absences come back newest first: March "D", February "S", then January "A".
        const auto a = SubrecordStore(db).absences(id);
        QCOMPARE(a.size(), 3);
        // The code "D" is listed as "Doctors/Dentist" and "S" as "Sickness", while the code stays
        // in reason.
        QCOMPARE(a.at(0).reasonText, QString("Doctors/Dentist"));
        QCOMPARE(a.at(1).reasonText, QString("Sickness"));
        QCOMPARE(a.at(2).reason, QString("A"));

        // Documents are inserted out of date order to show how the list orders them.
        for (const QDate& d : {QDate(2024, 1, 1), QDate(2026, 1, 1), QDate(2025, 1, 1)})
            Sql(db, "insert into Document (person_id, Date, Document, Title) values (?, ?, '/tmp/x', 't')")
                .bind(id)
                .bind(d)
                .exec();
        // Unlike holidays and absences, documents are listed oldest first.
        const auto docs = SubrecordStore(db).documents(id);
        QCOMPARE(docs.first().date, QDate(2024, 1, 1)); // oldest first
        QCOMPARE(docs.last().date, QDate(2026, 1, 1));
    }

    // The rows that file the jobs a list shows as ended, stored by the employee's save: a
    // list row whose cells were never filled files "" (the columns refuse NULL).
    void filedJobFromAListRow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        const int id = addPerson(ts.db(), "Lee", "Ann");
        // Builds a list row as the synchronisation leaves it when it has ended a job, with only
        // the texts given.
        auto listed = [](const QDate& from, const QDate& to, const QString& position, const QString& salary,
                         const QString& notes) {
            jobhistory::Row r;
            r.origin = jobhistory::Origin::EndedBySync;
            r.from = from;
            r.to = to;
            r.position = position;
            r.salary = salary;
            r.notes = notes;
            return r;
        };
        // With every text cell blank, the filed row gets non-null empty texts and no salary at
        // all.
        const auto blank = filedJob(listed(QDate(2020, 1, 1), QDate(2026, 3, 10), {}, {}, {}), 0);
        QVERIFY(blank);
        QVERIFY(!blank->notes.isNull());
        QVERIFY(!blank->position.isNull());
        QVERIFY(!blank->salary);
        // The spaces around the position and notes are trimmed on filing, and the salary text is
        // read as a number.
        const auto full =
            filedJob(listed(QDate(2018, 1, 1), QDate(2020, 1, 1), " Clerk ", "20000.5", " first job "), 0);
        QVERIFY(full);
        // The save files every job that ended with the employee's row, as the employee's.
        Person leigh;
        leigh.surname = "Leigh";
        // The save writes the employee row and files both jobs under the employee's id in one
        // call.
        store.savePerson(id, leigh, {*blank, *full});
        const auto rows = SubrecordStore(ts.db()).jobHistory(id);
        // The job that ended on 2026-03-10 comes before the one that ended on 2020-01-01.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).notes, QString(""));
        QCOMPARE(rows.at(0).position, QString(""));
        QVERIFY(!rows.at(0).salary);
        QCOMPARE(rows.at(0).dateTo, QDate(2026, 3, 10));
        QCOMPARE(rows.at(1).position, QString("Clerk"));
        QCOMPARE(rows.at(1).notes, QString("first job"));
        QCOMPARE(rows.at(1).salary->toString(4), QString("20000.5000"));
        QCOMPARE(scalar(ts.db(), "select Surname from Person where Person_ID = ?", {id}).toString(),
                 QString("Leigh"));
        // A salary that is no number, or has more decimals than the column keeps, files nothing.
        for (const QString salary : {"about 20k", "20000.12345"})
            QVERIFY2(!filedJob(listed(QDate(2018, 1, 1), QDate(2020, 1, 1), "Clerk", salary, {}), id),
                     qPrintable(salary));
    }

    // The save of an employee whose job history was read with another current job (here
    // its salary changed in place meanwhile) writes nothing, files nothing and does not
    // say Saved. A save that leaves the current job alone writes the other columns only,
    // and hands back the row's version as saved.
    void saveOverAChangedCurrentJob() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        // The person starts with a current job: a job date, a salary of 20000 and a note.
        const int id = addPerson(ts.db(), "Lee", "Ann",
                                 {{"JHDate", QDate(2022, 1, 1)}, {"Salary", 20000}, {"jhnote", "first job"}});
        // This load is the snapshot the window would have been working from.
        const auto loaded = store.load(id);
        QVERIFY(loaded);
        // Another writer raises the salary in place after the load, so the current job no longer
        // matches the snapshot.
        Sql(ts.db(), "update Person set Salary = 26000 where Person_ID = ?").bind(id).exec();
        Person typed = loaded->person;
        typed.surname = "Leigh";
        typed.salary = Money::parse("1");
        JobHistoryRow ended;
        ended.dateFrom = QDate(2022, 1, 1);
        ended.dateTo = QDate(2026, 3, 10);
        ended.position = "Clerk";
        // The current job as it was loaded goes with the save; the store compares it with the row
        // as it stands now and, finding the salary changed, refuses.
        const auto refused =
            store.savePerson(id, typed, {ended}, std::nullopt, PersonStore::currentJobOf(loaded->person));
        QVERIFY(refused.outcome != SaveOutcome::Saved);
        QVERIFY(refused.currentJobChanged);
        // The surname stays Lee and the salary stays the other writer's 26000: no column of the
        // refused save was written.
        QCOMPARE(scalar(ts.db(), "select Surname || '|' || Salary::int from Person where Person_ID = ?", {id})
                     .toString(),
                 QString("Lee|26000"));
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);

        // This save carries no loaded current job and no ended jobs to file.
        const auto saved = store.savePerson(id, typed, {}, std::nullopt, std::nullopt, true, false);
        QVERIFY(saved.outcome == SaveOutcome::Saved);
        // The surname is written but the salary is not, even though typed.salary was set to 1.
        QCOMPARE(scalar(ts.db(), "select Surname || '|' || Salary::int from Person where Person_ID = ?", {id})
                     .toString(),
                 QString("Leigh|26000"));
        // The version handed back is PostgreSQL's xmin of the row, as text, read after the save.
        QCOMPARE(saved.version,
                 scalar(ts.db(), "select xmin::text from Person where Person_ID = ?", {id}).toString());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestPersonStore)
#include "test_personstore.moc"
