// Editing a stored printer, scanner, monitor or computer on the road a user takes: the
// list from the main window, the record window, one box emptied or changed, OK. The
// record opened again shows what the boxes showed and the table holds it; a value the
// window cannot store is refused with the focus on its box and nothing stored.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "assetfixture.h"
#include "frmCompSrch.h"
#include "frmaddcomputer.h"
#include "frmsoftware.h"
#include "mainwindowtest.h"
#include "peripheralwindow.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

// Maps a device kind to its edit menu item. Every kind except scanner and monitor, printer
// included, gets the printer's item. All three items bring up a list dialog named PrinterList.
const char* editItem(const QString& kind) {
    if (kind == u"scanner")
        return "mnuScannerEdit";
    if (kind == u"monitor")
        return "mnuMonitorsEdit";
    return "mnuAssetsPrinterEdit";
}

// Boxes named "Text8,Text9": each gets the same text.
QStringList boxesOf(const QString& boxes) {
    // A name with no comma gives a list of just that name, so single boxes and groups of boxes go
    // through the same loops.
    return boxes.split(u',');
}

// The shown text of each named box, joined with "|": three emptied invoice boxes give "||", and
// one box showing 05/06/2024 gives "05/06/2024".
QString shownIn(QWidget* w, const QString& boxes) {
    QStringList out;
    for (const QString& b : boxesOf(boxes))
        out << qf::test::shown(w, qPrintable(b));
    return out.join(u'|');
}

// What shownIn would give if every named box showed the typed text, with the same "|" joins: ""
// over three boxes gives "||".
QString typedIn(const QString& boxes, const QString& typed) {
    QStringList out;
    for (qsizetype i = 0; i < boxesOf(boxes).size(); ++i)
        out << typed;
    return out.join(u'|');
}

// The box has the focus, on its tab brought forward.
bool hasFocus(QWidget* w, const QString& box) {
    // Only the first named box is checked, because a group refused as a whole is expected to put
    // the focus on its first box.
    QWidget* control = findControl(w, qPrintable(boxesOf(box).first()));
    QWidget* focus = w->focusWidget();
    // The focus may be inside the control, as it is in the line edit of an editable combo box, so
    // a descendant counts. A control on a tab that is not brought forward is not visible, so it
    // fails.
    return control && control->isVisible() && focus && (focus == control || control->isAncestorOf(focus));
}

// Types the text into each box and leaves it, as a user going on to the next box does;
// leaving keeps what was typed.
void typeAndLeave(QWidget* w, const QString& box, const QString& typed) {
    // "-" means the box is left untouched, for the rows that press OK with nothing changed.
    if (typed == u"-")
        return;
    for (const QString& b : boxesOf(box)) {
        type(w, qPrintable(b), typed);
        leave(w, qPrintable(b));
    }
    // Leaving must not change what was typed: an emptied group of three boxes still reads "||".
    QCOMPARE(shownIn(w, box), typedIn(box, typed));
}

// Types into each box named, or picks the entry when the text starts with "=".
void enterAll(QWidget* w, const QStringList& typed) {
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
        const QString& text = typed.at(i + 1);
        // The "=" is only a marker; mid(1) drops it before the entry is looked up.
        if (text.startsWith(u'='))
            choose(w->findChild<QComboBox*>(typed.at(i)), text.mid(1));
        else
            type(w, qPrintable(typed.at(i)), text);
    }
}

// Edit Printer from the main window, on the one printer listed.
PeripheralWindow* editPrinter(MainWindowTest& m, TestSession& ts) {
    // The script must be set before the menu item is chosen, because the list dialog comes up
    // while the item runs. The one printer seeded is listed as Epson FX80 in column 0.
    ts.dialogs.expect("PrinterList", doubleClickOn(0, "Epson FX80"));
    // Returns nullptr when the menu item fails, so the caller's QVERIFY stops the test.
    return m.choose("mnuAssetsPrinterEdit") ? m.newest<PeripheralWindow>() : nullptr;
}

// An AssetSession with its defaults, English (UK) and strict, plus a snapshot of one stored row.
struct EditFixture : AssetSession {
    using AssetSession::AssetSession;
    // The stored row and its invoice as text: what OK with nothing stored must leave.
    QString row(const char* table, const char* key, int id) const {
        // The row and, if it has one, its invoice, each as JSON text; with no invoice, coalesce
        // adds an empty text. A change to any column of either row gives a different text, which
        // is how "nothing stored" is checked.
        return scalar(db(),
                      QStringLiteral("select row_to_json(t)::text || coalesce((select row_to_json(i)::text "
                                     "from Invoices i where i.Invoice_ID = t.Invoice_ID), '') "
                                     "from %1 t where t.%2 = ?")
                          .arg(QLatin1String(table), QLatin1String(key)),
                      {id})
            .toString();
    }
};

} // namespace

