// Two users on one employee, each in a session of their own: a save writes only what its
// window changed, and every box its user left alone, on any page, takes what the other
// user stored meanwhile.
#include <QMap>
#include <QTabWidget>
#include <QTest>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "personstore.h"
#include "reportlist.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// The whole Person row but the column named, for comparing what a save left as stored.
QString personRowBut(const QSqlDatabase& db, int id, const QString& column) {
    return scalar(db, "select (to_jsonb(p) - ?::text)::text from Person p where Person_ID = ?", {column, id})
        .toString();
}

QString personVersion(const QSqlDatabase& db, int id) {
    return scalar(db, "select xmin::text from Person where Person_ID = ?", {id}).toString();
}

// Another user's save of every column the employee window's save writes but the first
// address line, each to a value of its own that the window's boxes can hold: a leaver and
// first aider with a job, a car and ticked pension figures. The columns are the store's
// own list: a column a save writes that this save does not change fails the test, and so,
// once given a value here, does one that the window writes back as it loaded it.
void storeEveryColumn(const QSqlDatabase& db, int id) {
    const QMap<QString, QVariant> theirs = {
        {"FirstNames", "Anna"},
        {"Surname", "Leigh"},
        {"Title", "Dr"},
        {"DOB", QDate(1980, 2, 3)},
        {"MaritalStatus", "Married"},
        {"Dependents", "2"},
        {"NI_Number", "AB-12-34-56-C"},
        {"address2", "Old Town"},
        {"address3", "Oldshire"},
        {"PostCode", "OL1 1DD"},
        {"phone", "0111"},
        {"Nationality", "Irish"},
        {"EthOrigin", "Other"},
        {"firstaider", 1},
        {"firstaiderdate", QDate(2021, 4, 5)},
        {"Company_ID", addCompany(db, "Acme")},
        {"Position_ID", addPosition(db, "Porter")},
        {"Department_ID", insertRow(db, "Department", {{"Department", "Sales"}}, "Department_ID")},
        {"Location_ID", insertRow(db, "Location", {{"Location", "Leeds"}}, "Location_ID")},
        {"ExtNo", "123"},
        {"Salary", 31000},
        {"Employment_Type", "Contract"},
        {"FullTime", "Part Time"},
        {"IsManager", 1},
        {"Line_Manager", "Boss"},
        {"Recruitment", "Agency"},
        {"StartDate", QDate(2019, 6, 1)},
        {"EmpHours", "30"},
        {"DaysHoliday", "28"},
        {"JHDate", QDate(2024, 2, 1)},
        {"jhnote", "moved"},
        {"MedCover", "Employee"},
        {"MedCoCost", "10"},
        {"MedEmpCost", "5"},
        {"PensionEF", QDate(2021, 1, 1)},
        {"CompCon", "5"},
        {"EmpCon", "4"},
        {"blncompfig", 1},
        {"blnempfig", 1},
        {"LifeCover", "Yes"},
        {"LifeLevel", "3*"},
        {"PHICover", "Yes"},
        {"PHILevel", "75 %"},
        {"BankName", "North Bank"},
        {"BankADD1", "2 Bank St"},
        {"BankADD2", "Banktown"},
        {"BankADD3", "Bankshire"},
        {"BankPC", "BA1 1NK"},
        {"AccName", "A Leigh"},
        {"AccNo", "12345678"},
        {"SortCode", "10-20-30"},
        {"AllocationDate", QDate(2021, 3, 1)},
        {"DeAllocationDate", QDate(2022, 3, 1)},
        {"RegNo", "AB12 CDE"},
        {"CarGrade", "B2"},
        {"CarCategory", "Benefit Car"},
        {"CarTrade", "UP"},
        {"CarTradeMoney", "100"},
        {"PetrolAllowance", "50"},
        {"CarAllowance", "60"},
        {"NOK1_Name", "Sam"},
        {"NOK1_Relationship", "Son"},
        {"NOK1_Address", "3 Kin St"},
        {"NOK1_Home_PH", "0222"},
        {"NOK1_Mobile_PH", "0777"},
        {"NOK2_Name", "Jo"},
        {"NOK2_Relationship", "Aunt"},
        {"NOK2_Address", "4 Kin St"},
        {"NOK2_Home_PH", "0333"},
        {"NOK2_Mobile_PH", "0788"},
        {"HasLeft", 1},
        {"FinishDate", QDate(2026, 1, 30)},
        {"FinReason", "Moved away"},
        {"ExitIntDate", QDate(2026, 1, 29)},
        {"ExitInt", "Lee, Ann"},
        {"ExitNotes", "left well"},
    };
    QStringList written = PersonStore::writtenColumnNames();
    written.removeOne("address1");
    written.sort(Qt::CaseInsensitive);
    QStringList given = theirs.keys();
    given.sort(Qt::CaseInsensitive);
    QCOMPARE(given, written);
    QStringList sets;
    for (const QString& column : given)
        sets << column + " = ?";
    Sql update(db, "update Person set " + sets.join(", ") + " where Person_ID = ?");
    for (const QString& column : given)
        update.bind(theirs.value(column));
    update.bind(id).exec();
}

} // namespace

