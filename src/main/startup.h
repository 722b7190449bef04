#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "db.h"

namespace qf {

class Session;
class frmLogin;

// What the start-up needs of the main window.
class StartupShell {
public:
    virtual ~StartupShell() = default;
    // Shows the main window; the first time in a run of the program its loading
    // shows the splash window first.
    virtual void showMainWindow() = 0;
    // Tells the user what the start-up is busy with: until the main window has loaded,
    // the splash window is on the screen from the first call on, with a line naming the
    // step under way (empty: the step ended; its line stays until the next); afterwards a
    // step shows the splash over the main window for as long as it lasts.
    virtual void showStep(const QString& step) = 0;
    // Restore mode leaves only File and Backup/Restore usable.
    virtual void setRestoreMode(bool restore) = 0;
    virtual void closeMainWindow() = 0;
};

// The start-up: settings, first-run set-up of the database, log-on, options and
// reminders, restore mode, the first-run country question and the date format.
// Main() runs it from the top; it runs again after Log off and after a restore.
class Startup {
public:
    enum class Result {
        Ready, // the session is open and the main window usable
        Ended, // Cancel or the fourth error: the program ends
    };

    Startup(Session& session, StartupShell& shell);
    ~Startup();

    Result Main();

    // Runs the database-service start command of the installation settings without
    // waiting for it; by default that creates and starts the private instance.
    void startserver();
    // The default service command: this program, asked to start the private instance.
    QStringList defaultServiceCommand() const;

    // How long to wait, after the start command, for the server to answer before the
    // failing operation is tried again.
    void setServerStartWait(int milliseconds) { serverStartWaitMs_ = milliseconds; }

    // Where the session connects for a server name (the private instance's socket
    // folder for <computer>\tarvane).
    ConnectParams serverParams(const QString& database) const;

    // The login window while a run has it loaded (tests read it).
    frmLogin* loginWindow() const { return login_.get(); }

private:
    enum class Flow { Done, Skipped, Stop };
    enum class Outcome { Ready, Ended, Relogon };
    // What an operation does, for what its failure leads to.
    enum class Role {
        Plain,     // counted and skipped
        UserLogon, // a log-on the server turns away is told, and the log-on asked for again
        Setup,     // the first-run set-up: the reason is shown, then counted and skipped
        Upgrade,   // bringing the database up to date: the reason is shown and the run ends
    };

    Outcome runOnce();
    // Runs one operation under the start-up's error policy. Stop means the run ends
    // here, with stopAs_ telling how.
    Flow attempt(const std::function<void()>& op, Role role = Role::Plain);
    // Why the set-up or the upgrade failed, in words the administrator can act on.
    QString setupReason(const AppError& error, DbErrorKind kind) const;
    // Shows the message and ends the run, and with it the program.
    void stopWith(const QString& message);
    void fatal();
    Flow checkDatabaseVersion();
    void waitForServer();
    // Starts the database server (creating the private one first where it does not
    // exist yet) and waits for it, with the step on the splash.
    void bringUpServer();
    void readSettings();
    void attach();
    void loadOptions();
    void remindFirstAiders();
    void askCountry();
    void closeLogin();

    Session& session_;
    StartupShell& shell_;
    std::unique_ptr<frmLogin> login_;
    Outcome stopAs_ = Outcome::Ended;
    int serverStartWaitMs_ = 30000;
    bool stopped_ = false;
    bool firstRunCarried_ = false;
};

} // namespace qf
