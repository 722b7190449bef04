/*
 * Builds the main MDI window over a TestSession and checks it from the outside: the menu bar's
 * tree, which items are enabled against the window table, the toolbar's buttons, a splash shown
 * only once, the help and about items, exit closing its children, and the frame a child window
 * gets. Each test makes its own TestSession and mdiMain, so no state carries from one test to the
 * next. The walk helper flattens the menu bar into indented lines that two tests compare and then
 * look up again by name through item(). Dialogs the window opens are answered by ts.dialogs
 * expectations, which must be set before the call that opens them.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "frmabout.h"
#include "mdimain.h"
#include "testsession.h"
#include "windowtable.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// The menu tree as "depth name caption" lines, in display order.
void walk(const QList<QAction*>& actions, int depth, QStringList& out) {
    // Depth first, so each submenu's items come straight after their parent with two more spaces
    // per level; separators are skipped, so they never appear in the tree.
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // A line reads like "  mnuFileExit Exit": the object name is the first word after the
        // indent, which is what the tests cut back out with trimmed().section(' ', 0, 0). Captions
        // with spaces are fine because only the first word is taken.
        out << QString(depth * 2, u' ') + a->objectName() + u' ' + a->text();
        if (a->menu())
            walk(a->menu()->actions(), depth + 1, out);
    }
}

// Items the main window handles itself; itemsFollowTheWindowTable expects each of them enabled and
// does not look them up in the window table.
const QStringList kOwnItems = {"mnuFileLogoff", "mnuFileExit", "mnuContents", "mnuHelpAbout"};

} // namespace

class TestMdiMain : public QObject {
    Q_OBJECT
private slots:
    // The whole tree is compared in one go, so any item added, removed, renamed, recaptioned or
    // moved fails here. Names and captions are kept exactly as the window sets them, odd casing
    // and "&&" included.
    void menuTreeInDisplayOrder() {
        TestSession ts;
        mdiMain w(ts.session());
        QCOMPARE(w.windowTitle(), QString("Quillfen"));
        QStringList tree;
        walk(w.menuBar()->actions(), 0, tree);
        const QStringList expected = {
            "mnuFile &File",
            "  mnuFileLogoff Log off",
            "  mnuFileExit Exit",
            "mnuPersonnel &Personnel",
            "  mnuCompany Company",
            "    mnuCompanyNew New",
            "    mnuCompanyDelete Delete",
            "    mnuCompanyDisplayAll Display All",
            "  mnuEmployee &Employee",
            "    mnuEmployeeNew New",
            "    mnuEmployeeSearch Search",
            "    mnuEmployeeDisplayAll Display All",
            "    mnuEmployeeDelete Delete",
            "    mnuEmployeeSick Attendance/Sickness Report",
            "  mnupersonaiders First Aiders",
            "  mnuPersonnelDepartment &Department",
            "    mnuDepartmentNew &New",
            "    mnuDepartmentDelete &Delete",
            "  mnuEmployeeLocation &Location",
            "    mnuLocationNew &New",
            "    mnuLocationDelete &Delete",
            "  mnuPosition &Position",
            "    mnuPositionNew New",
            "    mnuPositionDelete Delete",
            "mnuHelpdesk &HelpDesk",
            "  mnuHelpDeskAddItem Add Call",
            "  mnuHelpdeskupdatecall Update Call",
            "  mnuViewCalls View Calls",
            "    mnuViewAllOpenCalls All Open Calls",
            "    mnuViewAllCalls All Calls",
            "mnuTel &Telephone Directory",
            "mnuAssets &Assets",
            "  mnuAssetsEquipment Computers",
            "    mnuComputerAdd Add Computer",
            "    mnuComputerEdit Edit Computer",
            "  mnuComputer Software",
            "    mnuSoftware Add Software",
            "    mnuAssetSoftEdit Edit Software",
            "    mnuSoftLic Add Licences",
            "    mnuAssetsSoftwareSummmary License Summary",
            "  mnuPrintersAdd Printers",
            "    mnuAssetPrinterAdd Add Printer",
            "    mnuAssetsPrinterEdit Edit Printer",
            "    mnuAssetsPrinterDelete Delete Printer",
            "  mnuscanners Scanners",
            "    mnuscannersadd Add Scanner",
            "    mnuScannerEdit Edit Scanner",
            "    mnuscannerdel Delete Scanner",
            "  mnuAssetsMonitors Monitors",
            "    mnuMonitorsAdd Add Monitor",
            "    mnuMonitorsEdit Edit Monitor",
            "    mnuMonitorsDelete Delete Monitor",
            "mnuSuppliers &Suppliers",
            "  mnuSuppliersAdd Add Supplier",
            "  mnuSuppliersEdit Find Supplier",
            "mnuTools T&ools",
            "  mnuToolsOptions Options",
            "  mnuOptionsExport Export",
            "    mnuOptionsAddressesdExport Names && Addresses",
            "    mnuOptionsSalaryExport Salary Info",
            "mnuReportS &Reports",
            "  mnuReportPersonnel Personnel",
            "    mnuReportsHoliday Holiday",
            "    mnuReportAbsence Absence",
            "  mnuReportsTraining Training",
            "  mnuRepPetty Petty Cash",
            "mnuTraining &Training",
            "  mnuNewProgramme New Programme",
            "  mnuTrainingEdit Edit Programme",
            "  mnuDelete Delete Programme",
            "mnuPettyCash &Petty Cash",
            "mnuAdmin A&dmin",
            "  mnuAdminSecurity Security",
            "    mnuSecurityAddUser Add User",
            "    mnuAdminSecurityDeleteUser Delete User",
            "    mnuSecurityChangePassword Change Password",
            "mnuBackup &Backup/Restore",
            "mnuHelp H&elp",
            "  mnuContents Contents",
            "  mnuHelpAbout About",
        };
        QCOMPARE(tree, expected);
        // Every name in the tree must also be reachable through item(), and none may carry a
        // keyboard shortcut or be checkable.
        for (const QString& line : expected) {
            QAction* a = w.item(line.trimmed().section(u' ', 0, 0));
            QVERIFY2(a, qPrintable(line));
            QVERIFY2(a->shortcut().isEmpty() && !a->isCheckable(), qPrintable(line));
        }
    }

    // Items whose windows other subsystems provide are enabled exactly when the
    // window table wires them; every other item is the main window's own.
    void itemsFollowTheWindowTable() {
        TestSession ts;
        mdiMain w(ts.session());
        int count = 0;
        // windowTable hands back its length through count. Requiring more than 40 entries stops an
        // empty or cut-short table from passing the loop below without checking anything.
        const WindowEntry* table = windowTable(&count);
        QVERIFY(count > 40);
        for (int i = 0; i < count; ++i) {
            const QString name = QString::fromLatin1(table[i].item);
            // This key is in the table but belongs to a toolbar button, not a menu item, so item()
            // would find no action for it.
            if (name == u"frmteldir")
                continue; // a toolbar key
            QAction* a = w.item(name);
            QVERIFY2(a, qPrintable(name));
            // An entry with no open function must leave its item disabled, and one with an open
            // function must enable it.
            QCOMPARE(a->isEnabled(), table[i].open != nullptr);
        }
        QStringList tree;
        walk(w.menuBar()->actions(), 0, tree);
        for (const QString& line : tree) {
            const QString name = line.trimmed().section(u' ', 0, 0);
            QAction* a = w.item(name);
            // The reverse check: every item in the tree is a submenu header or one of kOwnItems,
            // and both of those must be enabled; any other item must have an entry in the window
            // table.
            if (a->menu() || kOwnItems.contains(name))
                QVERIFY2(a->isEnabled(), qPrintable(name));
            else
                QVERIFY2(inWindowTable(name), qPrintable(name));
        }
    }

    void toolbarButtons() {
        TestSession ts;
        mdiMain w(ts.session());
        // The bar is found by its object name, so renaming it fails the test at this point.
        QToolBar* bar = w.findChild<QToolBar*>("Toolbar1");
        QVERIFY(bar);
        QStringList keys, tips;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator())
                continue;
            keys << a->objectName();
            tips << a->toolTip();
            // Every button must carry an icon as well as a tooltip.
            QVERIFY(!a->icon().isNull());
        }
        // Keys and tips are compared in bar order with separators left out, so a button added,
        // dropped or moved fails here.
        QCOMPARE(keys, (QStringList{"frmemployee", "frmesearch", "frmdelete", "frmaddcall", "frmupdatecall",
                                    "frmaddcomputer", "frmcompsrch", "frmaddsoftware", "frmteldir",
                                    "frmtraining", "traininglist"}));
        QCOMPARE(tips, (QStringList{"New Employee", "Find Employee", "Delete employee", "Log Helpdesk Call",
                                    "Update helpdesk call", "Add Computer", "Edit Computer", "Add Software",
                                    "Telephone Directory", "New Training Course", "Edit Training Course"}));
        // A button stands for its menu item's window.
        QCOMPARE(bar->actions().at(0)->isEnabled(), windowOpener("mnuEmployeeNew") != nullptr);
        // The directory button follows its own key's opener in the window table, in the same way
        // that button 0 follows the new-employee item's opener.
        QCOMPARE(bar->actions().at(8)->isEnabled(), windowOpener("frmteldir") != nullptr);
    }

    // The splash is expected only once, so a second showMainWindow must not show it again; ran()
    // then lists it a single time.
    void splashOnlyOnFirstShow() {
        TestSession ts;
        mdiMain w(ts.session());
        // The expectation closes the splash as soon as it runs, so that showMainWindow can go on
        // and show the window.
        ts.dialogs.expect("frmSplash", [](QDialog& d) { d.close(); });
        w.showMainWindow();
        QVERIFY(w.isVisible());
        w.showMainWindow();
        QCOMPARE(ts.dialogs.ran(), QStringList{"frmSplash"});
    }

    void helpContentsOpensTheProgramFoldersHelp() {
        TestSession ts;
        mdiMain w(ts.session());
        const QString path = ts->paths().help() + "/quillfen.html";
        // The file is removed first, so the first trigger has to write the built-in help into the
        // help folder itself.
        QFile::remove(path);
        w.item("mnuContents")->trigger();
        // The desktop in the session records each document it is asked to open, so the path can be
        // checked without a viewer.
        QCOMPARE(ts.desktop.documents, QStringList{path});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The written file is recognised as the built-in help by a phrase it contains.
        QVERIFY(f.readAll().contains("Restore Mode"));
        f.close();
        // A help file already there is the one opened, as it stands.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<p>local help</p>");
        f.close();
        w.item("mnuContents")->trigger();
        // A second open is recorded, and the file still holds the hand-written text.
        QCOMPARE(ts.desktop.documents.size(), 2);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<p>local help</p>"));
        QVERIFY(ts.prompter.texts().isEmpty());
        // With no program to show it, the message names the file.
        ts.desktop.succeed = false;
        w.item("mnuContents")->trigger();
        QCOMPARE(ts.prompter.texts(),
                 QStringList{
                     "The help cannot be shown: no program to show it was found. The help is in the file " +
                     path});
    }

    void aboutIsModal() {
        TestSession ts;
        InstallSettings::Initial init;
        init.version = "3.1";
        // The version is written before mdiMain is built, so the session the window gets already
        // holds it.
        QVERIFY(ts->settings().writeInitial(init));
        mdiMain w(ts.session());
        ts.dialogs.expect("frmAbout", [](QDialog& d) {
            auto& a = static_cast<frmAbout&>(d);
            QCOMPARE(a.Label7->text(), QString("3.1"));
            // Pressing OK inside the expectation closes the dialog, so that trigger() can return.
            press(a.cmdOK);
        });
        w.item("mnuHelpAbout")->trigger();
        // A pending count of 0 right after trigger() means the dialog ran and closed within that
        // call, that is, it was shown modally.
        QCOMPARE(ts.dialogs.pending(), 0);
    }

    void exitClosesWithChildren() {
        TestSession ts;
        mdiMain w(ts.session());
        w.show();
        auto* child = new QWidget;
        // The QPointer turns null if the child is deleted, so the check below proves that exit
        // hides the child but keeps it alive.
        QPointer<QWidget> alive(child);
        w.addChild(child);
        QVERIFY(child->isVisible());
        w.item("mnuFileExit")->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(alive && !alive->isVisible());
        // Exiting must not ask the user anything.
        QVERIFY(ts.prompter.texts().isEmpty());
    }

    // A window whose layout fixes its size gets a frame that cannot be maximised, also
    // when the layout has not run yet; any other window keeps the usual frame.
    void fixedLayoutGivesAFixedFrame_data() {
        QTest::addColumn<bool>("fixedLayout");
        QTest::newRow("layout fixes the size") << true;
        QTest::newRow("resizable") << false;
    }
    // With SetFixedSize the layout fixes the child's size. The frame is checked straight after
    // addChild, before any event runs, which covers the case of a layout that has not run yet.
    void fixedLayoutGivesAFixedFrame() {
        QFETCH(bool, fixedLayout);
        TestSession ts;
        mdiMain w(ts.session());
        w.show();
        auto* child = new QWidget;
        auto* layout = new QVBoxLayout(child);
        layout->addWidget(new QLabel(QStringLiteral("Backup")));
        if (fixedLayout)
            layout->setSizeConstraint(QLayout::SetFixedSize);
        w.addChild(child);
        // addChild wraps the widget in a QMdiSubWindow, which then becomes its parent widget.
        auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        QVERIFY(frame);
        // The maximise button hint is present exactly when the layout leaves the size free.
        QCOMPARE(bool(frame->windowFlags() & Qt::WindowMaximizeButtonHint), !fixedLayout);
        frame->close();
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestMdiMain)
#include "test_mdimain.moc"
