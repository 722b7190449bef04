// What the supplier, service, office, contact and directory stores write and find.
#include <functional>

#include <QTest>

#include "db.h"
#include "directorystore.h"
#include "supplierfixture.h"
#include "supplierrules.h"
#include "supplierstore.h"

using namespace qf;
using namespace qf::test;
using namespace suptest;

namespace {

// A read of a row that another window or user has deleted meanwhile reports it the way
// every supplier window shows it.
bool gone(const std::function<void()>& read) {
    try {
        read();
    } catch (const AppError& e) {
        // Only AppError 447 with this exact description counts as deleted. Another AppError gives
        // false, any other exception type passes through, and a read that succeeds also gives
        // false.
        return e.number() == 447 && e.description() == QString("This record has been deleted");
    }
    return false;
}

// "C:" marks rows that came from the contact table, so the expected lists can tell contacts from
// employees of the same name.
QStringList captions(const DirectoryPeople& rows) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << (rows[i].contact ? QStringLiteral("C:") : QString()) + rows[i].name;
    return out;
}

// Each row shows as name/phone; when the phone was not asked for, the text after the slash is
// empty.
QStringList names(const DirectorySuppliers& rows) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows[i].name + u'/' + rows[i].phone;
    return out;
}

// Employees and contacts whose surnames hold the characters a search must take
// literally; a leaver and a deleted employee that no search finds.
void directoryPeople(const QSqlDatabase& db) {
    // The extension is stored with blanks around it to show that stored texts keep them.
    addPerson(db, "Smith", "John", {{"ExtNo", " 201 "}});
    addPerson(db, "smithers", "Anne");
    addPerson(db, "SMYTHE", "Bob");
    addPerson(db, "Smith", "Adam");
    addPerson(db, "O'Brien", "Pat");
    addPerson(db, "100%Jones", "Al");
    addPerson(db, "100xJones", "Bo");
    addPerson(db, "a_b", "Cy");
    addPerson(db, "axb", "Di");
    addPerson(db, "back\\slash", "Ed");
    addPerson(db, "backXslash", "Flo");
    addPerson(db, "[bracket", "Gus");
    addPerson(db, "Smith", "Left", {{"HasLeft", 1}});
    addPerson(db, "Smith", "Deleted", {{"BlnDeleted", 1}});
    // The leading blank in " Smart " keeps this contact out of an "s" search, yet the caption
    // still shows "Smart, Sue".
    addContact(db, " Smart ", " Sue ", " 0113 ");
    addContact(db, "smith", "Carl");
    // A Company contact, which no person search lists.
    insertRow(db, "contact", {{"contact_type", "Company"}, {"surname", "Smith"}, {"firstname", "Firm"}},
              "contact_id");
}

} // namespace

