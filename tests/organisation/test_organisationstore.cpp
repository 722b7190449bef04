// The organisation stores and rules: lookup tables, company prefixes, the user delete,
// the employee delete and the first aiders.
#include <QTest>

#include "organisationrules.h"
#include "organisationstore.h"
#include "personliststore.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// A login as Add User makes them: a role that may log in, a member of Admin, listed in users.
struct ProgramLogin {
    // The connection used to create, check and drop this role.
    QSqlDatabase db;
    // The role name, used unquoted in queries bound as values and through quoteIdent in DDL.
    QString name;
    // Drops any leftover role of the same name, then creates a login role. The flags decide
    // whether it is granted Admin and given a users row, so refusal tests can leave either part
    // out.
    ProgramLogin(const QSqlDatabase& d, const QString& n, bool listed = true, bool admin = true)
        : db(d), name(n) {
        dropIfThere();
        execDirect(
            db, Sql(db, "select format('create role %I login', ?::text)").bind(name).execScalar().toString());
        if (admin)
            execDirect(db, "grant \"Admin\" to " + quoteIdent(name));
        if (listed)
            Sql(db, "insert into users (users) values (?)").bind(name).exec();
    }
    // Drops the role when the object goes out of scope, so a failing assertion still leaves no
    // role behind.
    ~ProgramLogin() { dropIfThere(); }
    void dropIfThere() {
        // Errors are caught and dropped so that cleanup never throws, since this also runs from
        // the destructor.
        try {
            if (roleExists())
                execDirect(db, "drop owned by " + quoteIdent(name) + "; drop role " + quoteIdent(name));
        } catch (const DbError&) {
        }
    }
    bool roleExists() const {
        return Sql(db, "select count(*) from pg_roles where rolname = ?").bind(name).execScalar().toInt() ==
               1;
    }
    bool isAdminMember() const {
        // Counts rows in pg_auth_members that link this role, as member, to the role named Admin.
        return Sql(db, "select count(*) from pg_auth_members m join pg_roles r on r.oid = m.member "
                       "join pg_roles a on a.oid = m.roleid where r.rolname = ? and a.rolname = 'Admin'")
                   .bind(name)
                   .execScalar()
                   .toInt() == 1;
    }
    int usersRows() const {
        // Compares users as text, so the check does not depend on the column's type.
        return Sql(db, "select count(*) from users where users::text = ?").bind(name).execScalar().toInt();
    }
};

// Appends the process id because PostgreSQL roles are shared across the whole server, not held per
// database. Runs at the same time therefore cannot collide on a role name.
QString unique(const QString& base) {
    return base + QString::number(QCoreApplication::applicationPid());
}

} // namespace

