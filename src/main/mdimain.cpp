/*
 * Builds the main window and runs the program around it: an MDI area, the menu bar, a toolbar and
 * a close-child key. Menu items are kept by name in items_ and, where the window table lists the
 * name, connected to its opener, called through openGuarded so that errors are reported instead of
 * reaching the event loop. Toolbar buttons reach the same openers through kToolbar. addChild
 * frames each opened form and ties frame to form. The splash is owned here: standing alone before
 * the first show, then a child of this window that lasts only while a start-up step runs.
 */
#include "mdimain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QToolBar>

#include "frmabout.h"
#include "frmsplash.h"
#include "guard.h"
#include "logoff.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"
#include "windowtable.h"

namespace qf {

namespace {

// Toolbar buttons in display order: key, tooltip, the menu item whose action it
// repeats (empty where the key has an entry of its own in the window table), icon.
struct ToolbarButton {
    // Looked up in the window table and stored as the action's data; Toolbar1_ButtonClick
    // identifies the clicked button by it.
    const char* key;
    const char* tooltip;
    // An empty string means the key itself is looked up; its first character is read, so it must
    // not be null.
    const char* item;
    QStyle::StandardPixmap icon;
};
// The array order is the order on the toolbar; the frmdelete entry is handled through deleteuser
// rather than the loop in Toolbar1_ButtonClick.
const ToolbarButton kToolbar[] = {
    {"frmemployee", "New Employee", "mnuEmployeeNew", QStyle::SP_FileIcon},
    {"frmesearch", "Find Employee", "mnuEmployeeSearch", QStyle::SP_FileDialogContentsView},
    {"frmdelete", "Delete employee", "mnuEmployeeDelete", QStyle::SP_TrashIcon},
    {"frmaddcall", "Log Helpdesk Call", "mnuHelpDeskAddItem", QStyle::SP_MessageBoxQuestion},
    {"frmupdatecall", "Update helpdesk call", "mnuHelpdeskupdatecall", QStyle::SP_BrowserReload},
    {"frmaddcomputer", "Add Computer", "mnuComputerAdd", QStyle::SP_ComputerIcon},
    {"frmcompsrch", "Edit Computer", "mnuComputerEdit", QStyle::SP_DriveHDIcon},
    {"frmaddsoftware", "Add Software", "mnuSoftware", QStyle::SP_DriveCDIcon},
    {"frmteldir", "Telephone Directory", "", QStyle::SP_DirHomeIcon},
    {"frmtraining", "New Training Course", "mnuNewProgramme", QStyle::SP_FileDialogNewFolder},
    {"traininglist", "Edit Training Course", "mnuTrainingEdit", QStyle::SP_FileDialogDetailedView},
};

// The top-level menus that restore mode disables; File and Backup/Restore stay.
const char* const kRestoreDisabled[] = {"mnuPersonnel", "mnuHelpdesk", "mnuSuppliers", "mnuAssets",
                                        "mnuTools",     "mnuReportS",  "mnuTraining",  "mnuAdmin",
                                        "mnuHelp",      "mnuTel",      "mnuPettyCash"};

} // namespace

mdiMain::mdiMain(Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), startup_(session, *this) {
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(QStringLiteral("Quillfen"));
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
    mdiArea_ = make<QMdiArea>(this, "mdiArea");
    setCentralWidget(mdiArea_);
    buildMenus();
    buildToolbar();
    // Not a menu item: the menus carry no shortcut keys.
    auto* closeChild = new QAction(this);
    closeChild->setObjectName(QStringLiteral("actCloseChild"));
    closeChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // WindowShortcut makes the key work anywhere inside the main window, child forms included, not
    // only while a given widget has focus.
    closeChild->setShortcutContext(Qt::WindowShortcut);
    // The action belongs to no menu; it has to be added to the window for its shortcut to fire.
    addAction(closeChild);
    connect(closeChild, &QAction::triggered, this, &mdiMain::closeActiveChild);
    resize(1024, 700);
}

mdiMain::~mdiMain() {
    silenceForTeardown(this);
}

QMenu* mdiMain::addMenu(QMenu* parent, const char* name, const QString& caption) {
    // A null parent puts the menu on the menu bar; otherwise it becomes a submenu of parent.
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // The menu's action carries the name as well, and that action is what items_ stores, so
    // setRestoreMode can enable or disable whole menus by name.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    items_.insert(QString::fromLatin1(name), m->menuAction());
    return m;
}

QAction* mdiMain::addItem(QMenu* parent, const char* name, const QString& caption) {
    QAction* a = parent->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    items_.insert(QString::fromLatin1(name), a);
    // Wiring comes after the item is stored; an item the window table does not list stays enabled
    // and unconnected unless the caller connects it, as File and Help do.
    wire(a, QString::fromLatin1(name));
    return a;
}

QAction* mdiMain::addTopItem(const char* name, const QString& caption) {
    QAction* a = menuBar()->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    items_.insert(QString::fromLatin1(name), a);
    wire(a, QString::fromLatin1(name));
    return a;
}

void mdiMain::wire(QAction* action, const QString& item) {
    // Names the window table does not list keep their state and whatever connections their caller
    // makes.
    if (!inWindowTable(item))
        return;
    const WindowOpener open = windowOpener(item);
    // A listed item with no opener is shown disabled, visible but not selectable.
    action->setEnabled(open != nullptr);
    if (open)
        connect(action, &QAction::triggered, this, [this, open] { openGuarded(open); });
}

void mdiMain::openGuarded(WindowOpener open) {
    // An error that the opened window does not handle itself ends the item here;
    // it must not reach the event loop, which would end the program.
    guarded(session_.prompter(), [&] { open(*this); });
}

void mdiMain::buildMenus() {
    // Menus are added in menu-bar order; the names must match the window table and
    // kRestoreDisabled for wiring and restore mode to find them.
    QMenu* file = addMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    connect(addItem(file, "mnuFileLogoff", QStringLiteral("Log off")), &QAction::triggered, this,
            &mdiMain::mnuFileLogoff_Click);
    connect(addItem(file, "mnuFileExit", QStringLiteral("Exit")), &QAction::triggered, this,
            &mdiMain::mnuFileExit_Click);

    QMenu* personnel = addMenu(nullptr, "mnuPersonnel", QStringLiteral("&Personnel"));
    QMenu* company = addMenu(personnel, "mnuCompany", QStringLiteral("Company"));
    addItem(company, "mnuCompanyNew", QStringLiteral("New"));
    addItem(company, "mnuCompanyDelete", QStringLiteral("Delete"));
    addItem(company, "mnuCompanyDisplayAll", QStringLiteral("Display All"));
    QMenu* employee = addMenu(personnel, "mnuEmployee", QStringLiteral("&Employee"));
    addItem(employee, "mnuEmployeeNew", QStringLiteral("New"));
    addItem(employee, "mnuEmployeeSearch", QStringLiteral("Search"));
    addItem(employee, "mnuEmployeeDisplayAll", QStringLiteral("Display All"));
    addItem(employee, "mnuEmployeeDelete", QStringLiteral("Delete"));
    addItem(employee, "mnuEmployeeSick", QStringLiteral("Attendance/Sickness Report"));
    addItem(personnel, "mnupersonaiders", QStringLiteral("First Aiders"));
    QMenu* department = addMenu(personnel, "mnuPersonnelDepartment", QStringLiteral("&Department"));
    addItem(department, "mnuDepartmentNew", QStringLiteral("&New"));
    addItem(department, "mnuDepartmentDelete", QStringLiteral("&Delete"));
    QMenu* location = addMenu(personnel, "mnuEmployeeLocation", QStringLiteral("&Location"));
    addItem(location, "mnuLocationNew", QStringLiteral("&New"));
    addItem(location, "mnuLocationDelete", QStringLiteral("&Delete"));
    QMenu* position = addMenu(personnel, "mnuPosition", QStringLiteral("&Position"));
    addItem(position, "mnuPositionNew", QStringLiteral("New"));
    addItem(position, "mnuPositionDelete", QStringLiteral("Delete"));

    QMenu* helpdesk = addMenu(nullptr, "mnuHelpdesk", QStringLiteral("&HelpDesk"));
    addItem(helpdesk, "mnuHelpDeskAddItem", QStringLiteral("Add Call"));
    addItem(helpdesk, "mnuHelpdeskupdatecall", QStringLiteral("Update Call"));
    QMenu* calls = addMenu(helpdesk, "mnuViewCalls", QStringLiteral("View Calls"));
    addItem(calls, "mnuViewAllOpenCalls", QStringLiteral("All Open Calls"));
    addItem(calls, "mnuViewAllCalls", QStringLiteral("All Calls"));

    // A menu-bar entry with no submenu: clicking it acts at once, like a menu item.
    addTopItem("mnuTel", QStringLiteral("&Telephone Directory"));

    QMenu* assets = addMenu(nullptr, "mnuAssets", QStringLiteral("&Assets"));
    QMenu* computers = addMenu(assets, "mnuAssetsEquipment", QStringLiteral("Computers"));
    addItem(computers, "mnuComputerAdd", QStringLiteral("Add Computer"));
    addItem(computers, "mnuComputerEdit", QStringLiteral("Edit Computer"));
    QMenu* software = addMenu(assets, "mnuComputer", QStringLiteral("Software"));
    addItem(software, "mnuSoftware", QStringLiteral("Add Software"));
    addItem(software, "mnuAssetSoftEdit", QStringLiteral("Edit Software"));
    addItem(software, "mnuSoftLic", QStringLiteral("Add Licences"));
    addItem(software, "mnuAssetsSoftwareSummmary", QStringLiteral("License Summary"));
    QMenu* printers = addMenu(assets, "mnuPrintersAdd", QStringLiteral("Printers"));
    addItem(printers, "mnuAssetPrinterAdd", QStringLiteral("Add Printer"));
    addItem(printers, "mnuAssetsPrinterEdit", QStringLiteral("Edit Printer"));
    addItem(printers, "mnuAssetsPrinterDelete", QStringLiteral("Delete Printer"));
    QMenu* scanners = addMenu(assets, "mnuscanners", QStringLiteral("Scanners"));
    addItem(scanners, "mnuscannersadd", QStringLiteral("Add Scanner"));
    addItem(scanners, "mnuScannerEdit", QStringLiteral("Edit Scanner"));
    addItem(scanners, "mnuscannerdel", QStringLiteral("Delete Scanner"));
    QMenu* monitors = addMenu(assets, "mnuAssetsMonitors", QStringLiteral("Monitors"));
    addItem(monitors, "mnuMonitorsAdd", QStringLiteral("Add Monitor"));
    addItem(monitors, "mnuMonitorsEdit", QStringLiteral("Edit Monitor"));
    addItem(monitors, "mnuMonitorsDelete", QStringLiteral("Delete Monitor"));

    QMenu* suppliers = addMenu(nullptr, "mnuSuppliers", QStringLiteral("&Suppliers"));
    addItem(suppliers, "mnuSuppliersAdd", QStringLiteral("Add Supplier"));
    addItem(suppliers, "mnuSuppliersEdit", QStringLiteral("Find Supplier"));

    QMenu* tools = addMenu(nullptr, "mnuTools", QStringLiteral("T&ools"));
    addItem(tools, "mnuToolsOptions", QStringLiteral("Options"));
    QMenu* exports = addMenu(tools, "mnuOptionsExport", QStringLiteral("Export"));
    addItem(exports, "mnuOptionsAddressesdExport", QStringLiteral("Names && Addresses"));
    addItem(exports, "mnuOptionsSalaryExport", QStringLiteral("Salary Info"));

    QMenu* reports = addMenu(nullptr, "mnuReportS", QStringLiteral("&Reports"));
    QMenu* personnelReports = addMenu(reports, "mnuReportPersonnel", QStringLiteral("Personnel"));
    addItem(personnelReports, "mnuReportsHoliday", QStringLiteral("Holiday"));
    addItem(personnelReports, "mnuReportAbsence", QStringLiteral("Absence"));
    addItem(reports, "mnuReportsTraining", QStringLiteral("Training"));
    addItem(reports, "mnuRepPetty", QStringLiteral("Petty Cash"));

    QMenu* training = addMenu(nullptr, "mnuTraining", QStringLiteral("&Training"));
    addItem(training, "mnuNewProgramme", QStringLiteral("New Programme"));
    addItem(training, "mnuTrainingEdit", QStringLiteral("Edit Programme"));
    addItem(training, "mnuDelete", QStringLiteral("Delete Programme"));

    addTopItem("mnuPettyCash", QStringLiteral("&Petty Cash"));

    QMenu* admin = addMenu(nullptr, "mnuAdmin", QStringLiteral("A&dmin"));
    QMenu* security = addMenu(admin, "mnuAdminSecurity", QStringLiteral("Security"));
    addItem(security, "mnuSecurityAddUser", QStringLiteral("Add User"));
    addItem(security, "mnuAdminSecurityDeleteUser", QStringLiteral("Delete User"));
    addItem(security, "mnuSecurityChangePassword", QStringLiteral("Change Password"));

    addTopItem("mnuBackup", QStringLiteral("&Backup/Restore"));

    QMenu* help = addMenu(nullptr, "mnuHelp", QStringLiteral("H&elp"));
    connect(addItem(help, "mnuContents", QStringLiteral("Contents")), &QAction::triggered, this,
            &mdiMain::mnuContents_Click);
    connect(addItem(help, "mnuHelpAbout", QStringLiteral("About")), &QAction::triggered, this,
            &mdiMain::mnuHelpAbout_Click);
}

void mdiMain::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // Toolbar actions are not passed to wire: they share the opener lookup for their enabled
    // state, but clicks reach them only through actionTriggered.
    for (const ToolbarButton& b : kToolbar) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a =
            Toolbar1->addAction(QApplication::style()->standardIcon(b.icon), QString::fromLatin1(b.tooltip));
        a->setObjectName(key);
        // The key is kept as data because Toolbar1_ButtonClick finds the button's table entry from
        // it.
        a->setData(key);
        a->setToolTip(QString::fromLatin1(b.tooltip));
        // frmteldir has an empty item, so its own key is looked up; frmemployee looks up
        // mnuEmployeeNew.
        const QString item = *b.item ? QString::fromLatin1(b.item) : key;
        // Enabled only while an opener exists; setRestoreMode disables the toolbar as a whole on
        // top of this, leaving each action's own state as set here.
        a->setEnabled(windowOpener(item) != nullptr);
    }
    connect(Toolbar1, &QToolBar::actionTriggered, this, &mdiMain::Toolbar1_ButtonClick);
}

