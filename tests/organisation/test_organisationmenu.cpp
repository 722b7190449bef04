// How the main window's menu items set up the organisation windows.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "childwindow.h"
#include "organisationmenu.h"
#include "reportlist.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

using Opener = void (*)(Session&);
// Registers the function-pointer type with Qt's meta-type system so it can be used as a QTest data
// column.
Q_DECLARE_METATYPE(Opener)

class TestOrganisationMenu : public SessionTest {
    Q_OBJECT
private slots:
    // Each row gives a menu function, the object name of the window it must open, the caption, the
    // name and text of its confirming button, and the expected text of the first cell in
    // ListView1.
    void openers_data() {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("okButton");
        QTest::addColumn<QString>("okCaption");
        QTest::addColumn<QString>("firstRow");
        namespace o = organisation;
        // Several menu items reuse the list window companieslist and differ only in caption,
        // button text and the rows loaded.
        QTest::newRow("company display all") << Opener(o::companyDisplayAll) << "companieslist"
                                             << "Select Company"
                                             << "cmdOK"
                                             << "OK"
                                             << "Acme";
        QTest::newRow("company delete") << Opener(o::companyDelete) << "companieslist"
                                        << "Delete Company"
                                        << "cmdOK"
                                        << "Delete"
                                        << "Acme";
        QTest::newRow("department delete") << Opener(o::departmentDelete) << "companieslist"
                                           << "Delete Department"
                                           << "cmdOK"
                                           << "Delete"
                                           << "Sales";
        QTest::newRow("location delete") << Opener(o::locationDelete) << "companieslist"
                                         << "Delete Location"
                                         << "cmdOK"
                                         << "Delete"
                                         << "Leeds";
        QTest::newRow("position delete") << Opener(o::positionDelete) << "companieslist"
                                         << "Delete Position"
                                         << "cmdOK"
                                         << "Delete"
                                         << "Clerk";
        // Delete User lists the users table, so its first row is the "someone" row seeded in
        // openers(); its button reads OK, not Delete.
        QTest::newRow("delete user") << Opener(o::adminDeleteUser) << "companieslist"
                                     << "Delete User"
                                     << "cmdOK"
                                     << "OK"
                                     << "someone";
        // "1" is the id given to Ann Archer, the only person seeded. The first column of
        // PersonList holds the person id.
        QTest::newRow("employee display all") << Opener(o::employeeDisplayAll) << "PersonList"
                                              << "Select Employee"
                                              << "Command1"
                                              << "OK"
                                              << "1";
        QTest::newRow("employee delete") << Opener(o::deleteuser) << "PersonList"
                                         << "Delete Employee"
                                         << "Command1"
                                         << "Delete"
                                         << "1";
        // First Aiders expects an empty first cell, because the one seeded person is not a first
        // aider.
        QTest::newRow("first aiders") << Opener(o::firstAiders) << "PersonList"
                                      << "First Aiders"
                                      << "Command1"
                                      << "OK"
                                      << "";
        QTest::newRow("employee search") << Opener(o::employeeSearch) << "frmesearch"
                                         << "Employee Search"
                                         << "Command3"
                                         << "OK"
                                         << "";
    }
    void openers() {
        QFETCH(Opener, open);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, okButton);
        QFETCH(QString, okCaption);
        QFETCH(QString, firstRow);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Seeds one row in each table a list reads, so every opener's first row is known in
        // advance.
        insertRow(ts.db(), "Company", {{"Company_Name", "Acme"}}, "Company_ID");
        insertRow(ts.db(), "Department", {{"Department", "Sales"}}, "Department_ID");
        insertRow(ts.db(), "Location", {{"Location", "Leeds"}}, "Location_ID");
        insertRow(ts.db(), "Position", {{"Position_name", "Clerk"}}, "PositionID");
        Sql(ts.db(), "insert into users (users) values ('someone')").exec();
        addPerson(ts.db(), "Archer", "Ann");
        open(ts.session());
        // Each opener must add exactly one window to the navigator, identified by its object name.
        QCOMPARE(ts.navigator.calls, QStringList({"addChild " + window}));
        // The recording navigator keeps the widgets it was given; a QPointer is used so a stray
        // deletion would show up as null.
        QPointer<QWidget> w = ts.navigator.children.first();
        QCOMPARE(w->windowTitle(), caption);
        auto* ok = findControl<QPushButton>(w, okButton.toLatin1().constData());
        QVERIFY(ok);
        QCOMPARE(ok->text(), okCaption);
        auto* list = findControl<ReportList>(w, "ListView1");
        QVERIFY(list);
        QCOMPARE(list->text(0, 0), firstRow);
        // The list window is never closed through the UI here, so the test destroys it.
        delete w;
    }

    // Each row names the menu function that opens a shared editor and the object name of that
    // editor.
    void sharedEditorsComeBackFresh_data() {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("window");
        QTest::newRow("company") << Opener(organisation::companyNew) << "frmCompany";
        QTest::newRow("department") << Opener(organisation::departmentNew) << "frmDept";
        QTest::newRow("location") << Opener(organisation::locationNew) << "frmLocation";
        QTest::newRow("position") << Opener(organisation::positionNew) << "frmPosition";
    }
    // A second open while the editor is up must reuse it. Once the editor has been unloaded and
    // destroyed, the next open must build a new one.
    void sharedEditorsComeBackFresh() {
        QFETCH(Opener, open);
        QFETCH(QString, window);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        open(ts.session());
        open(ts.session()); // the same window, brought forward
        // Two opens still give one addChild call, so the second open reused the existing window.
        QCOMPARE(ts.navigator.calls, QStringList({"addChild " + window}));
        QPointer<ChildWindow> first = qobject_cast<ChildWindow*>(ts.navigator.children.first());
        // unload() closes the editor, and after flush() it must be destroyed.
        first->unload();
        flush();
        QVERIFY(!first);
        // After the first editor is destroyed, opening again must create a new window, shown by a
        // second addChild call.
        open(ts.session());
        QCOMPARE(ts.navigator.calls.size(), 2);
        QPointer<ChildWindow> second = qobject_cast<ChildWindow*>(ts.navigator.children.last());
        second->unload();
        flush();
        QVERIFY(!second);
    }

    void insideAnMdiFrame() {
        // The main window wraps its children in MDI frames; closing the window closes its frame.
        struct MdiNavigator : RecordingNavigator {
            QMdiArea area;
            // Records the call like RecordingNavigator, then wraps the child in a frame of the
            // real QMdiArea and shows it.
            void addChild(QWidget* w) override {
                calls << "addChild " + w->objectName();
                area.addSubWindow(w)->show();
            }
        } mdi;
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ts->setNavigator(&mdi);
        mdi.area.resize(800, 600);
        mdi.area.show();
        organisation::departmentNew(ts.session());
        QCOMPARE(mdi.area.subWindowList().size(), 1);
        QPointer<QMdiSubWindow> frame = mdi.area.subWindowList().first();
        // The first frame is placed at the top-left corner of the area.
        QCOMPARE(frame->pos(), QPoint(0, 0));
        // The frame is minimized so the second open must restore it and make it active, not just
        // find it.
        frame->showMinimized();
        organisation::departmentNew(ts.session()); // brought forward, not opened twice
        QCOMPARE(mdi.area.subWindowList().size(), 1);
        QVERIFY(!frame->isMinimized());
        QCOMPARE(mdi.area.activeSubWindow(), frame.data());
        QPointer<QWidget> editor = frame->widget();
        // Cancel closes the editor. After flush() both the editor and its MDI frame must be gone,
        // leaving the area empty.
        press(editor, "Command2");
        flush();
        QVERIFY(!editor);
        QVERIFY(!frame);
        QVERIFY(mdi.area.subWindowList().isEmpty());
        ts->setNavigator(&ts.navigator);
    }

    void lookupEditorsForTheEmployeeWindow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Any QWidget can be passed as the owning window; openLookupEditor only receives its
        // address.
        QWidget employee;
        // The four lookup kinds each open an editor and return true.
        for (const char* kind : {"Company", "Department", "Location", "Position"})
            QVERIFY(organisation::openLookupEditor(ts.session(), kind, &employee));
        // "Person" is not a lookup kind: openLookupEditor returns false and adds nothing, as the
        // call list shows.
        QVERIFY(!organisation::openLookupEditor(ts.session(), "Person", &employee));
        QCOMPARE(ts.navigator.calls, QStringList({"addChild frmCompany", "addChild frmDept",
                                                  "addChild frmLocation", "addChild frmPosition"}));
        // The opened editors belong to no parent, so the test deletes them.
        qDeleteAll(ts.navigator.children);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestOrganisationMenu)
#include "test_organisationmenu.moc"
