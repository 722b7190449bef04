// The software product window: its load cases, save, checks, what an edit stores of each
// box, and the Add Software and Edit Software items of the main window.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "assetfixture.h"
#include "frmLicense.h"
#include "frmsoftware.h"
#include "mainwindowtest.h"
#include "mdimain.h"
#include "navigator.h"
#include "recorddialog.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

// Fixture for this window's tests. It combines the asset session with tracking of opened
// frmsoftware windows. Each test builds one, checks ok, opens windows through open(), and reads
// results back with column() and rows().
struct SoftwareFixture : AssetSession, Opened<frmsoftware> {
    using AssetSession::AssetSession;
    // An id of 0 skips load(), so the window stays in its add state, titled "Add software". Any
    // other id is loaded before the window is added to the navigator, so a prompt raised by load
    // (see missingProduct) comes before the window is attached.
    frmsoftware* open(int id = 0) {
        auto* w = keep(new frmsoftware(ts.session()));
        if (id)
            w->load(id);
        ts.session().navigator().addChild(w);
        return w;
    }
    // The expression is pasted into the SQL text and only the id is bound. Callers use the aliases
    // s and i. Because of the left join, an invoice column such as "i.InvoiceNumber" reads as NULL
    // when the product's Invoice_ID is NULL, rather than the query returning no row.
    QVariant column(const QString& expr, int id) const {
        return scalar(db(),
                      "select " + expr +
                          " from Software s left join Invoices i on i.Invoice_ID = s.Invoice_ID "
                          "where s.Software_ID = ?",
                      {id});
    }
    // Counts every row of the named table. The tests start from an empty table, so a count of 1
    // after a save means exactly one row was written.
    int rows(const char* table) const { return count(db(), QStringLiteral("select count(*) from ") + table); }
};

// The texts of every box and line of the window, in one string, for comparing load cases.
QString softwareBoxes(QWidget* w) {
    // Thirteen names in a fixed order: the seven line edits, the supplier list and the five
    // supplier labels. An empty box still adds an empty field, so e.g. a product with only names,
    // version and licences gives "Acme|Writer|2|10" followed by nine bars.
    QStringList out;
    for (const char* name : {"Text11", "Text10", "Text9", "Text8", "Text6", "Text5", "Text4", "Combo1",
                             "lbladdress1", "lbladdress2", "lbladdress3", "lblpcode", "lblphone"})
        out << qf::test::shown(w, name);
    return out.join(u'|');
}

// A product with every box filled, and a second supplier to choose instead.
int addFilledProduct(const QSqlDatabase& db) {
    // "Other" is added first, without address, so the list offers a second supplier for the
    // "supplier chosen" edit case. Only the "Bits Ltd" id is linked to the product.
    addSupplier(db, "Other");
    const int supplier = addSupplier(db, "Bits Ltd", "1 High St", "AB1 2CD", "0123");
    const int invoice = insertRow(
        db, "Invoices", {{"InvoiceDate", QDate(2024, 3, 5)}, {"InvoiceNumber", "N1"}, {"Price", "99.50"}},
        "Invoice_ID");
    return insertRow(db, "Software",
                     {{"Manufacturer", "Acme"},
                      {"Product", "Writer"},
                      {"Version", "2"},
                      {"Licenses", 10},
                      {"Invoice_ID", invoice},
                      {"Supplier_ID", supplier}},
                     "Software_ID");
}
// The window's texts for addFilledProduct with the default session: the date in day/month/year
// order, and the second and third address labels empty because only one address line was given.
const QString kFilledBoxes =
    QStringLiteral("Acme|Writer|2|10|N1|05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123");
// The same product as storedProduct reads it from the tables. It has eight fields and no address,
// with the date in the ISO form produced by the ::text cast.
const QString kFilledTable = QStringLiteral("Acme|Writer|2|10|N1|2024-03-05|99.50|Bits Ltd");

