// What the asset stores give the next windows (printers, scanners and monitors; the help
// desk) and what the windows cannot show on their own: installations from two
// connections, licence totals that would leave their range.
#include <QTest>

#include "assetfixture.h"
#include "computerstore.h"
#include "invoicestore.h"
#include "softwarestore.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

class TestAssetStores : public QObject {
    Q_OBJECT
private slots:
    // The Assigned To list of the device windows: names trimmed, by name, with ids.
    void computerNames() {
        TestSession ts;
        QF_CONNECT(ts);
        const int b = addComputer(ts.db(), "Beta ");
        const int a = addComputer(ts.db(), "alpha");
        const QList<LookupRow> names = ComputerStore(ts.db()).names().toList();
        QCOMPARE(names.size(), 2);
        QCOMPARE(names.at(0).id, a);
        QCOMPARE(names.at(1).id, b);
        QCOMPARE(names.at(1).name, QString("Beta"));
    }

    // An invoice update given no date stores none, as an insert does, and reports a row
    // that is gone.
    void invoiceWrites() {
        TestSession ts;
        QF_CONNECT(ts);
        const InvoiceStore store(ts.db());
        const int id = store.write(0, {QDate(2024, 5, 1), "N1", "10"});
        store.write(id, {QDate(), "N2", ""});
        const std::optional<InvoiceRow> row = store.load(id);
        QVERIFY(row);
        QVERIFY(row->date.isNull());
        QCOMPARE(row->number, QString("N2"));
        QCOMPARE(row->price, QString(""));
        try {
            store.update(id + 1, {});
            QFAIL("an update of no row went through");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 447);
        }
    }

    // Two connections install one product on one computer: the second waits for the
    // first, then finds it installed; the count goes up once.
    void installFromTwoConnections() {
        TestSession ts;
        QF_CONNECT(ts);
        const int pc = addComputer(ts.db(), "PC");
        const int sw = addSoftware(ts.db(), "Acme", "Writer");
        const QString name = QStringLiteral("second");
        {
            QSqlDatabase other = openConnection(name, ts.database()->adminParams());
            QCOMPARE(SoftwareStore(other).install(pc, sw), InstallResult::Installed);
            QCOMPARE(SoftwareStore(ts.db()).install(pc, sw), InstallResult::AlreadyInstalled);
            QVERIFY(SoftwareStore(other).uninstall(pc, sw));
            QVERIFY(!SoftwareStore(ts.db()).uninstall(pc, sw));
        }
        dropConnection(name);
        QCOMPARE(count(ts.db(), "select licensesused from Software"), 0);
        QCOMPARE(count(ts.db(), "select count(*) from ComputerSoftware"), 0);
    }

    // A top-up that would leave a total below zero (counted from the total as stored, one
    // stored below zero by an older top-up too) or beyond the licence range changes nothing;
    // one down to exactly zero is taken; one of a product that is gone reports it.
    void topUpLimits() {
        TestSession ts;
        QF_CONNECT(ts);
        const int sw =
            insertRow(ts.db(), "Software", {{"Manufacturer", "Acme"}, {"Licenses", -32000}}, "Software_ID");
        const SoftwareStore store(ts.db());
        TopUpResult r = store.addLicences(sw, -1000);
        QCOMPARE(r.outcome, TopUpResult::BelowZero);
        QCOMPARE(r.total, qint64(-33000));
        QCOMPARE(count(ts.db(), "select Licenses from Software"), -32000);
        r = store.addLicences(sw, 31999);
        QCOMPARE(r.outcome, TopUpResult::BelowZero);
        QCOMPARE(r.total, qint64(-1));
        r = store.addLicences(sw, 32767);
        QCOMPARE(r.outcome, TopUpResult::Added);
        QCOMPARE(r.total, qint64(767));
        r = store.addLicences(sw, 32767);
        QCOMPARE(r.outcome, TopUpResult::OutOfRange);
        QCOMPARE(r.total, qint64(33534));
        QCOMPARE(count(ts.db(), "select Licenses from Software"), 767);
        r = store.addLicences(sw, -767);
        QCOMPARE(r.outcome, TopUpResult::Added);
        QCOMPARE(count(ts.db(), "select Licenses from Software"), 0);
        try {
            store.addLicences(sw + 1, 1);
            QFAIL("a top-up of no product went through");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 447);
            QCOMPARE(e.description(), QString("This software product could not be found in the database"));
        }
        QVERIFY(!inTransaction(ts.db()));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestAssetStores)
#include "test_assetstores.moc"
