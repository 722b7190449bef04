// The printer, scanner and monitor windows: their layout, load and save, the printer-type
// rules, the invoice, the links a save keeps, OK's checks and the refused save.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "assetfixture.h"
#include "peripheralstore.h"
#include "peripheralwindow.h"
#include "recorddialog.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

// Any name other than scanner or monitor, including printer, maps to Printer.
EquipmentKind kindOf(const QString& name) {
    if (name == u"scanner")
        return EquipmentKind::Scanner;
    if (name == u"monitor")
        return EquipmentKind::Monitor;
    return EquipmentKind::Printer;
}

// Takes AssetSession's constructors, so a fixture is built with nothing, a language, or a language
// and a flag, as the tests below do.
struct PeripheralFixture : AssetSession, Opened<PeripheralWindow> {
    using AssetSession::AssetSession;
    // A new window of the kind, or one loaded with the device; shown unless the load failed.
    PeripheralWindow* open(EquipmentKind kind, int id = 0) {
        // An id of 0 opens a new window without calling load. When a load fails, the window is
        // returned before it is added to the navigator, so missingDevice can read the message and
        // then delete the window itself.
        PeripheralWindow* w = keep(newPeripheralWindow(ts.session(), kind));
        if (id && !w->load(id))
            return w;
        ts.session().navigator().addChild(w);
        return w;
    }
    // Left-joins the device to its invoice, so i.* expressions read NULL when no invoice is
    // linked. expr is pasted into the SQL text and only the id is bound.
    QVariant column(const QString& expr, int id) const {
        return scalar(db(),
                      "select " + expr +
                          " from Peripherals p left join Invoices i on i.Invoice_ID = p.Invoice_ID "
                          "where p.peripheral_ID = ?",
                      {id});
    }
    // The table name is pasted into the query text.
    int rows(const char* table) const { return count(db(), QStringLiteral("select count(*) from ") + table); }
    // The highest device id is taken as the one just saved. With no rows, the NULL max converts to
    // 0.
    int lastDevice() const { return scalar(db(), "select max(peripheral_ID) from Peripherals").toInt(); }
};

// A printer with every column the windows write.
int storedPrinter(const QSqlDatabase& db, const QVariant& printerType, const QVariant& computer,
                  const QVariant& supplier = nullInt(), const QVariant& invoice = nullInt()) {
    return insertRow(db, "Peripherals",
                     {{"Type", "Printer"},
                      {"Manufacturer", " Epson "},
                      {"Model", "FX80"},
                      {"SerialNo", "S1"},
                      {"AssetNo", "A1"},
                      {"Location", "Room 2"},
                      {"PrinterType", printerType},
                      {"ipaddress", "10.0.0.1"},
                      {"warrantyl", ""},
                      {"warrantycon", "0800"},
                      {"WarrantyRef", "W1"},
                      {"daterecieved", QDate(2024, 2, 3)},
                      {"Invoice_ID", invoice},
                      {"Supplier_ID", supplier},
                      {"Computer_ID", computer}},
                     "peripheral_ID");
}

// The texts of the window's boxes and lines, in one string; a box this kind of window
// lacks (the layout test checks which) reads as empty.
QString peripheralBoxes(QWidget* w) {
    // Order: manufacturer, model, serial, asset number, location, printer type, IP or size,
    // Assigned To, warranty length, contact, reference, invoice number, invoice date, price,
    // supplier, the four supplier labels, date received. These are the fields of the expected
    // strings below.
    QStringList out;
    for (const char* name : {"Text1",  "Text5",   "Text4",   "Text3",   "Text2",   "Combo1", "Text6",
                             "Combo8", "Text11",  "Text12",  "Text13",  "Text8",   "Text9",  "Text10",
                             "Combo7", "Label13", "Label14", "Label15", "Label16", "Text7"}) {
        const QWidget* box = findControl(w, name);
        // A missing control still adds an empty field, so the joined string always has twenty
        // fields and nineteen separators, whatever the kind of window.
        out << (box ? qf::test::shown(box) : QString());
    }
    return out.join(u'|');
}

// Sends a single key press straight to the named control.
void pressKey(QWidget* w, const char* name, Qt::Key key) {
    QTest::keyClick(findControl(w, name), key);
}

} // namespace