void mdiMain::Toolbar1_ButtonClick(QAction* button) {
    const QString key = button->data().toString();
    // deleteuser looks up mnuEmployeeDelete, the item this button's table entry names, so both
    // paths open the same window.
    if (key == u"frmdelete") {
        deleteuser();
        return;
    }
    for (const ToolbarButton& b : kToolbar) {
        if (key != QLatin1String(b.key))
            continue;
        const QString item = *b.item ? QString::fromLatin1(b.item) : key;
        // The opener is looked up again at click time so that a null one is never called.
        if (const WindowOpener open = windowOpener(item))
            openGuarded(open);
        return;
    }
    // Any other key does nothing.
}

void mdiMain::deleteuser() {
    if (const WindowOpener open = windowOpener(QStringLiteral("mnuEmployeeDelete")))
        openGuarded(open);
}

void mdiMain::addChild(QWidget* window) {
    // Child windows are made for one use: closing one, by the user or through its
    // own close path, destroys it and its frame.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The frame would shrink a window to its size hint; keep the size it chose for itself.
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
    // A window of fixed size gets a frame without minimise and maximise buttons. A layout
    // that fixes the window's size does so only once it is activated: do that first.
    if (QLayout* layout = window->layout())
        layout->activate();
    // Equal minimum and maximum sizes mean the layout has fixed the size, as a form whose layout
    // uses SetFixedSize does.
    const bool fixed = window->minimumSize() == window->maximumSize();
    QMdiSubWindow* sub =
        fixed ? mdiArea_->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
              : mdiArea_->addSubWindow(window);
    // The frame deletes itself when closed too, so a closed frame does not stay in the area's
    // window list.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 belongs to the main window, which closes the active child with it on every
    // platform; the frame's own menu offers it on some, which would make the key ambiguous.
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            // removeAll returns how many keys it dropped; only when it dropped some are the rest
            // written back, so other actions keep their shortcuts as they were.
            if (keys.removeAll(ctrlF4) > 0)
                a->setShortcuts(keys);
        }
    }
    // However the window goes, its frame goes with it: an empty frame would stay in the
    // main window (and, maximised, in its menu bar).
    connect(window, &QObject::destroyed, sub, [sub] { sub->close(); });
    window->show();
    sub->show();
    if (wanted.isValid()) {
        // Once both are shown the frame's border is the difference in size: a frame of 410x330
        // around a 400x300 form adds 10x30, so a wanted 500x400 becomes a frame of 510x430.
        const QSize frame = sub->size() - window->size();
        // expandedTo keeps the form no smaller than its minimum size hint, even if it asked for
        // less.
        sub->resize(wanted.expandedTo(window->minimumSizeHint()) + frame);
    }
}

