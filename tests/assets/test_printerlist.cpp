// The peripheral list under its six captions, as the Assets menu opens it, and the road
// a user takes through the main window with printers, scanners and monitors.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "assetfixture.h"
#include "assetsmenu.h"
#include "frmSoftwareSel.h"
#include "frmaddcomputer.h"
#include "mdimain.h"
#include "navigator.h"
#include "peripheralstore.h"
#include "peripheralwindow.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

using Opener = void (*)(Session&);

// Every peripheral test builds on this fixture with the "English (UK)" session. The listing test
// checks that ids made after largeIds are at least 70000. The tests that expect error messages
// (deleteRefused, fillFailure) pass false as the second argument.
struct PrinterFixture : AssetSession {
    explicit PrinterFixture(bool strict = true) : AssetSession(QStringLiteral("English (UK)"), strict) {
        if (ok)
            largeIds(db());
    }
    ~PrinterFixture() { qDeleteAll(ts.navigator.children); }
    // Inserts one Peripherals row and returns its peripheral_ID. The serial number is always "S-"
    // plus the model, which the listing test relies on. The asset number is always null, so the
    // fourth list column reads empty.
    int device(const QString& type, const QString& manufacturer, const QString& model,
               const QVariant& location = nullText(), const QVariant& size = QVariant(), int deleted = 0,
               const QVariant& computer = nullInt()) {
        // A missing size is stored as a typed null double rather than as an invalid QVariant.
        return insertRow(db(), "Peripherals",
                         {{"Type", type},
                          {"Manufacturer", manufacturer},
                          {"Model", model},
                          {"Location", location},
                          {"Size", size.isValid() ? size : QVariant(QMetaType(QMetaType::Double))},
                          {"SerialNo", "S-" + model},
                          {"AssetNo", nullText()},
                          {"Computer_ID", computer},
                          {"BlnDeleted", deleted}},
                         "peripheral_ID");
    }
    // Reads the BlnDeleted flag. A delete through the list marks this flag rather than removing
    // the row, so the tests expect 1 after a confirmed delete and 0 otherwise.
    int deleted(int id) const {
        return scalar(db(), "select BlnDeleted from Peripherals where peripheral_ID = ?", {id}).toInt();
    }
};

// Collects the list's horizontal header labels in column order, taken from the row model so that
// hidden header widgets play no part.
QStringList headers(ReportList* list) {
    QStringList out;
    for (int i = 0; i < list->rows()->columnCount(); ++i)
        out << list->rows()->headerData(i, Qt::Horizontal).toString();
    return out;
}

// One menu use: the function the menu item calls, the caption its list must carry, and the
// Peripherals.Type value it lists.
struct Use {
    Opener open;
    const char* caption;
    const char* kind;
};

// The six uses as the menu items open them.
void addUses() {
    // Each data row carries only an index into kUses, so this row order must stay the same as the
    // kUses order.
    QTest::addColumn<int>("use");
    QTest::newRow("Edit Printer") << 0;
    QTest::newRow("Delete Printer") << 1;
    QTest::newRow("Edit Scanner") << 2;
    QTest::newRow("Delete Scanner") << 3;
    QTest::newRow("Edit Monitor") << 4;
    QTest::newRow("Delete Monitor") << 5;
}

// Indexed by the "use" column of the data rows. The Edit items open their list under a "Select"
// caption, and the Delete items under a "Delete" caption.
const Use kUses[] = {
    {assets::printerEdit, "Select Printer", "Printer"}, {assets::printerDelete, "Delete Printer", "Printer"},
    {assets::scannerEdit, "Select Scanner", "Scanner"}, {assets::scannerDelete, "Delete Scanner", "Scanner"},
    {assets::monitorEdit, "Select Monitor", "Monitor"}, {assets::monitorDelete, "Delete Monitor", "Monitor"}};

// Makes the database refuse every change of a peripheral with that SQLSTATE.
void refuseWith(const QSqlDatabase& db, const QString& sqlstate) {
    // The trigger function raises with the SQLSTATE it is given, so the list sees exactly that
    // code.
    execDirect(db,
               QStringLiteral("create function refuse_device() returns trigger language plpgsql as "
                              "$$ begin raise exception 'refused by the test' using errcode = '%1'; end $$")
                   .arg(sqlstate));
    // It fires before update only. A delete through the list reaches the table as an update of
    // BlnDeleted, so that update is what fails.
    execDirect(db, "create trigger refuse_device before update on Peripherals for each row "
                   "execute function refuse_device()");
}

} // namespace