class TestPeripheralWindows : public QObject {
    Q_OBJECT
private slots:
    // The one design as three windows: their controls, captions and what is open at first.
    void layout_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("assignedOpen");
        // Only the printer has a caption and the IP and currency controls. Its Assigned To starts
        // closed, because no printer type is chosen yet.
        QTest::newRow("printer") << "printer"
                                 << "frmprinter"
                                 << "Add Printer"
                                 << QStringList{"Text2", "Combo1", "Text6", "lblIPAddress", "Label24"}
                                 << QStringList{"lblMonitorSize", "lblInch", "Label6"} << false;
        QTest::newRow("scanner") << "scanner"
                                 << "frmScanner"
                                 << "" << QStringList{"Text2", "Label6"}
                                 << QStringList{"Combo1", "Text6", "lblIPAddress", "Label24"} << true;
        QTest::newRow("monitor") << "monitor"
                                 << "frmMonitor"
                                 << "" << QStringList{"Text6", "lblMonitorSize", "lblInch", "Label6"}
                                 << QStringList{"Text2", "Combo1", "lblIPAddress", "Label24"} << true;
    }
    void layout() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, assignedOpen);
        PeripheralFixture f;
        QVERIFY(f.ok);
        // A QPointer drops to null when the window is deleted, which later checks use to show that
        // a button closed and destroyed it.
        QPointer<PeripheralWindow> w = f.open(kindOf(kind));
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), caption);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        for (const QString& c : present)
            QVERIFY2(w->findChild<QWidget*>(c), qPrintable(c));
        for (const QString& c : absent)
            QVERIFY2(!w->findChild<QWidget*>(c), qPrintable(c));
        QF_FIND(tabs, w, QTabWidget, "SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0) + "|" + tabs->tabText(1) + "|" + tabs->tabText(2),
                 QString("General|Warranty/Invoice|Supplier"));
        // The label's spelling is kept as shown, matching the daterecieved column.
        QCOMPARE(qf::test::shown(w, "lblDateRecieved"), QString("Date Recieved"));
        QF_FIND(assigned, w, QComboBox, "Combo8");
        QCOMPARE(assigned->isEnabled(), assignedOpen);
        QCOMPARE(w->findChild<QLabel*>("lblAssignedTo")->isEnabled(), assignedOpen);
        if (kind == u"printer") {
            // A new printer starts with no type, so the IP box is closed. It takes at most 15
            // characters.
            QCOMPARE(qf::test::shown(w, "Combo1"), QString());
            QVERIFY(!w->findChild<QLineEdit*>("Text6")->isEnabled());
            QCOMPARE(typingLimit(w->findChild<QLineEdit*>("Text6")), 15);
        }
        // On a monitor the same box holds the size, and only two characters can be typed.
        if (kind == u"monitor")
            QCOMPARE(typingLimit(w->findChild<QLineEdit*>("Text6")), 2);
        QVERIFY(w->findChild<QPushButton*>("Command1")->isDefault());
        // Cancel closes and deletes the window, so the QPointer becomes null.
        press(w, "Command2");
        QVERIFY(!w);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Everything typed reaches its column and comes back into its box.
    void newDeviceRoundTrip_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("reloaded");
        // The supplier name, the four supplier labels (only the address and post code are filled)
        // and the start of the date-received field, which every row shares.
        const QString tail = "|O'Brien 100%_Ltd|Dock Rd|||ZZ1|";
        // Quote, percent and underscore are special in SQL literals and LIKE patterns; the
        // expected strings show they are stored and reloaded as typed. The reloaded manufacturer
        // and invoice number show no blanks, while Assigned To shows its name with a trailing
        // blank.
        QTest::newRow("printer, UK")
            << "printer"
            << "English (UK)"
            << "05/03/2024"
            << "Acme's 100%_|M_1|S1|A1|Room 1|Local||PC_1'% |12|0800 1|REF1|INV1|05/03/2024|"
               "250" +
                   tail + "05/03/2024";
        // The US text has month and day swapped, yet the stored date checked below is the same day
        // for every row.
        QTest::newRow("scanner, US")
            << "scanner"
            << "English (US)"
            << "03/05/2024"
            << "Acme's 100%_|M_1|S1|A1|Room 1|||PC_1'% |12|0800 1|REF1|INV1|03/05/2024|250" + tail +
                   "03/05/2024";
        // A monitor has no location box and no printer type, so those fields are empty and the
        // size shows as 17.
        QTest::newRow("monitor, UK")
            << "monitor"
            << "English (UK)"
            << "05/03/2024"
            << "Acme's 100%_|M_1|S1|A1|||17|PC_1'% |12|0800 1|REF1|INV1|05/03/2024|250" + tail + "05/03/2024";
    }
    void newDeviceRoundTrip() {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(QString, reloaded);
        PeripheralFixture f(language);
        QVERIFY(f.ok);
        // After largeIds, the new device id is expected to be at least 70000, as checked below.
        largeIds(f.db());
        // The extra supplier and computer are added first, so the chosen entries are not the only
        // ones in their lists.
        addSupplier(f.db(), "Other");
        const int supplier = addSupplier(f.db(), "O'Brien 100%_Ltd", "Dock Rd", "ZZ1");
        addComputer(f.db(), "PC2");
        const int pc = addComputer(f.db(), "PC_1'%");
        QPointer<PeripheralWindow> w = f.open(kindOf(kind));
        type(w, "Text1", " Acme's 100%_ ");
        type(w, "Text5", "M_1");
        type(w, "Text4", "S1");
        type(w, "Text3", "A1");
        if (kind == u"printer")
            choose(w->findChild<QComboBox*>("Combo1"), "Local");
        if (kind == u"monitor")
            type(w, "Text6", "17");
        else
            type(w, "Text2", "Room 1");
        choose(w->findChild<QComboBox*>("Combo8"), "PC_1'%");
        type(w, "Text11", "12");
        type(w, "Text12", "0800 1");
        type(w, "Text13", "REF1");
        type(w, "Text8", " INV1 ");
        type(w, "Text9", date);
        type(w, "Text10", " 250 ");
        choose(w->findChild<QComboBox*>("Combo7"), "O'Brien 100%_Ltd");
        // Choosing a supplier fills its address and post-code labels at once, before any save.
        QCOMPARE(qf::test::shown(w, "Label13") + "|" + qf::test::shown(w, "Label16"), QString("Dock Rd|ZZ1"));
        type(w, "Text7", date);
        press(w, "Command1");
        QVERIFY(!w);
        // The save went through with no message at all.
        QVERIFY(f.ts.prompter.texts().isEmpty());

        const int id = f.lastDevice();
        QVERIFY(id >= 70000);
        QCOMPARE(f.rows("Peripherals"), 1);
        QCOMPARE(f.column("p.Type", id).toString(), kind == u"printer"   ? QString("Printer")
                                                    : kind == u"scanner" ? QString("Scanner")
                                                                         : QString("Monitor"));
        // The manufacturer is stored with its surrounding blanks, as typed.
        QCOMPARE(f.column("p.Manufacturer", id).toString(), QString(" Acme's 100%_ "));
        QCOMPARE(f.column("p.Model || p.SerialNo || p.AssetNo", id).toString(), QString("M_1S1A1"));
        // coalesce makes each NULL visible in one string: a Local printer stores no address, a
        // scanner no printer type, and a monitor no location but a size whose text form is 17.00.
        QCOMPARE(f.column("coalesce(p.Location, 'NULL') || '|' || coalesce(p.PrinterType, 'NULL') || '|' || "
                          "coalesce(p.ipaddress, 'NULL') || '|' || coalesce(p.Size::text, 'NULL')",
                          id)
                     .toString(),
                 kind == u"printer"   ? QString("Room 1|Local|NULL|NULL")
                 : kind == u"scanner" ? QString("Room 1|NULL|NULL|NULL")
                                      : QString("NULL|NULL|NULL|17.00"));
        QCOMPARE(f.column("p.warrantyl || '|' || p.warrantycon || '|' || p.WarrantyRef", id).toString(),
                 QString("12|0800 1|REF1"));
        // Both date boxes are checked against the same day, whichever regional order they were
        // typed in.
        QCOMPARE(f.column("p.daterecieved", id).toDate(), QDate(2024, 3, 5));
        QCOMPARE(f.column("p.Supplier_ID", id).toInt(), supplier);
        QCOMPARE(f.column("p.Computer_ID", id).toInt(), pc);
        // The invoice number is stored trimmed and the price without its blanks.
        QCOMPARE(f.column("i.InvoiceNumber || '|' || i.Price", id).toString(), QString("INV1|250"));
        QCOMPARE(f.column("i.InvoiceDate", id).toDate(), QDate(2024, 3, 5));

        // Loaded again and saved untouched: nothing written, the same links, no second
        // invoice, the names as typed.
        w = f.open(kindOf(kind), id);
        // Reloaded boxes are compared as one string, so a wrong field or a shifted order shows up
        // in the diff.
        QCOMPARE(peripheralBoxes(w), reloaded);
        // The window reports the computer id it loaded; the untouched save below keeps it.
        QCOMPARE(w->computerid(), pc);
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.column("p.Computer_ID", id).toInt(), pc);
        QCOMPARE(f.column("p.Supplier_ID", id).toInt(), supplier);
        // Still one invoice: the untouched save updated the linked row instead of adding another.
        QCOMPARE(f.rows("Invoices"), 1);
        QCOMPARE(f.column("p.Manufacturer", id).toString(), QString(" Acme's 100%_ "));
        QF_VERIFY_CLEAN(f.ts);
    }

    // The printer type opens one box or the other; what the next OK stores in ipaddress
    // and Computer_ID. Steps: "type X" chooses a printer type, "computer X" chooses a
    // computer, "typed X" types into Assigned To, "empty" empties it, "ip X" types an
    // address.
    void printerTypeRules_data() {
        // stored is the printer type text written to the loaded printer, or "new" for an empty
        // window.
        QTest::addColumn<QString>("stored"); // the loaded printer's type; "new": a new window
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("open"); // "assigned", "ip" or "none"
        QTest::addColumn<QString>("ipShown");
        QTest::addColumn<QString>("ip");       // stored after OK; "NULL" for none
        QTest::addColumn<QString>("computer"); // stored after OK; "" for NULL; "refused"
        // With no type chosen, neither box is open and OK stores no address and no computer.
        QTest::newRow("new, no type chosen") << "new"
                                             << ""
                                             << "none"
                                             << ""
                                             << "NULL"
                                             << "";
        QTest::newRow("new, Local, computer chosen") << "new"
                                                     << "type Local; computer PC2"
                                                     << "assigned"
                                                     << ""
                                                     << "NULL"
                                                     << "PC2";
        QTest::newRow("new, Network, address") << "new"
                                               << "type Network; ip srv1"
                                               << "ip"
                                               << "srv1"
                                               << "srv1"
                                               << "";
        // Switching to Network after choosing a computer drops that computer, so only the address
        // is stored.
        QTest::newRow("new, computer chosen, then Network")
            << "new"
            << "type Local; computer PC2; type Network; ip srv1"
            << "ip"
            << "srv1"
            << "srv1"
            << "";
        // An address typed before switching back to Local is not written.
        QTest::newRow("new, address typed, then Local") << "new"
                                                        << "type Network; ip srv1; type Local"
                                                        << "assigned"
                                                        << ""
                                                        << "NULL"
                                                        << "";
        // Typing text that names no computer is refused on OK; the refused branch below checks the
        // message and that nothing was stored.
        QTest::newRow("new, text of no computer") << "new"
                                                  << "type Local; typed PC"
                                                  << "assigned"
                                                  << ""
                                                  << "NULL"
                                                  << "refused";
        // An untouched Local printer keeps its stored address, although a Local type never writes
        // one, and keeps PC1.
        QTest::newRow("local printer untouched") << "Local"
                                                 << ""
                                                 << "assigned"
                                                 << ""
                                                 << "10.0.0.1"
                                                 << "PC1";
        // An emptied Assigned To stores NULL.
        QTest::newRow("local printer, box emptied") << "Local"
                                                    << "empty"
                                                    << "assigned"
                                                    << ""
                                                    << "10.0.0.1"
                                                    << "";
        QTest::newRow("local printer, another computer") << "Local"
                                                         << "computer PC2"
                                                         << "assigned"
                                                         << ""
                                                         << "10.0.0.1"
                                                         << "PC2";
        QTest::newRow("local printer, text of no computer") << "Local"
                                                            << "typed PC3"
                                                            << "assigned"
                                                            << ""
                                                            << "10.0.0.1"
                                                            << "refused";
        // An untouched Network printer keeps its computer, although only the IP box is open.
        QTest::newRow("network printer untouched") << "Network"
                                                   << ""
                                                   << "ip"
                                                   << "10.0.0.1"
                                                   << "10.0.0.1"
                                                   << "PC1";
        QTest::newRow("network printer, new address") << "Network"
                                                      << "ip 10.0.0.2"
                                                      << "ip"
                                                      << "10.0.0.2"
                                                      << "10.0.0.2"
                                                      << "PC1";
        // Making a Network printer Local keeps both its address and its computer.
        QTest::newRow("network printer made local") << "Network"
                                                    << "type Local"
                                                    << "assigned"
                                                    << ""
                                                    << "10.0.0.1"
                                                    << "PC1";
        // Going to Local and back to Network drops the stored computer, unlike the untouched
        // Network row, and writes the new address.
        QTest::newRow("network, local, network again") << "Network"
                                                       << "type Local; type Network; ip 10.0.0.3"
                                                       << "ip"
                                                       << "10.0.0.3"
                                                       << "10.0.0.3"
                                                       << "";
        // A stored printer whose type is empty opens neither box and keeps both its address and
        // its computer.
        QTest::newRow("printer without a type") << ""
                                                << ""
                                                << "none"
                                                << ""
                                                << "10.0.0.1"
                                                << "PC1";
    }
    void printerTypeRules() {
        QFETCH(QString, stored);
        QFETCH(QString, steps);
        QFETCH(QString, open);
        QFETCH(QString, ipShown);
        QFETCH(QString, ip);
        QFETCH(QString, computer);
        PeripheralFixture f;
        QVERIFY(f.ok);
        largeIds(f.db());
        QHash<QString, int> pcs;
        // PC3X makes the typed text PC3 a prefix of a real name that still names no entry, so it
        // is refused.
        for (const char* name : {"PC1", "PC2", "PC3X"})
            pcs[name] = addComputer(f.db(), name);
        const bool isNew = stored == u"new";
        // Every stored printer starts linked to PC1, so a changed link shows up against that id.
        const int id = isNew ? 0 : storedPrinter(f.db(), stored, pcs["PC1"]);
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Printer, id);
        if (isNew) {
            type(w, "Text1", "Epson");
            type(w, "Text5", "FX80");
        }
        auto* type1 = w->findChild<QComboBox*>("Combo1");
        auto* assigned = w->findChild<QComboBox*>("Combo8");
        if (!isNew)
            QCOMPARE(type1->currentText(), stored);
        // Steps are split on semicolons and trimmed. The argument is everything after the first
        // space, so names may hold spaces.
        for (const QString& step : steps.split(u';', Qt::SkipEmptyParts)) {
            const QString s = step.trimmed();
            const QString arg = s.section(u' ', 1);
            if (s.startsWith(u"type "))
                choose(type1, arg);
            else if (s.startsWith(u"computer "))
                choose(assigned, arg);
            else if (s.startsWith(u"typed "))
                qf::test::type(assigned, arg);
            else if (s == u"empty")
                qf::test::type(assigned, QString());
            else if (s.startsWith(u"ip "))
                qf::test::type(w, "Text6", arg);
        }
        // A box counts as open only when both it and its label are enabled.
        const bool assignedOpen =
            assigned->isEnabled() && w->findChild<QLabel*>("lblAssignedTo")->isEnabled();
        auto* text6 = w->findChild<QLineEdit*>("Text6");
        const bool ipOpen = text6->isEnabled() && w->findChild<QLabel*>("lblIPAddress")->isEnabled();
        QCOMPARE(assignedOpen ? QString("assigned") : ipOpen ? QString("ip") : QString("none"), open);
        QVERIFY(!(assignedOpen && ipOpen));
        QCOMPARE(text6->text(), ipShown);

        press(w, "Command1");
        // A refusal leaves the window open with exactly one message quoting the box text, and
        // changes no row.
        if (computer == u"refused") {
            QVERIFY(w && w->isVisible());
            QCOMPARE(f.ts.prompter.texts(),
                     QStringList{QString("\"%1\" is not in the list of computers. Please choose the computer "
                                         "from the list, or leave Assigned To empty.")
                                     .arg(assigned->currentText())});
            // A new printer was never inserted, and a stored one keeps its PC1 link.
            QCOMPARE(f.rows("Peripherals"), isNew ? 0 : 1);
            if (!isNew)
                QCOMPARE(f.column("p.Computer_ID", id).toInt(), pcs["PC1"]);
            press(w, "Command2");
            QF_VERIFY_CLEAN(f.ts);
            return;
        }
        QVERIFY(!w);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        const int saved = isNew ? f.lastDevice() : id;
        const QVariant storedIp = f.column("p.ipaddress", saved);
        QCOMPARE(storedIp.isNull() ? QString("NULL") : storedIp.toString(), ip);
        const QVariant storedPc = f.column("p.Computer_ID", saved);
        // pcs.key turns the stored id back into its computer name; NULL compares as the empty
        // string.
        QCOMPARE(storedPc.isNull() ? QString() : pcs.key(storedPc.toInt()), computer);
        // No save may store 0 as a computer id.
        QCOMPARE(count(f.db(), "select count(*) from Peripherals where Computer_ID = 0"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The device's invoice: none while the invoice boxes are empty, then created once
    // and updated by later saves; an emptied box stores no value, and all three emptied
    // unlink the invoice (its row stays), so that the next one filled is a new invoice.
    void invoiceCreatedOnceThenUpdated() {
        PeripheralFixture f;
        QVERIFY(f.ok);
        largeIds(f.db());
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Scanner);
        type(w, "Text1", "Canon");
        type(w, "Text5", "Lide");
        // A save with all three invoice boxes empty creates no invoice.
        press(w, "Command1");
        const int id = f.lastDevice();
        QCOMPARE(f.rows("Invoices"), 0);
        QVERIFY(f.column("p.Invoice_ID", id).isNull());

        struct Step {
            QString number, date, price;
            QString stored; // number|date|price after OK; "-": no invoice linked
            int rows;       // of Invoices
        };
        // Step one creates the invoice from a price alone. Steps two and three update that same
        // row, and emptying the date stores no date. Step four empties all three, which unlinks
        // the invoice, yet it stays in the table. Step five creates a second row.
        const Step steps[] = {
            {"", "", " 12.50 ", "||12.50", 1},   {" N1 ", "01/02/2024", "12.50", "N1|2024-02-01|12.50", 1},
            {"N2", "", "12.50", "N2||12.50", 1}, {"", "", "", "-", 1},
            {"N3", "", "", "N3||", 2},
        };
        int invoice = 0;
        // Each step reopens the saved device, so the window starts from what the last save stored.
        for (const Step& s : steps) {
            w = f.open(EquipmentKind::Scanner, id);
            type(w, "Text8", s.number);
            type(w, "Text9", s.date);
            type(w, "Text10", s.price);
            press(w, "Command1");
            QVERIFY(!w);
            QCOMPARE(f.rows("Invoices"), s.rows);
            // After unlinking, the old invoice row is still there under its last number, and
            // invoice is reset so the next linked id is read afresh.
            if (s.stored == u"-") {
                QVERIFY(f.column("p.Invoice_ID", id).isNull());
                QCOMPARE(count(f.db(), "select count(*) from Invoices where InvoiceNumber = 'N2'"), 1);
                invoice = 0;
                continue;
            }
            // The first linked id is remembered; every later step up to an unlink must show that
            // same id.
            if (!invoice)
                invoice = f.column("p.Invoice_ID", id).toInt();
            QVERIFY(invoice >= 70000);
            QCOMPARE(f.column("p.Invoice_ID", id).toInt(), invoice);
            QCOMPARE(
                f.column("i.InvoiceNumber || '|' || coalesce(i.InvoiceDate::text, '') || '|' || i.Price", id)
                    .toString(),
                s.stored);
            w = f.open(EquipmentKind::Scanner, id);
            // Reopened, the number and price show trimmed and the date as typed, which confirms
            // what was stored reads back.
            QCOMPARE(qf::test::shown(w, "Text8") + "|" + qf::test::shown(w, "Text9") + "|" +
                         qf::test::shown(w, "Text10"),
                     QString(s.number.trimmed() + "|" + s.date + "|" + s.price.trimmed()));
            press(w, "Command2");
        }
        QF_VERIFY_CLEAN(f.ts);
    }

    // Boxes emptied store no supplier and no dates; another supplier chosen replaces the
    // stored one, and text that names none is refused.
    void emptiedBoxesAndSupplier() {
        PeripheralFixture f;
        QVERIFY(f.ok);
        const int acme = addSupplier(f.db(), "Acme Ltd", "1 Road", "AA1");
        const int bits = addSupplier(f.db(), "Bits Ltd");
        const int invoice = insertRow(
            f.db(), "Invoices", {{"InvoiceDate", QDate(2023, 12, 1)}, {"InvoiceNumber", "N1"}}, "Invoice_ID");
        // A Local printer with no computer, linked to Acme and to an invoice that has a date.
        const int id = storedPrinter(f.db(), "Local", nullInt(), acme, invoice);
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Printer, id);
        QCOMPARE(qf::test::shown(w, "Combo7") + "|" + qf::test::shown(w, "Label13") + "|" +
                     qf::test::shown(w, "Label16"),
                 QString("Acme Ltd|1 Road|AA1"));
        type(w, "Text7", "");
        type(w, "Text9", "");
        // The combo's text is set to empty directly, rather than choosing a list entry.
        qf::test::type(w, "Combo7", "");
        press(w, "Command1");
        QVERIFY(!w);
        QVERIFY(f.column("p.Supplier_ID", id).isNull());
        QVERIFY(f.column("p.daterecieved", id).isNull());
        QVERIFY(f.column("i.InvoiceDate", id).isNull());
        // The invoice stays linked, because its number is still filled even though its date was
        // emptied.
        QCOMPARE(f.column("p.Invoice_ID", id).toInt(), invoice);

        w = f.open(EquipmentKind::Printer, id);
        QCOMPARE(qf::test::shown(w, "Combo7") + "|" + qf::test::shown(w, "Text7") + "|" +
                     qf::test::shown(w, "Text9"),
                 QString("||"));
        choose(w->findChild<QComboBox*>("Combo7"), "Bits Ltd");
        // Bits Ltd has no address, so choosing it clears the label Acme had filled.
        QCOMPARE(qf::test::shown(w, "Label13"), QString());
        press(w, "Command1");
        QCOMPARE(f.column("p.Supplier_ID", id).toInt(), bits);

        w = f.open(EquipmentKind::Printer, id);
        // Typed supplier text that names no list entry is refused and leaves the stored Bits link
        // in place.
        qf::test::type(w, "Combo7", "Nobody Ltd");
        press(w, "Command1");
        QVERIFY(w && w->isVisible());
        QCOMPARE(
            f.ts.prompter.texts(),
            QStringList{"\"Nobody Ltd\" is not in the list of suppliers. Please choose the supplier from "
                        "the list, or leave Supplier Name empty."});
        QCOMPARE(f.column("p.Supplier_ID", id).toInt(), bits);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A monitor's size: shown without trailing zeros, and whole even where the box takes
    // two characters; an emptied box stores no size.
    void monitorSize_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // "-": untouched
        QTest::addColumn<QString>("after"); // "" for NULL
        // The stored size, the text the box shows, what is typed ("-" for nothing) and the size's
        // text form after OK.
        QTest::newRow("none") << QVariant() << ""
                              << "-"
                              << "";
        QTest::newRow("seventeen") << QVariant(17) << "17"
                                   << "-"
                                   << "17.00";
        // 15.6 is shown in full although only two characters can be typed into the box.
        QTest::newRow("longer than the box") << QVariant(15.6) << "15.6"
                                             << "-"
                                             << "15.60";
        QTest::newRow("emptied") << QVariant(17) << "17"
                                 << ""
                                 << "";
        QTest::newRow("changed") << QVariant(17) << "17"
                                 << "19"
                                 << "19.00";
        // A trailing point is accepted and stored as 9.00.
        QTest::newRow("given") << QVariant() << ""
                               << "9."
                               << "9.00";
    }
    void monitorSize() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        PeripheralFixture f;
        QVERIFY(f.ok);
        // A monitor row built by the shared helper, with the row's size (possibly NULL).
        const int id = addDevice(f.db(), {"Monitor", "LG", "W19", nullInt(), nullText(), stored});
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Monitor, id);
        QCOMPARE(qf::test::shown(w, "Text6"), shown);
        if (typed != u"-")
            type(w, "Text6", typed);
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.column("coalesce(p.Size::text, '')", id).toString(), after);
        // A monitor save leaves Location NULL, since the window has no box for it.
        QVERIFY(f.column("p.Location", id).isNull());
        QF_VERIFY_CLEAN(f.ts);
    }

    // A device the computer window added (only its type, names, numbers and computer
    // stored) loads without a message, and an untouched save keeps it as it is.
    void deviceFromTheComputerWindow() {
        PeripheralFixture f;
        QVERIFY(f.ok);
        const int pc = addComputer(f.db(), "PC1");
        // Only the type, names and computer link are written, as the computer window does.
        const int id =
            PeripheralStore(f.db()).insertForComputer(pc, NewPeripheral{"Printer", "LX300", "Epson", "", ""});
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Printer, id);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        // Assigned To shows the computer's name with a trailing blank. Every other box is empty,
        // and Assigned To is closed because the printer has no type.
        QCOMPARE(peripheralBoxes(w), QString("Epson|LX300||||||PC1 ||||||||||||"));
        QVERIFY(!w->findChild<QComboBox*>("Combo8")->isEnabled());
        // No invoice is linked, and the window reports 0 for it.
        QCOMPARE(w->invoiceid(), 0);
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.column("p.Computer_ID", id).toInt(), pc);
        // concat_ws with coalesce shows that the untouched save wrote no location, no printer type
        // and no warranty length.
        QCOMPARE(f.column("concat_ws('|', coalesce(p.Location, 'NULL'), coalesce(p.PrinterType, 'NULL'), "
                          "coalesce(p.warrantyl, 'NULL'))",
                          id)
                     .toString(),
                 QString("NULL|NULL|NULL"));
        QVERIFY(f.column("p.Invoice_ID", id).isNull());
        QVERIFY(f.column("p.Supplier_ID", id).isNull());
        QCOMPARE(f.rows("Invoices"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // OK's checks through the window: each refusal shows its message, stores nothing and
    // leaves the window open with what was typed. A new device is checked in the checks'
    // order: of two boxes refused, the first check's is told.
    void okRefusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("typed"); // box=text
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // the box the refusal puts the focus in
        QTest::newRow("model blank") << "printer"
                                     << "English (UK)" << QStringList{"Text5= "}
                                     << "Please enter Manufacturer and model information"
                                     << "Text5";
        // A warranty without an invoice date puts the focus in the invoice-date box, not the
        // warranty box.
        QTest::newRow("warranty without date") << "scanner"
                                               << "English (UK)" << QStringList{"Text11=12"}
                                               << "If you are entering a warranty length you must enter the "
                                                  "Invoice date as well"
                                               << "Text9";
        // Two bad boxes: the name check comes first, so its message is the one shown, and the bad
        // price is not mentioned.
        QTest::newRow("model blank, price") << "printer"
                                            << "English (UK)" << QStringList{"Text5= ", "Text10=12,50"}
                                            << "Please enter Manufacturer and model information"
                                            << "Text5";
        QTest::newRow("warranty without date, price")
            << "scanner"
            << "English (UK)" << QStringList{"Text11=12", "Text10=ab"}
            << "If you are entering a warranty length you must enter the Invoice date as well"
            << "Text9";
        QTest::newRow("invoice date") << "monitor"
                                      << "English (UK)" << QStringList{"Text9=31/02/2024"}
                                      << "Please enter a date in the invoice date field"
                                      << "Text9";
        QTest::newRow("price") << "printer"
                               << "English (UK)" << QStringList{"Text10=12,50"}
                               << "Please enter a number in the invoice price field"
                               << "Text10";
        // With the invoice date given, the warranty digits are checked, and the focus goes to the
        // warranty box.
        QTest::newRow("warranty length")
            << "printer"
            << "English (UK)" << QStringList{"Text11=ab", "Text9=01/02/2024"}
            << "Please enter a the number of months warranty in the warrant length "
               "field"
            << "Text11";
        // The message gives the date format of the regional setting: day-first here, month-first
        // in the next row.
        QTest::newRow("date received, UK") << "scanner"
                                           << "English (UK)" << QStringList{"Text7=02/30/2024"}
                                           << "Please enter the Date Recieved in the format DD/MM/YYYY"
                                           << "Text7";
        QTest::newRow("date received, US") << "printer"
                                           << "English (US)" << QStringList{"Text7=30/01/2024"}
                                           << "Please enter the Date Recieved in the format MM/DD/YYYY"
                                           << "Text7";
        QTest::newRow("monitor size") << "monitor"
                                      << "English (UK)" << QStringList{"Text6=ab"}
                                      << "Please enter the monitor size as a number of inches"
                                      << "Text6";
        // The scanner's Assigned To has no type-ahead, so PC stays as typed and names no computer.
        QTest::newRow("computer not listed")
            << "scanner"
            << "English (UK)" << QStringList{"Combo8=PC"}
            << "\"PC\" is not in the list of computers. Please choose the computer from the list, or leave "
               "Assigned To empty."
            << "Combo8";
    }
    void okRefusals() {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        PeripheralFixture f(language);
        QVERIFY(f.ok);
        addComputer(f.db(), "PC1");
        QPointer<PeripheralWindow> w = f.open(kindOf(kind));
        // A filled invoice number means a passing save would write both tables, so an empty
        // Invoices table shows that nothing was stored.
        type(w, "Text1", "Epson");
        type(w, "Text5", "FX80");
        type(w, "Text8", "N1");
        // Each item is split at its first '='; the rest, even an empty text, is typed into the
        // named box.
        for (const QString& t : typed)
            type(w, qPrintable(t.section(u'=', 0, 0)), t.section(u'=', 1));
        press(w, "Command1");
        QVERIFY(w && w->isVisible());
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        QWidget* box = findControl(w, qPrintable(focus));
        // The focus may sit in a child of the box, such as a combo's line edit, hence the ancestor
        // test.
        QVERIFY(w->focusWidget() == box || box->isAncestorOf(w->focusWidget()));
        QCOMPARE(f.rows("Peripherals") + f.rows("Invoices"), 0);
        QCOMPARE(qf::test::shown(w, "Text1") + "|" + qf::test::shown(w, "Text8"), QString("Epson|N1"));
        for (const QString& t : typed)
            QCOMPARE(qf::test::shown(w, qPrintable(t.section(u'=', 0, 0))), t.section(u'=', 1));
        // The window still counts as a new record, so the next OK would insert again.
        QVERIFY(w->newrecord());
        press(w, "Command2");
        QVERIFY(!w);
        QCOMPARE(f.rows("Peripherals"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A save the database refuses stores neither row and leaves the window as it was; the
    // retry then stores each row once.
    void refusedSaveThenRetry_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("table");
        QTest::newRow("new device, device refused") << false << "Peripherals";
        QTest::newRow("new device, invoice refused") << false << "Invoices";
        QTest::newRow("edit, device refused") << true << "Peripherals";
    }
    void refusedSaveThenRetry() {
        QFETCH(bool, edit);
        QFETCH(QString, table);
        // This fixture runs in English (UK), with false as the second argument, unlike the default
        // fixture the other tests use.
        PeripheralFixture f("English (UK)", false);
        QVERIFY(f.ok);
        const int stored = edit ? storedPrinter(f.db(), "Local", nullInt()) : 0;
        // The condition names the model or invoice number typed below, so exactly this save is
        // refused.
        refuse(f.db(), table, table == u"Invoices" ? "new.InvoiceNumber = 'N1'" : "new.Model = 'LX'");
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Printer, stored);
        type(w, "Text1", "Epson");
        type(w, "Text5", "LX");
        type(w, "Text8", "N1");
        press(w, "Command1");
        QVERIFY(w && w->isVisible());
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        // The title carries the database error code; the message text holds the refusal reason.
        QCOMPARE(f.ts.prompter.shown().first().title, QString("Error Code : -2147217900"));
        QVERIFY(f.ts.prompter.last().contains("refused by the test"));
        // Even when only the device row is refused, no invoice row stays behind: both rows are
        // stored together or not at all.
        QCOMPARE(f.rows("Invoices"), 0);
        QCOMPARE(f.rows("Peripherals"), edit ? 1 : 0);
        // The window keeps its new or edit state and an invoice id of 0, so the retry inserts the
        // invoice afresh instead of pointing at a row that was rolled back.
        QCOMPARE(w->newrecord(), !edit);
        QCOMPARE(w->invoiceid(), 0);
        QCOMPARE(qf::test::shown(w, "Text5"), QString("LX"));
        // With the refusal lifted, the same OK stores one device and one invoice.
        allow(f.db(), table);
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.rows("Invoices"), 1);
        QCOMPARE(f.rows("Peripherals"), 1);
        QCOMPARE(f.column("p.Model || '|' || i.InvoiceNumber", f.lastDevice()).toString(), QString("LX|N1"));
        QF_VERIFY_CLEAN(f.ts);
    }

    // A device that cannot be read is told, and its window stores nothing; a device gone by
    // the time of OK is told once, never stored again as new, and its window closes.
    void missingDevice() {
        PeripheralFixture f;
        QVERIFY(f.ok);
        // No device has this id, so the load fails and open returns the window without showing it.
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Monitor, 99999);
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        QCOMPARE(f.ts.prompter.last(), QString("This monitor could not be found in the database"));
        // OK is disabled and the window is not a new record, so nothing can be saved from it.
        QVERIFY(!w->findChild<QPushButton*>("Command1")->isEnabled());
        QVERIFY(!w->newrecord());
        // The window was never handed to the navigator, so the test deletes it itself.
        delete w;

        f.ts.prompter.clear();
        const int id = storedPrinter(f.db(), "Local", nullInt());
        w = f.open(EquipmentKind::Printer, id);
        // The row is deleted behind the open window, so OK finds no device to update.
        Sql(f.db(), "delete from Peripherals where peripheral_ID = ?").bind(id).exec();
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"This printer has been deleted by someone else since you opened it."});
        // The window closes only after the message, so this polls until the QPointer is null.
        QTRY_VERIFY(!w);
        // The missing device is not inserted as new, and no invoice is created for it.
        QCOMPARE(f.rows("Peripherals") + f.rows("Invoices"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Escape puts today's date into either date box; leaving a date or the warranty
    // length keeps what was typed, even what the box cannot hold (OK refuses that).
    void dateAndNumberBoxes_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("today");
        // Each row's today is the same day written in that setting's order.
        QTest::newRow("UK") << "English (UK)"
                            << "10/03/2026";
        QTest::newRow("US") << "English (US)"
                            << "03/10/2026";
    }
    void dateAndNumberBoxes() {
        QFETCH(QString, language);
        QFETCH(QString, today);
        PeripheralFixture f(language);
        QVERIFY(f.ok);
        QPointer<PeripheralWindow> w = f.open(EquipmentKind::Scanner);
        type(w, "Text9", "x");
        // Escape replaces the typed text with today's date, in the regional order.
        pressKey(w, "Text9", Qt::Key_Escape);
        pressKey(w, "Text7", Qt::Key_Escape);
        QCOMPARE(qf::test::shown(w, "Text9") + "|" + qf::test::shown(w, "Text7"), today + "|" + today);
        QVERIFY(w->isVisible());

        // Leaving a box keeps its text as typed, even an impossible date, blanks or a malformed
        // number; OK's checks are what refuse them.
        const struct {
            const char* box;
            QString typed;
            QString kept;
        } cases[] = {{"Text9", "31/02/2024", "31/02/2024"},
                     {"Text9", today, today},
                     {"Text9", " ", " "},
                     {"Text11", "ab", "ab"},
                     {"Text11", "1.", "1."},
                     {"Text11", "12", "12"},
                     {"Text7", "abc", "abc"}};
        for (const auto& c : cases) {
            type(w, c.box, c.typed);
            leave(findControl(w, c.box));
            QCOMPARE(qf::test::shown(w, c.box), c.kept);
        }
        // Cancel after the edits stores nothing.
        press(w, "Command2");
        QCOMPARE(f.rows("Peripherals"), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The currency sign and the post-code label follow the regional setting.
    void regionalLabels_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("postcode");
        QTest::newRow("printer, UK") << "printer"
                                     << "English (UK)"
                                     << "£"
                                     << "PostCode";
        QTest::newRow("printer, US") << "printer"
                                     << "English (US)"
                                     << "$"
                                     << "Zip Code";
        QTest::newRow("scanner, US") << "scanner"
                                     << "English (US)"
                                     << "$"
                                     << "Zip Code";
        QTest::newRow("monitor, UK") << "monitor"
                                     << "English (UK)"
                                     << "£"
                                     << "PostCode";
    }
    void regionalLabels() {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        QFETCH(QString, currency);
        QFETCH(QString, postcode);
        PeripheralFixture f(language);
        QVERIFY(f.ok);
        QPointer<PeripheralWindow> w = f.open(kindOf(kind));
        // The currency sign sits in a different label on the printer than on the scanner and
        // monitor.
        QCOMPARE(qf::test::shown(w, kind == u"printer" ? "Label24" : "Label6"), currency);
        QCOMPARE(qf::test::shown(w, "lblPostCode"), postcode);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Type-ahead on the printer's Assigned To only: elsewhere any text can be typed.
    void typeAhead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        // Typing P then X into the printer's Assigned To leaves PC1 shown. The scanner and monitor
        // show PX exactly as typed.
        QTest::newRow("printer") << "printer"
                                 << "PC1";
        QTest::newRow("scanner") << "scanner"
                                 << "PX";
        QTest::newRow("monitor") << "monitor"
                                 << "PX";
    }
    void typeAhead() {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        PeripheralFixture f;
        QVERIFY(f.ok);
        addComputer(f.db(), "PC1");
        QPointer<PeripheralWindow> w = f.open(kindOf(kind));
        // The printer's Assigned To is closed until Local is chosen, so it must be opened before
        // typing.
        if (kind == u"printer")
            choose(w->findChild<QComboBox*>("Combo1"), "Local");
        auto* box = w->findChild<QComboBox*>("Combo8");
        // Keys go to the combo's line edit, as a user's typing would.
        QTest::keyClicks(box->lineEdit(), "PX");
        QCOMPARE(box->currentText(), shown);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestPeripheralWindows)
#include "test_peripheralwindows.moc"