bool mdiMain::runStartup() {
    // An ended start-up emits programEnded, which main connects to quitting the application
    // through a queued connection; false tells the caller not to go on.
    if (startup_.Main() == Startup::Result::Ended) {
        emit programEnded();
        return false;
    }
    return true;
}

void mdiMain::showMainWindow() {
    // The splash's timed show runs only on the first call; later calls, such as after a log-off,
    // only bring the window forward.
    if (!loaded_) {
        loaded_ = true;
        try {
            // The splash that has been on the screen since the start-up began, if it has.
            if (!splash_)
                splash_ = std::make_unique<frmSplash>();
            splash_->endSteps();
            // The splash runs modally through the session's dialog runner, so this returns only
            // once the splash has closed, after its timer or a key.
            session_.dialogs().run(*splash_);
            splash_.reset();
        } catch (const std::exception&) {
            splash_.reset();
            session_.prompter().inform(QStringLiteral("problem"));
            return;
        }
    }
    show();
    raise();
    activateWindow();
}

void mdiMain::showStep(const QString& step) {
    // Before the first show the splash has no parent; once the main window is loaded a new splash
    // is made as its child.
    if (loaded_) {
        // Over the main window the splash stands only while a step lasts.
        if (step.isEmpty()) {
            // After loading, an empty step means the step ended: the splash is destroyed rather
            // than left on screen with its last line.
            splash_.reset();
            return;
        }
        if (!splash_)
            splash_ = std::make_unique<frmSplash>(this);
    } else if (!splash_) {
        splash_ = std::make_unique<frmSplash>();
    }
    // An empty step before loading leaves the splash's line as it was.
    splash_->showStep(step);
}

