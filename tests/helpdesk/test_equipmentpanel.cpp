// The call window's equipment panel filled by choosing a fault type: the computer picker
// and the printer, scanner and monitor lists, what each shows, and how a pick differs
// from loading the same equipment with a stored call.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "helpdeskfixture.h"
#include "reportlist.h"
#include "rowkey.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

// Both the computer picker and the printer, scanner and monitor lists keep their rows in a child
// named "ListView1". Qt's findChild gives a null pointer when no such child exists.
ReportList* pickerList(QDialog& dlg) {
    return dlg.findChild<ReportList*>("ListView1");
}

// The computer picker: notes what it lists, then selects the computer (0: Cancel).
std::function<void(QDialog&)> chooseComputer(int computerId, QStringList* listed = nullptr) {
    // The lambda copies the id and the pointer, so the QStringList that `listed` points to must
    // still exist when the dialog runs. Each test passes a local that lives through the typing
    // that opens the picker.
    return [computerId, listed](QDialog& dlg) {
        ReportList* list = pickerList(dlg);
        // The keys are taken before any row is selected, so they record exactly what the picker
        // offered.
        if (listed)
            *listed = keys(list);
        // An id of 0 presses Command3 without selecting a row, so the panel stays empty and no
        // computer is stored, as noCallerAndCancel checks.
        if (computerId == 0) {
            press(&dlg, "Command3");
            return;
        }
        // The row is found by its key rather than by position, so the choice does not depend on
        // the picker's sort order. Command2 then confirms it.
        list->setCurrentRow(list->findKey(rowKey(computerId)));
        press(&dlg, "Command2");
    };
}

// A printer, scanner or monitor list: checks its caption, notes what it lists, then
// double-clicks the device (0: Close).
std::function<void(QDialog&)> chooseDevice(const QString& caption, int peripheralId,
                                           QStringList* listed = nullptr) {
    // The caption is compared first. If it differs, QCOMPARE returns from the lambda, so no device
    // is picked from the wrong kind of list.
    return [caption, peripheralId, listed](QDialog& dlg) {
        QCOMPARE(dlg.windowTitle(), caption);
        ReportList* list = pickerList(dlg);
        if (listed)
            *listed = keys(list);
        // In these lists Command2 closes without a pick. In the computer picker, Command2 confirms
        // and Command3 cancels.
        if (peripheralId == 0) {
            press(&dlg, "Command2");
            return;
        }
        // A device is chosen by double-clicking its row. There is no confirm button.
        doubleClickRow(list, list->findKey(rowKey(peripheralId)));
    };
}

// Reads the shown text of the five named widgets in array order, so a whole panel can be compared
// in one QCOMPARE.
QStringList panel(frmaddcall* w, const char* const (&names)[5]) {
    QStringList out;
    for (const char* n : names)
        out << shown(w, n);
    return out;
}
// Order matters: the tests compare against lists such as Dell, Optiplex, SN1, A001 followed by the
// warranty expiry, which is shown in combo11.
const char* const kComputerLabels[5] = {"Combo7", "combo9", "Combo8", "combo10", "combo11"};
// In the tests combo14 shows the make ("HP"), combo15 shows the model ("LaserJet", "DeskJet "),
// and combo18 shows the warranty expiry.
const char* const kPeripheralLabels[5] = {"combo14", "combo15", "combo16", "combo17", "combo18"};

} // namespace

