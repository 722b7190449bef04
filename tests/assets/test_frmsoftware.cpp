// The software product window: its load cases, save, checks, the stored values OK keeps,
// and the Add Software and Edit Software items of the main window.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "assetfixture.h"
#include "frmsoftware.h"
#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

struct SoftwareFixture : AssetSession, Opened<frmsoftware> {
    using AssetSession::AssetSession;
    frmsoftware* open(int id = 0) {
        auto* w = keep(new frmsoftware(ts.session()));
        if (id)
            w->load(id);
        ts.session().navigator().addChild(w);
        return w;
    }
    QVariant column(const QString& expr, int id) const {
        return scalar(db(),
                      "select " + expr +
                          " from Software s left join Invoices i on i.Invoice_ID = s.Invoice_ID "
                          "where s.Software_ID = ?",
                      {id});
    }
    int rows(const char* table) const { return count(db(), QStringLiteral("select count(*) from ") + table); }
};

// The texts of every box and line of the window, in one string, for comparing load cases.
QString softwareBoxes(QWidget* w) {
    QStringList out;
    for (const char* name : {"Text11", "Text10", "Text9", "Text8", "Text6", "Text5", "Text4", "Combo1",
                             "lbladdress1", "lbladdress2", "lbladdress3", "lblpcode", "lblphone"})
        out << qf::test::shown(w, name);
    return out.join(u'|');
}

} // namespace