class TestOrganisationStore : public SessionTest {
    Q_OBJECT
private slots:
    // Delete captions map to their own messages, and the exact text matters: only the company
    // message ends with a full stop. Any other caption, including "delete company" in lower case,
    // gives the generic message.
    void listFailureMessages_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << "Delete Company"
                                 << "Cannot delete Acme whilst employees are listed as working there.";
        QTest::newRow("location") << "Delete Location"
                                  << "Cannot delete Acme whilst employees are listed as working there";
        QTest::newRow("position")
            << "Delete Position"
            << "Cannot delete Acme whilst employees are listed as employed in this position";
        QTest::newRow("department")
            << "Delete Department"
            << "Cannot delete Acme whilst employees are listed as working in this Department";
        QTest::newRow("user") << "Delete User"
                              << "Error. Cannot delete selection";
        QTest::newRow("select") << "Select Company"
                                << "Error. Cannot delete selection";
        QTest::newRow("case matters") << "delete company"
                                      << "Error. Cannot delete selection";
    }
    void listFailureMessages() {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(listFailureMessage(listActionForCaption(caption), "Acme"), expected);
    }

    void personnelNumbers_data() {
        QTest::addColumn<QString>("text");
        // -1 in this column means the text must be rejected.
        QTest::addColumn<int>("expected"); // -1: not a whole number
        QTest::newRow("plain") << "42" << 42;
        // Blanks around the digits are allowed, so " 42 " reads as 42.
        QTest::newRow("blanks around") << " 42 " << 42;
        QTest::newRow("decimal") << "4.2" << -1;
        QTest::newRow("letters") << "12abc" << -1;
        QTest::newRow("sql") << "1 or 1=1" << -1;
        // Too large for an int, so it is rejected rather than wrapped.
        QTest::newRow("too big") << "99999999999" << -1;
        // Blanks alone count as no number.
        QTest::newRow("blank") << "   " << -1;
    }
    void personnelNumbers() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const auto n = parsePersonnelNumber(text);
        QCOMPARE(n.has_value(), expected != -1);
        if (n)
            QCOMPARE(*n, expected);
    }

    // Only a known combination of table, id column and name column is accepted. A real table
    // paired with another table's columns is refused, as is text appended to a table name.
    void onlyKnownLookupTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("department") << "Department"
                                    << "Department_ID"
                                    << "Department" << true;
        QTest::newRow("location") << "Location"
                                  << "Location_ID"
                                  << "Location" << true;
        QTest::newRow("position as the menu spells it") << "Position"
                                                        << "PositionID"
                                                        << "Position_Name" << true;
        QTest::newRow("mixed pair") << "Position"
                                    << "Department_ID"
                                    << "Department" << false;
        QTest::newRow("other table") << "Person"
                                     << "Person_ID"
                                     << "Surname" << false;
        QTest::newRow("injection") << "Department; drop table Person"
                                   << "Department_ID"
                                   << "Department" << false;
    }
    void onlyKnownLookupTables() {
        QFETCH(QString, table);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, known);
        QCOMPARE(findLookupTable(table, id, name).has_value(), known);
    }

    // Rows come back sorted by name with case ignored: Accounts, Buying, IT, sales.
    void lookupRowsSortedIgnoringCase() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        for (const char* n : {"sales", "Accounts", "IT", "Buying"})
            insertRow(ts.db(), "Department", {{"Department", n}}, "Department_ID");
        const auto rows = OrganisationStore(ts.db()).lookupRows(
            *findLookupTable("Department", "Department_ID", "Department"));
        QStringList names;
        for (const auto& r : rows)
            names << r.name;
        QCOMPARE(names, QStringList({"Accounts", "Buying", "IT", "sales"}));
    }

    // '%' and '_' in a prefix match only themselves, not any text: "100%" must not find "100 Wool"
    // and "A_" must not find "AXB". Case is ignored, a quote is allowed, and an empty prefix
    // returns every company.
    void companiesByPrefix_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << ""
                             << QStringList{"100% Wool", "100 Wool", "A_B Ltd", "Abbey", "AXB", "o'Neill"};
        QTest::newRow("case ignored") << "ab" << QStringList{"Abbey"};
        QTest::newRow("percent literal") << "100%" << QStringList{"100% Wool"};
        QTest::newRow("underscore literal") << "A_" << QStringList{"A_B Ltd"};
        QTest::newRow("quote") << "O'n" << QStringList{"o'Neill"};
        QTest::newRow("none") << "Z" << QStringList{};
    }
    void companiesByPrefix() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        for (const char* n : {"Abbey", "AXB", "A_B Ltd", "100% Wool", "100 Wool", "o'Neill"})
            insertRow(ts.db(), "Company", {{"Company_Name", n}}, "Company_ID");
        QStringList names;
        for (const auto& r : OrganisationStore(ts.db()).companies(prefix))
            names << r.name;
        // Where punctuation sorts depends on the server's collation; the order is not the point here.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
    }

    // A name holding a single quote, a double quote and a trailing blank must be removed
    // completely. The role and its users row both go, and the second login is left as it was.
    void deleteUserWithQuoteInName() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ProgramLogin login(ts.db(), unique("qf o'user \"x\" "));
        ProgramLogin other(ts.db(), unique("qf_other_"));
        // The session's current user is passed so deleteUser can refuse to remove the login in
        // use.
        OrganisationStore(ts.db()).deleteUser(login.name, ts->currentuser);
        QVERIFY(!login.roleExists());
        QCOMPARE(login.usersRows(), 0);
        QVERIFY(other.roleExists());
        QCOMPARE(other.usersRows(), 1);
    }

    // Three refusals: the session's own login, a role with no users row, and a role that is not a
    // member of Admin. Each must throw AppError and change nothing.
    void deleteUserRefused_data() {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("ownLogin");
        QTest::newRow("the session's own login") << true << true << true;
        QTest::newRow("not listed in users") << false << true << false;
        QTest::newRow("not a program login") << true << false << false;
    }
    void deleteUserRefused() {
        QFETCH(bool, listed);
        QFETCH(bool, admin);
        QFETCH(bool, ownLogin);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ProgramLogin login(ts.db(), unique("qf_refused_"), listed, admin);
        // Makes the session's current user the login about to be deleted.
        if (ownLogin)
            ts->currentuser = login.name;
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 OrganisationStore(ts.db()).deleteUser(login.name, ts->currentuser));
        QVERIFY(login.roleExists());
        QCOMPARE(login.usersRows(), listed ? 1 : 0);
        QCOMPARE(login.isAdminMember(), admin);
    }

    void deleteUserRollsBackWhenTheDropFails() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ProgramLogin login(ts.db(), unique("qf_owner_"));
        // A role that owns a table cannot be dropped: nothing of the delete may remain.
        execDirect(ts.db(), "create table owned_by_user (x int)");
        execDirect(ts.db(), "alter table owned_by_user owner to " + quoteIdent(login.name));
        // The drop fails with DbError. The role, its Admin membership and its users row must all
        // still exist, so no step of the delete is left half done.
        QVERIFY_THROWS_EXCEPTION(DbError, OrganisationStore(ts.db()).deleteUser(login.name, ts->currentuser));
        QVERIFY(login.roleExists());
        QVERIFY(login.isAdminMember());
        QCOMPARE(login.usersRows(), 1);
        // Removes the table so the login's destructor can then drop the role.
        execDirect(ts.db(), "drop table owned_by_user");
    }

    // A trigger refuses every update on Person, so marking the employee deleted fails. The
    // computers unassigned earlier in the same delete must be restored too, and Person must be
    // unchanged.
    void employeeDeleteRollsBackCompletely() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int company = insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        const int id = addPerson(ts.db(), "Archer", "Ann", {{"Company_ID", company}});
        for (const char* name : {"PC1", "PC2"})
            Sql(ts.db(), "insert into Computers (ComputerName, Person_ID) values (?, ?)")
                .bind(QString(name))
                .bind(id)
                .exec();
        execDirect(ts.db(), "create function refuse() returns trigger language plpgsql as "
                            "$$ begin raise exception 'refused'; end $$");
        execDirect(
            ts.db(),
            "create trigger refuse_person before update on Person for each row execute function refuse()");
        QVERIFY_THROWS_EXCEPTION(DbError, PersonListStore(ts.db()).deleteEmployee(id));
        // Both computers still point at the employee.
        QCOMPARE(count(ts.db(), "select count(*) from Computers where Person_ID = ?", {id}), 2);
        // count() returns the selected BlnDeleted value here: 0 means not marked deleted.
        QCOMPARE(count(ts.db(), "select BlnDeleted from Person where Person_ID = ?", {id}), 0);
        // Company_ID is still set, so clearing it was undone as well.
        QCOMPARE(count(ts.db(), "select Company_ID from Person where Person_ID = ?", {id}), company);
    }

    // Only first aiders who have neither left nor been deleted are listed, in id order. Zoe Zed
    // was added first, so she comes before Amy Abel. Amy has no date, so hers reads as an invalid
    // QDate.
    void firstAidersListedInPersonnelNumberOrder() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int zed =
            addPerson(ts.db(), "Zed", "Zoe", {{"firstaider", 1}, {"firstaiderdate", QDate(2024, 5, 1)}});
        addPerson(ts.db(), "Leaver", "Lee",
                  {{"HasLeft", 1}, {"firstaider", 1}, {"firstaiderdate", QDate(2024, 5, 2)}});
        addPerson(ts.db(), "Deleted", "Del",
                  {{"BlnDeleted", 1}, {"firstaider", 1}, {"firstaiderdate", QDate(2024, 5, 3)}});
        addPerson(ts.db(), "NotAider", "Nat");
        const int abel = addPerson(ts.db(), "Abel", "Amy", {{"firstaider", 1}});
        const auto rows = PersonListStore(ts.db()).firstAiders();
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].id, zed);
        QCOMPARE(rows[0].date, QDate(2024, 5, 1));
        QCOMPARE(rows[1].id, abel);
        QVERIFY(!rows[1].date.isValid());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestOrganisationStore)
#include "test_organisationstore.moc"
