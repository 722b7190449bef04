// Every child window of the main window goes away cleanly, however it ends, with the focus
// in any kind of box: a lookup box, a one-line box, a list. CTest runs it under valgrind's
// memcheck, where a window that frees what its boxes still use is an error.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "employeemenu.h"
#include "frmlogin.h"
#include "mainwindowtest.h"
#include "seed.h"
#include "testdb.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

enum class Ending {
    Close,        // the window's own Close, Cancel or Exit button
    CloseBox,     // the frame's close box
    LogOffCancel, // Log off, then Cancel at the log-on: the program ends with the window open
    Deleted,      // deleted while shown in its frame
    DeletedAlone, // shown on its own, out of the main window, and deleted while shown
};
constexpr int kEndings = 5;

const char* endingName(Ending e) {
    switch (e) {
    case Ending::Close:
        return "Close";
    case Ending::CloseBox:
        return "close box";
    case Ending::LogOffCancel:
        return "Log off";
    case Ending::Deleted:
        return "deleted while shown";
    case Ending::DeletedAlone:
        return "deleted while shown alone";
    }
    return "";
}

// The first visible control of that kind inside the window.
template <class T> T* firstShown(QWidget* window, const std::function<bool(T*)>& wanted = {}) {
    for (T* c : window->findChildren<T*>()) {
        if (c->isVisible() && c->isEnabled() && (!wanted || wanted(c)))
            return c;
    }
    return nullptr;
}

// The kinds of box the focus is left in.
enum class Box { Lookup, Line, List };
constexpr int kBoxes = 3;

const char* boxName(Box b) {
    switch (b) {
    case Box::Lookup:
        return "lookup box";
    case Box::Line:
        return "one-line box";
    case Box::List:
        return "list";
    }
    return "";
}

// Puts the focus in the window's first box of that kind, if it has one. Nothing else takes
// the focus first: a box's first loss of it is what sets its handlers going (a lookup box
// that shows a loaded entry takes it as picked), and that must meet the teardown.
void focusBox(QWidget* window, Box kind) {
    QWidget* box = nullptr;
    switch (kind) {
    case Box::Lookup:
        if (auto* c = firstShown<QComboBox>(window, [](QComboBox* c) { return c->isEditable(); }))
            box = c->lineEdit();
        break;
    case Box::Line:
        box = firstShown<QLineEdit>(window, [](QLineEdit* e) {
            return !qobject_cast<QComboBox*>(e->parentWidget()) && !e->isReadOnly();
        });
        break;
    case Box::List:
        box = firstShown<QAbstractItemView>(
            window, [](QAbstractItemView* v) { return !qobject_cast<QComboBox*>(v->parentWidget()); });
        break;
    }
    if (box) {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
}

QPushButton* closeButton(QWidget* window) {
    for (const char* text : {"Cancel", "&Cancel", "Close", "&Close", "Exit", "E&xit"}) {
        if (auto* b = firstShown<QPushButton>(window, [&](QPushButton* p) { return p->text() == text; }))
            return b;
    }
    return nullptr;
}

// A stored record of each kind whose window opens from a list, and the list's menu item.
struct StoredRecord {
    const char* name;
    const char* listItem;
    std::function<void(const QSqlDatabase&)> seed;
};

const StoredRecord kStored[] = {
    {"stored programme", "mnuTrainingEdit",
     [](const QSqlDatabase& db) {
         const int course = insertRow(db, "Courses", {{"Title", "First Aid"}}, "Course_ID");
         insertRow(db, "Training",
                   {{"tdate", QDate(2026, 3, 1)},
                    {"Edate", QDate(2026, 3, 2)},
                    {"TTime", "09:30"},
                    {"Course_ID", course},
                    {"Location", "Room 1"},
                    {"price", "12.5"}},
                   "Training_ID");
     }},
    {"stored company", "mnuCompanyDisplayAll",
     [](const QSqlDatabase& db) {
         insertRow(db, "Company", {{"Company_Name", "Acme"}}, "Company_ID");
     }},
    {"stored call", "mnuViewAllCalls",
     [](const QSqlDatabase& db) {
         const int caller = addPerson(db, "Archer", "Ann");
         insertRow(db, "HelpdeskCalls",
                   {{"person_id", caller},
                    {"Fault_Type", "Network"},
                    {"Date_Logged", QDate(2026, 3, 2)},
                    {"Description", "Acme Writer 2- prints blank pages"},
                    {"CurrentStatus", "Open"}},
                   "Call_ID");
     }},
    {"stored computer", "mnuComputerEdit", [](const QSqlDatabase& db) { addComputer(db, ComputerSeed{}); }},
};

const StoredRecord* storedRecord(const QString& name) {
    for (const StoredRecord& r : kStored) {
        if (name == QLatin1String(r.name))
            return &r;
    }
    return nullptr;
}

} // namespace