class TestFrmSoftware : public QObject {
    Q_OBJECT
private slots:
    // Each case fills exactly the tabs it has data for.
    void loadCases_data() {
        QTest::addColumn<bool>("withInvoice");
        QTest::addColumn<bool>("withSupplier");
        QTest::addColumn<QString>("shown");
        QTest::newRow("invoice and supplier")
            << true << true << "Acme|Writer|2|10|N1|05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123";
        QTest::newRow("invoice only") << true << false << "Acme|Writer|2|10|N1|05/03/2024|99.50||||||";
        QTest::newRow("supplier only")
            << false << true << "Acme|Writer|2|10||||Bits Ltd|1 High St|||AB1 2CD|0123";
        QTest::newRow("neither") << false << false << "Acme|Writer|2|10|||||||||";
    }
    void loadCases() {
        QFETCH(bool, withInvoice);
        QFETCH(bool, withSupplier);
        QFETCH(QString, shown);
        SoftwareFixture f;
        QVERIFY(f.ok);
        addSupplier(f.db(), "Other");
        const int supplier = addSupplier(f.db(), " Bits Ltd ", " 1 High St", "AB1 2CD", "0123");
        const int invoice =
            insertRow(f.db(), "Invoices",
                      {{"InvoiceDate", QDate(2024, 3, 5)}, {"InvoiceNumber", " N1"}, {"Price", "99.50 "}},
                      "Invoice_ID");
        const int id = insertRow(f.db(), "Software",
                                 {{"Manufacturer", " Acme "},
                                  {"Product", "Writer "},
                                  {"Version", "2"},
                                  {"Licenses", 10},
                                  {"Invoice_ID", withInvoice ? QVariant(invoice) : nullInt()},
                                  {"Supplier_ID", withSupplier ? QVariant(supplier) : nullInt()}},
                                 "Software_ID");
        QPointer<frmsoftware> w = f.open(id);
        QCOMPARE(softwareBoxes(w), shown);
        QCOMPARE(w->softid(), id);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A new product: names as typed, licences rounded, invoice trimmed, the chosen
    // supplier; shown again when loaded.
    void newProductRoundTrip_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::newRow("UK") << "English (UK)"
                            << "05/03/2024";
        QTest::newRow("US") << "English (US)"
                            << "03/05/2024";
    }
    void newProductRoundTrip() {
        QFETCH(QString, language);
        QFETCH(QString, date);
        SoftwareFixture f(language);
        QVERIFY(f.ok);
        largeIds(f.db());
        const int supplier = addSupplier(f.db(), "O'Brien 100%_Ltd", "Dock Rd", "ZZ1", "555");
        QPointer<frmsoftware> w = f.open();
        QCOMPARE(w->windowTitle(), QString("Add software"));
        type(w, "Text11", " Acme ");
        type(w, "Text10", "Writer's 100%_");
        type(w, "Text9", "");
        type(w, "Text8", "2.5");
        type(w, "Text6", " INV1 ");
        type(w, "Text5", date);
        type(w, "Text4", " 12.50 ");
        choose(w->findChild<QComboBox*>("Combo1"), "O'Brien 100%_Ltd");
        QCOMPARE(qf::test::shown(w, "lbladdress1"), QString("Dock Rd"));
        QCOMPARE(qf::test::shown(w, "lblphone"), QString("555"));
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.rows("Software"), 1);
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        QVERIFY(id >= 70000);
        QCOMPARE(f.column("s.Manufacturer", id).toString(), QString(" Acme "));
        QCOMPARE(f.column("s.Product", id).toString(), QString("Writer's 100%_"));
        QCOMPARE(f.column("s.Version", id).toString(), QString(""));
        QCOMPARE(f.column("s.Licenses", id).toInt(), 2);
        QCOMPARE(f.column("s.licensesused", id).toInt(), 0);
        QCOMPARE(f.column("s.Supplier_ID", id).toInt(), supplier);
        QCOMPARE(f.column("i.InvoiceNumber", id).toString(), QString("INV1"));
        QCOMPARE(f.column("i.Price", id).toString(), QString("12.50"));
        QCOMPARE(f.column("i.InvoiceDate", id).toDate(), QDate(2024, 3, 5));
        w = f.open(id);
        QCOMPARE(
            softwareBoxes(w),
            QString("Acme|Writer's 100%_||2|INV1|%1|12.50|O'Brien 100%_Ltd|Dock Rd|||ZZ1|555").arg(date));
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Names only: an unlicensed product without supplier, with an empty invoice row.
    void namesOnly() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        press(w, "Command1");
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        QVERIFY(f.column("s.Licenses", id).isNull());
        QVERIFY(f.column("s.Supplier_ID", id).isNull());
        QVERIFY(f.column("i.InvoiceDate", id).isNull());
        QCOMPARE(f.column("i.InvoiceNumber", id).toString() + f.column("i.Price", id).toString(),
                 QString(""));
        QF_VERIFY_CLEAN(f.ts);
    }

    // Emptied boxes and an untouched supplier keep what is stored; another supplier
    // chosen replaces it.
    void editKeepsStoredValues() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        const int first = addSupplier(f.db(), "Acme Ltd");
        const int second = addSupplier(f.db(), "Bits Ltd");
        const int invoice =
            insertRow(f.db(), "Invoices", {{"InvoiceDate", QDate(2023, 12, 1)}}, "Invoice_ID");
        const int id = insertRow(f.db(), "Software",
                                 {{"Manufacturer", "Acme"},
                                  {"Product", "Writer"},
                                  {"Licenses", 10},
                                  {"Invoice_ID", invoice},
                                  {"Supplier_ID", first}},
                                 "Software_ID");
        QPointer<frmsoftware> w = f.open(id);
        type(w, "Text8", "");
        type(w, "Text5", "");
        type(w, "Text9", "3");
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.column("s.Licenses", id).toInt(), 10);
        QCOMPARE(f.column("s.Supplier_ID", id).toInt(), first);
        QCOMPARE(f.column("s.Invoice_ID", id).toInt(), invoice);
        QCOMPARE(f.column("i.InvoiceDate", id).toDate(), QDate(2023, 12, 1));
        QCOMPARE(f.column("s.Version", id).toString(), QString("3"));
        QCOMPARE(f.rows("Invoices"), 1);
        w = f.open(id);
        choose(w->findChild<QComboBox*>("Combo1"), "Bits Ltd");
        press(w, "Command1");
        QCOMPARE(f.column("s.Supplier_ID", id).toInt(), second);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A product stored without an invoice gets one at its next OK.
    void productWithoutInvoiceGetsOne() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        const int id = addSoftware(f.db(), "Acme", "Writer");
        QPointer<frmsoftware> w = f.open(id);
        type(w, "Text6", "N7");
        press(w, "Command1");
        QCOMPARE(f.rows("Invoices"), 1);
        QCOMPARE(f.column("i.InvoiceNumber", id).toString(), QString("N7"));
        QF_VERIFY_CLEAN(f.ts);
    }

    void checks_data() {
        QTest::addColumn<QStringList>("typed"); // name, text, ...
        QTest::addColumn<QString>("message");
        const QStringList names{"Text11", "Acme", "Text10", "Writer"};
        QTest::newRow("manufacturer of blanks")
            << QStringList{"Text11", "  ", "Text10", "Writer"} << "Please enter manufacturer and product";
        QTest::newRow("no product") << QStringList{"Text11", "Acme"}
                                    << "Please enter manufacturer and product";
        QTest::newRow("licences of a blank")
            << names + QStringList{"Text8", " "} << "Please enter the number of licenses you have purchased.";
        QTest::newRow("licences text") << names + QStringList{"Text8", "ten"}
                                       << "Please enter the number of licenses you have purchased.";
        QTest::newRow("date of a blank")
            << names + QStringList{"Text5", " "} << "Please enter a date in the Invoice date box";
        QTest::newRow("date not a date")
            << names + QStringList{"Text5", "30/02/2024"} << "Please enter a date in the Invoice date box";
        QTest::newRow("price of a blank")
            << names + QStringList{"Text4", " "} << "Please enter a numeric value in the price box";
        QTest::newRow("price text") << names + QStringList{"Text4", "12a"}
                                    << "Please enter a numeric value in the price box";
    }
    void checks() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        for (int i = 0; i + 1 < typed.size(); i += 2)
            type(w, qPrintable(typed.at(i)), typed.at(i + 1));
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        QVERIFY(w && w->isVisible());
        QCOMPARE(f.rows("Software") + f.rows("Invoices"), 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // The box limits of the window.
    void boxLimits() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        const QList<QPair<const char*, int>> limits{{"Text11", 25}, {"Text10", 35}, {"Text9", 25},
                                                    {"Text8", 4},   {"Text6", 10},  {"Text5", 10},
                                                    {"Text4", 10}};
        for (const auto& [name, max] : limits)
            QCOMPARE(w->findChild<QLineEdit*>(name)->maxLength(), max);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A refused product leaves no invoice behind; the window keeps its entries and a
    // retry stores one of each.
    void refusedProductLeavesNoInvoice() {
        SoftwareFixture f("English (UK)", false);
        QVERIFY(f.ok);
        refuse(f.db(), "Software", "true");
        QPointer<frmsoftware> w = f.open();
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        type(w, "Text6", "N1");
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QCOMPARE(f.ts.prompter.shown().first().title, QString("Error Code : -2147217900"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(f.rows("Invoices"), 0);
        QCOMPARE(qf::test::shown(w, "Text6"), QString("N1"));
        allow(f.db(), "Software");
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.rows("Invoices"), 1);
        QCOMPARE(f.rows("Software"), 1);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A product that cannot be read is reported, and OK then stores nothing.
    void missingProduct() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open(70002);
        QCOMPARE(f.ts.prompter.shown().first().title, QString("Error Code : 447"));
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.shown().size(), 2);
        QCOMPARE(f.ts.prompter.shown().last().title, QString("Error Code : 447"));
        QCOMPARE(f.rows("Software") + f.rows("Invoices"), 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    void regionalLabels_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("postcode");
        QTest::newRow("UK") << "English (UK)"
                            << "£"
                            << "PostCode";
        QTest::newRow("US") << "English (US)"
                            << "$"
                            << "Zip Code";
    }
    void regionalLabels() {
        QFETCH(QString, language);
        QFETCH(QString, currency);
        QFETCH(QString, postcode);
        SoftwareFixture f(language);
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        QCOMPARE(qf::test::shown(w, "lblCurrency"), currency);
        QCOMPARE(qf::test::shown(w, "lblPostCode"), postcode);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Add Software and Edit Software from the main window, as a user goes.
    void roadThroughTheMainWindow() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        mdiMain main(f.ts.session());
        MainNavigator nav(main);
        f.ts->setNavigator(&nav);
        main.resize(1000, 700);
        main.show();

        // Edit Software with no products: the list opens empty and nothing follows.
        f.ts.dialogs.expect("frmSoftwareSel", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Edit Software"));
            d.findChild<QPushButton*>("Command2")->click();
        });
        main.item("mnuAssetSoftEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 0);

        main.item("mnuSoftware")->trigger();
        auto* w = main.mdiArea()->subWindowList().first()->findChild<frmsoftware*>();
        QVERIFY(w);
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        type(w, "Text8", "5");
        press(w, "Command1");
        QCOMPARE(openChildFrames(&main), 0);
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        addSoftware(f.db(), "Zeta", "Draw");

        // Close chooses nothing.
        f.ts.dialogs.expect("frmSoftwareSel", pressOnly("Command2"));
        main.item("mnuAssetSoftEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 0);

        f.ts.dialogs.expect("frmSoftwareSel", doubleClickOn(1, "Writer"));
        main.item("mnuAssetSoftEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 1);
        w = main.mdiArea()->subWindowList().first()->findChild<frmsoftware*>();
        QCOMPARE(w->windowTitle(), QString("Edit Software"));
        QCOMPARE(qf::test::shown(w, "Text8"), QString("5"));
        type(w, "Text9", "2024");
        press(w, "Command1");
        QCOMPARE(openChildFrames(&main), 0);
        QCOMPARE(f.column("s.Version", id).toString(), QString("2024"));
        QCOMPARE(f.rows("Software"), 2);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        f.ts->setNavigator(&f.ts.navigator);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmSoftware)
#include "test_frmsoftware.moc"
