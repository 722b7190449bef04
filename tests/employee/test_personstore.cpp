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

class TestPersonStore : public SessionTest {
    Q_OBJECT
private slots:
    void loadJoinsTheLookupNames() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        const int pos =
            Sql(ts.db(), "insert into Position (Position_name) values ('Clerk') returning PositionID")
                .execReturningId();
        const int id = store.insertPerson({{"FirstNames", "Ann"}, {"Surname", "Lee"}, {"Position_ID", pos}});
        const auto row = store.load(id);
        QVERIFY(row.has_value());
        QCOMPARE(row->value("Surname").toString(), QString("Lee"));
        QCOMPARE(row->positionName.toString(), QString("Clerk"));
        QVERIFY(row->companyName.isNull());
        // No insert writes the soft-delete mark; the database gives 0.
        QCOMPARE(row->value("BlnDeleted").toInt(), 0);
        QVERIFY(!store.load(id + 1000).has_value());
    }

    void unknownColumnIsRefusedBeforeAnySql() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        QVERIFY_THROWS_EXCEPTION(AppError, store.insertPerson({{"Surname", "X"}, {"BlnDeleted = 1 --", 1}}));
        const int id = store.insertPerson({{"Surname", "X"}});
        QVERIFY_THROWS_EXCEPTION(AppError, store.updatePerson(id, {{"Person_ID", 5}}));
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
        // An update of a row that is gone is an error, not a silent success.
        QVERIFY_THROWS_EXCEPTION(AppError, store.updatePerson(id + 1, {{"Surname", "Y"}}));
    }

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
        QVERIFY_THROWS_EXCEPTION(AppError, store.deleterecord("Person", "Person_ID", id));
        QVERIFY_THROWS_EXCEPTION(AppError, store.deleterecord("Notes", "person_id", id));
        store.deleterecord("Notes", "Note_ID", note + 1); // already gone: nothing, no error
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 1);
        store.deleterecord("Notes", "Note_ID", note);
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 0);
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
    }

    void lookupLists() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        execDirect(db, "insert into Department (Department) values ('Sales'), ('accounts'), ('Buying')");
        addPerson(db, "Brown", "Zoe", {{"IsManager", 1}});
        addPerson(db, "Adams", "Al", {{"IsManager", 1}, {"BlnDeleted", 1}}); // deleted manager
        addPerson(db, "Carter", "Cy", {{"IsManager", 1}, {"HasLeft", 1}});   // leaver manager
        addPerson(db, "Dunn", "Di", {{"HasLeft", 1}});                       // leaver
        const LookupStore store(db);
        QCOMPARE(store.names(lookups::Department),
                 QStringList({"accounts", "Buying", "Sales"})); // ignoring case
        QCOMPARE(lookupNames(store.managers()), QStringList({"Brown, Zoe", "Carter, Cy"}));
        QCOMPARE(lookupNames(store.peopleByName()), QStringList({"Brown, Zoe", "Carter, Cy", "Dunn, Di"}));
        QVERIFY(store.names(lookups::EthOrigin).contains("White - British"));
    }

    // The lists the employee window loads.
    void subRecordLists() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        const int id = addPerson(db, "Lee", "Ann");
        const int other = addPerson(db, "Ray", "Bob");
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
        const auto h = SubrecordStore(db).holidaysOfYear(id, 2026);
        QCOMPARE(h.size(), 2);
        QCOMPARE(h.at(0).dateFrom, QDate(2026, 7, 1)); // newest first
        QCOMPARE(h.at(1).days.toString(2), QString("0.50"));
        QCOMPARE(SubrecordStore(db).earliestHolidayYear(id), std::optional<int>(2025));
        QCOMPARE(SubrecordStore(db).earliestHolidayYear(other + 1), std::nullopt);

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
        const auto a = SubrecordStore(db).absences(id);
        QCOMPARE(a.size(), 3);
        QCOMPARE(a.at(0).reasonText, QString("Doctors/Dentist"));
        QCOMPARE(a.at(1).reasonText, QString("Sickness"));
        QCOMPARE(a.at(2).reason, QString("A"));

        for (const QDate& d : {QDate(2024, 1, 1), QDate(2026, 1, 1), QDate(2025, 1, 1)})
            Sql(db, "insert into Document (person_id, Date, Document, Title) values (?, ?, '/tmp/x', 't')")
                .bind(id)
                .bind(d)
                .exec();
        const auto docs = SubrecordStore(db).documents(id);
        QCOMPARE(docs.first().date, QDate(2024, 1, 1)); // oldest first
        QCOMPARE(docs.last().date, QDate(2026, 1, 1));
    }

    // The row that files a job when it ends, built one way for the save and the job-history
    // Add: a list row whose cells were never filled files "" (the columns refuse NULL).
    void filedJobFromAListRow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const PersonStore store(ts.db());
        const int id = addPerson(ts.db(), "Lee", "Ann");
        const auto blank = filedJob(employee::JobRow{"01/01/2020", {}, {}, {}, {}}, 0, QDate(2020, 1, 1),
                                    QDate(2026, 3, 10));
        QVERIFY(blank);
        QVERIFY(!blank->notes.isNull());
        QVERIFY(!blank->position.isNull());
        QVERIFY(!blank->salary);
        store.savePerson(id, {{"Surname", "Leigh"}}, blank);
        const auto full = filedJob(employee::JobRow{"01/01/2018", " Clerk ", "20000.5", " first job ", {}},
                                   id, QDate(2018, 1, 1), QDate(2020, 1, 1));
        QVERIFY(full);
        SubrecordStore(ts.db()).insertJobHistory(*full);
        const auto rows = SubrecordStore(ts.db()).jobHistory(id);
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
        // A salary that is no number files nothing.
        QVERIFY(
            !filedJob(employee::JobRow{"01/01/2018", "Clerk", "about 20k", {}, {}}, id, QDate(), QDate()));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestPersonStore)
#include "test_personstore.moc"