class TestPrinterList : public QObject {
    Q_OBJECT
private slots:
    // Each use lists the devices of its kind not marked deleted, whatever the letter case
    // of their type, by manufacturer, model and id, under the kind's headers.
    void listsTheKind_data() { addUses(); }
    // The printer case, traced: the lowercase "printer" row is listed, the row with deleted = 1 is
    // not, and the keyboard belongs to no kind. The two "Acme Lower" rows keep their insertion
    // (id) order, Hall before Loft. Canon Lide is the only scanner.
    void listsTheKind() {
        QFETCH(int, use);
        const Use& u = kUses[use];
        PrinterFixture f;
        QVERIFY(f.ok);
        QHash<QString, int> ids;
        ids["Epson FX80"] = f.device("Printer", "Epson", "FX80", "Room 1");
        // The trailing blank in "Brother " does not show in the listed text. The model's quote,
        // percent and underscore must appear literally, not as SQL or LIKE syntax.
        ids["Brother HL 2'%_"] = f.device("Printer", "Brother ", "HL 2'%_");
        ids["Acme Lower"] = f.device("printer", "Acme", "Lower", "Hall");
        ids["Acme Lower 2"] = f.device("Printer", "Acme", "Lower", "Loft");
        f.device("Printer", "Canon", "Gone", nullText(), QVariant(), 1);
        ids["Canon Lide"] = f.device("Scanner", "Canon", "Lide", "Desk");
        // Monitors show their size in the second column: 17 reads "17", 15.6 reads "15.6", and a
        // null size reads as empty.
        ids["LG W19"] = f.device("Monitor", "LG", "W19", nullText(), 17);
        ids["Dell U24"] = f.device("Monitor", "Dell", "U24");
        ids["Dell P17"] = f.device("Monitor", "Dell", "P17", nullText(), 15.6);
        f.device("Keyboard", "Logi", "K120");
        // Expected text of columns 0 and 1, joined by "|", in list order: sorted by manufacturer,
        // then model, then id.
        QHash<QString, QStringList> rows{
            {"Printer", {"Acme Lower|Hall", "Acme Lower|Loft", "Brother HL 2'%_|", "Epson FX80|Room 1"}},
            {"Scanner", {"Canon Lide|Desk"}},
            {"Monitor", {"Dell P17|15.6", "Dell U24|", "LG W19|17"}}};
        // The handler runs while the modal list is open. Every check inside it happens before the
        // menu function returns.
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString(u.caption));
            auto* list = listOf(&d);
            const bool monitor = QString(u.kind) == u"Monitor";
            QCOMPARE(headers(list),
                     (QStringList{u.kind, monitor ? "Size" : "Location", "Serial No", "Asset No"}));
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->text(i, 0) + "|" + list->text(i, 1);
            QCOMPARE(shown, rows[u.kind]);
            QCOMPARE(list->currentRow(), 0);
            const QString first = rows[u.kind].first().section(u'|', 0, 0);
            // Row keys have the form "<id> k". The first printer row is Acme Lower (Hall), so its
            // key uses the id stored under "Acme Lower".
            QCOMPARE(list->key(0), QString("%1 k").arg(ids[first]));
            QVERIFY(ids[first] >= 70000);
            // The model is the text after the first blank. For example, "Dell P17" gives "P17", so
            // the serial number must read "S-P17".
            QCOMPARE(list->text(0, 2), "S-" + first.section(u' ', 1));
            QCOMPARE(list->text(0, 3), QString());
            // Equal minimum and maximum sizes mean the dialog cannot be resized.
            QCOMPARE(d.minimumSize(), d.maximumSize());
            // Escape must not close the list. Only Command2 ends it here, and it opens nothing, as
            // the navigator check after the menu call confirms.
            QTest::keyClick(list, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            press(d.findChild<QPushButton*>("Command2"));
        });
        u.open(f.ts.session());
        QCOMPARE(f.ts.dialogs.ran(), QStringList{"PrinterList"});
        QCOMPARE(f.ts.navigator.children.size(), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // With nothing of the kind: the kind's headers all the same, a double-click does
    // nothing, OK closes the list.
    void emptyList_data() { addUses(); }
    void emptyList() {
        QFETCH(int, use);
        const Use& u = kUses[use];
        PrinterFixture f;
        QVERIFY(f.ok);
        f.device("Keyboard", "Logi", "K120");
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            auto* list = listOf(&d);
            QCOMPARE(list->count(), 0);
            QCOMPARE(headers(list).mid(0, 2),
                     (QStringList{u.kind, QString(u.kind) == u"Monitor" ? "Size" : "Location"}));
            // Row -1 means a double-click on no row. The dialog must stay open and nothing may be
            // asked.
            doubleClickRow(list, -1);
            QVERIFY(d.isVisible());
            // On an empty list, OK just closes it, whatever the caption, without any prompt.
            press(d.findChild<QPushButton*>("Command1"));
            QVERIFY(!d.isVisible());
        });
        u.open(f.ts.session());
        QVERIFY(f.ts.prompter.shown().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // Under a Select caption, OK or a double-click opens the device in a new record window
    // of its kind, captioned for editing, and closes the list.
    void selectOpensTheDevice_data() {
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("printer, OK") << 0 << "OK"
                                     << "frmprinter"
                                     << "Edit Printer";
        QTest::newRow("printer, double-click") << 0 << "double-click"
                                               << "frmprinter"
                                               << "Edit Printer";
        QTest::newRow("scanner, Enter") << 2 << "Enter"
                                        << "frmScanner"
                                        << "Edit Scanner";
        QTest::newRow("monitor, double-click") << 4 << "double-click"
                                               << "frmMonitor"
                                               << "Edit Monitor";
    }
    // Two devices of the kind are stored. Sorted by manufacturer, "Zeta Second" is row 1, so each
    // way of choosing must open that id and not "Acme First".
    void selectOpensTheDevice() {
        QFETCH(int, use);
        QFETCH(QString, how);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        const Use& u = kUses[use];
        PrinterFixture f;
        QVERIFY(f.ok);
        f.device(u.kind, "Acme", "First");
        const int id = f.device(u.kind, "Zeta", "Second");
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            auto* list = listOf(&d);
            // A double-click on row 1 both selects the row and acts, so nothing further is sent.
            if (how == u"double-click") {
                doubleClickRow(list, 1);
                return;
            }
            list->setCurrentRow(1);
            if (how == u"Enter")
                QTest::keyClick(list, Qt::Key_Return);
            else
                press(d.findChild<QPushButton*>("Command1"));
        });
        u.open(f.ts.session());
        QCOMPARE(f.ts.navigator.children.size(), 1);
        QPointer<PeripheralWindow> w = qobject_cast<PeripheralWindow*>(f.ts.navigator.children.first());
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->peripheralid(), id);
        QVERIFY(!w->newrecord());
        // Text1 holds the manufacturer and Text5 the model of the loaded record.
        QCOMPARE(qf::test::shown(w, "Text1") + " " + qf::test::shown(w, "Text5"), QString("Zeta Second"));
        press(w, "Command2");
        // The window must have destroyed itself after Command2. The child list is then cleared so
        // the fixture's destructor does not delete it again.
        QVERIFY(!w);
        f.ts.navigator.children.clear();
        QF_VERIFY_CLEAN(f.ts);
    }

    // Under a Delete caption the kind's question; No changes nothing, Yes marks the device
    // deleted and takes its row away while the list stays open. A deleted device is never
    // listed again, nor offered to the help desk or shown on its computer.
    void deleteAsks_data() {
        QTest::addColumn<int>("use");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::newRow("printer, No") << 1 << false << "Are you sure you want to delete printer Zeta 100%_'s";
        QTest::newRow("printer, Yes") << 1 << true << "Are you sure you want to delete printer Zeta 100%_'s";
        QTest::newRow("scanner, Yes") << 3 << true << "Are you sure you want to delete scanner Zeta 100%_'s";
        // The monitor question spells the kind with a capital M, unlike the printer and scanner
        // questions.
        QTest::newRow("monitor, No") << 5 << false << "Are you sure you want to delete Monitor Zeta 100%_'s";
        QTest::newRow("monitor, Yes") << 5 << true << "Are you sure you want to delete Monitor Zeta 100%_'s";
    }
    // Both devices belong to one computer, so the computer's peripherals shrink by one after a
    // confirmed delete. The answer is queued before the list opens because the question comes up
    // inside the modal list.
    void deleteAsks() {
        QFETCH(int, use);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        const Use& u = kUses[use];
        PrinterFixture f;
        QVERIFY(f.ok);
        const int pc = addComputer(f.db(), "PC1");
        const int other = f.device(u.kind, "Acme", "First", nullText(), QVariant(), 0, pc);
        // Sorted by manufacturer, this device is row 1. Its model's percent, underscore and quote
        // must reach the question verbatim.
        const int id = f.device(u.kind, "Zeta", "100%_'s", nullText(), QVariant(), 0, pc);
        f.ts.prompter.answer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            auto* list = listOf(&d);
            // After OK the dialog must stay open. On Yes only the other device's key remains; on
            // No both keys remain in list order.
            list->setCurrentRow(1);
            press(d.findChild<QPushButton*>("Command1"));
            QVERIFY(d.isVisible());
            QStringList left{QString("%1 k").arg(other)};
            if (!yes)
                left << QString("%1 k").arg(id);
            QCOMPARE(keys(list), left);
            press(d.findChild<QPushButton*>("Command2"));
        });
        u.open(f.ts.session());
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        const auto& asked = f.ts.prompter.shown().first();
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.title, QString("Confirm Delete"));
        QVERIFY(asked.question);
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNo);
        // The question is YesNo with Yes as the default button.
        QCOMPARE(asked.defaultAnswer, Prompter::Answer::Yes);
        QCOMPARE(f.deleted(id), yes ? 1 : 0);
        QCOMPARE(f.deleted(other), 0);

        // Maps the kind text to the store's enum, so the same deletion can be seen from the
        // store's three queries.
        const EquipmentKind kind = QString(u.kind) == u"Printer"   ? EquipmentKind::Printer
                                   : QString(u.kind) == u"Scanner" ? EquipmentKind::Scanner
                                                                   : EquipmentKind::Monitor;
        const PeripheralStore store(f.db());
        // listed, ofKind and ofComputer must all drop the deleted device. With Yes one of the two
        // devices is left; with No, two.
        QCOMPARE(store.listed(kind).size(), yes ? 1 : 2);
        QCOMPARE(store.ofKind(kind).size(), yes ? 1 : 2);
        QCOMPARE(store.ofComputer(pc).size(), yes ? 1 : 2);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A refusal of the integrity kind has its own message, the same for every kind; any
    // other error is shown with its code. Either way the row stays.
    void deleteRefused_data() {
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("sqlstate");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // 23514 (check violation) and 23503 (foreign-key violation) are both SQLSTATE class 23,
        // integrity constraint violation. Both must give the printer-worded message with an empty
        // title, even for scanners and monitors.
        QTest::newRow("scanner, integrity") << 3 << "23514"
                                            << ""
                                            << "You cannot delete this printer";
        QTest::newRow("monitor, foreign key") << 5 << "23503"
                                              << ""
                                              << "You cannot delete this printer";
        // P0001 is the plpgsql code for a plain raise exception. It falls outside class 23, so the
        // prompt shows an error-code title and the trigger's own text.
        QTest::newRow("printer, other error") << 1 << "P0001"
                                              << "Error Code : -2147217900"
                                              << "refused by the test";
    }
    void deleteRefused() {
        QFETCH(int, use);
        QFETCH(QString, sqlstate);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const Use& u = kUses[use];
        // Built non-strict, since this test expects an error to be reported.
        PrinterFixture f(false);
        QVERIFY(f.ok);
        const int id = f.device(u.kind, "Acme", "First");
        refuseWith(f.db(), sqlstate);
        f.ts.prompter.answer(Prompter::Answer::Yes);
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            // The first row is selected on opening, so OK acts without a setCurrentRow call. The
            // refused update leaves the row listed and the dialog open.
            press(d.findChild<QPushButton*>("Command1"));
            QVERIFY(d.isVisible());
            QCOMPARE(keys(listOf(&d)), QStringList{QString("%1 k").arg(id)});
            press(d.findChild<QPushButton*>("Command2"));
        });
        u.open(f.ts.session());
        // Two prompts appear: the confirmation first, then the refusal, whose title and text are
        // checked.
        QCOMPARE(f.ts.prompter.shown().size(), 2);
        QCOMPARE(f.ts.prompter.shown().at(1).title, title);
        QVERIFY2(f.ts.prompter.last().contains(message), qPrintable(f.ts.prompter.last()));
        QCOMPARE(f.deleted(id), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Deleting row after row: the next row is selected once a row goes; with no row
    // selected OK asks nothing; once the list is empty, OK closes it.
    void deleteEveryRow() {
        PrinterFixture f;
        QVERIFY(f.ok);
        const int a = f.device("Printer", "Acme", "A");
        const int b = f.device("Printer", "Bits", "B");
        // One Yes is queued for each of the two deletions the script confirms.
        f.ts.prompter.answer(Prompter::Answer::Yes);
        f.ts.prompter.answer(Prompter::Answer::Yes);
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            auto* list = listOf(&d);
            auto* ok = d.findChild<QPushButton*>("Command1");
            // The first press deletes Acme A at row 0. The remaining row, Bits B, moves to row 0
            // and must be selected.
            press(ok);
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->currentRow(), 0);
            list->setCurrentRow(-1);
            press(ok); // nothing selected: no question
            doubleClickRow(list, -1);
            // Neither OK nor the double-click with no selection may ask anything, so only the
            // first confirmation has been shown.
            QCOMPARE(f.ts.prompter.shown().size(), 1);
            list->setCurrentRow(0);
            press(ok);
            QCOMPARE(list->count(), 0);
            QVERIFY(d.isVisible());
            // With the list empty, OK closes the dialog instead of asking.
            press(ok);
            QVERIFY(!d.isVisible());
        });
        assets::printerDelete(f.ts.session());
        // Both flags are set, so each confirmed press marked exactly its own device.
        QCOMPARE(f.deleted(a) + f.deleted(b), 2);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A row that names no stored device, or a device gone since the list was filled,
    // is reported: nothing opens, nothing is marked, and the list stays; a device to edit
    // that someone else deleted is told (a message, not an error) and its row goes.
    void rowsNamingNoDevice_data() {
        QTest::addColumn<int>("use");
        QTest::addColumn<bool>("badKey");
        QTest::addColumn<QString>("message");
        QTest::newRow("select, bad key") << 0 << true << "The selected row does not name a stored device";
        QTest::newRow("delete, bad key") << 1 << true << "The selected row does not name a stored device";
        QTest::newRow("select, gone") << 2 << false << "This scanner could not be found in the database";
        QTest::newRow("delete, gone") << 5 << false << "This monitor could not be found in the database";
    }
    // Four cases: bad key under Select, bad key under Delete, gone under Select, and gone under
    // Delete.
    void rowsNamingNoDevice() {
        QFETCH(int, use);
        QFETCH(bool, badKey);
        QFETCH(QString, message);
        const Use& u = kUses[use];
        PrinterFixture f;
        QVERIFY(f.ok);
        const int id = f.device(u.kind, "Acme", "First");
        // A Delete caption asks first only when the key parses. A bad key is reported before any
        // question. A device to edit that is gone is handled without asking.
        const bool asks = !badKey && QString(u.caption).startsWith(u"Delete");
        const bool editsGone = !badKey && !asks;
        if (asks)
            f.ts.prompter.answer(Prompter::Answer::Yes);
        f.ts.dialogs.expect("PrinterList", [&](QDialog& d) {
            auto* list = listOf(&d);
            if (badKey) {
                // A key with the id beyond 32 bits.
                list->replaceRow(0, ReportRow("4294967297 k", {"Acme First", "", "", ""}));
                list->setCurrentRow(0);
            } else {
                // The row is removed from the table outright, after the list was filled, so the
                // listed key now names nothing.
                Sql(f.db(), "delete from Peripherals where peripheral_ID = ?").bind(id).exec();
            }
            press(d.findChild<QPushButton*>("Command1"));
            QVERIFY(d.isVisible());
            // Only the gone-for-editing case takes its row away. Every other case leaves the
            // single row in place.
            QCOMPARE(list->count(), editsGone ? 0 : 1);
            press(d.findChild<QPushButton*>("Command2"));
        });
        u.open(f.ts.session());
        // In the "delete, gone" case the confirmation comes first, then the report. Every other
        // case shows just the report.
        QCOMPARE(f.ts.prompter.shown().size(), asks ? 2 : 1);
        // Only the gone-for-editing message has an empty title. All other cases carry this fixed
        // error-code title.
        QCOMPARE(f.ts.prompter.shown().last().title, editsGone ? QString() : QString("Error Code : 447"));
        QCOMPARE(f.ts.prompter.last(), message);
        QCOMPARE(f.ts.navigator.children.size(), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A list that cannot be filled is reported and not shown.
    void fillFailure() {
        // Built non-strict, since this test expects an error to be reported.
        PrinterFixture f(false);
        QVERIFY(f.ok);
        // Drops the session's connection, so filling the list fails before any dialog can run.
        f.ts->disconnect();
        assets::monitorEdit(f.ts.session());
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QVERIFY(f.ts.prompter.shown().first().title.startsWith("Error Code : "));
        QVERIFY(f.ts.dialogs.ran().isEmpty());
        QF_VERIFY_CLEAN(f.ts);
    }

    // The road a user takes: a printer added from the menu, found through Edit Printer
    // and changed, shown on its computer, then deleted through Delete Printer; a scanner
    // closed with the close box and a monitor cancelled store nothing.
    void roadThroughTheMainWindow() {
        PrinterFixture f;
        QVERIFY(f.ok);
        const int pc = addComputer(f.db(), "PC1");
        addComputer(f.db(), "PC2");
        addSupplier(f.db(), "Acme Ltd", "1 Road", "AA1");
        mdiMain main(f.ts.session());
        MainNavigator nav(main);
        f.ts->setNavigator(&nav);
        main.resize(1200, 800);
        main.show();
        for (const char* item :
             {"mnuAssetPrinterAdd", "mnuAssetsPrinterEdit", "mnuAssetsPrinterDelete", "mnuscannersadd",
              "mnuScannerEdit", "mnuscannerdel", "mnuMonitorsAdd", "mnuMonitorsEdit", "mnuMonitorsDelete"})
            QVERIFY2(main.item(item)->isEnabled(), item);
        // Returns the record window in the first MDI subwindow, or null when none is open.
        auto current = [&]() -> PeripheralWindow* {
            const auto subs = main.mdiArea()->subWindowList();
            return subs.isEmpty() ? nullptr : subs.first()->findChild<PeripheralWindow*>();
        };

        main.item("mnuAssetPrinterAdd")->trigger();
        QCOMPARE(openChildFrames(&main), 1);
        QPointer<PeripheralWindow> w = current();
        QCOMPARE(w->objectName(), QString("frmprinter"));
        QCOMPARE(w->windowTitle(), QString("Add Printer"));
        const Qt::WindowFlags frame = main.mdiArea()->subWindowList().first()->windowFlags();
        // Record frames are opened without maximize or minimize buttons.
        QVERIFY(!(frame & Qt::WindowMaximizeButtonHint) && !(frame & Qt::WindowMinimizeButtonHint));
        type(w, "Text1", "Epson");
        type(w, "Text5", "FX80");
        // Combo8 is the computer box. Choosing PC1 stores the computer's id, which the check after
        // saving confirms.
        choose(w->findChild<QComboBox*>("Combo1"), "Local");
        choose(w->findChild<QComboBox*>("Combo8"), "PC1");
        type(w, "Text8", "INV9");
        type(w, "Text9", "01/02/2024");
        type(w, "Text11", "24");
        choose(w->findChild<QComboBox*>("Combo7"), "Acme Ltd");
        type(w, "Text7", "03/02/2024");
        // Enter in the last field saves and closes the frame, leaving no child frames open.
        QTest::keyClick(w->findChild<QLineEdit*>("Text7"), Qt::Key_Return);
        flush();
        QCOMPARE(openChildFrames(&main), 0);
        // Exactly one peripheral exists at this point, so the unfiltered scalar returns its id.
        const int id = scalar(f.db(), "select peripheral_ID from Peripherals").toInt();
        QCOMPARE(scalar(f.db(), "select Computer_ID from Peripherals").toInt(), pc);

        // The computer window lists it among the computer's peripherals.
        {
            frmaddcomputer computer(f.ts.session());
            QVERIFY(computer.load(pc));
            // Column 1 of the computer's ListView2 lists the model of each of its peripherals.
            QCOMPARE(column(withAllPages(&computer)->findChild<ReportList*>("ListView2"), 1),
                     QStringList{"FX80"});
            frmSoftwareSel picker(f.ts.session());
            // loadPrinters(0) must offer the new printer, keyed "<id> k" as in the list dialog.
            QVERIFY(picker.loadPrinters(0));
            QCOMPARE(keys(listOf(&picker)), QStringList{QString("%1 k").arg(id)});
        }

        f.ts.dialogs.expect("PrinterList", doubleClickOn(0, "Epson FX80"));
        main.item("mnuAssetsPrinterEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 1);
        w = current();
        QCOMPARE(w->windowTitle(), QString("Edit Printer"));
        QCOMPARE(qf::test::shown(w, "Combo8") + "|" + qf::test::shown(w, "Text11") + "|" +
                     qf::test::shown(w, "Label13"),
                 QString("PC1 |24|1 Road"));
        type(w, "Text5", "FX90");
        press(w, "Command1");
        QCOMPARE(openChildFrames(&main), 0);
        QCOMPARE(scalar(f.db(), "select Model || '|' || Computer_ID from Peripherals").toString(),
                 QString("FX90|%1").arg(pc));
        // The invoice fields typed when adding (INV9, the dates, the supplier) stored one Invoices
        // row.
        QCOMPARE(count(f.db(), "select count(*) from Invoices"), 1);

        // A scanner left by the close box and a monitor cancelled store nothing.
        main.item("mnuscannersadd")->trigger();
        w = current();
        QCOMPARE(w->objectName() + "|" + w->windowTitle(), QString("frmScanner|Add Scanner"));
        type(w, "Text1", "Canon");
        type(w, "Text5", "Lide");
        // Closing through the subwindow's close box must discard the typed scanner.
        main.mdiArea()->subWindowList().first()->close();
        flush();
        QVERIFY(!w);
        main.item("mnuMonitorsAdd")->trigger();
        w = current();
        QCOMPARE(w->objectName() + "|" + w->windowTitle(), QString("frmMonitor|Add Monitor"));
        type(w, "Text1", "LG");
        type(w, "Text5", "W19");
        press(w, "Command2");
        QCOMPARE(openChildFrames(&main), 0);
        // Neither the scanner nor the monitor was stored, so the printer is still the only row.
        QCOMPARE(count(f.db(), "select count(*) from Peripherals"), 1);

        f.ts.prompter.answer(Prompter::Answer::Yes);
        f.ts.dialogs.expect("PrinterList", [](QDialog& d) {
            // The first OK confirms the delete of the only row. The second, on the emptied list,
            // closes the dialog.
            press(d.findChild<QPushButton*>("Command1"));
            QCOMPARE(listOf(&d)->count(), 0);
            press(d.findChild<QPushButton*>("Command1"));
        });
        main.item("mnuAssetsPrinterDelete")->trigger();
        // The printer is now flagged deleted.
        QCOMPARE(f.deleted(id), 1);
        {
            frmaddcomputer computer(f.ts.session());
            QVERIFY(computer.load(pc));
            // After the delete, neither the computer window nor the picker shows the printer.
            QCOMPARE(withAllPages(&computer)->findChild<ReportList*>("ListView2")->count(), 0);
            frmSoftwareSel picker(f.ts.session());
            QVERIFY(picker.loadPrinters(0));
            QCOMPARE(listOf(&picker)->count(), 0);
        }
        f.ts.dialogs.expect("PrinterList", [](QDialog& d) {
            QCOMPARE(listOf(&d)->count(), 0);
            press(d.findChild<QPushButton*>("Command2"));
        });
        // The Edit list now opens empty. Cancel closes it and no frame opens.
        main.item("mnuAssetsPrinterEdit")->trigger();
        QCOMPARE(openChildFrames(&main), 0);
        f.ts->setNavigator(&f.ts.navigator);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestPrinterList)
#include "test_printerlist.moc"