// Each test seeds its records, opens them through the main window's menu items as a user does, and
// checks both what the boxes show and what the tables hold.
class TestAssetEdits : public QObject {
    Q_OBJECT
private slots:
    // One box of a stored device emptied or changed ("-": nothing typed), then OK.
    void deviceEdits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expr");    // over Peripherals p and Invoices i
        QTest::addColumn<QString>("stored");  // the expression's value after OK; NULL as "NULL"
        QTest::addColumn<QString>("message"); // a refusal's; none when OK stores
        // Typing "" empties the box. In stored, "NULL" means the column is null, while "" means it
        // holds an empty text.
        QTest::newRow("printer, date received emptied") << "printer"
                                                        << "Text7"
                                                        << ""
                                                        << "p.daterecieved"
                                                        << "NULL"
                                                        << "";
        QTest::newRow("scanner, date received emptied") << "scanner"
                                                        << "Text7"
                                                        << ""
                                                        << "p.daterecieved"
                                                        << "NULL"
                                                        << "";
        QTest::newRow("monitor, date received changed") << "monitor"
                                                        << "Text7"
                                                        << "05/06/2024"
                                                        << "p.daterecieved"
                                                        << "2024-06-05"
                                                        << "";
        QTest::newRow("monitor, size emptied") << "monitor"
                                               << "Text6"
                                               << ""
                                               << "p.Size"
                                               << "NULL"
                                               << "";
        // The invoice date is cleared while its number stays; coalesce turns the null date into
        // "NULL", giving "NULL|N1".
        QTest::newRow("printer, invoice date emptied")
            << "printer"
            << "Text9"
            << ""
            << "coalesce(i.InvoiceDate::text, 'NULL') || '|' || i.InvoiceNumber"
            << "NULL|N1"
            << "";
        // The same clearing, but the null date is turned into an empty text, so the value is
        // "|N1".
        QTest::newRow("monitor, invoice date emptied")
            << "monitor"
            << "Text9"
            << ""
            << "coalesce(i.InvoiceDate::text, '') || '|' || i.InvoiceNumber"
            << "|N1"
            << "";
        // Emptying all three invoice boxes drops the device's link to its invoice; the test also
        // checks that the Invoices row itself is still there.
        QTest::newRow("scanner, invoice emptied") << "scanner"
                                                  << "Text8,Text9,Text10"
                                                  << ""
                                                  << "p.Invoice_ID"
                                                  << "NULL"
                                                  << "";
        QTest::newRow("printer, supplier emptied") << "printer"
                                                   << "Combo7"
                                                   << ""
                                                   << "p.Supplier_ID"
                                                   << "NULL"
                                                   << "";
        // An emptied location is stored as an empty text, not as null, and so is the emptied
        // network address below.
        QTest::newRow("scanner, location emptied") << "scanner"
                                                   << "Text2"
                                                   << ""
                                                   << "p.Location"
                                                   << ""
                                                   << "";
        QTest::newRow("printer, network address emptied") << "printer"
                                                          << "Text6"
                                                          << ""
                                                          << "p.ipaddress"
                                                          << ""
                                                          << "";
        // Rows with a message are refusals. Their expr and stored are never read; the stored row
        // is compared whole instead.
        QTest::newRow("printer, supplier not listed")
            << "printer"
            << "Combo7"
            << "Nobody Ltd"
            << ""
            << ""
            << "\"Nobody Ltd\" is not in the list of suppliers. Please choose the supplier from the list, or "
               "leave Supplier Name empty.";
        // Net is only the start of the listed Network, and it is still refused rather than
        // completed.
        QTest::newRow("printer, printer type fragment") << "printer"
                                                        << "Combo1"
                                                        << "Net"
                                                        << ""
                                                        << ""
                                                        << "\"Net\" is not in the list of printer types. "
                                                           "Please choose the Printer Type from the list, or "
                                                           "leave Printer Type empty.";
        QTest::newRow("scanner, date received not a date")
            << "scanner"
            << "Text7"
            << "32/01/2020"
            << ""
            << ""
            << "Please enter the Date Recieved in the format DD/MM/YYYY";
        QTest::newRow("printer, invoice date not a date") << "printer"
                                                          << "Text9"
                                                          << "32/01/2024"
                                                          << ""
                                                          << ""
                                                          << "Please enter a date in the invoice date field";
        // 31/02/2024 has the right form but names no real day, and it is refused just like
        // 32/01/2024.
        QTest::newRow("scanner, invoice date not a date") << "scanner"
                                                          << "Text9"
                                                          << "31/02/2024"
                                                          << ""
                                                          << ""
                                                          << "Please enter a date in the invoice date field";
        QTest::newRow("monitor, warranty not a number")
            << "monitor"
            << "Text11"
            << "1m"
            << ""
            << ""
            << "Please enter a the number of months warranty in the warrant length field";
        QTest::newRow("printer, warranty not a number")
            << "printer"
            << "Text11"
            << "1m"
            << ""
            << ""
            << "Please enter a the number of months warranty in the warrant length field";
        QTest::newRow("monitor, size not a number") << "monitor"
                                                    << "Text6"
                                                    << "ab"
                                                    << ""
                                                    << ""
                                                    << "Please enter the monitor size as a number of inches";
        // Untouched rows press OK with nothing typed and expect the stored row, invoice included,
        // to be unchanged.
        QTest::newRow("printer, untouched") << "printer"
                                            << "Text1"
                                            << "-"
                                            << ""
                                            << ""
                                            << "";
        QTest::newRow("monitor, untouched") << "monitor"
                                            << "Text1"
                                            << "-"
                                            << ""
                                            << ""
                                            << "";
    }
    void deviceEdits() {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, expr);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // Dates are typed day first, as the refusal messages ask, so 05/06/2024 is stored as
        // 2024-06-05.
        EditFixture f;
        QVERIFY(f.ok);
        const int supplier = addSupplier(f.db(), "Acme Ltd", "1 Road", "AA1");
        const int pc = addComputer(f.db(), "PC1");
        // The one invoice, dated 1 December 2023 and numbered N1. The invoice count is checked
        // after edits that empty it.
        const int invoice = insertRow(
            f.db(), "Invoices",
            {{"InvoiceDate", QDate(2023, 12, 1)}, {"InvoiceNumber", "N1"}, {"Price", "9"}}, "Invoice_ID");
        const bool printer = kind == u"printer";
        // Each kind gets only its own columns. Only a monitor has a size (17) and no location,
        // only a printer has a printer type and an address, and only a printer has no computer;
        // the others are linked to PC1.
        const int id = insertRow(f.db(), "Peripherals",
                                 {{"Type", kind == u"scanner"   ? "Scanner"
                                           : kind == u"monitor" ? "Monitor"
                                                                : "Printer"},
                                  {"Manufacturer", "Epson"},
                                  {"Model", "FX80"},
                                  {"SerialNo", "S1"},
                                  {"AssetNo", "A1"},
                                  {"Location", kind == u"monitor" ? nullText() : QVariant("Room 2")},
                                  {"PrinterType", printer ? QVariant("Network") : nullText()},
                                  {"ipaddress", printer ? QVariant("10.0.0.1") : nullText()},
                                  {"Size", kind == u"monitor" ? QVariant(17) : QVariant()},
                                  {"warrantyl", ""},
                                  {"warrantycon", "0800"},
                                  {"WarrantyRef", "W1"},
                                  {"daterecieved", QDate(2024, 2, 3)},
                                  {"Invoice_ID", invoice},
                                  {"Supplier_ID", supplier},
                                  {"Computer_ID", printer ? nullInt() : QVariant(pc)}},
                                 "peripheral_ID");
        // A snapshot of the row and its invoice before any edit, used by the refusal and untouched
        // cases.
        const QString before = f.row("Peripherals", "peripheral_ID", id);
        MainWindowTest m(f.ts);
        // The list dialog's script is set on every call, because each opening shows the list
        // again. The window is opened once to edit and once to check.
        auto open = [&]() -> PeripheralWindow* {
            f.ts.dialogs.expect("PrinterList", doubleClickOn(0, "Epson FX80"));
            if (!m.choose(editItem(kind)))
                return nullptr;
            return m.newest<PeripheralWindow>();
        };

        QPointer<PeripheralWindow> w = open();
        QVERIFY(w);
        // The list is a dialog, so the record window is the only frame.
        QCOMPARE(m.openFrames(), 1);
        typeAndLeave(w, box, typed);
        // Kept to compare with the reopened window: what the boxes showed when OK was pressed must
        // be what a new window loads.
        const QString shownAtOk = shownIn(w, box);
        // Command1 is OK; Command2 closes the window.
        press(w, "Command1");
        // A refusal must keep the window open with exactly that one message, the focus on the box,
        // the typed text still in it, and the stored row and invoice unchanged.
        if (!message.isEmpty()) {
            QVERIFY(w && w->isVisible());
            QCOMPARE(f.ts.prompter.texts(), QStringList{message});
            QVERIFY(hasFocus(w, box));
            QCOMPARE(shownIn(w, box), typedIn(box, typed));
            QCOMPARE(f.row("Peripherals", "peripheral_ID", id), before);
            press(w, "Command2");
            QCOMPARE(m.openFrames(), 0);
            QF_VERIFY_CLEAN(f.ts);
            return;
        }
        QVERIFY(!w);
        QCOMPARE(m.openFrames(), 0);
        // An accepted OK closes the window and asks nothing. If a message did appear, the joined
        // texts show in the failure.
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.texts().join(u'|')));
        if (typed == u"-") {
            QCOMPARE(f.row("Peripherals", "peripheral_ID", id), before);
        } else {
            // expr is read over the device joined to its invoice. A null value compares as "NULL",
            // so the emptied date received gives "NULL" while the emptied location gives "".
            const QVariant value = scalar(f.db(),
                                          "select " + expr +
                                              " from Peripherals p left join Invoices i on "
                                              "i.Invoice_ID = p.Invoice_ID where p.peripheral_ID = ?",
                                          {id});
            QCOMPARE(value.isNull() ? QString("NULL") : value.toString(), stored);
            // An emptied invoice leaves its row.
            QCOMPARE(count(f.db(), "select count(*) from Invoices"), 1);
        }
        // Reopened from the list, each box must show what it showed at OK, such as 05/06/2024 for
        // the changed date received.
        w = open();
        QVERIFY(w);
        QCOMPARE(shownIn(w, box), shownAtOk);
        // Only the emptied supplier reaches this point with Combo7, since the unlisted supplier
        // ends at its refusal; Label13 must then be empty.
        if (box == u"Combo7")
            QCOMPARE(qf::test::shown(w, "Label13"), QString());
        press(w, "Command2");
        QCOMPARE(m.openFrames(), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two users edit one printer at once. What the other stored meanwhile, in any of its
    // boxes, stays theirs: this window shows it and writes its own change beside it, and
    // nothing is asked.
    void anotherUsersChangeKept_data() {
        // The other user's entries, in the form enterAll reads. This window itself only sets the
        // asset number to A7.
        QTest::addColumn<QStringList>("typed"); // by the other user: box, text, ...; "=entry": picked
        QTest::addColumn<QString>("expr");      // over Peripherals p, Invoices i, Supplier s, Computers c
        QTest::addColumn<QString>("stored");
        QTest::newRow("invoice number") << QStringList{"Text8", "N2"} << "i.InvoiceNumber"
                                        << "N2";
        QTest::newRow("invoice date") << QStringList{"Text9", "05/06/2024"} << "i.InvoiceDate::text"
                                      << "2024-06-05";
        // The other user empties all three invoice boxes, which drops the link; it reads as
        // "NULL".
        QTest::newRow("invoice emptied")
            << QStringList{"Text8", "", "Text9", "", "Text10", ""} << "coalesce(p.Invoice_ID::text, 'NULL')"
            << "NULL";
        QTest::newRow("supplier") << QStringList{"Combo7", "=Other Ltd"} << "s.Name"
                                  << "Other Ltd";
        QTest::newRow("computer") << QStringList{"Combo8", "=PC2"} << "c.ComputerName"
                                  << "PC2";
        // Their switch to Network with an address also clears the printer's link to PC1, which
        // shows as NULL.
        QTest::newRow("network printer")
            << QStringList{"Combo1", "=Network", "Text6", "10.9.9.9"}
            << "concat_ws('|', p.PrinterType, p.ipaddress, coalesce(p.Computer_ID::text, 'NULL'))"
            << "Network|10.9.9.9|NULL";
        QTest::newRow("date received") << QStringList{"Text7", "05/06/2024"} << "p.daterecieved::text"
                                       << "2024-06-05";
        // Warranty length and contact are read together: "12|0900".
        QTest::newRow("warranty") << QStringList{"Text11", "12", "Text12", "0900"}
                                  << "p.warrantyl || '|' || p.warrantycon"
                                  << "12|0900";
    }
    void anotherUsersChangeKept() {
        QFETCH(QStringList, typed);
        QFETCH(QString, expr);
        QFETCH(QString, stored);
        TestSession a;
        QF_CONNECT(a);
        // Two sessions: b is connected beside a, and it reads the rows a seeds.
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        failOnDriverWarnings();
        const int supplier = addSupplier(a.db(), "Acme Ltd");
        addSupplier(a.db(), "Other Ltd");
        const int pc = addComputer(a.db(), "PC1");
        addComputer(a.db(), "PC2");
        const int invoice = insertRow(
            a.db(), "Invoices",
            {{"InvoiceDate", QDate(2023, 12, 1)}, {"InvoiceNumber", "N1"}, {"Price", "9"}}, "Invoice_ID");
        // The printer starts Local and linked to PC1, Acme Ltd and invoice N1, so every change by
        // the other user differs from what this window loaded.
        const int id = insertRow(a.db(), "Peripherals",
                                 {{"Type", "Printer"},
                                  {"Manufacturer", "Epson"},
                                  {"Model", "FX80"},
                                  {"Location", "Room 2"},
                                  {"PrinterType", "Local"},
                                  {"warrantyl", ""},
                                  {"warrantycon", "0800"},
                                  {"daterecieved", QDate(2024, 2, 3)},
                                  {"Invoice_ID", invoice},
                                  {"Supplier_ID", supplier},
                                  {"Computer_ID", pc}},
                                 "peripheral_ID");
        {
            // The main windows live inside this block, so they are gone before the prompters and
            // sessions are checked.
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            // b's window loads first, so it holds the values from before the other user's change.
            QPointer<PeripheralWindow> mine = editPrinter(mb, b);
            QVERIFY(mine);
            QPointer<PeripheralWindow> theirs = editPrinter(ma, a);
            QVERIFY(theirs);
            // The other user, in a, stores and closes first.
            enterAll(theirs, typed);
            press(theirs, "Command1");
            QVERIFY(!theirs);
            // This window changes only the asset number. Its OK must keep the other user's change
            // rather than write back what it loaded, and it must ask nothing.
            type(mine, "Text3", "A7");
            press(mine, "Command1");
            QVERIFY(!mine);
            QCOMPARE(ma.openFrames() + mb.openFrames(), 0);
        }
        QCOMPARE(a.prompter.texts(), QStringList());
        QCOMPARE(b.prompter.texts(), QStringList());
        // One query shows both changes, the asset number before "#" and expr after it, such as
        // "A7#N2" for the invoice number row.
        QCOMPARE(
            scalar(a.db(),
                   "select p.AssetNo || '#' || " + expr +
                       " from Peripherals p left join Invoices i on i.Invoice_ID = p.Invoice_ID "
                       "left join Supplier s on s.Supplier_ID = p.Supplier_ID "
                       "left join Computers c on c.Computer_ID = p.Computer_ID where p.peripheral_ID = ?",
                   {id})
                .toString(),
            "A7#" + stored);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Two users edit one device at once, each in boxes the other's change bears on. OK
    // compares a box as it would write it and checks the device as it would store it, with
    // what the other stored, which its boxes then show: a printer switched to Local writes
    // no address, so the other's address stays and nothing is asked; a warranty length
    // beside the invoice date the other stored is taken. A refusal comes with the other's
    // values in the boxes, and nothing of this window's is stored.
    void changesThatMeet_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("theirs"); // box, text, ...; "=entry": picked
        QTest::addColumn<QStringList>("mine");
        QTest::addColumn<QString>("expr"); // over Peripherals p and Invoices i
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown"); // box, text, ...: this window's after OK's merge
        QTest::addColumn<QString>("message");   // a refusal's or a question's; none when OK stores
        QTest::addColumn<int>("answer");        // to the question; -1 where none is asked
        // -1 marks rows with no question; Yes and No are passed as ints because the column is an
        // int.
        const int none = -1, yes = int(Prompter::Answer::Yes), no = int(Prompter::Answer::No);
        QTest::newRow("printer to Local, their address")
            << "printer" << QStringList{"Text6", "10.9.9.9"} << QStringList{"Combo1", "=Local"}
            << "concat_ws('|', p.PrinterType, p.ipaddress)"
            << "Local|10.9.9.9" << QStringList{"Combo1", "Local", "Text6", ""} << "" << none;
        // An address typed here over their switch to Local is asked about with the type: Yes
        // never ends with the typed address unwritten.
        const QString typeAndAddress = "This printer's Printer Type and IP Address/Server have been changed by "
                                       "someone else since you opened it. Save yours over theirs?";
        // Yes writes this window's type and typed address: Network and 10.5.5.5.
        QTest::newRow("their Local, address typed, Yes")
            << "printer" << QStringList{"Combo1", "=Local"} << QStringList{"Text6", "10.5.5.5"}
            << "concat_ws('|', p.PrinterType, p.ipaddress)"
            << "Network|10.5.5.5" << QStringList{"Combo1", "Network", "Text6", "10.5.5.5"} << typeAndAddress
            << yes;
        QTest::newRow("their Local, address typed, No")
            << "printer" << QStringList{"Combo1", "=Local"} << QStringList{"Text6", "10.5.5.5"}
            << "concat_ws('|', p.PrinterType, p.ipaddress)"
            << "Local|10.0.0.1" << QStringList{"Combo1", "Local", "Text6", ""} << typeAndAddress << no;
        // The device starts with no invoice. The date the other user stored shows in this window's
        // Text9 and is stored beside its warranty length of 12.
        QTest::newRow("scanner warranty, their invoice date")
            << "scanner" << QStringList{"Text9", "05/06/2024"} << QStringList{"Text11", "12"}
            << "concat_ws('|', p.warrantyl, i.InvoiceDate::text)"
            << "12|2024-06-05" << QStringList{"Text9", "05/06/2024", "Text11", "12"} << "" << none;
        // Emptying the model in Text5 is refused, so nothing of this window's is stored: concat_ws
        // of the empty warranty length, FX80 and their date gives "|FX80|2024-06-05".
        QTest::newRow("scanner without model, their invoice date")
            << "scanner" << QStringList{"Text9", "05/06/2024"} << QStringList{"Text11", "12", "Text5", ""}
            << "concat_ws('|', p.warrantyl, p.Model, i.InvoiceDate::text)"
            << "|FX80|2024-06-05" << QStringList{"Text9", "05/06/2024", "Text11", "12"}
            << "Please enter Manufacturer and model information" << none;
    }
    void changesThatMeet() {
        QFETCH(QString, kind);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, mine);
        QFETCH(QString, expr);
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        QFETCH(QString, message);
        QFETCH(int, answer);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        failOnDriverWarnings();
        const bool printer = kind == u"printer";
        // The window stays after a refusal and after No.
        const bool kept = !message.isEmpty() && answer != int(Prompter::Answer::Yes);
        // Only what the rows' expressions read is seeded: no invoice, supplier or computer.
        const int id = insertRow(a.db(), "Peripherals",
                                 {{"Type", printer ? "Printer" : "Scanner"},
                                  {"Manufacturer", "Epson"},
                                  {"Model", "FX80"},
                                  {"Location", "Room 2"},
                                  {"PrinterType", printer ? QVariant("Network") : nullText()},
                                  {"ipaddress", printer ? QVariant("10.0.0.1") : nullText()},
                                  {"warrantyl", ""},
                                  {"warrantycon", ""}},
                                 "peripheral_ID");
        // Opens the device from its list, in either session.
        const auto open = [&](MainWindowTest& m, TestSession& ts) -> PeripheralWindow* {
            ts.dialogs.expect("PrinterList", doubleClickOn(0, "Epson FX80"));
            return m.choose(editItem(kind)) ? m.newest<PeripheralWindow>() : nullptr;
        };
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            // This window, in b, loads before the other one, in a, stores its change.
            QPointer<PeripheralWindow> w = open(mb, b);
            QVERIFY(w);
            QPointer<PeripheralWindow> other = open(ma, a);
            QVERIFY(other);
            enterAll(other, theirs);
            press(other, "Command1");
            QVERIFY(!other);
            enterAll(w, mine);
            // The boxes as OK leaves them, read once its handler has run.
            QStringList shownAtOk;
            QObject reader;
            // The reader object limits the connection to this block. Only the box names at even
            // places in shown are read, each followed by what it shows.
            QObject::connect(findControl<QPushButton>(w, "Command1"), &QPushButton::clicked, &reader, [&] {
                for (qsizetype i = 0; i + 1 < shown.size(); i += 2)
                    shownAtOk << shown.at(i) << qf::test::shown(w, qPrintable(shown.at(i)));
            });
            // The answer is queued before OK, because the question comes up while OK runs.
            if (answer >= 0)
                b.prompter.answer(Prompter::Answer(answer));
            press(w, "Command1");
            // Compared as name and text pairs, such as {"Combo1", "Local", "Text6", ""}.
            QCOMPARE(shownAtOk, shown);
            // Only b, the window that meets the other user's change, shows anything.
            QCOMPARE(b.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            if (kept) {
                QVERIFY(w && w->isVisible());
                // A window that stays is closed with Command2.
                press(w, "Command2");
            }
            QVERIFY(!w);
            QCOMPARE(ma.openFrames() + mb.openFrames(), 0);
        }
        QCOMPARE(a.prompter.texts(), QStringList());
        // The table is read after both windows have gone, whatever this window ended with.
        QCOMPARE(scalar(a.db(),
                        "select " + expr +
                            " from Peripherals p left join Invoices i on i.Invoice_ID = p.Invoice_ID "
                            "where p.peripheral_ID = ?",
                        {id})
                     .toString(),
                 stored);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A stored invoice with no date, number or price shows as empty boxes, as no invoice
    // does: an OK that leaves every box alone writes nothing, the invoice link included.
    void emptyInvoiceUntouched_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("printer") << "printer";
        QTest::newRow("computer") << "computer";
        QTest::newRow("software") << "software";
    }
    void emptyInvoiceUntouched() {
        QFETCH(QString, kind);
        EditFixture f;
        QVERIFY(f.ok);
        // An invoice with an empty number, an empty price and no date, linked to the one record of
        // the kind.
        const int invoice =
            insertRow(f.db(), "Invoices", {{"InvoiceNumber", ""}, {"Price", ""}}, "Invoice_ID");
        // The table and key column of the kind, used to seed the record and to read its version.
        const char* table = kind == u"printer"    ? "Peripherals"
                            : kind == u"computer" ? "Computers"
                                                  : "Software";
        const char* key = kind == u"printer"    ? "peripheral_ID"
                          : kind == u"computer" ? "Computer_ID"
                                                : "Software_ID";
        int id = 0;
        if (kind == u"printer")
            id = insertRow(
                f.db(), table,
                {{"Type", "Printer"}, {"Manufacturer", "Epson"}, {"Model", "FX80"}, {"Invoice_ID", invoice}},
                key);
        else if (kind == u"computer")
            id = insertRow(f.db(), table, {{"ComputerName", "PC7"}, {"Invoice_ID", invoice}}, key);
        else
            id = insertRow(f.db(), table,
                           {{"Manufacturer", "Acme"}, {"Product", "Writer"}, {"Invoice_ID", invoice}}, key);
        // xmin is PostgreSQL's id of the transaction that last wrote the row, so any update
        // changes it, even one writing the same values. Together with the invoice link, it shows
        // whether OK wrote anything.
        const auto version = [&] {
            return scalar(f.db(),
                          QStringLiteral("select xmin::text || '|' || coalesce(Invoice_ID::text, 'NULL') "
                                         "from %1 where %2 = ?")
                              .arg(QLatin1String(table), QLatin1String(key)),
                          {id})
                .toString();
        };
        const QString before = version();
        MainWindowTest m(f.ts);
        QPointer<QWidget> w;
        if (kind == u"printer") {
            w = editPrinter(m, f.ts);
        } else if (kind == u"computer") {
            // A computer opens from the search window's list, which is a frame of its own, not a
            // dialog.
            QVERIFY(m.choose("mnuComputerEdit"));
            frmCompSrch* search = m.newest<frmCompSrch>();
            QVERIFY(search);
            doubleClickRow(withAllPages(search)->findChild<ReportList*>("ListView1"), 0);
            w = m.newest<frmaddcomputer>();
        } else {
            // Software is picked from the frmSoftwareSel dialog by the product in column 1.
            f.ts.dialogs.expect("frmSoftwareSel", doubleClickOn(1, "Writer"));
            QVERIFY(m.choose("mnuAssetSoftEdit"));
            w = m.newest<frmsoftware>();
        }
        QVERIFY(w);
        // OK with every box as loaded.
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(m.openFrames(), 0);
        // The same xmin and link mean the row was not written.
        QCOMPARE(version(), before);
        QVERIFY(f.ts.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // One box of a stored computer emptied or changed ("-": nothing typed), then OK.
    void computerEdits_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expr");   // over Computers c and Invoices i
        QTest::addColumn<QString>("stored"); // NULL as "NULL"
        QTest::addColumn<QString>("message");
        QTest::newRow("user emptied") << "Combo1"
                                      << ""
                                      << "c.Person_ID"
                                      << "NULL"
                                      << "";
        QTest::newRow("supplier emptied") << "Combo2"
                                          << ""
                                          << "c.Supplier_ID"
                                          << "NULL"
                                          << "";
        // The date is cleared and the number kept: "|N1".
        QTest::newRow("invoice date emptied") << "Text13"
                                              << ""
                                              << "coalesce(i.InvoiceDate::text, '') || '|' || i.InvoiceNumber"
                                              << "|N1"
                                              << "";
        // Typed day first, 02/03/2024 is stored as 2 March 2024, which the database shows as
        // 2024-03-02.
        QTest::newRow("invoice date changed") << "Text13"
                                              << "02/03/2024"
                                              << "i.InvoiceDate"
                                              << "2024-03-02"
                                              << "";
        // Emptying all three invoice boxes drops the computer's link to its invoice.
        QTest::newRow("invoice emptied") << "Text13,Text15,Text14"
                                         << ""
                                         << "c.Invoice_ID"
                                         << "NULL"
                                         << "";
        // A name not in the list of employees is refused with a message that quotes it.
        QTest::newRow("user not listed")
            << "Combo1"
            << "Nobody, Such"
            << ""
            << ""
            << "\"Nobody, Such\" is not in the list of employees. Please choose the user from the list, or "
               "leave User empty.";
        QTest::newRow("supplier not listed")
            << "Combo2"
            << "Nobody Ltd"
            << ""
            << ""
            << "\"Nobody Ltd\" is not in the list of suppliers. Please choose the supplier from the list, or "
               "leave Supplier empty.";
        QTest::newRow("invoice date not a date") << "Text13"
                                                 << "32/01/2024"
                                                 << ""
                                                 << ""
                                                 << "Please enter the Invoice Date in the format DD/MM/YYYY";
        QTest::newRow("untouched") << "Text1"
                                   << "-"
                                   << ""
                                   << ""
                                   << "";
    }
    void computerEdits() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, expr);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        EditFixture f;
        QVERIFY(f.ok);
        // The user, supplier and invoice the stored computer is linked to, so that emptying each
        // box has something to remove.
        const int person = addPerson(f.db(), "Smith", "Ann");
        const int supplier = addSupplier(f.db(), "Acme Ltd");
        const int invoice = insertRow(
            f.db(), "Invoices",
            {{"InvoiceDate", QDate(2024, 1, 31)}, {"InvoiceNumber", "N1"}, {"Price", "9"}}, "Invoice_ID");
        const int id = insertRow(f.db(), "Computers",
                                 {{"ComputerName", "PC7"},
                                  {"Manufacturer", "Dell"},
                                  {"Person_ID", person},
                                  {"Supplier_ID", supplier},
                                  {"Invoice_ID", invoice}},
                                 "Computer_ID");
        const QString before = f.row("Computers", "Computer_ID", id);
        MainWindowTest m(f.ts);
        // Only one computer is stored, so the first row of the search list is PC7.
        auto open = [&]() -> frmaddcomputer* {
            if (!m.choose("mnuComputerEdit"))
                return nullptr;
            frmCompSrch* search = m.newest<frmCompSrch>();
            if (!search)
                return nullptr;
            doubleClickRow(withAllPages(search)->findChild<ReportList*>("ListView1"), 0);
            return m.newest<frmaddcomputer>();
        };

        QPointer<frmaddcomputer> w = open();
        QVERIFY(w);
        // There is one frame after the double-click, so the search window does not stay open
        // beside the computer window.
        QCOMPARE(m.openFrames(), 1);
        typeAndLeave(w, box, typed);
        const QString shownAtOk = shownIn(w, box);
        press(w, "Command1");
        // The same refusal checks as for devices, made on the Computers row and its invoice.
        if (!message.isEmpty()) {
            QVERIFY(w && w->isVisible());
            QCOMPARE(f.ts.prompter.texts(), QStringList{message});
            QVERIFY(hasFocus(w, box));
            QCOMPARE(shownIn(w, box), typedIn(box, typed));
            QCOMPARE(f.row("Computers", "Computer_ID", id), before);
            press(w, "Command2");
            QCOMPARE(m.openFrames(), 0);
            QF_VERIFY_CLEAN(f.ts);
            return;
        }
        QVERIFY(!w);
        QCOMPARE(m.openFrames(), 0);
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.texts().join(u'|')));
        if (typed == u"-") {
            QCOMPARE(f.row("Computers", "Computer_ID", id), before);
        } else {
            const QVariant value = scalar(f.db(),
                                          "select " + expr +
                                              " from Computers c left join Invoices i on "
                                              "i.Invoice_ID = c.Invoice_ID where c.Computer_ID = ?",
                                          {id});
            QCOMPARE(value.isNull() ? QString("NULL") : value.toString(), stored);
            // The invoice row stays when the link is dropped.
            QCOMPARE(count(f.db(), "select count(*) from Invoices"), 1);
        }
        // The reopened window must show what was shown at OK.
        w = open();
        QVERIFY(w);
        QCOMPARE(shownIn(w, box), shownAtOk);
        press(w, "Command2");
        QCOMPARE(m.openFrames(), 0);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestAssetEdits)
#include "test_assetedits.moc"