// Each private slot is a Qt Test function. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestEquipmentPanel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and before every data row.
    void init() { failOnDriverWarnings(); }

    // The caller's computer picked: its details, warranty expiry and installed software;
    // Log Call stores it with the call.
    void pickACallersComputer() {
        TestSession ts;
        QF_CONNECT(ts);
        const int smith = addPerson(ts.db(), "Smith", "Ann");
        ComputerSeed mine;
        mine.personId = smith;
        // The expiry is six months after the invoice date: 2023-08-31 plus 6 months is clamped to
        // the end of February in a leap year, which gives the 29/02/2024 checked below.
        mine.invoiceId = addInvoice(ts.db(), d("2023-08-31"), "INV-1");
        mine.warrantyLength = 6;
        const int pc = addComputer(ts.db(), mine);
        // A second computer that does not belong to Smith. Because the picker lists only one row,
        // this shows the list is limited to the caller's computers.
        ComputerSeed other;
        other.asset = "A002";
        addComputer(ts.db(), other);
        install(ts.db(), pc, addSoftware(ts.db(), "Acme", "Writer", "2"));
        // The padding in " Acme" and "Draw " does not show: row 0 reads "Acme Draw 1", ahead of
        // "Acme Writer 2".
        install(ts.db(), pc, addSoftware(ts.db(), " Acme", "Draw ", "1"));
        MainWindow m(ts);
        frmaddcall* w = m.newCall();
        QVERIFY(w);
        // The caller is picked by typing the person's id into the caller box.
        typeAhead(w->Combo1, QString::number(smith));
        QStringList listed;
        // The expectation must be registered before typing "C", because the picker runs during
        // typeAhead and ran() is checked straight after it.
        ts.dialogs.expect("computerList", chooseComputer(pc, &listed));
        typeAhead(w->Combo2, "C");
        QCOMPARE(ts.dialogs.ran(), QStringList{"computerList"});
        QCOMPARE(listed, QStringList{rowKey(pc)});
        // Page 0 holds the computer panel. Device picks switch to page 2.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(panel(w, kComputerLabels), (QStringList{"Dell", "Optiplex", "SN1", "A001", "29/02/2024"}));
        QCOMPARE(w->ListView2->count(), 2);
        QCOMPARE(w->ListView2->item(0)->text(), QString("Acme Draw 1"));
        // A pick leaves every installed product uncoloured. Only a loaded call colours one
        // (checked below).
        for (int i = 0; i < 2; ++i)
            QVERIFY(w->ListView2->item(i)->data(Qt::ForegroundRole).isNull());

        // The installed product starts the problem text.
        const QPoint at = w->ListView2->visualItemRect(w->ListView2->item(1)).center();
        QTest::mouseClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        // The double-click writes "Acme Writer 2- " into the problem text. That string is 13 + 2 =
        // 15 characters, which is why the cursor is at position 15 and the typed words follow it.
        QCOMPARE(shown(w, "Text6"), QString("Acme Writer 2- "));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Text6));
        QCOMPARE(w->Text6->textCursor().position(), 15);
        QTest::keyClicks(w->Text6, "will not print");
        // Log Call stores the picked computer's id and the joined description.
        press(w, "Command1");
        QCOMPARE(scalar(ts.db(), "select computer_id from HelpdeskCalls").toInt(), pc);
        QCOMPARE(scalar(ts.db(), "select Description from HelpdeskCalls").toString(),
                 QString("Acme Writer 2- will not print"));
        // Command2 closes the call window.
        press(w, "Command2");

        // Loaded again, the product the problem names is red.
        frmaddcall* again =
            showCall(ts.session(), scalar(ts.db(), "select Call_ID from HelpdeskCalls").toInt());
        QVERIFY(again);
        QCOMPARE(again->ListView2->item(1)->foreground().color(), QColor(Qt::red));
        press(again, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Without a caller the picker lists every computer; Cancel leaves the panel empty and
    // stores no computer.
    void noCallerAndCancel() {
        TestSession ts;
        QF_CONNECT(ts);
        // Computer a keeps the seed's default asset, which shows as A001 in pickACallersComputer.
        // Computer b gets asset A000 and an owner.
        const int a = addComputer(ts.db(), {});
        ComputerSeed other;
        other.asset = "A000";
        other.personId = addPerson(ts.db(), "Jones", "Bo");
        const int b = addComputer(ts.db(), other);
        MainWindow m(ts);
        frmaddcall* w = m.newCall();
        QVERIFY(w);
        QStringList listed;
        ts.dialogs.expect("computerList", chooseComputer(0, &listed));
        typeAhead(w->Combo2, "C");
        // Both computers are listed even though b belongs to Jones, because no caller was chosen.
        // b (A000) comes ahead of a.
        QCOMPARE(listed, (QStringList{rowKey(b), rowKey(a)}));
        // Five empty strings: after Cancel no label is filled.
        QCOMPARE(panel(w, kComputerLabels), QStringList(5, QString()));
        QCOMPARE(w->ListView2->count(), 0);
        type(w, "Text6", "x");
        press(w, "Command1");
        QVERIFY(scalar(ts.db(), "select computer_id from HelpdeskCalls").isNull());
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // The equipment pickers with a list that cannot be read: the error is told, no picker
    // waits to be left, and the call is logged without equipment.
    void unreadablePickerListOpensNoPicker_data() {
        // Each row pairs the keys typed into the fault-type box with the table its picker reads.
        // Renaming that table makes the picker's query fail.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("table");
        QTest::newRow("computers") << "C"
                                   << "Computers";
        QTest::newRow("printers") << "Pr"
                                  << "Peripherals";
    }
    void unreadablePickerListOpensNoPicker() {
        QFETCH(QString, keys);
        QFETCH(QString, table);
        TestSession ts;
        QF_CONNECT(ts);
        addComputer(ts.db(), {});
        MainWindow m(ts);
        frmaddcall* w = m.newCall();
        QVERIFY(w);
        // The table is renamed after the window is open, so only the picker's read fails and the
        // window itself loads.
        execDirect(ts.db(), "alter table " + table + " rename to qf_gone");
        typeAhead(w->Combo2, keys);
        // No dialog ran, so no picker is left waiting to be closed.
        QCOMPARE(ts.dialogs.ran(), QStringList());
        // Exactly one prompt is expected, and its title starts "Error Code : ".
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        // Clearing the prompts makes last() below the Log Call confirmation, not the error.
        ts.prompter.clear();
        type(w, "Text6", "x");
        press(w, "Command1");
        QVERIFY(ts.prompter.last().startsWith("Call Log number is "));
        QVERIFY(scalar(ts.db(), "select computer_id from HelpdeskCalls").isNull());
        press(w, "Command2");
        // No call window is still open after Command2.
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Which person's devices the printer, scanner and monitor lists offer: the entry
    // picked in the caller box, the caller of a loaded call, or everyone's when the box
    // is blank (or the person has none).
    void deviceListsFollowTheCallerBox_data() {
        QTest::addColumn<QString>("fault");
        // "picked" and "blank" use a new call. "loaded" shows a stored call. "none of that kind"
        // picks a caller who owns no computer.
        QTest::addColumn<QString>("caller"); // "picked", "loaded", "blank", "none of that kind"
        QTest::addColumn<bool>("onlyTheCallers");
        QTest::newRow("printer, caller picked") << "Printer"
                                                << "picked" << true;
        QTest::newRow("printer, loaded call") << "Printer"
                                              << "loaded" << true;
        QTest::newRow("printer, caller box blanked") << "Printer"
                                                     << "blank" << false;
        QTest::newRow("scanner, caller picked") << "Scanner"
                                                << "picked" << true;
        QTest::newRow("monitor, caller picked") << "Monitor"
                                                << "picked" << true;
        QTest::newRow("monitor, caller without one") << "Monitor"
                                                     << "none of that kind" << false;
    }
    void deviceListsFollowTheCallerBox() {
        QFETCH(QString, fault);
        QFETCH(QString, caller);
        QFETCH(bool, onlyTheCallers);
        TestSession ts;
        QF_CONNECT(ts);
        const int smith = addPerson(ts.db(), "Smith", "Ann");
        const int jones = addPerson(ts.db(), "Jones", "Bo");
        ComputerSeed pcSeed;
        pcSeed.personId = smith;
        const int smithsPc = addComputer(ts.db(), pcSeed);
        pcSeed.personId = jones;
        const int jonesPc = addComputer(ts.db(), pcSeed);
        // Three devices of the row's fault type: one on Smith's computer, one on Jones's computer,
        // and one with no computer. A caller's devices are reached through the computer they sit
        // on.
        PeripheralSeed p;
        p.type = fault;
        p.computerId = smithsPc;
        const int smiths = addPeripheral(ts.db(), p);
        p.computerId = jonesPc;
        const int joness = addPeripheral(ts.db(), p);
        p.computerId = nullInt();
        const int loose = addPeripheral(ts.db(), p);
        // Brown owns no computer and so no device of that kind. The list then falls back to
        // everyone's devices. Every other row uses Smith.
        const int callerId = caller == u"none of that kind" ? addPerson(ts.db(), "Brown", "Cy") : smith;
        MainWindow m(ts);
        frmaddcall* w = nullptr;
        // For a loaded call the caller comes from the stored call and is never typed.
        if (caller == u"loaded") {
            CallSeed seed;
            seed.personId = callerId;
            w = showCall(ts.session(), addCall(ts.db(), seed));
        } else {
            w = m.newCall();
            typeAhead(w->Combo1, QString::number(callerId));
            // After the pick, the caller box is left holding a single space. The lists then treat
            // it as having no caller.
            if (caller == u"blank")
                w->Combo1->setEditText(" ");
        }
        QVERIFY(w);
        QStringList listed;
        ts.dialogs.expect("frmSoftwareSel", chooseDevice("Select " + fault, smiths, &listed));
        // Setting the text and emitting activated with that text's index mimics choosing the entry
        // from the drop-down rather than typing ahead.
        w->Combo2->setEditText(fault);
        emit w->Combo2->activated(w->Combo2->findText(fault));
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmSoftwareSel"});
        // Both lists are sorted, so only which devices were offered is compared, not their order.
        listed.sort();
        QStringList expected = onlyTheCallers ? QStringList{rowKey(smiths)}
                                              : QStringList{rowKey(smiths), rowKey(joness), rowKey(loose)};
        expected.sort();
        QCOMPARE(listed, expected);
        // Device picks show page 2.
        QCOMPARE(w->SSTab1->currentIndex(), 2);
        // combo14 shows the picked device's make.
        QCOMPARE(shown(w, "combo14"), QString("HP"));
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Every choice of a fault type empties the panel first, and with it the equipment the
    // call is about: a printer and then a computer leaves the computer; a list closed
    // without a pick, or a type without a list, leaves none, and the call stores none.
    void latestChoiceIsStored() {
        TestSession ts;
        QF_CONNECT(ts);
        const int pc = addComputer(ts.db(), {});
        // A default PeripheralSeed is the one the "Select Printer" list offers below.
        const int printer = addPeripheral(ts.db(), {});
        PeripheralSeed s;
        s.type = "Scanner";
        addPeripheral(ts.db(), s);
        MainWindow m(ts);
        frmaddcall* w = m.newCall();
        QVERIFY(w);
        ts.dialogs.expect("frmSoftwareSel", chooseDevice("Select Printer", printer));
        typeAhead(w->Combo2, "Pr");
        QCOMPARE(shown(w, "combo15"), QString("LaserJet"));
        ts.dialogs.expect("computerList", chooseComputer(pc));
        typeAhead(w->Combo2, "C");
        // Choosing Computer/Software emptied the printer's model label before the computer was
        // shown.
        QCOMPARE(shown(w, "combo15"), QString(""));
        QCOMPARE(shown(w, "Combo7"), QString("Dell"));
        type(w, "Text6", "x");
        press(w, "Command1");
        QCOMPARE(scalar(ts.db(), "select computer_id from HelpdeskCalls").toInt(), pc);
        // Only the latest choice is stored, so the printer picked first leaves no peripheral_ID.
        QVERIFY(scalar(ts.db(), "select peripheral_ID from HelpdeskCalls").isNull());
        // Clears the prompts left by the first Log Call.
        ts.prompter.clear();
        // An id of 0 closes the scanner list without a pick. Even so, the computer panel was
        // emptied when the type was chosen.
        ts.dialogs.expect("frmSoftwareSel", chooseDevice("Select Scanner", 0));
        typeAhead(w->Combo2, "S");
        QCOMPARE(panel(w, kComputerLabels), QStringList(5, QString()));
        // No picker for any other type; the page "Computer" is shown.
        typeAhead(w->Combo2, "Pe");
        QCOMPARE(shown(w, "Combo2"), QString("Peripheral"));
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        // After this Log Call, both equipment columns read back null and the fault type reads
        // "Peripheral".
        press(w, "Command1");
        QVERIFY(scalar(ts.db(), "select computer_id from HelpdeskCalls").isNull());
        QVERIFY(scalar(ts.db(), "select peripheral_ID from HelpdeskCalls").isNull());
        QCOMPARE(scalar(ts.db(), "select Fault_Type from HelpdeskCalls").toString(), QString("Peripheral"));
        QF_VERIFY_CLEAN(ts);
    }

    // The same equipment picked and loaded: the differences are deliberate.
    void pickAndLoadDiffer_data() {
        QTest::addColumn<QString>("fault");
        // "" leaves the invoice null. "none" adds an invoice whose date is a null QDate.
        QTest::addColumn<QString>("invoiceDate"); // "" no invoice, "none" an invoice without a date
        // A value below 0 stores a null warranty length for both the computer and the printer.
        QTest::addColumn<int>("months");          // -1: no warranty length
        QTest::addColumn<QString>("pickedExpiry");
        QTest::addColumn<QString>("loadedExpiry");
        QTest::addColumn<int>("pickedPage");
        QTest::addColumn<int>("loadedPage");
        // 2024-01-31 plus 1 month is clamped to 29/02/2024. Picking and loading agree only in this
        // case; where part of the warranty data is missing, a computer pick shows "N/A" and a load
        // shows "".
        QTest::newRow("computer, full warranty") << "Computer/Software"
                                                 << "2024-01-31" << 1 << "29/02/2024"
                                                 << "29/02/2024" << 0 << 0;
        QTest::newRow("computer without invoice") << "Computer/Software"
                                                  << "" << 12 << "N/A"
                                                  << "" << 0 << 0;
        QTest::newRow("computer, invoice without date") << "Computer/Software"
                                                        << "none" << 12 << "N/A"
                                                        << "" << 0 << 0;
        QTest::newRow("computer without length") << "Computer/Software"
                                                 << "2024-01-31" << -1 << "N/A"
                                                 << "" << 0 << 0;
        QTest::newRow("printer, full warranty") << "Printer"
                                                << "2024-01-31" << 1 << "29/02/2024"
                                                << "29/02/2024" << 2 << 2;
        QTest::newRow("printer without invoice") << "Printer"
                                                 << "" << 12 << ""
                                                 << "" << 2 << 2;
        QTest::newRow("printer without length") << "Printer"
                                                << "2024-01-31" << -1 << ""
                                                << "" << 2 << 2;
        // With type "Peripheral" a pick opens no list and stays on page 0. A load with a stored
        // printer shows page 2.
        QTest::newRow("another type") << "Peripheral"
                                      << "" << -1 << ""
                                      << "" << 0 << 2;
    }
    void pickAndLoadDiffer() {
        QFETCH(QString, fault);
        QFETCH(QString, invoiceDate);
        QFETCH(int, months);
        QFETCH(QString, pickedExpiry);
        QFETCH(QString, loadedExpiry);
        QFETCH(int, pickedPage);
        QFETCH(int, loadedPage);
        TestSession ts;
        QF_CONNECT(ts);
        QVariant invoice = nullInt();
        if (!invoiceDate.isEmpty())
            invoice =
                addInvoice(ts.db(), invoiceDate == u"none" ? QDate() : d(qPrintable(invoiceDate)), "INV");
        const bool computer = fault == u"Computer/Software";
        ComputerSeed c;
        c.invoiceId = invoice;
        c.warrantyLength = months < 0 ? nullInt() : QVariant(months);
        const int pc = addComputer(ts.db(), c);
        install(ts.db(), pc, addSoftware(ts.db(), "Acme", "Writer", "2"));
        PeripheralSeed p;
        p.invoiceId = invoice;
        // The printer's warranty length is given as text, such as "12", while the computer's is an
        // integer.
        p.warrantyl = months < 0 ? nullText() : QVariant(QString::number(months));
        // The null asset shows as "" after a pick and as " " after a load.
        p.asset = nullText();
        const int printer = addPeripheral(ts.db(), p);

        MainWindow m(ts);
        frmaddcall* w = m.newCall();
        QVERIFY(w);
        // Only Computer/Software and Printer register a picker. "Peripheral" opens none.
        if (computer)
            ts.dialogs.expect("computerList", chooseComputer(pc));
        else if (fault == u"Printer")
            ts.dialogs.expect("frmSoftwareSel", chooseDevice("Select Printer", printer));
        w->Combo2->setEditText(fault);
        emit w->Combo2->activated(w->Combo2->findText(fault));
        QCOMPARE(w->SSTab1->currentIndex(), pickedPage);
        // The expiry appears in combo11 for a computer and in combo18 for a device.
        QCOMPARE(shown(w, computer ? "combo11" : "combo18"), pickedExpiry);
        if (fault == u"Printer")
            QCOMPARE(panel(w, kPeripheralLabels).mid(0, 4), (QStringList{"HP", "LaserJet", "PS1", ""}));
        // The description names the installed product, so the loaded call marks it red (checked
        // below).
        type(w, "Text6", "Acme Writer 2- jammed");
        press(w, "Command1");
        const int id = scalar(ts.db(), "select Call_ID from HelpdeskCalls").toInt();
        press(w, "Command2");
        // Log Call with type "Peripheral" stored no device, so the printer is written directly to
        // show how a load displays one.
        if (fault == u"Peripheral") {
            // Stored with a printer picked earlier, to see how a load shows it.
            execDirect(ts.db(), QString("update HelpdeskCalls set peripheral_ID = %1").arg(printer));
        }

        frmaddcall* loaded = showCall(ts.session(), id);
        QVERIFY(loaded);
        QCOMPARE(loaded->SSTab1->currentIndex(), loadedPage);
        QCOMPARE(shown(loaded, computer ? "combo11" : "combo18"), loadedExpiry);
        // Loaded device texts keep spaces that a pick does not show, for example " HP  " against
        // "HP", and a null asset becomes " ".
        if (!computer)
            QCOMPARE(panel(loaded, kPeripheralLabels).mid(0, 4),
                     (QStringList{" HP  ", "LaserJet ", "PS1 ", " "}));
        if (computer) {
            QCOMPARE(loaded->ListView2->count(), 1);
            QCOMPARE(loaded->ListView2->item(0)->foreground().color(), QColor(Qt::red));
        }
        press(loaded, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Two users on one call about a printer: B chooses other equipment (a computer, or
    // another printer) and stores it while A's window is open. A's Update of the
    // resolution keeps B's equipment and asks nothing. Where both changed the resolution
    // and A keeps B's, A's window shows B's fault type and equipment on the panel, and its
    // next Update writes nothing.
    void equipmentAnotherUserChose_data() {
        QTest::addColumn<QString>("fault"); // typed by B into the fault-type box
        QTest::addColumn<bool>("bothChanged");
        QTest::newRow("computer, other box") << "C" << false;
        QTest::newRow("computer, same box, No") << "C" << true;
        QTest::newRow("printer, other box") << "Pr" << false;
        QTest::newRow("printer, same box, No") << "Pr" << true;
    }
    void equipmentAnotherUserChose() {
        QFETCH(QString, fault);
        QFETCH(bool, bothChanged);
        // Two sessions work on the same call id, standing for users A and B.
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int pc = addComputer(a.db(), {});
        install(a.db(), pc, addSoftware(a.db(), "Acme", "Writer", "2"));
        const int first = addPeripheral(a.db(), PeripheralSeed{});
        PeripheralSeed other;
        other.model = "DeskJet";
        other.asset = "P002";
        const int second = addPeripheral(a.db(), other);
        CallSeed seed;
        seed.faultType = "Printer";
        seed.peripheralId = first;
        const int id = addCall(a.db(), seed);
        const bool computer = fault == u"C";
        // PostgreSQL changes xmin whenever a row is updated, so an unchanged xmin shows that
        // nothing was written to the call.
        const auto version = [&] {
            return scalar(a.db(), "select xmin::text from HelpdeskCalls where Call_ID = ?", {id}).toString();
        };
        {
            MainWindow ma(a);
            MainWindow mb(b);
            // A QPointer becomes null when its window is deleted, so !wb and !wa show that the
            // window closed.
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            QPointer<frmaddcall> wb = openCall(mb, b, id);
            QVERIFY(wb);
            if (computer)
                b.dialogs.expect("computerList", chooseComputer(pc));
            else
                b.dialogs.expect("frmSoftwareSel", chooseDevice("Select Printer", second));
            typeAhead(wb->Combo2, fault);
            if (bothChanged)
                type(wb, "Text1", "theirs");
            press(wb, "Command1");
            QVERIFY(!wb);

            type(wa, "Text1", "mine");
            // The No answer is queued before Command1 so the conflict prompt gets it: A keeps B's
            // resolution.
            if (bothChanged)
                a.prompter.answer(Prompter::Answer::No);
            press(wa, "Command1");
            if (bothChanged) {
                QCOMPARE(a.prompter.texts(),
                         QStringList{"This call's Resolution has been changed by someone "
                                     "else since you opened it. Save yours over theirs?"});
                // After No, A's window stays open and is refreshed with B's fault type and
                // equipment. For a printer, the computer labels and the software list are empty,
                // and the model shows with a load's padding.
                QVERIFY(wa);
                QCOMPARE(shown(wa, "Text1"), QString("theirs"));
                QCOMPARE(shown(wa, "Combo2"), computer ? QString("Computer/Software") : QString("Printer"));
                QCOMPARE(panel(wa, kComputerLabels).first(), computer ? QString("Dell") : QString());
                QCOMPARE(wa->ListView2->count(), computer ? 1 : 0);
                QCOMPARE(shown(wa, "combo15"), computer ? QString() : QString("DeskJet "));
                // The second Update must leave xmin as it was.
                const QString before = version();
                press(wa, "Command1");
                QCOMPARE(version(), before);
            }
            QVERIFY(!wa);
            // When only A changed the Resolution, no question is asked.
            QCOMPARE(a.prompter.texts().size(), bothChanged ? 1 : 0);
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(mb.frames(), 0);
        }
        // The resolution is A's unless both users changed it and A answered No.
        QCOMPARE(callState(a.db(), id).resolution, bothChanged ? QString("theirs") : QString("mine"));
        const QVariant storedComputer = scalar(a.db(), "select computer_id from HelpdeskCalls");
        const QVariant storedPrinter = scalar(a.db(), "select peripheral_ID from HelpdeskCalls");
        // B's equipment survives in every row. Choosing a computer cleared the printer, and
        // choosing a printer left no computer.
        QCOMPARE(storedComputer.isNull(), !computer);
        QCOMPARE(storedPrinter.isNull(), computer);
        if (computer)
            QCOMPARE(storedComputer.toInt(), pc);
        else
            QCOMPARE(storedPrinter.toInt(), second);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Contact Info after a pick shows the picked equipment's contacts.
    void contactInfoAfterAPick() {
        TestSession ts;
        QF_CONNECT(ts);
        PeripheralSeed p;
        // The contact number appears in Label4, the invoice reference in Label5, and a warranty
        // reference of a single space shows in Label6 as "Not Known".
        p.contact = "0800 999";
        p.warrantyRef = " ";
        p.invoiceId = addInvoice(ts.db(), d("2024-01-01"), "INV-5");
        // The lambda is called at once, so `monitor` holds the id of a peripheral added with type
        // "Monitor".
        const int monitor = [&] {
            p.type = "Monitor";
            return addPeripheral(ts.db(), p);
        }();
        MainWindow m(ts);
        frmaddcall* w = m.newCall();
        QVERIFY(w);
        ts.dialogs.expect("frmSoftwareSel", chooseDevice("Select Monitor", monitor));
        typeAhead(w->Combo2, "M");
        // The contact dialog's expectation is registered before Command3 opens it.
        ts.dialogs.expect("frmContact", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Label4"), QString("0800 999"));
            QCOMPARE(shown(&dlg, "Label5"), QString("INV-5"));
            QCOMPARE(shown(&dlg, "Label6"), QString("Not Known"));
            press(&dlg, "OKButton");
        });
        press(w, "Command3");
        press(w, "Command2");
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
// The .moc include after this line supplies the meta-object code that Q_OBJECT needs, because the
// class is declared in this .cpp file.
QF_TEST_MAIN(TestEquipmentPanel)
#include "test_equipmentpanel.moc"