class TestWindowTeardown : public SessionTest {
    Q_OBJECT
private slots:
    void windowEndsCleanly_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("box");
        // Every menu item whose window is a child window of the main window, and the
        // windows of stored records; the endings take turns, so that each meets windows of
        // every kind.
        QStringList items = {
            "mnuCompanyNew",
            "mnuCompanyDisplayAll",
            "mnuCompanyDelete",
            "mnuDepartmentNew",
            "mnuDepartmentDelete",
            "mnuLocationNew",
            "mnuLocationDelete",
            "mnuPositionNew",
            "mnuPositionDelete",
            "mnuEmployeeNew",
            "mnuEmployeeSearch",
            "mnuEmployeeDisplayAll",
            "mnuEmployeeDelete",
            "mnuEmployeeSick",
            "mnupersonaiders",
            "mnuHelpDeskAddItem",
            "mnuViewAllOpenCalls",
            "mnuViewAllCalls",
            "mnuTel",
            "mnuComputerAdd",
            "mnuComputerEdit",
            "mnuSoftware",
            "mnuSoftLic",
            "mnuAssetPrinterAdd",
            "mnuscannersadd",
            "mnuMonitorsAdd",
            "mnuSuppliersAdd",
            "mnuSuppliersEdit",
            "mnuToolsOptions",
            "mnuReportsTraining",
            "mnuNewProgramme",
            "mnuTrainingEdit",
            "mnuDelete",
            "mnuPettyCash",
            "mnuAdminSecurityDeleteUser",
            "mnuBackup",
            "stored company",
            "stored call",
            "stored computer",
        };
        // The endings and the boxes take turns, so that each meets windows of every kind.
        auto add = [](const QString& item, Ending ending, Box box) {
            QTest::addRow("%s, %s, %s", qPrintable(item), boxName(box), endingName(ending))
                << item << int(ending) << int(box);
        };
        int turn = 0;
        for (const QString& item : items) {
            add(item, Ending(turn % kEndings), Box(turn % kBoxes));
            ++turn;
        }
        // The employee and the programme, which hold the most of what they loaded in
        // boxes with handlers of their own, end every way; the deletions meet the lookup
        // box that shows the loaded entry.
        for (const char* item : {"stored employee", "stored programme"}) {
            for (int e = 0; e < kEndings; ++e)
                add(QString::fromLatin1(item), Ending(e), Box((e + 2) % kBoxes));
        }
    }
    void windowEndsCleanly() {
        QFETCH(QString, item);
        QFETCH(int, ending);
        QFETCH(int, box);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        auto main = std::make_unique<MainWindowTest>(ts);
        main->main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main->main));
        // Deleted alone: the windows open on their own, out of the main window, as a
        // benchmark or a tool shows them; such a window closes and hands the focus away as
        // it is deleted.
        const bool alone = Ending(ending) == Ending::DeletedAlone;
        if (alone)
            ts->setNavigator(&ts.navigator);
        const auto newest = [&]() -> QWidget* {
            if (alone)
                return ts.navigator.children.isEmpty() ? nullptr : ts.navigator.children.last();
            const auto frames = main->main.mdiArea()->subWindowList();
            return frames.isEmpty() ? nullptr : frames.last()->widget();
        };
        if (item == u"stored employee") {
            const int id = addPerson(ts.db(), "Archer", "Ann", {{"DOB", QDate(1980, 5, 4)}});
            employee::openEmployee(ts.session(), id);
            flush();
        } else if (const StoredRecord* stored = storedRecord(item)) {
            stored->seed(ts.db());
            QVERIFY(main->choose(stored->listItem));
            QPointer<QWidget> list = newest();
            QVERIFY(list);
            doubleClickRow(listOf(list), 0);
            flush();
            // Some lists close as they open the record, the others stay behind it.
            if (list && newest() != list) {
                list->close();
                flush();
            }
        } else {
            QVERIFY(main->choose(item.toLatin1().constData()));
        }
        QPointer<QWidget> window = newest();
        QVERIFY(window);
        QCOMPARE(main->openFrames(), alone ? 0 : 1);
        QMdiSubWindow* frame = alone ? nullptr : main->main.mdiArea()->subWindowList().last();
        if (alone) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        focusBox(window, Box(box));

        switch (Ending(ending)) {
        case Ending::Close: {
            QPushButton* close = closeButton(window);
            QVERIFY2(close, "no Close, Cancel or Exit button");
            press(close);
            flush();
            break;
        }
        case Ending::CloseBox:
            frame->close();
            flush();
            break;
        case Ending::LogOffCancel: {
            // The installation settings the start-up reads again at Log off.
            SettingsValues settings;
            settings.database = ts.database()->name();
            QVERIFY(writeInstallSettings(ts, settings));
            ts.dialogs.expect("frmSplash", [](QDialog& d) { d.close(); });
            ts.dialogs.expect("frmLogin", [](QDialog& d) { press(static_cast<frmLogin&>(d).cmdCancel); });
            QVERIFY(main->choose("mnuFileLogoff"));
            main.reset(); // the program ends with the window still open in it
            flush();
            QVERIFY(!window);
            return;
        }
        case Ending::Deleted:
        case Ending::DeletedAlone:
            delete window.data();
            flush();
            break;
        }
        QVERIFY(!window);
        QCOMPARE(main->openFrames(), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestWindowTeardown)
#include "test_windowteardown.moc"
