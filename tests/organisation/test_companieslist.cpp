// The generic list: its modes by caption, refused deletes, the company picker and Delete User.
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "companieslist.h"
#include "organisationmenu.h"
#include "reportlist.h"
#include "rowkey.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// Matches the first-column text exactly, spaces included, and records a test failure if no row has
// it.
void pick(QWidget* w, const QString& text) {
    const int row = int(column(listOf(w), 0).indexOf(text));
    QVERIFY(row >= 0);
    listOf(w)->setCurrentRow(row);
}

// Inserts one row with column set to name and returns what insertRow gives for idColumn. The names
// pass through toLatin1, so they must be ASCII identifiers.
int addNamed(const QSqlDatabase& db, const QString& table, const QString& column, const QString& name,
             const QString& idColumn) {
    return insertRow(db, table.toLatin1().constData(), {{column.toLatin1().constData(), name}},
                     idColumn.toLatin1().constData());
}

void pressOk(QWidget* w) {
    press(w, "cmdOK");
}

// As the main window sets up its delete lists.
companieslist* deleteList(TestSession& ts, const QString& caption, const QString& table, const QString& id,
                          const QString& name) {
    // allowdelete and the "Delete" caption are set before loading. Company is filled through
    // load("") with every company, and the other tables through loadall with their table and
    // column names.
    auto* list = new companieslist(ts.session());
    list->allowdelete(true);
    list->setCmdOKCaption("Delete");
    list->setWindowTitle(caption);
    if (table == "Company")
        list->load("");
    else
        list->loadall(table, id, name);
    ts.session().navigator().addChild(list);
    return list;
}

// Appends the process id so that concurrent runs use distinct roles, e.g. "qf_keep_" with pid 4321
// gives "qf_keep_4321".
QString role(const QString& base) {
    return base + QString::number(QCoreApplication::applicationPid());
}

void createProgramLogin(const QSqlDatabase& db, const QString& name) {
    execDirect(db,
               Sql(db, "select format('create role %I login', ?::text)").bind(name).execScalar().toString());
    execDirect(db, "grant \"Admin\" to " + quoteIdent(name));
    Sql(db, "insert into users (users) values (?)").bind(name).exec();
}

// "if exists" lets cleanup run even when the test has already removed the role.
void dropRole(const QSqlDatabase& db, const QString& name) {
    execDirect(
        db, Sql(db, "select format('drop role if exists %I', ?::text)").bind(name).execScalar().toString());
}

} // namespace

