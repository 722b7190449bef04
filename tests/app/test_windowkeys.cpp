// The keys that end a window, taken through the main window: Esc presses the Cancel,
// Close or Exit button of the dialogs and list windows that answer it, and leaves the
// windows that ignore it open; Ctrl+F4 closes the active child window as its close box
// does.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "frmemployee.h"
#include "mainwindowtest.h"
#include "seed.h"

using namespace qf;
using namespace qf::test;

namespace {

// Esc as the user presses it: to the control that has the focus, or to the window.
void pressEscape(QWidget* window) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Escape);
    flush();
}

void pressCtrlF4(MainWindowTest& m) {
    // Keys reach the window the desktop has made the active one.
    m.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m.main));
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &m.main)
        target = m.main.mdiArea();
    QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
    flush();
}

// The active child window of the main window, or nullptr.
QWidget* activeChild(MainWindowTest& m) {
    QMdiSubWindow* sub = m.main.mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

} // namespace

class TestWindowKeys : public SessionTest {
    Q_OBJECT
private slots:
    // Esc gives up as the window's Cancel, Close or Exit button does: the window goes,
    // what was typed is not stored, nothing else opens and nothing is said.
    void escapePressesCancel_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("box");   // typed into before Esc
        QTest::addColumn<QString>("query"); // what must read the same afterwards
        const auto row = [](const char* item, const char* window, bool modal, const char* box,
                            const char* query = "") {
            QTest::newRow(item) << item << window << modal << box << query;
        };
        row("mnuTrainingEdit", "TrainingList", false, "");
        row("mnuDelete", "TrainingList", false, "");
        row("mnuReportsTraining", "frmTrainRep", false, "");
        row("mnuEmployeeSick", "frmsickness", false, "");
        row("mnuTel", "frmTelDir", false, "Text1");
        row("mnuSuppliersEdit", "frmTelDir", false, "Text2");
        row("mnuToolsOptions", "frmOptions", false, "Text3", "select nodaysbackup::text from options");
        row("mnuBackup", "frmBackup", false, "Text1");
        row("mnuSecurityAddUser", "frmAddUser", true, "txtUserName",
            "select count(*) from pg_roles where rolname = '9'");
        row("mnuSecurityChangePassword", "frmpassword", true, "Text2");
        row("mnuReportsHoliday", "frmHolidayReport", true, "Text1");
        row("mnuReportAbsence", "frmAbsenceReport", true, "Text1");
        row("mnuRepPetty", "RptPettyCash", true, "");
    }
    void escapePressesCancel() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(QString, box);
        QFETCH(QString, query);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const QString before = query.isEmpty() ? QString() : scalar(ts.db(), query).toString();
        MainWindowTest m(ts);
        if (modal) {
            ts.dialogs.expect(window, [&](QDialog& dlg) {
                if (!box.isEmpty())
                    type(&dlg, qPrintable(box), "9");
                pressEscape(&dlg);
                QVERIFY(!dlg.isVisible());
                QCOMPARE(dlg.result(), int(QDialog::Rejected));
            });
            QVERIFY(m.choose(qPrintable(item)));
            QCOMPARE(ts.dialogs.ran(), QStringList{window});
        } else {
            QVERIFY(m.choose(qPrintable(item)));
            QWidget* w = activeChild(m);
            QVERIFY(w);
            QCOMPARE(w->objectName(), window);
            if (!box.isEmpty())
                type(w, qPrintable(box), "9");
            pressEscape(w);
        }
        QCOMPARE(m.openFrames(), 0);
        QCOMPARE(ts.prompter.texts(), QStringList());
        if (!query.isEmpty())
            QCOMPARE(scalar(ts.db(), query).toString(), before);
    }

    // Windows whose Cancel is made not to answer Esc keep ignoring it; their Cancel
    // still ends them.
    void escapeLeavesWindowsThatIgnoreIt_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Edit Computer") << "mnuComputerEdit"
                                       << "frmCompSrch" << false << "Command2";
        QTest::newRow("Employee Search") << "mnuEmployeeSearch"
                                         << "frmesearch" << false << "Command4";
        QTest::newRow("Delete Employee") << "mnuEmployeeDelete"
                                         << "PersonList" << false << "Command2";
        QTest::newRow("Add Supplier") << "mnuSuppliersAdd"
                                      << "frmaddsupplier" << false << "Command2";
        QTest::newRow("Update Call") << "mnuHelpdeskupdatecall"
                                     << "frmCallUpdate" << true << "Command2";
    }
    void escapeLeavesWindowsThatIgnoreIt() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(QString, cancel);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        MainWindowTest m(ts);
        if (modal) {
            ts.dialogs.expect(window, [&](QDialog& dlg) {
                pressEscape(&dlg);
                QVERIFY(dlg.isVisible());
                press(&dlg, qPrintable(cancel));
                QVERIFY(!dlg.isVisible());
            });
            QVERIFY(m.choose(qPrintable(item)));
        } else {
            QVERIFY(m.choose(qPrintable(item)));
            QWidget* w = activeChild(m);
            QVERIFY(w);
            QCOMPARE(w->objectName(), window);
            pressEscape(w);
            QCOMPARE(m.openFrames(), 1);
            press(w, qPrintable(cancel));
        }
        QCOMPARE(m.openFrames(), 0);
    }

    // Ctrl+F4 closes the active child window and only that one, as its close box would;
    // a window without a close box stays.
    void ctrlF4ClosesTheActiveChild_data() {
        QTest::addColumn<QStringList>("items"); // opened in this order; the last is active
        QTest::addColumn<int>("left");          // frames open after one Ctrl+F4
        QTest::newRow("training list") << QStringList{"mnuTrainingEdit"} << 0;
        QTest::newRow("employee") << QStringList{"mnuEmployeeNew"} << 0;
        QTest::newRow("the newest of two") << QStringList{"mnuTel", "mnuToolsOptions"} << 1;
        QTest::newRow("call list without close box") << QStringList{"mnuViewAllCalls"} << 1;
    }
    void ctrlF4ClosesTheActiveChild() {
        QFETCH(QStringList, items);
        QFETCH(int, left);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        MainWindowTest m(ts);
        for (const QString& item : items)
            QVERIFY(m.choose(qPrintable(item)));
        QCOMPARE(m.openFrames(), items.size());
        QWidget* active = activeChild(m);
        QVERIFY(active);
        const QList<QMdiSubWindow*> before = m.main.mdiArea()->subWindowList();
        pressCtrlF4(m);
        QCOMPARE(m.openFrames(), left);
        QCOMPARE(ts.prompter.texts(), QStringList());
        if (left == items.size()) {
            // Kept: its own Cancel ends it.
            QCOMPARE(activeChild(m), active);
            press(active, "Command2");
        } else if (left > 0) {
            // The other window stays, and the next Ctrl+F4 closes it.
            QCOMPARE(m.main.mdiArea()->subWindowList(), before.mid(0, left));
            m.main.mdiArea()->setActiveSubWindow(before.first());
            pressCtrlF4(m);
        }
        QCOMPARE(m.openFrames(), 0);
    }

    // An unsaved employee stored early for its note goes as with the close box: rolled
    // back with the note, without a question.
    void ctrlF4DropsAnUnsavedEmployeeAsTheCloseBoxDoes() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        MainWindowTest m(ts);
        QVERIFY(m.choose("mnuEmployeeNew"));
        auto* w = m.newest<frmemployee>();
        QVERIFY(w);
        type(w, "txtFname", "Ann");
        type(w, "txtSurname", "Lee");
        findControl<QTabWidget>(w, "MultiPage1")->setCurrentIndex(3);
        ts.dialogs.expect("frmNotes", fillAndPress(FieldList{{"Text1", "01/03/2026"}, {"Text2", "hired"}}));
        press(w, "Command7");
        QVERIFY(w->state().openTransaction);
        pressCtrlF4(m);
        QCOMPARE(m.openFrames(), 0);
        QCOMPARE(ts.prompter.texts(), QStringList());
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestWindowKeys)
#include "test_windowkeys.moc"