// What the tables hold of a product, "-" for NULL.
QString storedProduct(const QSqlDatabase& db, int id) {
    // concat_ws leaves out NULL arguments, so only fields wrapped in coalesce show a NULL as "-".
    // An empty field between two bars is therefore a stored empty string. For example, "price
    // emptied" expects "2024-03-05||Bits Ltd", meaning an empty price text rather than NULL.
    return scalar(
               db,
               "select concat_ws('|', s.Manufacturer, s.Product, s.Version, coalesce(s.Licenses::text, '-'), "
               "coalesce(i.InvoiceNumber, '-'), coalesce(i.InvoiceDate::text, '-'), coalesce(i.Price, '-'), "
               "coalesce(p.Name, '-')) "
               "from Software s left join Invoices i on i.Invoice_ID = s.Invoice_ID "
               "left join Supplier p on p.Supplier_ID = s.Supplier_ID where s.Software_ID = ?",
               {id})
        .toString();
}

// Edit Software from the main window, the product picked by its name in the list.
frmsoftware* openForEdit(MainWindowTest& m, TestSession& ts, const QString& product) {
    // The expectation must be registered before the menu item is chosen, because the selection
    // dialog opens inside choose(). It picks the row found by column 1 and the product name. A
    // failed choose returns nullptr, which the callers check with QVERIFY(w).
    ts.dialogs.expect("frmSoftwareSel", doubleClickOn(1, product));
    if (!m.choose("mnuAssetSoftEdit"))
        return nullptr;
    return m.newest<frmsoftware>();
}

// Types into a box (each of "Text6,Text5"), or chooses the supplier when the text starts
// with "=".
void enter(QWidget* w, const QString& box, const QString& text) {
    // A leading "=" selects an entry of the list, as in "=Other". Any other text, including an
    // empty one for "Combo1", is typed. A comma list such as "Text6,Text5,Text4" types the same
    // text into each box, which is how the "invoice emptied" case clears all three invoice boxes.
    if (text.startsWith(u'=')) {
        choose(w->findChild<QComboBox*>(box), text.mid(1));
        return;
    }
    for (const QString& b : box.split(u','))
        type(w, qPrintable(b), text);
}

} // namespace

