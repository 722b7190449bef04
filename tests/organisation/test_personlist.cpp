// The employee list: Display All, Delete Employee and First Aiders.
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "PersonList.h"
#include "reportlist.h"
#include "rowkey.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// Finds a push button by object name; the result is null if there is none.
QPushButton* button(QWidget* w, const char* name) {
    return findControl<QPushButton>(w, name);
}

// As the main window's deleteuser() opens it.
PersonList* deleteList(TestSession& ts) {
    // ISDelete(true) puts the list into delete mode. The title and button text match the menu's,
    // and the window is added last, after it is set up.
    auto* list = new PersonList(ts.session());
    list->ISDelete(true);
    list->setWindowTitle("Delete Employee");
    button(list, "Command1")->setText("Delete");
    ts.session().navigator().addChild(list);
    return list;
}

// Selects the row whose key is personId. QVERIFY here returns from this helper only; the failure
// is still recorded for the test.
void pick(QWidget* w, int personId) {
    const int row = listOf(w)->findKey(rowKey(personId));
    QVERIFY(row >= 0);
    listOf(w)->setCurrentRow(row);
}

} // namespace

class TestPersonList : public SessionTest {
    Q_OBJECT
private slots:
    // Lists leavers but not deleted people, sorted by surname with case ignored, then by forename.
    // Blanks are trimmed from names and dates appear as dd/MM/yyyy. A double-click opens the
    // employee and closes the list.
    void displayAllListsAndOpens() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int smithB = addPerson(ts.db(), "smith", "bob", {{"DOB", QDate(1980, 2, 1)}});
        const int smithA = addPerson(ts.db(), "Smith", "Alan ", {{"HasLeft", 1}}); // a leaver
        addPerson(ts.db(), "Aardvark", "Gone", {{"BlnDeleted", 1}});               // deleted
        const int jones = addPerson(ts.db(), "Jones", "Jo", {{"DOB", QDate(1990, 12, 31)}});
        QPointer<PersonList> list = new PersonList(ts.session());
        ts.session().navigator().addChild(list);
        QCOMPARE(list->windowTitle(), QString("Select Employee"));
        ReportList* lv = listOf(list);
        QVERIFY(lv);
        QCOMPARE(lv->rows()->headers().value(3), QString("DOB"));
        QCOMPARE(column(lv, 0),
                 QStringList({QString::number(jones), QString::number(smithA), QString::number(smithB)}));
        QCOMPARE(column(lv, 1), QStringList({"Jones", "Smith", "smith"}));
        QCOMPARE(column(lv, 2), QStringList({"Jo", "Alan", "bob"}));
        QCOMPARE(column(lv, 3), QStringList({"31/12/1990", "", "01/02/1980"}));
        // The first row is selected when the list opens.
        QCOMPARE(lv->currentRow(), 0);