class TestCompaniesList : public SessionTest {
    Q_OBJECT
private slots:
    // Each row gives the caption that selects the mode, the table with its id and name columns for
    // loadall, the Person column that references the row, and the expected refusal. Position's id
    // column PositionID differs from Person's Position_ID.
    void refusedDeleteOfARowInUse_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("personColumn");
        QTest::addColumn<QString>("message");
        QTest::newRow("department")
            << "Delete Department"
            << "Department"
            << "Department_ID"
            << "Department"
            << "Department_ID"
            << "Cannot delete Sales whilst employees are listed as working in this Department";
        QTest::newRow("location") << "Delete Location"
                                  << "Location"
                                  << "Location_ID"
                                  << "Location"
                                  << "Location_ID"
                                  << "Cannot delete Sales whilst employees are listed as working there";
        QTest::newRow("position")
            << "Delete Position"
            << "Position"
            << "PositionID"
            << "Position_Name"
            << "Position_ID"
            << "Cannot delete Sales whilst employees are listed as employed in this position";
        QTest::newRow("company") << "Delete Company"
                                 << "Company"
                                 << "Company_ID"
                                 << "Company_Name"
                                 << "Company_ID"
                                 << "Cannot delete Sales whilst employees are listed as working there.";
    }
    void refusedDeleteOfARowInUse() {
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(QString, idColumn);
        QFETCH(QString, nameColumn);
        QFETCH(QString, personColumn);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // The spaces around Sales check that the list and the confirm text use the stored name
        // untrimmed.
        const int used = addNamed(ts.db(), table, nameColumn, " Sales ", idColumn);
        addNamed(ts.db(), table, nameColumn, "Unused", idColumn);
        const int person = addPerson(ts.db(), "Archer", "Ann");
        Sql(ts.db(), QString("update Person set %1 = ? where Person_ID = ?").arg(personColumn))
            .bind(used)
            .bind(person)
            .exec();

        QPointer<companieslist> list = deleteList(ts, caption, table, idColumn, nameColumn);
        QCOMPARE(column(listOf(list), 0), QStringList({" Sales ", "Unused"}));
        pick(list, " Sales ");
        ts.prompter.answer(Prompter::Answer::Yes);
        pressOk(list);
        QCOMPARE(ts.prompter.shown().size(), 2);
        // Two spaces: the untrimmed " Sales " is appended to "Are you sure you want to delete ".
        QCOMPARE(ts.prompter.shown()[0].text, QString("Are you sure you want to delete  Sales "));
        QCOMPARE(ts.prompter.shown()[0].title, QString("Confirm Delete"));
        QCOMPARE(int(ts.prompter.shown()[0].buttons), int(Prompter::Buttons::YesNo));
        QCOMPARE(int(ts.prompter.shown()[0].defaultAnswer), int(Prompter::Answer::Yes));
        QCOMPARE(ts.prompter.last(), message);
        // The refusal comes second, with an empty title, after the "Confirm Delete" prompt. Both
        // rows stay in the table and in the list.
        QCOMPARE(ts.prompter.shown()[1].title, QString());
        QCOMPARE(count(ts.db(), QString("select count(*) from %1").arg(table)), 2);
        QCOMPARE(listOf(list)->count(), 2);

        // The unused row goes, from the table and the list; the list stays open.
        pick(list, "Unused");
        ts.prompter.answer(Prompter::Answer::Yes);
        pressOk(list);
        QCOMPARE(count(ts.db(), QString("select count(*) from %1").arg(table)), 1);
        QCOMPARE(column(listOf(list), 0), QStringList({" Sales "}));
        // A QPointer becomes null if its widget is deleted, so this proves the list was not
        // closed.
        QVERIFY(list && list->isVisible());
        delete list;
    }

    void answeringNoDeletesNothing() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        insertRow(ts.db(), "Location", {{"Location", "Leeds"}}, "Location_ID");
        QPointer<companieslist> list =
            deleteList(ts, "Delete Location", "Location", "Location_ID", "Location");
        ts.prompter.answer(Prompter::Answer::No);
        // A double-click on a row asks the same confirm as OK. Answering No leaves the row in both
        // the table and the list.
        doubleClickRow(listOf(list), 0);
        QCOMPARE(ts.prompter.texts(), QStringList({"Are you sure you want to delete Leeds"}));
        QCOMPARE(count(ts.db(), "select count(*) from Location"), 1);
        QCOMPARE(listOf(list)->count(), 1);
        delete list;
    }

    void companyDeleteNeedsAllowdelete() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        // With no allowdelete call, the "Delete Company" title alone neither prompts nor deletes.
        QPointer<companieslist> list = new companieslist(ts.session());
        list->load("");
        list->setWindowTitle("Delete Company");
        ts.session().navigator().addChild(list);
        pressOk(list);
        QVERIFY(ts.prompter.shown().isEmpty());
        QCOMPARE(count(ts.db(), "select count(*) from Company"), 1);
        delete list;
    }

    void emptyListAndUnknownTables() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QPointer<companieslist> list = new companieslist(ts.session());
        list->allowdelete(true);
        list->setWindowTitle("Delete Department");
        // loadall returns false for a table it does not handle and true for an empty Department.
        // OK, Return and a double-click on the empty list then show no prompt and keep the list
        // open.
        QVERIFY(!list->loadall("Person", "Person_ID", "Surname"));
        QVERIFY(list->loadall("Department", "Department_ID", "Department"));
        ts.session().navigator().addChild(list);
        pressOk(list);
        QTest::keyClick(listOf(list), Qt::Key_Return);
        QTest::mouseDClick(listOf(list)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(ts.prompter.shown().isEmpty());
        QVERIFY(list && list->isVisible());
        delete list;
    }

    void loadFiltersByPrefixAndSortsAscending() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        for (const char* n : {"Bravo", "alpha", "Alphabet", "Al_pha"})
            insertRow(ts.db(), "Company", {{"Company_Name", n}}, "Company_ID");
        QPointer<companieslist> list = new companieslist(ts.session());
        // The prefix match ignores case: "alpha" and "Alphabet" are kept, while "Bravo" and
        // "Al_pha" are left out.
        list->load("ALPHA");
        QCOMPARE(column(listOf(list), 0), QStringList({"alpha", "Alphabet"}));
        // Clicking the header twice keeps ascending order.
        ts.session().navigator().addChild(list);
        QHeaderView* header = listOf(list)->header();
        // Clicks 5 px inside section 0 at half the header height. After two clicks the order must
        // still be ascending.
        const QPoint at(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(column(listOf(list), 0), QStringList({"alpha", "Alphabet"}));
        delete list;
    }

    void selectCompanyOpensItAndCloses() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        insertRow(ts.db(), "Company", {{"Company_Name", "Bravo"}}, "Company_ID");
        // The padded "  Acme  " sorts first and shows untrimmed in the list, while frmCompany
        // shows it trimmed. Tel_NO checks that a second field reaches the form.
        const int acme = insertRow(ts.db(), "Company", {{"Company_Name", "  Acme  "}}, "Company_ID");
        Sql(ts.db(), "update Company set Tel_NO = '0123' where Company_ID = ?").bind(acme).exec();
        QPointer<companieslist> list = new companieslist(ts.session());
        list->load("");
        ts.session().navigator().addChild(list);
        QCOMPARE(list->windowTitle(), QString("Select Company"));
        QCOMPARE(listOf(list)->currentRow(), 0); // first row selected
        QCOMPARE(listOf(list)->text(0, 0), QString("  Acme  "));
        QTest::keyClick(listOf(list), Qt::Key_Return);
        // The navigator records each addChild with the widget's class name. Return on the selected
        // row opens frmCompany.
        QCOMPARE(ts.navigator.calls, QStringList({"addChild companieslist", "addChild frmCompany"}));
        QPointer<QWidget> company = ts.navigator.children.last();
        QCOMPARE(shown(company, "txtCompany"), QString("Acme"));
        QCOMPARE(shown(company, "txtTelNo"), QString("0123"));
        // Runs the list's deferred deletion, because choosing a company closes the list.
        flush();
        QVERIFY(!list);
        delete company;
    }

    // A company another user deleted after Display All was filled: the double-click on its
    // row tells it as a message of its own, not as an error, opens nothing and drops the
    // row; the list stays, and opens the next company chosen.
    void selectCompanyDeletedMeanwhile() {
        TestSession other;
        QF_CONNECT(other);
        TestSession& ts = testSession();
        QF_CONNECT_BESIDE(ts, other);
        // Both rows are written by the other session, and Acme is deleted there only after Display
        // All has filled the list. This is a row gone under an open list.
        const int acme = insertRow(other.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        const int bravo = insertRow(other.db(), "Company", {{"Company_Name", "Bravo"}}, "Company_ID");
        organisation::companyDisplayAll(ts.session());
        QPointer<QWidget> list = ts.navigator.children.last();
        Sql(other.db(), "delete from Company where Company_ID = ?").bind(acme).exec();
        // findKey locates Acme's row by its id key rather than by position.
        doubleClickRow(listOf(list), listOf(list)->findKey(rowKey(acme)));
        QCOMPARE(ts.prompter.texts(), QStringList{"This company has been deleted"});
        QCOMPARE(ts.prompter.shown().first().title, QString());
        QCOMPARE(ts.navigator.calls, QStringList{"addChild companieslist"});
        QVERIFY(list && list->isVisible());
        QCOMPARE(keys(listOf(list)), QStringList{rowKey(bravo)});

        doubleClickRow(listOf(list), 0);
        QCOMPARE(ts.navigator.calls, QStringList({"addChild companieslist", "addChild frmCompany"}));
        QPointer<QWidget> company = ts.navigator.children.last();
        QCOMPARE(shown(company, "txtCompany"), QString("Bravo"));
        // Still one prompt, so opening Bravo showed nothing new.
        QCOMPARE(ts.prompter.shown().size(), 1);
        flush();
        QVERIFY(!list);
        press(company, "cmdCancel");
        flush();
        QVERIFY(!company);
        QF_VERIFY_CLEAN(other);
    }

    void deleteUser() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QString name = role("qf o'brien ");
        const QString keep = role("qf_keep_");
        createProgramLogin(ts.db(), name);
        createProgramLogin(ts.db(), keep);
        QPointer<companieslist> list = new companieslist(ts.session());
        list->setWindowTitle("Delete User");
        list->loadUsers();
        ts.session().navigator().addChild(list);
        QF_FIND(ok, list.data(), QPushButton, "cmdOK");
        // The Delete User list keeps the caption OK, unlike the "Delete" set by deleteList.
        QCOMPARE(ok->text(), QString("OK"));
        pick(list, name);
        ts.prompter.answer(Prompter::Answer::Ok);
        pressOk(list);
        QCOMPARE(ts.prompter.texts(), QStringList({"Are you sure you want to delete " + name.trimmed()}));
        // User deletion asks OkCancel with Ok as the default, not the YesNo of the table lists.
        QCOMPARE(int(ts.prompter.shown()[0].buttons), int(Prompter::Buttons::OkCancel));
        QCOMPARE(int(ts.prompter.shown()[0].defaultAnswer), int(Prompter::Answer::Ok));
        // Both the login role and its users row are gone, while keep's row remains. The list
        // closes after a successful delete, as the flush below shows.
        QCOMPARE(count(ts.db(), "select count(*) from pg_roles where rolname = ?", {name}), 0);
        QCOMPARE(count(ts.db(), "select count(*) from users where users::text = ?", {name}), 0);
        QCOMPARE(count(ts.db(), "select count(*) from users where users::text = ?", {keep}), 1);
        flush();
        QVERIFY(!list);
        // Only keep needs dropping here, since the list already removed name.
        dropRole(ts.db(), keep);
    }

    void deleteUserCancelledOrRefused() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QString name = role("qf_self_");
        createProgramLogin(ts.db(), name);
        auto open = [&] {
            auto* list = new companieslist(ts.session());
            list->setWindowTitle("Delete User");
            list->loadUsers();
            ts.session().navigator().addChild(list);
            return QPointer<companieslist>(list);
        };
        // Cancel closes the list and deletes nothing.
        QPointer<companieslist> list = open();
        // Cancel closes the list without deleting, leaving the role in place.
        ts.prompter.answer(Prompter::Answer::Cancel);
        pressOk(list);
        flush();
        QVERIFY(!list);
        QCOMPARE(count(ts.db(), "select count(*) from pg_roles where rolname = ?", {name}), 1);

        // The session's own login is never deleted.
        ts->currentuser = name;
        ts.prompter.clear();
        list = open();
        ts.prompter.answer(Prompter::Answer::Ok);
        pressOk(list);
        QCOMPARE(ts.prompter.last(), QString("Error. Cannot delete selection"));
        QCOMPARE(count(ts.db(), "select count(*) from pg_roles where rolname = ?", {name}), 1);
        QCOMPARE(count(ts.db(), "select count(*) from users where users::text = ?", {name}), 1);
        QVERIFY(list && list->isVisible());
        QCOMPARE(listOf(list)->count(), 1);
        delete list;
        // name was never deleted, so the test drops the role itself.
        dropRole(ts.db(), name);
    }

    void cancelCloses() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        QPointer<companieslist> list = new companieslist(ts.session());
        list->load("");
        ts.session().navigator().addChild(list);
        // Cancel closes the list, and the flush lets its deferred deletion null the QPointer.
        press(list, "cmdCancel");
        flush();
        QVERIFY(!list);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestCompaniesList)
#include "test_companieslist.moc"
