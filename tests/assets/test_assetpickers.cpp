// The computer search and the pickers the help desk uses: computerList and the
// equipment selection list frmSoftwareSel, called as the call window calls them.
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "assetfixture.h"
#include "computerList.h"
#include "frmCompSrch.h"
#include "frmSoftwareSel.h"
#include "frmaddcomputer.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

// Three people and four computers: Ann owns two, Bob one, Cy none, and SPARE has no owner. The
// tests below rely on these rows for their expected lists and orders.
struct PickerFixture : AssetSession {
    // The people's ids, filled by the constructor. They stay zero when the session did not
    // connect.
    int ann = 0, bob = 0, cy = 0;
    // The computers' ids. Tests use them to find rows by key and to check which id a picker
    // returns.
    int annPc = 0, annLaptop = 0, bobPc = 0, spare = 0;

    PickerFixture() {
        // Without a connection no rows are added. Each test checks f.ok before it uses any id.
        if (!ok)
            return;
        // This runs before any row is added. equipmentChoice later checks that an id made here is
        // above 32767.
        largeIds(db());
        ann = addPerson(db(), "Ames", "Ann");
        bob = addPerson(db(), "Brown", "Bob");
        cy = addPerson(db(), "Cole", "Cy");
        // The asset numbers run against name order: ANN-PC gets A200 and ANN-LAP gets A100. A list
        // ordered by asset number therefore shows the laptop first, unlike one ordered by name.
        annPc = addComputer(db(), "ANN-PC", ann, "A200");
        annLaptop = addComputer(db(), "ANN-LAP", ann, "A100");
        bobPc = addComputer(db(), "BOB-PC", bob, "B300");
        // With no owner, SPARE's user column shows an empty text. Its asset number 0001 puts it
        // first in asset order.
        spare = addComputer(db(), "SPARE", nullInt(), "0001");
    }
};

// Builds the key text that rows are found and compared by. For example, id 42 gives "42 k".
QString key(int id) {
    return QString("%1 k").arg(id);
}

} // namespace

