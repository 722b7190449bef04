// The main window's menu items reach the windows of the other subsystems.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "db.h"
#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

// Each test builds its own TestSession and an mdiMain on its session. The tests that open windows
// through the navigator set a local MainNavigator on the session, and at their end set the
// session's own navigator back before the local one goes out of scope.
class TestWindowWiring : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the menu item's object name, the object name of the window it must open, and
    // that window's title. Several items open the same window class and differ only in the
    // caption: companieslist serves the company list, both company and department deletion, and
    // Delete User; PersonList serves the employee list, Delete Employee and First Aiders.
    void menuItemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("company new") << "mnuCompanyNew"
                                     << "frmCompany"
                                     << "Company";
        QTest::newRow("company list") << "mnuCompanyDisplayAll"
                                      << "companieslist"
                                      << "Select Company";
        QTest::newRow("company delete") << "mnuCompanyDelete"
                                        << "companieslist"
                                        << "Delete Company";
        QTest::newRow("department delete") << "mnuDepartmentDelete"
                                           << "companieslist"
                                           << "Delete Department";
        QTest::newRow("position new") << "mnuPositionNew"
                                      << "frmPosition"
                                      << "Add Position";
        QTest::newRow("employee search") << "mnuEmployeeSearch"
                                         << "frmesearch"
                                         << "Employee Search";
        QTest::newRow("employee list") << "mnuEmployeeDisplayAll"
                                       << "PersonList"
                                       << "Select Employee";
        QTest::newRow("employee delete") << "mnuEmployeeDelete"
                                         << "PersonList"
                                         << "Delete Employee";
        QTest::newRow("first aiders") << "mnupersonaiders"
                                      << "PersonList"
                                      << "First Aiders";
        QTest::newRow("delete user") << "mnuAdminSecurityDeleteUser"
                                     << "companieslist"
                                     << "Delete User";
        QTest::newRow("employee new") << "mnuEmployeeNew"
                                      << "frmemployee"
                                      << "Employee : New";
        QTest::newRow("computer add") << "mnuComputerAdd"
                                      << "frmaddcomputer"
                                      << "Add Computer";
        QTest::newRow("computer edit") << "mnuComputerEdit"
                                       << "frmCompSrch"
                                       << "Select Computer";
        QTest::newRow("software add") << "mnuSoftware"
                                      << "frmsoftware"
                                      << "Add software";
        QTest::newRow("licences") << "mnuSoftLic"
                                  << "frmLicense"
                                  << "Add Licenses";
    }
    void menuItemsOpenTheirWindows() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        TestSession ts;
        QF_CONNECT(ts);
        mdiMain w(ts.session());
        MainNavigator nav(w);
        ts->setNavigator(&nav);
        // The action is looked up by its object name. The item's name is the failure message, so a
        // missing item is named in the report.
        QAction* a = w.item(item);
        QVERIFY2(a, qPrintable(item));
        // QAction::trigger does nothing on a disabled action. This check separates a disabled item
        // from one that opens the wrong window or none.
        QVERIFY(a->isEnabled());
        a->trigger();
        // No event loop runs after trigger, so the frame must already be in the area when trigger
        // returns, and it must be the only one.
        const auto subs = w.mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 1);
        QCOMPARE(subs.first()->widget()->objectName(), window);
        QCOMPARE(subs.first()->widget()->windowTitle(), caption);
        // The frames are closed while the navigator and the main window still exist; then the
        // session's own navigator is restored.
        w.mdiArea()->closeAllSubWindows();
        ts->setNavigator(&ts.navigator);
    }

    // Closing an employee window, by its buttons or by its frame's close box, leaves no
    // empty frame behind in the main window; what OK stores is stored.
    void employeeWindowLeavesNoFrame_data() {
        QTest::addColumn<QString>("ending");
        // The expected count of Person rows with surname Lee after the ending: 1 when OK stores
        // the typed name, 0 when Cancel (Command30) or the close box drops it.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("OK") << "cmdOK" << 1 << false;
        QTest::newRow("OK, maximised") << "cmdOK" << 1 << true;
        QTest::newRow("Cancel") << "Command30" << 0 << false;
        QTest::newRow("Cancel, maximised") << "Command30" << 0 << true;
        // The close box row uses "frame" in place of a button name and runs only unmaximised.
        QTest::newRow("close box") << "frame" << 0 << false;
    }
    void employeeWindowLeavesNoFrame() {
        QFETCH(QString, ending);
        QFETCH(int, stored);
        QFETCH(bool, maximised);
        TestSession ts;
        QF_CONNECT(ts);
        // Any warning of the SQL driver fails this test.
        failOnDriverWarnings();
        mdiMain w(ts.session());
        // The main window is sized and shown so its child can take the focus, which the focus
        // check below needs.
        w.resize(1000, 800);
        w.show();
        MainNavigator nav(w);
        ts->setNavigator(&nav);
        QCOMPARE(openChildFrames(&w), 0);
        w.item("mnuEmployeeNew")->trigger();
        QCOMPARE(openChildFrames(&w), 1);
        QMdiSubWindow* frame = w.mdiArea()->subWindowList().first();
        // A maximised frame can move its own controls into the menu bar's corner, which is what
        // the menu bar check at the end covers.
        if (maximised)
            frame->showMaximized();
        // A QPointer, so that the window's deletion leaves it null for the check after the ending.
        QPointer<QWidget> employee = frame->widget();
        // The window opens for entry: its first box has the focus, not the tab bar.
        QF_FIND(title, employee.data(), QWidget, "Combo1");
        // QTRY_VERIFY keeps trying for a while, because the focus may reach the box only after
        // queued events have run.
        QTRY_VERIFY(title->hasFocus());
        type(employee, "txtFname", "Ann");
        type(employee, "txtSurname", "Lee");
        // The close box path closes the frame itself, and flush lets the closing finish before the
        // checks.
        if (ending == "frame") {
            frame->close();
            flush();
        } else {
            press(employee, ending.toLatin1().constData());
        }
        // The window must be deleted, not only hidden.
        QVERIFY(!employee);
        QCOMPARE(openChildFrames(&w), 0);
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());
        // Nothing of the frame is left in the menu bar either.
        QVERIFY(!w.menuBar()->cornerWidget(Qt::TopRightCorner) ||
                !w.menuBar()->cornerWidget(Qt::TopRightCorner)->isVisible());
        QCOMPARE(Sql(ts.db(), "select count(*) from Person where Surname = 'Lee'").execScalar().toInt(),
                 stored);
        // Nothing was asked or reported, whichever way the window ended.
        QVERIFY(ts.prompter.shown().isEmpty());
        ts->setNavigator(&ts.navigator);
    }

    // An error that the opened window leaves unhandled ends the item with a message;
    // it never reaches the event loop (the connection here is gone).
    void openerErrorEndsOnlyTheItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("menu") << "mnuEmployeeNew" << false;
        // From the toolbar, the action is found by its own object name, frmemployee, among the
        // children of Toolbar1, not through the main window's item lookup.
        QTest::newRow("toolbar") << "frmemployee" << true;
    }
    void openerErrorEndsOnlyTheItem() {
        QFETCH(QString, item);
        QFETCH(bool, toolbar);
        TestSession ts;
        QF_CONNECT(ts);
        // The session connects and then drops its connection, so opening the employee window fails
        // on the database.
        ts->disconnect();
        mdiMain w(ts.session());
        MainNavigator nav(w);
        ts->setNavigator(&nav);
        QAction* a = toolbar ? w.Toolbar1->findChild<QAction*>(item) : w.item(item);
        QVERIFY2(a, qPrintable(item));
        // Anything thrown out of trigger is caught here and fails the test. The item must instead
        // end with exactly one message whose title starts with "Error Code : ".
        bool escaped = false;
        try {
            a->trigger();
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        // Any frame the failed window did get is closed before the navigator is put back.
        w.mdiArea()->closeAllSubWindows();
        ts->setNavigator(&ts.navigator);
    }

    // A child window keeps the size it gave itself instead of shrinking to its hint.
    void childKeepsItsSize() {
        // No database connection is made; only the main window's handling of a child's size is
        // tested.
        TestSession ts;
        mdiMain w(ts.session());
        w.resize(1000, 800);
        w.show();
        auto* child = new QWidget;
        child->setObjectName("sized");
        (new QVBoxLayout(child))->addWidget(new QLabel("x"));
        child->resize(520, 430);
        w.addChild(child);
        QCOMPARE(child->size(), QSize(520, 430));
        w.mdiArea()->closeAllSubWindows();
    }

    // The lists and the search open an employee through the navigator: a new employee
    // window, filled and shown as a child.
    void navigatorOpensEmployee() {
        TestSession ts;
        QF_CONNECT(ts);
        // The person is inserted straight into the table, and the id it returns appears in the
        // expected title.
        const int id = Sql(ts.db(), "insert into Person (FirstNames, Surname) values ('Ann', 'Smith') "
                                    "returning Person_ID")
                           .execReturningId();
        mdiMain w(ts.session());
        MainNavigator nav(w);
        ts->setNavigator(&nav);
        nav.openEmployee(id);
        const auto subs = w.mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 1);
        QCOMPARE(subs.first()->widget()->objectName(), QString("frmemployee"));
        // The title puts the surname first: Smith and Ann with id 7 give "Employee : Smith , Ann :
        // 7".
        QCOMPARE(subs.first()->widget()->windowTitle(), QString("Employee : Smith , Ann : %1").arg(id));
        w.mdiArea()->closeAllSubWindows();
        ts->setNavigator(&ts.navigator);
    }

    // Employee window -> New.. -> department editor -> Add: the new department comes back
    // selected in the employee window that asked for it.
    void newButtonRoundTrip() {
        TestSession ts;
        QF_CONNECT(ts);
        mdiMain w(ts.session());
        w.resize(1000, 800);
        w.show();
        MainNavigator nav(w);
        ts->setNavigator(&nav);
        w.item("mnuEmployeeNew")->trigger();
        QWidget* employee = w.mdiArea()->subWindowList().first()->widget();
        // The button sits on the Job Details page, made as its tab comes up.
        employee->findChild<QTabWidget*>("MultiPage1")->setCurrentIndex(1);
        // Command27 is the New.. button beside the department box.
        press(employee->findChild<QPushButton*>("Command27"));
        const auto subs = w.mdiArea()->subWindowList();
        // The employee window stays open beside the department editor, so there are two frames.
        QCOMPARE(subs.size(), 2);
        QWidget* editor = subs.last()->widget();
        QCOMPARE(editor->objectName(), QString("frmDept"));
        editor->findChild<QLineEdit*>("Text1")->setText("Research");
        // Command1 adds the department typed in Text1, and the editor hands it back to the
        // employee window that asked for it.
        press(editor->findChild<QPushButton*>("Command1"));
        QCOMPARE(employee->findChild<QComboBox*>("txtDepartment")->currentText(), QString("Research"));
        // The department is stored exactly once.
        QCOMPARE(Sql(ts.db(), "select count(*) from Department where Department = 'Research'")
                     .execScalar()
                     .toInt(),
                 1);
        w.mdiArea()->closeAllSubWindows();
        ts->setNavigator(&ts.navigator);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestWindowWiring)
#include "test_windowwiring.moc"