class TestEmployeeTwoUsers : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // B has the employee open, its pages beyond General never shown; another user then
    // stores a new value in every column. B's OK (after typing the address, or nothing)
    // asks nothing and leaves every other column as the other user stored it: each box
    // left alone, made for the save on a page not yet made, shows and saves the stored
    // value; with nothing typed the row is not written at all.
    void boxesLeftAloneTakeWhatIsStored_data() {
        QTest::addColumn<QString>("address"); // typed by B; none: nothing typed
        QTest::newRow("the address typed") << "9 New St";
        QTest::newRow("nothing typed") << "";
    }
    void boxesLeftAloneTakeWhatIsStored() {
        QFETCH(QString, address);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        QString theirs;
        QString version;
        {
            MainWindowTest mb(b);
            frmemployee* w = openedFromTheList(mb, id);
            QVERIFY(w);
            storeEveryColumn(a.db(), id);
            if (QTest::currentTestFailed())
                return;
            theirs = personRowBut(a.db(), id, "address1");
            version = personVersion(a.db(), id);
            if (!address.isEmpty())
                type(w, "txtAddress1", address);
            press(w, "cmdOK");
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(personRowBut(a.db(), id, "address1"), theirs);
        QCOMPARE(scalar(a.db(), "select address1 from Person where Person_ID = ?", {id}).toString(), address);
        if (address.isEmpty())
            QCOMPARE(personVersion(a.db(), id), version);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A changes the salary (a new job from today, the old one filed) while B has the
    // employee open; B adds a note on the Notes page, which is stored at once, and presses
    // OK. The note is no change of the employee's row: nothing is asked, nothing of the row
    // written, and A's salary and job history stay. When B changed a box A changed too
    // (the surname) and keeps A's, the window stays open with A's surname, and its Job
    // Details and Job History pages show A's job, which B left alone.
    void aNoteIsNoChangeOfTheRow_data() {
        QTest::addColumn<bool>("bothChangeSurname");
        QTest::newRow("a note only") << false;
        QTest::newRow("the surname too, No") << true;
    }
    void aNoteIsNoChangeOfTheRow() {
        QFETCH(bool, bothChangeSurname);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        const QStringList jobsOfA = {"10/03/2026|Clerk|25000", "01/01/2020-10/03/2026|Clerk|20000.00"};
        QString version;
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            frmemployee* wa = openedFromTheList(ma, id);
            QVERIFY(wa && wb);
            QVERIFY(showPage(wa, 1));
            type(wa, "Check1", "25000");
            if (bothChangeSurname)
                type(wa, "txtSurname", "Leigh");
            press(wa, "cmdOK");
            QCOMPARE(ma.openFrames(), 0);
            version = personVersion(a.db(), id);

            QVERIFY(showPage(wb, 3));
            b.dialogs.expect("frmNotes", fillAndPress({{"Text1", "01/03/2026"}, {"Text2", "a note"}}));
            press(wb, "Command7");
            QCOMPARE(b.dialogs.pending(), 0);
            if (bothChangeSurname) {
                type(wb, "txtSurname", "Lea");
                b.prompter.answer(Prompter::Answer::No);
            }
            press(wb, "cmdOK");
            if (bothChangeSurname) {
                QCOMPARE(
                    b.prompter.texts(),
                    QStringList{"This employee's Surname has been changed by someone else since you opened "
                                "it. Save yours over theirs?"});
                b.prompter.clear();
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(shown(wb, "txtSurname"), QString("Leigh"));
                QCOMPARE(shown(wb, "txtCompPos"), QString("Clerk"));
                QCOMPARE(shown(wb, "Check1"), QString("25000"));
                auto* jobs = findControl<ReportList>(wb, "ListView2");
                QStringList listed;
                for (int row = 0; row < jobs->count(); ++row)
                    listed << QStringList{jobs->text(row, 0), jobs->text(row, 1), jobs->text(row, 2)}.join(
                        u'|');
                QCOMPARE(listed, jobsOfA);
                press(wb, "Command30");
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(personVersion(a.db(), id), version);
        QCOMPARE(
            scalar(a.db(),
                   "select Surname || '|' || Salary::int || '|' || JHDate from Person where Person_ID = ?",
                   {id})
                .toString(),
            QString(bothChangeSurname ? "Leigh|25000|2026-03-10" : "Lee|25000|2026-03-10"));
        QCOMPARE(
            count(a.db(), "select count(*) from JobHistory where person_id = ? and salary = 20000", {id}), 1);
        QCOMPARE(count(a.db(), "select count(*) from Notes where Description = 'a note'"), 1);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // OK's checks run on the row the save would store: the boxes B left alone show what A
    // stored meanwhile before anything is refused. A car allocated (by either) before the
    // start date the other stored is refused naming the allocation box, with A's date
    // showing, B's as typed and nothing written; B's mended date is then stored with A's.
    // A start date B's window showed empty (the employee stored without one) that A filled
    // is no refusal: B's address is stored beside it.
    void checksRunOnTheRowToBeStored_data() {
        QTest::addColumn<bool>("startStored"); // the employee has a start date when B opens it
        QTest::addColumn<QString>("column");   // what A stores
        QTest::addColumn<QDate>("theirs");
        QTest::addColumn<QString>("box"); // what B types, on that page
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused"); // empty: stored at the first OK
        QTest::addColumn<QString>("stored");  // start date, allocation date and address at the end
        const QString before = "You cannot enter a car allocation date before the employees startdate ";
        QTest::newRow("their start date after my car") << true << "StartDate" << QDate(2020, 6, 1) << "Text13"
                                                       << 8 << "01/03/2020" << before + "01/06/2020"
                                                       << "2020-06-01|2020-07-01|";
        QTest::newRow("my start date after their car")
            << true << "AllocationDate" << QDate(2020, 3, 1) << "txtStartDate" << 1 << "01/06/2020"
            << before + "01/06/2020"
            << "2020-06-01|2020-07-01|";
        QTest::newRow("their start date where I had none")
            << false << "StartDate" << QDate(2020, 1, 1) << "txtAddress1" << 0 << "2 New St"
            << ""
            << "2020-01-01||2 New St";
    }
    void checksRunOnTheRowToBeStored() {
        QFETCH(bool, startStored);
        QFETCH(QString, column);
        QFETCH(QDate, theirs);
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        QFETCH(QString, stored);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = startStored ? addPerson(a.db(), "Lee", "Ann", {{"StartDate", QDate(2020, 1, 1)}})
                                   : addPerson(a.db(), "Lee", "Ann");
        const auto asStored = [&] {
            return scalar(
                       a.db(),
                       "select concat_ws('|', coalesce(StartDate::text, ''), coalesce(AllocationDate::text, "
                       "''), address1) from Person where Person_ID = ?",
                       {id})
                .toString();
        };
        {
            MainWindowTest mb(b);
            frmemployee* w = openedFromTheList(mb, id);
            QVERIFY(w);
            QVERIFY(showPage(w, page));
            type(w, box.toLatin1().constData(), typed);
            Sql(a.db(), "update Person set " + column + " = ? where Person_ID = ?")
                .bind(theirs)
                .bind(id)
                .exec();
            const QString theirsStored = asStored();
            press(w, "cmdOK");
            if (!refused.isEmpty()) {
                QCOMPARE(b.prompter.texts(), QStringList{refused});
                b.prompter.clear();
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(asStored(), theirsStored);
                QCOMPARE(findControl<QTabWidget>(w, "MultiPage1")->currentIndex(), 8);
                QVERIFY(w->focusWidget() == findControl(w, "Text13"));
                QCOMPARE(shown(w, box.toLatin1().constData()), typed);
                QCOMPARE(shown(w, column == "StartDate" ? "txtStartDate" : "Text13"),
                         theirs.toString("dd/MM/yyyy"));
                type(w, "Text13", "01/07/2020");
                press(w, "cmdOK");
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(asStored(), stored);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestEmployeeTwoUsers)
#include "test_employeetwousers.moc"