void mdiMain::setRestoreMode(bool restore) {
    for (const char* name : kRestoreDisabled) {
        const QString n = QString::fromLatin1(name);
        // A name never added gives a null action, which is skipped.
        QAction* a = items_.value(n);
        if (!a)
            continue;
        // Items without a submenu keep their own state while their window is missing.
        const bool available = a->menu() != nullptr || !inWindowTable(n) || windowOpener(n) != nullptr;
        // mnuTel with no opener stays disabled when restore mode ends, while mnuHelp, which has a
        // submenu, is enabled again.
        a->setEnabled(!restore && available);
    }
    // The toolbar is disabled as a whole, so each button keeps its own state for when restore mode
    // ends.
    Toolbar1->setEnabled(!restore);
}

void mdiMain::closeMainWindow() {
    // The splash is destroyed first, so none is left on screen after the main window has gone.
    splash_.reset();
    close();
}

void mdiMain::mnuFileLogoff_Click() {
    // Windows holding work that must not be dropped finish it first, or refuse.
    bool refused = false;
    const bool asked = guarded(session_.prompter(), [&] {
        // Frames are listed first and their forms held as QPointer: preparing one form may close
        // another, and closed forms are deleted (see addChild), so a stale pointer reads null and
        // is skipped.
        QList<QPointer<QWidget>> windows;
        for (QMdiSubWindow* sub : mdiArea_->subWindowList())
            windows << sub->widget();
        for (const QPointer<QWidget>& w : windows) {
            if (!w)
                continue;
            // Only forms that implement LogoffAware are asked; any other form is left as it is.
            if (auto* aware = dynamic_cast<LogoffAware*>(w.data())) {
                if (!aware->prepareLogoff()) {
                    refused = true;
                    // The first refusal ends the loop, and the remaining windows are not asked.
                    return;
                }
            }
        }
    });
    // A window that failed to finish its work keeps the session it works in.
    if (!asked || refused)
        return;
    setWindowTitle(QStringLiteral("Quillfen"));
    // The result is dropped here, since runStartup has already emitted programEnded when the
    // start-up ended.
    runStartup();
}