// Tests of frmsoftware: loading each combination of invoice and supplier, adding and editing
// products, each refusal message, and the Add Software and Edit Software menu items. Command1 is
// OK, which stores and closes the window. Command2 closes the window without storing.
class TestFrmSoftware : public QObject {
    Q_OBJECT
private slots:
    // Each case fills exactly the tabs it has data for.
    void loadCases_data() {
        // The two flags decide whether the product row links the invoice and the supplier. The
        // shown column is the expected softwareBoxes text.
        QTest::addColumn<bool>("withInvoice");
        QTest::addColumn<bool>("withSupplier");
        QTest::addColumn<QString>("shown");
        // The stored values are padded with spaces (" Acme ", " Bits Ltd ", " N1", "99.50 "), but
        // every expected text here is unpadded. Padding stored in the tables therefore never
        // reaches the boxes.
        QTest::newRow("invoice and supplier")
            << true << true << "Acme|Writer|2|10|N1|05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123";
        // Without a supplier, the list and all five supplier labels are empty, which gives six
        // empty fields after the price.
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
        // "Other" is listed before the padded supplier so that a supplier chosen by position
        // rather than by id would show the wrong name.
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
        // softid() reports the id the window was loaded with.
        QCOMPARE(w->softid(), id);
        // A successful load raises no prompt of any kind.
        QVERIFY(f.ts.prompter.texts().isEmpty());
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A new product: names as typed, invoice trimmed, the chosen supplier; shown again
    // when loaded.
    void newProductRoundTrip_data() {
        // The same date, 5 March 2024, typed in day/month order for the UK session and month/day
        // order for the US one. Both runs must store 2024-03-05 (checked by the
        // column("i.InvoiceDate") comparison below) and show the typed text again on reload.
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
        // After this, the new id must be at least 70000, so the test reads the id back from the
        // table instead of assuming a small one.
        largeIds(f.db());
        // The name holds a quote, a percent sign and an underscore, which carry meaning in SQL
        // literals and LIKE patterns. Choosing it must still link exactly this supplier's id.
        const int supplier = addSupplier(f.db(), "O'Brien 100%_Ltd", "Dock Rd", "ZZ1", "555");
        QPointer<frmsoftware> w = f.open();
        QCOMPARE(w->windowTitle(), QString("Add software"));
        type(w, "Text11", " Acme ");
        type(w, "Text10", "Writer's 100%_");
        // The version is left empty on purpose; it must be stored as an empty text.
        type(w, "Text9", "");
        type(w, "Text8", " 2 ");
        type(w, "Text6", " INV1 ");
        type(w, "Text5", date);
        type(w, "Text4", " 12.50 ");
        choose(w->findChild<QComboBox*>("Combo1"), "O'Brien 100%_Ltd");
        // Choosing a supplier fills its labels at once, before OK is pressed.
        QCOMPARE(qf::test::shown(w, "lbladdress1"), QString("Dock Rd"));
        QCOMPARE(qf::test::shown(w, "lblphone"), QString("555"));
        press(w, "Command1");
        // The QPointer is null only if the window was destroyed, which a successful OK does.
        QVERIFY(!w);
        QCOMPARE(f.rows("Software"), 1);
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        QVERIFY(id >= 70000);
        // Names are stored exactly as typed, spaces included. The invoice number and price below
        // are stored trimmed, and " 2 " becomes 2 licences.
        QCOMPARE(f.column("s.Manufacturer", id).toString(), QString(" Acme "));
        QCOMPARE(f.column("s.Product", id).toString(), QString("Writer's 100%_"));
        QCOMPARE(f.column("s.Version", id).toString(), QString(""));
        QCOMPARE(f.column("s.Licenses", id).toInt(), 2);
        // A new product starts with no licences used.
        QCOMPARE(f.column("s.licensesused", id).toInt(), 0);
        QCOMPARE(f.column("s.Supplier_ID", id).toInt(), supplier);
        QCOMPARE(f.column("i.InvoiceNumber", id).toString(), QString("INV1"));
        QCOMPARE(f.column("i.Price", id).toString(), QString("12.50"));
        QCOMPARE(f.column("i.InvoiceDate", id).toDate(), QDate(2024, 3, 5));
        // Reloaded, the padded " Acme " shows as "Acme". The date shows in the session's own
        // order, so it matches the text typed for each language.
        w = f.open(id);
        QCOMPARE(
            softwareBoxes(w),
            QString("Acme|Writer's 100%_||2|INV1|%1|12.50|O'Brien 100%_Ltd|Dock Rd|||ZZ1|555").arg(date));
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Names only: an unlicensed product without supplier and without invoice.
    void namesOnly() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        // Only the two names are filled. Every optional column must stay NULL, and no invoice row
        // may be created when all invoice boxes are empty.
        press(w, "Command1");
        QVERIFY(!w);
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        QVERIFY(f.column("s.Licenses", id).isNull());
        QVERIFY(f.column("s.Supplier_ID", id).isNull());
        QVERIFY(f.column("s.Invoice_ID", id).isNull());
        QCOMPARE(f.rows("Invoices"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // An invoice date of blanks is an empty box, as in the other asset windows: the product
    // is stored, with no invoice while the other invoice boxes are empty too.
    void blankInvoiceDateIsEmpty() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        // Three spaces in the date box count as an empty date rather than a bad one. There is no
        // prompt, and with the number and price also empty, no invoice is stored.
        type(w, "Text5", "   ");
        press(w, "Command1");
        QVERIFY(!w);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        QVERIFY(f.column("s.Invoice_ID", id).isNull());
        QCOMPARE(f.rows("Invoices"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // An emptied licence count and invoice date store none; an untouched supplier stays,
    // another supplier chosen replaces it.
    void editStoresEmptiedBoxes() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        const int first = addSupplier(f.db(), "Acme Ltd");
        const int second = addSupplier(f.db(), "Bits Ltd");
        const int invoice = insertRow(
            f.db(), "Invoices", {{"InvoiceDate", QDate(2023, 12, 1)}, {"InvoiceNumber", "N1"}}, "Invoice_ID");
        const int id = insertRow(f.db(), "Software",
                                 {{"Manufacturer", "Acme"},
                                  {"Product", "Writer"},
                                  {"Licenses", 10},
                                  {"Invoice_ID", invoice},
                                  {"Supplier_ID", first}},
                                 "Software_ID");
        QPointer<frmsoftware> w = f.open(id);
        // Emptying the licence count and the date stores NULL in both. The invoice row itself
        // stays linked (Invoice_ID unchanged, one row in Invoices), and the untouched supplier
        // list keeps the first supplier.
        type(w, "Text8", "");
        type(w, "Text5", "");
        type(w, "Text9", "3");
        press(w, "Command1");
        QVERIFY(!w);
        QVERIFY(f.column("s.Licenses", id).isNull());
        QCOMPARE(f.column("s.Supplier_ID", id).toInt(), first);
        QCOMPARE(f.column("s.Invoice_ID", id).toInt(), invoice);
        QVERIFY(f.column("i.InvoiceDate", id).isNull());
        QCOMPARE(f.column("s.Version", id).toString(), QString("3"));
        QCOMPARE(f.rows("Invoices"), 1);
        w = f.open(id);
        // In the second OK only the supplier changes, and the product's Supplier_ID must then be
        // the second supplier's id.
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
        // Typing only an invoice number into a product with no invoice creates one invoice row and
        // links it. column() reads the number through the product's Invoice_ID.
        type(w, "Text6", "N7");
        press(w, "Command1");
        QCOMPARE(f.rows("Invoices"), 1);
        QCOMPARE(f.column("i.InvoiceNumber", id).toString(), QString("N7"));
        QF_VERIFY_CLEAN(f.ts);
    }

    void checks_data() {
        // Each list holds pairs of box name and typed text. checks() steps through it two at a
        // time and stops before an unpaired last name.
        QTest::addColumn<QStringList>("typed"); // name, text, ...
        QTest::addColumn<QString>("message");
        const QStringList names{"Text11", "Acme", "Text10", "Writer"};
        QTest::newRow("manufacturer of blanks")
            << QStringList{"Text11", "  ", "Text10", "Writer"} << "Please enter manufacturer and product";
        QTest::newRow("no product") << QStringList{"Text11", "Acme"}
                                    << "Please enter manufacturer and product";
        // A single space in the licence box is refused as not a number, unlike a blank date, which
        // counts as empty.
        QTest::newRow("licences of a blank")
            << names + QStringList{"Text8", " "} << "Please enter the number of licenses you have purchased.";
        QTest::newRow("licences text") << names + QStringList{"Text8", "ten"}
                                       << "Please enter the number of licenses you have purchased.";
        QTest::newRow("licences fraction") << names + QStringList{"Text8", "2.5"}
                                           << "Please enter a whole number of licenses in the Licenses box";
        // Both the licence count and the date are wrong, but only the fraction message appears.
        // The licence check therefore runs before the date check, and each OK shows only the first
        // failure.
        QTest::newRow("fraction before a wrong date")
            << names + QStringList{"Text8", "2.5", "Text5", "x"}
            << "Please enter a whole number of licenses in the Licenses box";
        // The list's text is typed rather than chosen, so the name matches no supplier and is
        // quoted back in the message.
        QTest::newRow("supplier not listed")
            << names + QStringList{"Combo1", "Nobody"}
            << "\"Nobody\" is not in the list of suppliers. Please choose the "
               "supplier from the list, or leave Supplier Name empty.";
        // 30 February does not exist, so a well-formed day/month/year text is still refused.
        QTest::newRow("date not a date")
            << names + QStringList{"Text5", "30/02/2024"} << "Please enter a date in the Invoice date box";
        // A blank price is refused, whereas a blank date is taken as empty.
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
        // Exactly one prompt must appear, and it must carry the row's message.
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        QVERIFY(w && w->isVisible());
        // Neither table gains a row, so every check runs before the invoice or the product is
        // written.
        QCOMPARE(f.rows("Software") + f.rows("Invoices"), 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // The box limits of the window.
    void boxLimits() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        QPointer<frmsoftware> w = f.open();
        // The maximum typing length of each line edit. The licence box takes at most 4 characters,
        // which countBeyondTheBoxKept relies on.
        const QList<QPair<const char*, int>> limits{{"Text11", 25}, {"Text10", 35}, {"Text9", 25},
                                                    {"Text8", 4},   {"Text6", 10},  {"Text5", 10},
                                                    {"Text4", 10}};
        for (const auto& [name, max] : limits)
            QCOMPARE(typingLimit(w->findChild<QLineEdit*>(name)), max);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A refused product leaves no invoice behind; the window keeps its entries and a
    // retry stores one of each.
    void refusedProductLeavesNoInvoice() {
        SoftwareFixture f("English (UK)", false);
        QVERIFY(f.ok);
        // From here until the allow() call below, writes to the Software table fail, so OK reaches
        // the database and gets an error rather than a check message.
        refuse(f.db(), "Software", "true");
        QPointer<frmsoftware> w = f.open();
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        type(w, "Text6", "N1");
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        // The title text is compared verbatim as the error prompt shows it.
        QCOMPARE(f.ts.prompter.shown().first().title, QString("Error Code : -2147217900"));
        QVERIFY(w && w->isVisible());
        // An invoice number was typed, yet no invoice row remains after the product failed. An
        // invoice row exists only when its product row was stored too.
        QCOMPARE(f.rows("Invoices"), 0);
        QCOMPARE(qf::test::shown(w, "Text6"), QString("N1"));
        allow(f.db(), "Software");
        press(w, "Command1");
        QVERIFY(!w);
        // The retry stores exactly one invoice and one product, so nothing from the failed attempt
        // is left to duplicate.
        QCOMPARE(f.rows("Invoices"), 1);
        QCOMPARE(f.rows("Software"), 1);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A product that cannot be read is told (a message, not an error), and OK then stores
    // nothing.
    void missingProduct() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        // No Software row has this id. The final check of this test confirms both tables are
        // empty.
        QPointer<frmsoftware> w = f.open(70002);
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"This software product could not be found in the database"});
        // The title is empty, meaning a plain message rather than an error prompt with a code in
        // its title.
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        press(w, "Command1");
        // OK after a failed load adds a second prompt, an error, and stores neither a product nor
        // an invoice.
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
        // The currency sign and the postcode label follow the session's language.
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

    // An edit stores what the boxes show: opened again, the window shows what it showed
    // at OK, and the tables hold it; an emptied box stores no value.
    void editRoundTrip_data() {
        QTest::addColumn<QString>("box");
        // Row names say which box was changed. The table column is the storedProduct text after
        // OK, where "-" marks a NULL and an empty field marks empty text.
        QTest::addColumn<QString>("typed"); // "=name": the entry chosen in the list
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("table");
        QTest::newRow("no change") << ""
                                   << "" << kFilledBoxes << kFilledTable;
        // An emptied licence box stores NULL, shown as "-" in the table text, and an empty box in
        // the window.
        QTest::newRow("licences emptied")
            << "Text8"
            << ""
            << "Acme|Writer|2||N1|05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123"
            << "Acme|Writer|2|-|N1|2024-03-05|99.50|Bits Ltd";
        QTest::newRow("licences changed")
            << "Text8"
            << "12"
            << "Acme|Writer|2|12|N1|05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123"
            << "Acme|Writer|2|12|N1|2024-03-05|99.50|Bits Ltd";
        QTest::newRow("invoice date emptied")
            << "Text5"
            << ""
            << "Acme|Writer|2|10|N1||99.50|Bits Ltd|1 High St|||AB1 2CD|0123"
            << "Acme|Writer|2|10|N1|-|99.50|Bits Ltd";
        QTest::newRow("invoice date changed")
            << "Text5"
            << "31/12/2023"
            << "Acme|Writer|2|10|N1|31/12/2023|99.50|Bits Ltd|1 High St|||AB1 2CD|0123"
            << "Acme|Writer|2|10|N1|2023-12-31|99.50|Bits Ltd";
        // The emptied invoice number is stored as empty text, not NULL, since the table field is
        // empty rather than "-".
        QTest::newRow("invoice number emptied")
            << "Text6"
            << ""
            << "Acme|Writer|2|10||05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123"
            << "Acme|Writer|2|10||2024-03-05|99.50|Bits Ltd";
        QTest::newRow("price emptied") << "Text4"
                                       << ""
                                       << "Acme|Writer|2|10|N1|05/03/2024||Bits Ltd|1 High St|||AB1 2CD|0123"
                                       << "Acme|Writer|2|10|N1|2024-03-05||Bits Ltd";
        // The product no longer names the invoice; its row stays.
        QTest::newRow("invoice emptied") << "Text6,Text5,Text4"
                                         << ""
                                         << "Acme|Writer|2|10||||Bits Ltd|1 High St|||AB1 2CD|0123"
                                         << "Acme|Writer|2|10|-|-|-|Bits Ltd";
        QTest::newRow("version emptied")
            << "Text9"
            << ""
            << "Acme|Writer||10|N1|05/03/2024|99.50|Bits Ltd|1 High St|||AB1 2CD|0123"
            << "Acme|Writer||10|N1|2024-03-05|99.50|Bits Ltd";
        // Typing an empty supplier clears the list and all its labels and stores a NULL
        // Supplier_ID.
        QTest::newRow("supplier emptied") << "Combo1"
                                          << ""
                                          << "Acme|Writer|2|10|N1|05/03/2024|99.50||||||"
                                          << "Acme|Writer|2|10|N1|2024-03-05|99.50|-";
        // "Other" was added without address or phone, so every label is empty after choosing it.
        QTest::newRow("supplier chosen") << "Combo1"
                                         << "=Other"
                                         << "Acme|Writer|2|10|N1|05/03/2024|99.50|Other|||||"
                                         << "Acme|Writer|2|10|N1|2024-03-05|99.50|Other";
    }
    // Each row follows the same path: Edit Software from the menu, check the filled boxes, change
    // one box, check the window, OK, check the tables, then reopen and expect the same texts.
    // Every row ends with one invoice row, so an edit never adds a second invoice.
    void editRoundTrip() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, table);
        SoftwareFixture f;
        QVERIFY(f.ok);
        const int id = addFilledProduct(f.db());
        MainWindowTest m(f.ts);
        QPointer<frmsoftware> w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        QCOMPARE(softwareBoxes(w), kFilledBoxes);
        if (!box.isEmpty())
            enter(w, box, typed);
        QCOMPARE(softwareBoxes(w), shown);
        press(w, "Command1");
        QVERIFY(!w);
        // openFrames() counting 0 shows that OK closed the window's frame as well as the window.
        QCOMPARE(m.openFrames(), 0);
        QCOMPARE(storedProduct(f.db(), id), table);
        QCOMPARE(f.rows("Invoices"), 1);
        w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        QCOMPARE(softwareBoxes(w), shown);
        press(w, "Command2");
        QCOMPARE(m.openFrames(), 0);
        // Neither the edit nor the reload prompts anything.
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // A value the product cannot store as shown is refused: the message names the box,
    // whose tab comes forward with the focus in it, the window keeps what was typed and
    // nothing is stored.
    void editRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // tab is the index of the SSTab1 page holding the box: 0 for names and licences, 1 for
        // invoice date and price, 2 for supplier.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        QTest::newRow("licences fraction")
            << "Text8"
            << "12.5" << 0 << "Please enter a whole number of licenses in the Licenses box";
        // The text is "1O" with a letter O, so it is not a number, not a fraction.
        QTest::newRow("licences not a number")
            << "Text8"
            << "1O" << 0 << "Please enter the number of licenses you have purchased.";
        QTest::newRow("product emptied") << "Text10"
                                         << "" << 0 << "Please enter manufacturer and product";
        QTest::newRow("invoice date not a date")
            << "Text5"
            << "32/01/2020" << 1 << "Please enter a date in the Invoice date box";
        // A comma as decimal mark is refused as not numeric.
        QTest::newRow("price not a number") << "Text4"
                                            << "9,50" << 1 << "Please enter a numeric value in the price box";
        // "Bi" begins the name "Bits Ltd", but only a full listed name is accepted, not a prefix.
        QTest::newRow("supplier not listed") << "Combo1"
                                             << "Bi" << 2
                                             << "\"Bi\" is not in the list of suppliers. Please choose the "
                                                "supplier from the list, or leave Supplier Name empty.";
    }
    void editRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, tab);
        QFETCH(QString, message);
        SoftwareFixture f;
        QVERIFY(f.ok);
        const int id = addFilledProduct(f.db());
        MainWindowTest m(f.ts);
        QPointer<frmsoftware> w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        type(w, qPrintable(box), typed);
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        QVERIFY(w && w->isVisible());
        // The refused window keeps its frame open in the main window.
        QCOMPARE(m.openFrames(), 1);
        QF_FIND(tabs, w, QTabWidget, "SSTab1");
        QCOMPARE(tabs->currentIndex(), tab);
        // The focus is in the offending box, so the user can correct it at once.
        QCOMPARE(w->focusWidget(), w->findChild<QWidget*>(box));
        QCOMPARE(qf::test::shown(w, qPrintable(box)), typed);
        // The tables are compared after the refusal and again after Command2, so neither step
        // writes anything.
        QCOMPARE(storedProduct(f.db(), id), kFilledTable);
        press(w, "Command2");
        QCOMPARE(m.openFrames(), 0);
        QCOMPARE(storedProduct(f.db(), id), kFilledTable);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The box shows a stored supplier by name; left untouched, OK keeps that supplier,
    // never a namesake listed before it.
    void untouchedSupplierKeepsItsNamesake() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        addSupplier(f.db(), "Bits Ltd", "1 High St");
        // Two suppliers share one name, and the product links the one listed second.
        const int stored = addSupplier(f.db(), "Bits Ltd", "9 Low Rd");
        const int id = insertRow(f.db(), "Software",
                                 {{"Manufacturer", "Acme"}, {"Product", "Writer"}, {"Supplier_ID", stored}},
                                 "Software_ID");
        MainWindowTest m(f.ts);
        QPointer<frmsoftware> w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        // The address of the second supplier shows, so load finds the supplier by id rather than
        // by name.
        QCOMPARE(qf::test::shown(w, "lbladdress1"), QString("9 Low Rd"));
        type(w, "Text9", "3");
        press(w, "Command1");
        QCOMPARE(m.openFrames(), 0);
        // OK writes the product because the version changed, yet the Supplier_ID stays the stored
        // one instead of the first "Bits Ltd" that a lookup by name would meet.
        QCOMPARE(f.column("s.Supplier_ID", id).toInt(), stored);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // A licence count raised by Add Licences past what the Licenses box lets a user type is
    // shown whole by Edit Software, and an OK that leaves the box alone keeps it, whether
    // the product is written (another box changed) or not.
    void countBeyondTheBoxKept_data() {
        QTest::addColumn<QString>("version"); // typed in the Version box; empty: nothing typed
        QTest::newRow("nothing typed") << "";
        QTest::newRow("version typed") << "3";
    }
    void countBeyondTheBoxKept() {
        QFETCH(QString, version);
        SoftwareFixture f;
        QVERIFY(f.ok);
        const int id = addFilledProduct(f.db());
        MainWindowTest m(f.ts);
        // Add Licences is opened from the main window.
        QVERIFY(m.choose("mnuSoftLic"));
        QPointer<frmLicense> topUp = m.newest<frmLicense>();
        QVERIFY(topUp);
        choose(topUp->findChild<QComboBox*>("Combo1"), "Acme Writer 2");
        // 11990 added to the product's 10 licences gives the 12000 checked below. Its five digits
        // exceed the 4-character licence box.
        type(topUp, "Text1", "11990");
        press(topUp, "Command1");
        QVERIFY(!topUp);
        QCOMPARE(f.column("s.Licenses", id).toInt(), 12000);

        QPointer<frmsoftware> w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        QCOMPARE(qf::test::shown(w, "Text8"), QString("12000"));
        // In the "nothing typed" row no box changes before OK. In the "version typed" row the
        // product is written with the new version, and the count must survive both paths.
        if (!version.isEmpty())
            type(w, "Text9", version);
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(m.openFrames(), 0);
        // With no version typed, the stored version stays "2" from addFilledProduct.
        QCOMPARE(storedProduct(f.db(), id), QString("Acme|Writer|%1|12000|N1|2024-03-05|99.50|Bits Ltd")
                                                .arg(version.isEmpty() ? "2" : version));
        w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        QCOMPARE(qf::test::shown(w, "Text8"), QString("12000"));
        press(w, "Command2");
        QCOMPARE(m.openFrames(), 0);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // A product whose licence count was emptied counts as unlicensed again.
    void emptiedLicencesIsUnlicensed() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        addSoftware(f.db(), "Acme", "Writer", "", 10, 4);
        MainWindowTest m(f.ts);
        QPointer<frmsoftware> w = openForEdit(m, f.ts, "Writer");
        QVERIFY(w);
        // Emptying the count stores NULL licences.
        type(w, "Text8", "");
        press(w, "Command1");
        QCOMPARE(m.openFrames(), 0);
        // The summary dialog must be expected before its menu item runs. Its column 3 lists
        // "Unlicensed" for the only product.
        f.ts.dialogs.expect("frmSoftwareadd", [](QDialog& d) {
            QCOMPARE(column(d.findChild<ReportList*>("ListView1"), 3), QStringList{"Unlicensed"});
            press(d.findChild<QPushButton*>("Command2"));
        });
        QVERIFY(m.choose("mnuAssetsSoftwareSummmary"));
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // Add Software and Edit Software from the main window, as a user goes.
    void roadThroughTheMainWindow() {
        SoftwareFixture f;
        QVERIFY(f.ok);
        // A real main window with its own navigator, so Add and Edit open as MDI subwindows as
        // they do for a user.
        mdiMain main(f.ts.session());
        MainNavigator nav(main);
        f.ts->setNavigator(&nav);
        main.resize(1000, 700);
        main.show();

        // Edit Software with no products: the list opens empty and nothing follows.
        f.ts.dialogs.expect("frmSoftwareSel", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Edit Software"));
            press(d.findChild<QPushButton*>("Command2"));
        });
        main.item("mnuAssetSoftEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 0);

        // Add Software opens in the first subwindow. A save with only names and licences leaves
        // the frame count at 0 again.
        main.item("mnuSoftware")->trigger();
        auto* w = main.mdiArea()->subWindowList().first()->findChild<frmsoftware*>();
        QVERIFY(w);
        type(w, "Text11", "Acme");
        type(w, "Text10", "Writer");
        type(w, "Text8", "5");
        press(w, "Command1");
        QCOMPARE(openChildFrames(&main), 0);
        const int id = scalar(f.db(), "select Software_ID from Software").toInt();
        // No invoice box filled: no invoice stored.
        QVERIFY(f.column("s.Invoice_ID", id).isNull());
        QCOMPARE(f.rows("Invoices"), 0);
        // A second product gives the selection list two rows, so the double-click below must pick
        // "Writer" by its text.
        addSoftware(f.db(), "Zeta", "Draw");

        // Close chooses nothing.
        f.ts.dialogs.expect("frmSoftwareSel", pressOnly("Command2"));
        main.item("mnuAssetSoftEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 0);

        f.ts.dialogs.expect("frmSoftwareSel", doubleClickOn(1, "Writer"));
        main.item("mnuAssetSoftEdit")->trigger();
        // Double-clicking opens exactly one Edit Software frame, loaded with the stored 5
        // licences.
        QCOMPARE(openChildFrames(&main), 1);
        w = main.mdiArea()->subWindowList().first()->findChild<frmsoftware*>();
        QCOMPARE(w->windowTitle(), QString("Edit Software"));
        QCOMPARE(qf::test::shown(w, "Text8"), QString("5"));
        type(w, "Text9", "2024");
        press(w, "Command1");
        QCOMPARE(openChildFrames(&main), 0);
        QCOMPARE(f.column("s.Version", id).toString(), QString("2024"));
        // The edit changed the version of the existing row, and the count of 2 shows no new
        // product was inserted.
        QCOMPARE(f.rows("Software"), 2);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        // The navigator is set back to the session's own one before the final check, because the
        // main window's navigator belongs to this test.
        f.ts->setNavigator(&f.ts.navigator);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmSoftware)
#include "test_frmsoftware.moc"