class TestAssetPickers : public QObject {
    Q_OBJECT
private slots:
    // A person's computers by asset number; everyone's when the person has none.
    void computerListFills_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QStringList>("assets");
        QTest::newRow("a person's computers") << "ann" << QStringList{"A100", "A200"};
        QTest::newRow("a person without computers") << "cy" << QStringList{"0001", "A100", "A200", "B300"};
        QTest::newRow("nobody") << "nobody" << QStringList{"0001", "A100", "A200", "B300"};
    }
    void computerListFills() {
        QFETCH(QString, who);
        QFETCH(QStringList, assets);
        PickerFixture f;
        QVERIFY(f.ok);
        // Maps the row's name to a person id. Any other name, as in "nobody", gives 0, which loads
        // every computer.
        const int person = who == u"ann" ? f.ann : who == u"cy" ? f.cy : 0;
        computerList picker(f.ts.session());
        QCOMPARE(picker.windowTitle(), QString("Select Computer"));
        QVERIFY(picker.load(person));
        auto* list = listOf(&picker);
        // Rows come in ascending asset number. The first row starts out current.
        QCOMPARE(column(list, 0), assets);
        QCOMPARE(list->currentRow(), 0);
        if (who != u"ann") {
            // Names follow the asset order 0001, A100, A200, B300. The user column reads "Surname,
            // First" and is empty for the unowned SPARE.
            QCOMPARE(column(list, 1), (QStringList{"SPARE", "ANN-LAP", "ANN-PC", "BOB-PC"}));
            // Every computer here gets this make and model from addComputer.
            QCOMPARE(column(list, 2).first(), QString("Dell Optiplex"));
            QCOMPARE(column(list, 3), (QStringList{"", "Ames, Ann", "Ames, Ann", "Brown, Bob"}));
        }
    }

    // A person's computers stand with every column of the list of everyone's: name,
    // make and model, and the user, from the one statement that reads them.
    void personsComputersShowTheirUser() {
        PickerFixture f;
        QVERIFY(f.ok);
        // The surname is padded with blanks. The user column still expecting "Ames, Ann" shows
        // that the list trims it.
        Sql(f.db(), "update Person set Surname = ' Ames ' where Person_ID = ?").bind(f.ann).exec();
        computerList picker(f.ts.session());
        QVERIFY(picker.load(f.ann));
        auto* list = listOf(&picker);
        // The laptop comes before the PC because A100 sorts before A200.
        QCOMPARE(keys(list), (QStringList{key(f.annLaptop), key(f.annPc)}));
        QCOMPARE(column(list, 1), (QStringList{"ANN-LAP", "ANN-PC"}));
        QCOMPARE(column(list, 2).first(), QString("Dell Optiplex"));
        QCOMPARE(column(list, 3), (QStringList{"Ames, Ann", "Ames, Ann"}));
    }

    // What the call window reads after the modal show: the chosen id, or nothing.
    void computerListChoice_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("select") << "select" << true;
        QTest::newRow("double-click") << "double-click" << true;
        QTest::newRow("show all, then select") << "show all" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("close box") << "close box" << false;
    }
    void computerListChoice() {
        QFETCH(QString, action);
        QFETCH(bool, chosen);
        PickerFixture f;
        QVERIFY(f.ok);
        computerList picker(f.ts.session());
        QVERIFY(picker.load(f.ann));
        // The handler runs while run(picker) shows the dialog modally. It must leave the dialog
        // hidden, or the run would not return.
        f.ts.dialogs.expect("computerList", [&](QDialog& d) {
            auto* list = listOf(&d);
            if (action == u"select") {
                // Row 1 of Ann's list, ordered A100 then A200, is ANN-PC. That is why the expected
                // id is annPc.
                list->setCurrentRow(1);
                press(d.findChild<QPushButton*>("Command2"));
            } else if (action == u"double-click") {
                doubleClickRow(list, 1);
            } else if (action == u"show all") {
                // Show All replaces Ann's two rows with all four. Row 3 in asset order is BOB-PC,
                // so this case expects bobPc.
                press(d.findChild<QPushButton*>("Command1"));
                QCOMPARE(list->count(), 4);
                list->setCurrentRow(3);
                press(d.findChild<QPushButton*>("Command2"));
            } else if (action == u"cancel") {
                press(d.findChild<QPushButton*>("Command3"));
            } else {
                d.close();
            }
            // Each of the five actions must hide the dialog, whether or not it chose.
            QVERIFY(!d.isVisible());
        });
        f.ts.session().dialogs().run(picker);
        QCOMPARE(picker.ok(), chosen);
        const int expected = action == u"show all" ? f.bobPc : f.annPc;
        // value_or(0) turns an empty choice into 0, so one comparison covers both the chosen and
        // the unchosen cases.
        QCOMPARE(picker.chosenId().value_or(0), chosen ? expected : 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // An empty list chooses nothing, whatever the user presses.
    void computerListEmpty() {
        TestSession ts;
        QF_CONNECT(ts);
        // The session has no fixture, so there are no computers. A load for person 0 succeeds but
        // fills nothing.
        computerList picker(ts.session());
        QVERIFY(picker.load(0));
        // Pressing the select button with no row current must close the list and still leave ok()
        // false.
        ts.dialogs.expect("computerList", pressOnly("Command2"));
        ts.session().dialogs().run(picker);
        QVERIFY(!picker.ok());
        QVERIFY(!picker.chosenId());
        QF_VERIFY_CLEAN(ts);
    }

    // A fill that fails is reported the usual way and leaves nothing to choose.
    void fillErrorsChooseNothing() {
        PickerFixture f;
        QVERIFY(f.ok);
        // The name carries the database name, so sessions on different databases make different
        // roles.
        const QString role = "qf_blind_" + f.ts.database()->name();
        execDirect(f.db(), "create role " + role);
        // The role is created here with no grants. Both fills then read under it, and each is
        // expected to fail.
        execDirect(f.db(), "set role " + role);
        computerList computers(f.ts.session());
        frmSoftwareSel printers(f.ts.session());
        const bool computersFilled = computers.load(f.ann);
        const bool printersFilled = printers.loadPrinters(f.ann);
        // The role is reset and dropped before any QVERIFY. A failed check would return from the
        // test and leave the session in the role, with the role still existing.
        execDirect(f.db(), "reset role");
        execDirect(f.db(), "drop role " + role);
        QVERIFY(!computersFilled && !printersFilled);
        // Each failed fill shows its own prompt, so there are two. Both carry the same error-code
        // title.
        QCOMPARE(f.ts.prompter.shown().size(), 2);
        for (const auto& s : f.ts.prompter.shown())
            QCOMPARE(s.title, QString("Error Code : -2147217911"));
        QVERIFY(listOf(&computers)->isEmpty() && listOf(&printers)->isEmpty());
        // Pressing Command2 on the empty printer list closes it, and nothing is chosen.
        f.ts.dialogs.expect("frmSoftwareSel", pressOnly("Command2"));
        f.ts.session().dialogs().run(printers);
        QVERIFY(!printers.chosenId());
        QF_VERIFY_CLEAN(f.ts);
    }

    // The person's devices of a kind, or all of the kind; deleted ones never. Names are
    // ordered whatever their letter case.
    void equipmentLists_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QStringList>("third"); // the third column: location or size
        // Ann's printers are P1 on her PC and P2 and p15 on her laptop. The deleted GONE is left
        // out. Ordering by manufacturer and then model, ignoring letter case, gives P1, p15, P2.
        QTest::newRow("a person's printers") << "Printer"
                                             << "ann" << QStringList{"P1", "p15", "P2"}
                                             << QStringList{"Hall", "", ""};
        // All printers: the Acme and acme rows first, then Bits' P3, then Zeta's P0 last. This
        // holds even though P0 sorts first by model.
        QTest::newRow("printers of nobody") << "Printer"
                                            << "nobody" << QStringList{"P1", "p15", "P2", "P3", "P0"}
                                            << QStringList{"Hall", "", "", "Office", ""};
        // Bob has no scanner, so his list falls back to every scanner, which here is Ann's S1.
        QTest::newRow("scanners, person without") << "Scanner"
                                                  << "bob" << QStringList{"S1"} << QStringList{"Lab"};
        // For monitors the third column is the size. M1 shows 17, and M2 has no size.
        QTest::newRow("monitors by size") << "Monitor"
                                          << "ann" << QStringList{"M1", "M2"} << QStringList{"17", ""};
        QTest::newRow("monitors of nobody")
            << "Monitor"
            << "nobody" << QStringList{"M1", "M2", "M3"} << QStringList{"17", "", "15.6"};
    }
    void equipmentLists() {
        QFETCH(QString, kind);
        QFETCH(QString, who);
        QFETCH(QStringList, models);
        QFETCH(QStringList, third);
        PickerFixture f;
        QVERIFY(f.ok);
        const QSqlDatabase db = f.db();
        // Each device's owner is given as a computer id. The person lists reach people through
        // their computers.
        addDevice(db, {"Printer", "Acme", "P1", f.annPc, "Hall"});
        addDevice(db, {"Printer", "Acme", "P2", f.annLaptop});
        addDevice(db, {"Printer", "acme", "p15", f.annLaptop});
        addDevice(db, {"Printer", "Bits", "P3", f.bobPc, "Office"});
        addDevice(db, {"Printer", "Zeta", "P0"});
        // The final 1 stores GONE as a deleted device. No expected list contains it.
        addDevice(db, {"Printer", "Acme", "GONE", f.annPc, "Hall", {}, {}, 1});
        addDevice(db, {"Scanner", "Acme", "S1", f.annPc, "Lab"});
        addDevice(db, {"Monitor", "Acme", "M1", f.annPc, qf::nullText(), 17});
        addDevice(db, {"Monitor", "Acme", "M2", f.annLaptop});
        addDevice(db, {"Monitor", "Bits", "M3", qf::nullInt(), qf::nullText(), 15.6});
        // A keyboard belongs to none of the three kinds, so K1 must appear in no list.
        addDevice(db, {"Keyboard", "Acme", "K1", f.annPc});
        const int person = who == u"ann" ? f.ann : who == u"bob" ? f.bob : 0;
        frmSoftwareSel list(f.ts.session());
        list.setWindowTitle("Select " + kind);
        // Each kind has its own loader. loadmonitors is spelled as the class names it.
        if (kind == u"Printer")
            QVERIFY(list.loadPrinters(person));
        else if (kind == u"Scanner")
            QVERIFY(list.loadScanners(person));
        else
            QVERIFY(list.loadmonitors(person));
        ReportList* rows = listOf(&list);
        // The third header follows the kind: Size for monitors, Location for the others.
        QCOMPARE(
            rows->rows()->headers(),
            (QStringList{"Manufacturer", "Model", kind == u"Monitor" ? "Size" : "Location", "Asset No"}));
        QCOMPARE(column(rows, 1), models);
        QCOMPARE(column(rows, 2), third);
        // Show All: every one of the kind, by manufacturer, model and location.
        f.ts.dialogs.expect("frmSoftwareSel", [&](QDialog& d) {
            press(d.findChild<QPushButton*>("Command1"));
            // Show All lists every device of the kind that is not deleted. The order is the same
            // one the "of nobody" rows expect.
            const QStringList all = kind == u"Printer"   ? QStringList{"P1", "p15", "P2", "P3", "P0"}
                                    : kind == u"Scanner" ? QStringList{"S1"}
                                                         : QStringList{"M1", "M2", "M3"};
            QCOMPARE(column(listOf(&d), 1), all);
            // Command2 closes the dialog without choosing, which the check on chosenId below
            // confirms.
            press(d.findChild<QPushButton*>("Command2"));
        });
        f.ts.session().dialogs().run(list);
        QVERIFY(!list.chosenId());
        QF_VERIFY_CLEAN(f.ts);
    }

    // Only a double-click chooses; sorting first still chooses the row clicked.
    void equipmentChoice() {
        PickerFixture f;
        QVERIFY(f.ok);
        // The seventh field is the asset number. X9 is stored first, so sorting on it reverses the
        // stored order.
        addDevice(f.db(), {"Printer", "Acme", "P1", f.annPc, "Hall", {}, "X9"});
        const int second = addDevice(f.db(), {"Printer", "Bits", "P2", f.annPc, "Hall", {}, "A1"});
        frmSoftwareSel list(f.ts.session());
        list.setWindowTitle("Select Printer");
        QVERIFY(list.loadPrinters(f.ann));
        f.ts.dialogs.expect("frmSoftwareSel", [](QDialog& d) {
            auto* rows = listOf(&d);
            // Sorting by asset number ascending puts A1, the second printer, on row 0. The
            // double-click must then choose that row's device, not the first stored one.
            rows->sortByColumn(3, Qt::AscendingOrder);
            QCOMPARE(column(rows, 3), (QStringList{"A1", "X9"}));
            doubleClickRow(rows, 0);
            QVERIFY(!d.isVisible());
        });
        f.ts.session().dialogs().run(list);
        QCOMPARE(list.chosenId().value_or(0), second);
        // The chosen id is above 32767, so it had to pass through without being cut to 16 bits.
        QVERIFY(second > 32767);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The software use: Show All changes nothing; an empty list closes on Close with
    // nothing chosen.
    void softwareUseAndEmptyList() {
        PickerFixture f;
        QVERIFY(f.ok);
        const int writer = addSoftware(f.db(), "Acme", "Writer", "2");
        addSoftware(f.db(), "Acme", "Calc", "1");
        frmSoftwareSel list(f.ts.session());
        QVERIFY(list.loadall());
        list.setWindowTitle("Edit Software");
        f.ts.dialogs.expect("frmSoftwareSel", [](QDialog& d) {
            auto* rows = listOf(&d);
            QCOMPARE(column(rows, 1), (QStringList{"Calc", "Writer"}));
            // loadall already lists every product, so Show All leaves the same two rows.
            press(d.findChild<QPushButton*>("Command1"));
            QCOMPARE(column(rows, 1), (QStringList{"Calc", "Writer"}));
            // Rows are ordered by product name, Calc then Writer. Row 1 is therefore Writer, the
            // id expected below.
            doubleClickRow(rows, 1);
        });
        f.ts.session().dialogs().run(list);
        QCOMPARE(list.chosenId().value_or(0), writer);

        frmSoftwareSel none(f.ts.session());
        none.setWindowTitle("Select Scanner");
        // The fixture has no scanners, so this load succeeds with an empty list.
        QVERIFY(none.loadScanners(0));
        f.ts.dialogs.expect("frmSoftwareSel", [](QDialog& d) {
            // A row of -1 means no row. The double-click must neither choose nor close.
            doubleClickRow(listOf(&d), -1); // nothing happens
            QVERIFY(d.isVisible());
            press(d.findChild<QPushButton*>("Command2"));
            QVERIFY(!d.isVisible());
        });
        f.ts.session().dialogs().run(none);
        QVERIFY(!none.chosenId());
        QF_VERIFY_CLEAN(f.ts);
    }

    // The software list shows each product's texts trimmed, in the server's order (the
    // leading blank first, letter case aside), and its keys choose the product.
    void softwareListTexts() {
        PickerFixture f;
        QVERIFY(f.ok);
        addSoftware(f.db(), "Acme", "Writer", "2");
        // Every text is padded. The list shows them trimmed, yet the padded manufacturer decides
        // the order.
        const int draw = addSoftware(f.db(), " acme ", " Draw ", " 3 ");
        addSoftware(f.db(), "acme", "Art", "1");
        frmSoftwareSel list(f.ts.session());
        QVERIFY(list.loadall());
        ReportList* rows = listOf(&list);
        // " acme " sorts first because of its leading blank. Then, with letter case ignored, comes
        // acme's Art before Acme's Writer. The versions follow the same rows: 3, 1, 2.
        QCOMPARE(column(rows, 0), (QStringList{"acme", "acme", "Acme"}));
        QCOMPARE(column(rows, 1), (QStringList{"Draw", "Art", "Writer"}));
        QCOMPARE(column(rows, 2), (QStringList{"3", "1", "2"}));
        QCOMPARE(rows->id(0).value_or(0), draw);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Edit Computer: header clicks toggle the order; OK opens the selected computer and
    // closes the list.
    void computerSearch() {
        PickerFixture f;
        QVERIFY(f.ok);
        // The QPointer turns null once the window is deleted. Later checks use that to see that OK
        // closed it.
        QPointer<frmCompSrch> w = new frmCompSrch(f.ts.session());
        w->load();
        // Registering the window counts it among the navigator's children. The test counts those
        // children after OK.
        f.ts.session().navigator().addChild(w);
        ReportList* list = listOf(w);
        QCOMPARE(column(list, 0), (QStringList{"ANN-LAP", "ANN-PC", "BOB-PC", "SPARE"}));
        QCOMPARE(column(list, 5), (QStringList{"Ames, Ann", "Ames, Ann", "Brown, Bob", ""}));
        QHeaderView* header = list->header();
        // Clicks 5 pixels inside the header section's left edge, which is enough to hit that
        // section.
        auto clickHeader = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, 5));
        };
        // The first click sorts by name ascending, which keeps the loaded order. The second click
        // reverses it, so SPARE comes first. The third click restores ascending order.
        clickHeader(0);
        QCOMPARE(column(list, 0).first(), QString("ANN-LAP"));
        clickHeader(0);
        QCOMPARE(column(list, 0).first(), QString("SPARE"));
        clickHeader(0);
        QCOMPARE(column(list, 0).first(), QString("ANN-LAP"));
        // Section 4 is the asset number. One click sorts it ascending.
        clickHeader(4);
        QCOMPARE(column(list, 4), (QStringList{"0001", "A100", "A200", "B300"}));
        list->setCurrentRow(list->findKey(key(f.bobPc)));
        // Command1 is OK. It opens the selected computer and deletes the search window, which the
        // null QPointer shows.
        press(w, "Command1");
        QVERIFY(!w);
        // Two children are recorded, and the newest is the window that OK opened.
        QCOMPARE(f.ts.navigator.children.size(), 2);
        auto* opened = qobject_cast<frmaddcomputer*>(f.ts.navigator.children.last());
        QVERIFY(opened);
        QCOMPARE(opened->computerId(), f.bobPc);
        QCOMPARE(shown(opened, "Text1"), QString("BOB-PC"));
        // The opened window is cancelled, so no window is left open for the clean check.
        press(opened, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // No computers: OK and a double-click change nothing.
    void computerSearchEmpty() {
        TestSession ts;
        QF_CONNECT(ts);
        QPointer<frmCompSrch> w = new frmCompSrch(ts.session());
        w->load();
        ts.session().navigator().addChild(w);
        // With no rows, OK opens nothing and closes nothing. Only the search window stays among
        // the children.
        press(w, "Command1");
        doubleClickRow(listOf(w), -1);
        QVERIFY(w && w->isVisible());
        QCOMPARE(ts.navigator.children.size(), 1);
        // Command2 closes the search window and deletes it.
        press(w, "Command2");
        QVERIFY(!w);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestAssetPickers)
#include "test_assetpickers.moc"