void mdiMain::closeActiveChild() {
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    if (!sub)
        return;
    const Qt::WindowFlags flags = sub->windowFlags();
    // Frames built by addChild for fixed forms carry CustomizeWindowHint together with a close
    // button, so they still close; only frames customised without a close button are left open.
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowCloseButtonHint))
        return;
    // As the close box: the window's own close handling runs, and may keep it open.
    guarded(session_.prompter(), [&] { sub->close(); });
}

void mdiMain::mnuFileExit_Click() {
    close();
}

void mdiMain::mnuContents_Click() {
    const QString path = session_.paths().help() + QStringLiteral("/quillfen.html");
    if (!QFile::exists(path)) {
        session_.paths().ensureFolders();
        // A failed copy leaves the permissions alone, and openOrTell below still runs with the
        // same path.
        if (QFile::copy(QStringLiteral(":/help/quillfen.html"), path))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    // Without a program to show it the user still learns where the help is.
    openOrTell(session_, path,
               QStringLiteral(
                   "The help cannot be shown: no program to show it was found. The help is in the file ") +
                   path);
}

void mdiMain::mnuHelpAbout_Click() {
    guarded(session_.prompter(), [&] {
        // The about box lives on the stack for the length of the run, parented to this window;
        // guarded reports any error raised while building or running it.
        frmAbout about(session_, this);
        session_.dialogs().run(about);
    });
}

} // namespace qf

#include "moc_mdimain.cpp"
