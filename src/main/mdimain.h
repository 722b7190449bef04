#pragma once

#include <memory>

#include <QHash>
#include <QMainWindow>

#include "startup.h"
#include "windowtable.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace qf {

class Session;
class frmSplash;

// The main window: the menus and the toolbar from which every window of the program
// is opened, and the area in which child windows live.
class mdiMain : public QMainWindow, public StartupShell {
    Q_OBJECT
public:
    explicit mdiMain(Session& session, QWidget* parent = nullptr);
    ~mdiMain() override;

    Session& session() { return session_; }
    Startup& startup() { return startup_; }
    QMdiArea* mdiArea() const { return mdiArea_; }

    // Puts a new child window into the main window and shows it; closing it destroys it.
    void addChild(QWidget* window);
    // Runs the start-up again (Log off, a finished restore). Returns false when the
    // program is to end; programEnded() has then been emitted.
    bool runStartup();

    // The employee delete list (Personnel > Employee > Delete, toolbar "frmdelete").
    void deleteuser();

    // StartupShell
    void showMainWindow() override;
    void showStep(const QString& step) override;
    void setRestoreMode(bool restore) override;
    void closeMainWindow() override;

    QAction* item(const QString& objectName) const { return items_.value(objectName); }
    QToolBar* Toolbar1;

signals:
    void programEnded();

public slots:
    void mnuFileLogoff_Click();
    void mnuFileExit_Click();
    void mnuContents_Click();
    void mnuHelpAbout_Click();
    void Toolbar1_ButtonClick(QAction* button);
    // Ctrl+F4: closes the active child window as its close box does; a window without
    // a close box stays.
    void closeActiveChild();

private:
    QMenu* addMenu(QMenu* parent, const char* name, const QString& caption);
    QAction* addItem(QMenu* parent, const char* name, const QString& caption);
    QAction* addTopItem(const char* name, const QString& caption);
    void buildMenus();
    void buildToolbar();
    void wire(QAction* action, const QString& item);
    void openGuarded(WindowOpener open);

    Session& session_;
    Startup startup_;
    QMdiArea* mdiArea_;
    QHash<QString, QAction*> items_;
    std::unique_ptr<frmSplash> splash_;
    bool loaded_ = false;
};

} // namespace qf