class TestSupplierStores : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so a database driver warning fails that test.
    void init() { failOnDriverWarnings(); }

    // Blanks are kept, empty boxes are '' and never NULL, on insert and on update.
    void supplierTextsAsTyped() {
        TestSession ts;
        QF_CONNECT(ts);
        SupplierStore store(ts.db());
        // The fields are positional; the blanks and the empty fields are meant to come back
        // exactly as written.
        SupplierRecord r{" Acme ", "1 High St ", "", " Leeds", "ls1 1aa", "0113 ", "", "", " a@b.org "};
        QString version;
        const int id = store.insert(r, &version);
        QCOMPARE(store.supplier(id).row, r);
        QCOMPARE(store.supplier(id).version, version);
        // Checked in SQL because a read that turned NULL into "" would hide the difference the
        // store must not create.
        QCOMPARE(count(ts.db(),
                       "select count(*) from Supplier where Supplier_ID = ? and address2 = '' and "
                       "contact = '' and fax = '' and Name = ' Acme '",
                       {id}),
                 1);
        r.name = "Acme Ltd";
        r.fax = " 999";
        const RowWritten written = store.update(id, r, version);
        QCOMPARE(written.outcome, SaveOutcome::Saved);
        QCOMPARE(store.supplier(id).row, r);
        QVERIFY(written.version != version);
        QCOMPARE(store.supplier(id).version, written.version);
        // A save that writes nothing of the row still claims it at the version given.
        QCOMPARE(store.update(id, {}, version, false).outcome, SaveOutcome::ChangedMeanwhile);
        const RowWritten kept = store.update(id, {}, written.version, false);
        QCOMPARE(kept.outcome, SaveOutcome::Saved);
        QCOMPARE(kept.version, written.version);
        QCOMPARE(store.supplier(id).row, r);
        // id + 1 names no row. The read throws the deleted error, find answers with no value, and
        // an update with no version reports Deleted.
        QVERIFY(gone([&] { store.supplier(id + 1); }));
        QCOMPARE(store.find(id + 1).has_value(), false);
        QCOMPARE(store.update(id + 1, r, std::nullopt).outcome, SaveOutcome::Deleted);
    }

    // The asset register keeps its records without a supplier; services and offices stay.
    void supplierDeleteUnlinksAssets() {
        TestSession ts;
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        const int gone = addSupplier(db, "Gone");
        const int kept = addSupplier(db, "Kept");
        const int pc =
            insertRow(db, "Computers", {{"ComputerName", "PC1"}, {"Supplier_ID", gone}}, "Computer_ID");
        const int other =
            insertRow(db, "Computers", {{"ComputerName", "PC2"}, {"Supplier_ID", kept}}, "Computer_ID");
        const int sw =
            insertRow(db, "Software", {{"Product", "Office"}, {"Supplier_ID", gone}}, "Software_ID");
        const int pr =
            insertRow(db, "Peripherals", {{"Type", "Printer"}, {"Supplier_ID", gone}}, "peripheral_ID");
        const int service = addService(db, "Couriers");
        link(db, gone, service);
        addOffice(db, gone, "York", "01904");

        // remove returns true when it deletes the row. The second call returns false because the
        // supplier is already gone.
        QVERIFY(SupplierStore(db).remove(gone));
        QCOMPARE(count(db, "select count(*) from Supplier where Supplier_ID = ?", {gone}), 0);
        // Each asset table's Supplier_ID is set to NULL for the removed supplier only. The other
        // supplier's computer keeps its link, service links are deleted and offices are left in
        // place.
        QVERIFY(scalar(db, "select Supplier_ID from Computers where Computer_ID = ?", {pc}).isNull());
        QVERIFY(scalar(db, "select Supplier_ID from Software where Software_ID = ?", {sw}).isNull());
        QVERIFY(scalar(db, "select Supplier_ID from Peripherals where peripheral_ID = ?", {pr}).isNull());
        QCOMPARE(scalar(db, "select Supplier_ID from Computers where Computer_ID = ?", {other}).toInt(),
                 kept);
        QCOMPARE(count(db, "select count(*) from SupplierServices where Supplier_ID = ?", {gone}), 0);
        QCOMPARE(count(db, "select count(*) from supplieroffice where Supplier_ID = ?", {gone}), 1);
        QVERIFY(!SupplierStore(db).remove(gone));
    }

    // A failure at the delete itself, or at its links' delete, leaves the supplier, its
    // equipment and its services as they were.
    void supplierDeleteIsOneTransaction_data() {
        // Each row names the table whose delete a trigger will refuse.
        QTest::addColumn<QString>("refused");
        QTest::newRow("the supplier") << "Supplier";
        QTest::newRow("its links") << "SupplierServices";
    }
    void supplierDeleteIsOneTransaction() {
        QFETCH(QString, refused);
        TestSession ts;
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        const int id = addSupplier(db, "Acme");
        const int pc =
            insertRow(db, "Computers", {{"ComputerName", "PC1"}, {"Supplier_ID", id}}, "Computer_ID");
        link(db, id, addService(db, "Couriers"));
        // A plpgsql trigger function that raises an error makes every delete on the chosen table
        // fail inside the store's work.
        execDirect(db, "create function refuse() returns trigger language plpgsql as "
                       "$$ begin raise exception 'refused'; end $$");
        execDirect(db, "create trigger refuse before delete on " + refused +
                           " for each row execute function refuse()");
        QVERIFY_THROWS_EXCEPTION(DbError, SupplierStore(db).remove(id));
        QCOMPARE(count(db, "select count(*) from Supplier where Supplier_ID = ?", {id}), 1);
        QCOMPARE(scalar(db, "select Supplier_ID from Computers where Computer_ID = ?", {pc}).toInt(), id);
        QCOMPARE(count(db, "select count(*) from SupplierServices where Supplier_ID = ?", {id}), 1);
        // After the rollback no transaction may be left open on the connection for later work to
        // run in by mistake.
        QVERIFY(!inTransaction(db));
    }

    void servicesAndLinks() {
        TestSession ts;
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        ServiceStore store(db);
        const int zeta = store.addService("Zeta");
        const int alpha = store.addService(" Alpha ");
        const int beta = store.addService("Beta");
        // Services come back in the order they were added, not by name, and " Alpha " keeps its
        // blanks.
        QCOMPARE(store.services().size(), 3);
        QCOMPARE(store.services().first().name, QString("Zeta"));
        QCOMPARE(store.services().at(1).name, QString(" Alpha "));

        const int acme = addSupplier(db, "Acme");
        store.link(acme, beta);
        store.link(acme, zeta);
        QCOMPARE(store.servicesOf(acme).size(), 2);
        QCOMPARE(store.servicesOf(acme).first().id, beta);
        // Linking the same supplier and service twice must fail with a Duplicate error rather than
        // store a second row.
        try {
            store.link(acme, beta);
            QFAIL("a second link of the same pair was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbErrorKind::Duplicate);
        }
        store.unlink(acme, beta);
        QCOMPARE(store.servicesOf(acme).size(), 1);

        // Refused while a stored supplier provides it; a deleted supplier's links go with it,
        // and one left by a supplier deleted before that keeps no service either.
        const int other = addSupplier(db, "Other");
        // link returns Saved when both ends exist.
        QCOMPARE(store.link(other, alpha), SaveOutcome::Saved);
        QVERIFY(SupplierStore(db).remove(acme));
        QCOMPARE(count(db, "select count(*) from SupplierServices where Supplier_ID = ?", {acme}), 0);
        // The service is still linked to a stored supplier, so deleting it is refused as
        // RefusedDelete.
        try {
            store.deleteService(alpha);
            QFAIL("a service named by a link was deleted");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbErrorKind::RefusedDelete);
        }
        store.deleteService(zeta);
        // Recreates a link to an already deleted supplier. deleteService(beta) then succeeds and
        // takes that link with it, leaving only Other's link to Alpha.
        link(db, acme, beta); // as an earlier delete left it
        store.deleteService(beta);
        QCOMPARE(store.services().size(), 1);
        QCOMPARE(count(db, "select count(*) from SupplierServices"), 1);
        // Nothing is linked to a supplier that is gone.
        QCOMPARE(store.link(acme, alpha), SaveOutcome::Deleted);
        QCOMPARE(count(db, "select count(*) from SupplierServices"), 1);
    }

    void offices() {
        TestSession ts;
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        OfficeStore store(db);
        const int acme = addSupplier(db, "Acme");
        const OfficeRecord york{"1 Low St", "", "York", "yo1", "01904", "Ann", "", "a@b.org"};
        // insert returns the new office id, or no value when the supplier does not exist.
        const int first = store.insert(acme, york).value();
        const int second = store.insert(acme, {"", "", "York", "", "01905", "", "", ""}).value();
        store.insert(addSupplier(db, "Other"), {"", "", "Leeds", "", "", "", "", ""});
        QCOMPARE(store.insert(acme + 1000, york), std::nullopt); // no such supplier
        QCOMPARE(count(db, "select count(*) from supplieroffice"), 3);
        QCOMPARE(store.office(first).row, york);
        // Only Acme's two offices are listed, and the one added second comes second.
        const QList<OfficeRow> rows = store.officesOf(acme);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).id, second);
        QCOMPARE(rows.at(1).phone, QString("01905"));
        store.remove(first);
        QVERIFY(gone([&] { store.office(first); }));
        // Updating a removed office with no version reports Deleted.
        QCOMPARE(store.update(first, york, std::nullopt).outcome, SaveOutcome::Deleted);
    }

    // Contact texts as typed, and the NULLs another program may have left read as "".
    void contacts() {
        TestSession ts;
        QF_CONNECT(ts);
        ContactStore store(ts.db());
        // Blanks on both sides of texts survive the round trip, and insert stores the contact type
        // as "Person".
        const ContactRecord r{" Ann ", "Lee ", "", "", " 0113"};
        const int id = store.insert(r);
        QCOMPARE(store.contact(id).row, r);
        QCOMPARE(scalar(ts.db(), "select contact_type from contact where contact_id = ?", {id}).toString(),
                 QString("Person"));
        const int bare = insertRow(ts.db(), "contact", {{"contact_type", "Person"}}, "contact_id");
        // The column is made nullable only to plant a NULL like one another program might leave;
        // the store must read it as an empty string.
        execDirect(ts.db(), "alter table contact alter column email drop not null");
        execDirect(ts.db(),
                   QStringLiteral("update contact set email = null where contact_id = %1").arg(bare));
        QCOMPARE(store.contact(bare).row.email, QString());
        store.remove(id);
        QVERIFY(gone([&] { store.contact(id); }));
        QCOMPARE(store.update(id, r, std::nullopt).outcome, SaveOutcome::Deleted);
    }

    // Every typed character matches only itself, letter case aside; employees come
    // first by surname and first names, then the contacts.
    void personSearch_data() {
        // Each row fills a fresh database with directoryPeople and compares the listed captions in
        // order.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected");
        // The leaver, the deleted employee and the Company contact never appear, even with nothing
        // typed.
        QTest::newRow("everybody") << ""
                                   << QStringList{"100%Jones, Al",   "100xJones, Bo",  "[bracket, Gus",
                                                  "a_b, Cy",         "axb, Di",        "back\\slash, Ed",
                                                  "backXslash, Flo", "O'Brien, Pat",   "Smith, Adam",
                                                  "Smith, John",     "smithers, Anne", "SMYTHE, Bob",
                                                  "C:Smart, Sue",    "C:smith, Carl"};
        // A name stored with a leading blank does not begin with its first letter.
        QTest::newRow("one letter, any case")
            << "s"
            << QStringList{"Smith, Adam", "Smith, John", "smithers, Anne", "SMYTHE, Bob", "C:smith, Carl"};
        QTest::newRow("mixed case") << "sMiT"
                                    << QStringList{"Smith, Adam", "Smith, John", "smithers, Anne",
                                                   "C:smith, Carl"};
        QTest::newRow("quote") << "o'b" << QStringList{"O'Brien, Pat"};
        QTest::newRow("percent is no wildcard") << "100%" << QStringList{"100%Jones, Al"};
        QTest::newRow("underscore is no wildcard") << "a_" << QStringList{"a_b, Cy"};
        QTest::newRow("backslash") << "back\\" << QStringList{"back\\slash, Ed"};
        QTest::newRow("bracket") << "[b" << QStringList{"[bracket, Gus"};
        // The prefix must match from the first character, so a match inside a name finds nothing.
        QTest::newRow("only the start") << "mith" << QStringList{};
        QTest::newRow("longer than any") << "smithersons" << QStringList{};
    }
    void personSearch() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        TestSession ts;
        QF_CONNECT(ts);
        directoryPeople(ts.db());
        QCOMPARE(captions(DirectoryStore(ts.db()).people(prefix)), expected);
    }

    void supplierSearches() {
        TestSession ts;
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        // The last argument is the phone, so each expected "name/phone" shows which of the two
        // same-named suppliers came back.
        const int zed = addSupplier(db, "Zed", {}, {}, "1");
        const int acme = addSupplier(db, "acme", {}, {}, "2");
        const int acme2 = addSupplier(db, "Acme", {}, {}, "3");
        const int percent = addSupplier(db, "A%B", {}, {}, "4");
        addSupplier(db, "Axb", {}, {}, "5");
        const int couriers = addService(db, "Couriers");
        for (int id : {zed, acme2, acme, percent})
            link(db, id, couriers);
        DirectoryStore store(db);
        // Suppliers are sorted without regard to case, with acme/2 before Acme/3. "A%" matches
        // only the literal percent, so Axb is not found.
        QCOMPARE(names(store.suppliers("")), QStringList({"A%B/4", "acme/2", "Acme/3", "Axb/5", "Zed/1"}));
        QCOMPARE(names(store.suppliers("A%")), QStringList({"A%B/4"}));
        QCOMPARE(names(store.suppliers("ACM")), QStringList({"acme/2", "Acme/3"}));
        // With true the phone is included and with false it is left empty. Axb is never linked to
        // Couriers, so it is missing from these lists, and a service id with no links returns
        // nothing.
        QCOMPARE(names(store.suppliersOf(couriers, "", true)),
                 QStringList({"A%B/4", "acme/2", "Acme/3", "Zed/1"}));
        QCOMPARE(names(store.suppliersOf(couriers, "a", false)), QStringList({"A%B/", "acme/", "Acme/"}));
        QCOMPARE(names(store.suppliersOf(couriers + 1, "", true)), QStringList());
    }

    // Ids past 16 bits are read and written like any other.
    void largeIds() {
        TestSession ts;
        QF_CONNECT(ts);
        const QSqlDatabase db = ts.db();
        // Ids are given explicitly above 65535. The contact id 2000000000 still fits a signed
        // 32-bit int.
        insertRow(db, "Supplier", {{"Supplier_ID", 70000}, {"Name", "Big"}}, "Supplier_ID");
        insertRow(db, "Services", {{"Service_ID", 70001}, {"Service", "Big service"}}, "Service_ID");
        insertRow(db, "contact", {{"contact_id", 2000000000}, {"contact_type", "Person"}, {"surname", "Far"}},
                  "contact_id");
        ServiceStore(db).link(70000, 70001);
        QCOMPARE(DirectoryStore(db).suppliersOf(70001, "", true).value(0).id, 70000);
        QCOMPARE(DirectoryStore(db).people("far").value(0).id, 2000000000);
        // An office inserted from an empty record reads back its empty texts as "".
        QCOMPARE(OfficeStore(db).office(OfficeStore(db).insert(70000, {}).value()).row.address3, QString());
        QCOMPARE(SupplierStore(db).supplier(70000).row.name, QString("Big"));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSupplierStores)
#include "test_supplierstores.moc"