        // Row 1 is Alan Smith, so the navigator must be asked to open that id, and the list must
        // close.
        doubleClickRow(lv, 1);
        QCOMPARE(ts.navigator.calls.last(), QString("openEmployee %1").arg(smithA));
        flush();
        QVERIFY(!list);
    }

    // With no rows, OK (Return) or a double-click just closes the list, in both display and delete
    // modes, without any message.
    void okOnAnEmptyListCloses_data() {
        QTest::addColumn<bool>("deleteMode");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("display all, OK") << false << false;
        QTest::newRow("delete, OK") << true << false;
        QTest::newRow("display all, double-click") << false << true;
        QTest::newRow("delete, double-click") << true << true;
    }
    void okOnAnEmptyListCloses() {
        QFETCH(bool, deleteMode);
        QFETCH(bool, doubleClick);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QPointer<PersonList> list = deleteMode ? deleteList(ts) : new PersonList(ts.session());
        // deleteList has already added the window, so only the display list is added here.
        if (!deleteMode)
            ts.session().navigator().addChild(list);
        QCOMPARE(listOf(list)->count(), 0);
        if (doubleClick)
            QTest::mouseDClick(listOf(list)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::keyClick(listOf(list), Qt::Key_Return);
        flush();
        QVERIFY(!list);
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // Delete asks first. Cancel changes nothing. Ok unassigns the person's computers and marks
    // them deleted, then removes the row and relabels Command2 as Exit. Delete on an empty list
    // then closes it.
    void deleteUnassignsComputersAndMarksDeleted() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int company = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        const int dept = insertRow(ts.db(), "Department", {{"Department", "IT"}}, "Department_ID");
        const int pos = insertRow(ts.db(), "Position", {{"Position_name", "Clerk"}}, "PositionID");
        const int loc = insertRow(ts.db(), "Location", {{"Location", "Leeds"}}, "Location_ID");
        // Blanks around the names show that the confirmation uses trimmed names: "Ann Archer".
        const int ann = addPerson(ts.db(), "Archer ", " Ann ",
                                  {{"HasLeft", 1},
                                   {"Department_ID", dept},
                                   {"Position_ID", pos},
                                   {"Location_ID", loc},
                                   {"Company_ID", company}});
        const int other = addPerson(ts.db(), "Baker", "Bob");
        // Ann owns two computers and Bob owns one, so the test can check that only Ann's are
        // unassigned.
        for (int owner : {ann, ann, other})
            Sql(ts.db(), "insert into Computers (ComputerName, Person_ID) values ('PC', ?)")
                .bind(owner)
                .exec();

        QPointer<PersonList> list = deleteList(ts);
        pick(list, ann);
        // Cancel changes nothing.
        ts.prompter.answer(Prompter::Answer::Cancel);
        QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
        QCOMPARE(ts.prompter.texts(),
                 QStringList({"Are you sure you want to permanently delete Ann Archer"}));
        // The question offers OK and Cancel, with Cancel as the default.
        QCOMPARE(int(ts.prompter.shown()[0].buttons), int(Prompter::Buttons::OkCancel));
        QCOMPARE(int(ts.prompter.shown()[0].defaultAnswer), int(Prompter::Answer::Cancel));
        QCOMPARE(count(ts.db(), "select count(*) from Computers where Person_ID = ?", {ann}), 2);
        QCOMPARE(listOf(list)->count(), 2);

        // A double-click deletes like the button.
        ts.prompter.answer(Prompter::Answer::Ok);
        doubleClickRow(listOf(list), listOf(list)->currentRow());
        QCOMPARE(ts.prompter.shown().size(), 2);
        // Ann's two computers now have no owner; Bob's still points at him.
        QCOMPARE(count(ts.db(), "select count(*) from Computers where Person_ID is null"), 2);
        QCOMPARE(count(ts.db(), "select count(*) from Computers where Person_ID = ?", {other}), 1);
        Sql q(ts.db(), "select BlnDeleted, Company_ID, Department_ID, Position_ID, Location_ID, HasLeft "
                       "from Person where Person_ID = ?");
        q.bind(ann).exec();
        QVERIFY(q.next());
        // The delete sets BlnDeleted to 1 and clears Company_ID. Department, position, location
        // and HasLeft are left as they were.
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toInt(), dept);
        QCOMPARE(q.value(3).toInt(), pos);
        QCOMPARE(q.value(4).toInt(), loc);
        QCOMPARE(q.value(5).toInt(), 1);
        QCOMPARE(column(listOf(list), 0), QStringList({QString::number(other)}));
        QCOMPARE(button(list, "Command2")->text(), QString("Exit"));
        QVERIFY(list && list->isVisible());

        // A new list no longer shows the deleted employee.
        QPointer<PersonList> fresh = new PersonList(ts.session());
        QCOMPARE(column(listOf(fresh), 0), QStringList({QString::number(other)}));
        delete fresh;

        // Deleting the last row leaves an empty list, and Delete then closes it.
        ts.prompter.answer(Prompter::Answer::Ok);
        QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
        QCOMPARE(listOf(list)->count(), 0);
        QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
        flush();
        QVERIFY(!list);
    }

    // Deleting a first aider adds a warning after the confirmation, but the delete still goes
    // ahead.
    void firstAiderWarnedThenDeleted() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = addPerson(ts.db(), "Aider", "Fay", {{"firstaider", 1}});
        QPointer<PersonList> list = deleteList(ts);
        ts.prompter.answer(Prompter::Answer::Ok);
        QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
        QCOMPARE(ts.prompter.texts(),
                 QStringList(
                     {"Are you sure you want to permanently delete Fay Aider",
                      "Warning, This employee is a first aider. Please ensure that there is a replacement"}));
        QCOMPARE(count(ts.db(), "select BlnDeleted from Person where Person_ID = ?", {id}), 1);
        delete list;
    }

    // The trigger makes the delete fail. The error is reported, the computer stays assigned, the
    // row stays in the list, and Command2 still reads Cancel.
    void failedDeleteChangesNothing() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = addPerson(ts.db(), "Archer", "Ann");
        Sql(ts.db(), "insert into Computers (ComputerName, Person_ID) values ('PC', ?)").bind(id).exec();
        execDirect(ts.db(), "create function refuse() returns trigger language plpgsql as "
                            "$$ begin raise exception 'refused'; end $$");
        execDirect(
            ts.db(),
            "create trigger refuse_person before update on Person for each row execute function refuse()");
        QPointer<PersonList> list = deleteList(ts);
        ts.prompter.answer(Prompter::Answer::Ok);
        QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
        // Two messages: the confirmation, then the failure, whose text includes the database's
        // "refused".
        QCOMPARE(ts.prompter.shown().size(), 2);
        QVERIFY(ts.prompter.last().contains("refused"));
        QCOMPARE(count(ts.db(), "select count(*) from Computers where Person_ID = ?", {id}), 1);
        QCOMPARE(listOf(list)->count(), 1);
        QCOMPARE(button(list, "Command2")->text(), QString("Cancel"));
        delete list;
    }

    void firstAiders() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int zed =
            addPerson(ts.db(), "Zed", "Zoe",
                      {{"DOB", QDate(1970, 1, 1)}, {"firstaider", 1}, {"firstaiderdate", QDate(2024, 5, 1)}});
        addPerson(ts.db(), "Leaver", "Lee",
                  {{"HasLeft", 1}, {"firstaider", 1}, {"firstaiderdate", QDate(2024, 5, 2)}});
        addPerson(ts.db(), "Deleted", "Del",
                  {{"BlnDeleted", 1}, {"firstaider", 1}, {"firstaiderdate", QDate(2024, 5, 3)}});
        addPerson(ts.db(), "NotAider", "Nat");
        const int abel = addPerson(ts.db(), "Abel ", " Amy", {{"firstaider", 1}});
        // As the menu opens it: empty until firstaiders fills it.
        QPointer<PersonList> list = new PersonList(ts.session(), PersonList::Rows::None);
        QCOMPARE(listOf(list)->count(), 0);
        list->setWindowTitle("First Aiders");
        list->firstaiders();
        ts.session().navigator().addChild(list);
        ReportList* lv = listOf(list);
        QVERIFY(lv);
        QCOMPARE(lv->rows()->headers().value(3), QString("Date Completed"));
        QCOMPARE(column(lv, 0), QStringList({QString::number(zed), QString::number(abel)}));
        QCOMPARE(column(lv, 1), QStringList({"Zed", "Abel"}));
        QCOMPARE(column(lv, 2), QStringList({"Zoe", "Amy"}));
        QCOMPARE(column(lv, 3), QStringList({"01/05/2024", ""}));
        // OK opens the selected row, the first one, Zoe Zed. The list then closes.
        QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
        QCOMPARE(ts.navigator.calls.last(), QString("openEmployee %1").arg(zed));
        flush();
        QVERIFY(!list);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestPersonList)
#include "test_personlist.moc"
