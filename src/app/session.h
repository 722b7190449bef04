#pragma once

#include <memory>

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include "dates.h"
#include "db.h"
#include "options.h"
#include "paths.h"
#include "seams.h"
#include "settings.h"

namespace qf {

// Tells the open windows that the program's short-date order changed: a window that shows
// dates shows them again in the new order, so that what it reads back is what it showed.
class DateOrderNews : public QObject {
    Q_OBJECT
signals:
    void changed(const qf::ShortDate& before, const qf::ShortDate& after);
};

// The state every window shares for the length of a log-on session, and the seams
// through which windows reach the user, the clock and the desktop. One object per
// program run; start-up fills it, and each log-on replaces its connection.
class Session {
public:
    struct Seams {
        Prompter* prompter = nullptr;
        DialogRunner* dialogs = nullptr;
        Navigator* navigator = nullptr;
        Clock* clock = nullptr;
        Desktop* desktop = nullptr;
    };

    Session(const Seams& seams, const Paths& paths);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Prompter& prompter() const { return *seams_.prompter; }
    DialogRunner& dialogs() const { return *seams_.dialogs; }
    Navigator& navigator() const { return *seams_.navigator; }
    Clock& clock() const { return *seams_.clock; }
    Desktop& desktop() const { return *seams_.desktop; }
    const Paths& paths() const { return paths_; }
    InstallSettings& settings() { return settings_; }
    const InstallSettings& settings() const { return settings_; }
    void setNavigator(Navigator* navigator) { seams_.navigator = navigator; }

    // The session connection (conn). Windows ask for it each time they need it, so
    // that they work on the new connection after a log-off and log-on. A connection
    // the server has closed (a restart, a terminated backend) is opened again here
    // with the parameters of the log-on; when that fails the dead connection is
    // returned and its next statement reports the lost connection. Each user action
    // makes one attempt: after a failed one no other is made until the event loop has
    // had control again (a user's next click or key comes through it), and then at
    // once, without a pause.
    QSqlDatabase db() const;
    bool connected() const;
    // Opens a new session connection with these parameters and, once it is open,
    // releases the previous one. Every statement on it waits at most the lock timeout
    // of the installation settings for another user's rows. Throws DbError; the old
    // connection stays on failure.
    void connect(const ConnectParams& params);
    void disconnect();
    // The parameters of the current session connection (the password included, for
    // opening a private connection of a window); never logged.
    const ConnectParams& connectParams() const { return params_; }
    // After the session user changed their password: connections opened from now on
    // (private ones, backups) use the new one.
    void setConnectPassword(const QString& password) { params_.password = password; }

    // A connection of its own for a window that keeps a transaction open across user
    // actions, so that nothing else is rolled back with it. Returns its name.
    QString openPrivateConnection();
    static void closePrivateConnection(const QString& name);
    // A private connection is never reopened behind its window's back, since its
    // transaction died with it: the window learns of it here (or from a DbError whose
    // connectionLost() is true), tells the user what was not stored, and asks for a
    // new one. reopenPrivateConnection closes the dead one and returns the new name;
    // it throws DbError when the server cannot be reached.
    static bool privateConnectionAlive(const QString& name);
    QString reopenPrivateConnection(const QString& name);

    bool isrestoremode() const { return restoremode; }
    QString getcurrentuser() const { return currentuser; }
    // The options row as the start-up read it and the options window last saved it.
    const Options& options() const { return options_; }
    void setOptions(const Options& options) { options_ = options; }
    bool isUS() const { return options_.optlanguage == u"English (US)"; }
    // Applies the regional setting to the program's short-date format.
    void applyLanguage() { setShortDate(ShortDate::forLanguage(options_.optlanguage)); }
    // Sets the short-date format; a new order is told to the open windows (dateOrderNews)
    // once it is in place.
    void setShortDate(const ShortDate& dates);
    DateOrderNews& dateOrderNews() const { return *dateOrderNews_; }

    // Session variables.
    QString servername;
    QString databasename;
    QString currentuser;
    QString lastbackupdate;
    bool restoremode = false;
    bool firstrun = false;
    int starterrors = 0;
    qint64 servertaskid = 0;

    // The program's short-date format (set from the regional setting at start-up and by
    // the options window, through setShortDate).
    ShortDate shortdate;

private:
    Seams seams_;
    Paths paths_;
    InstallSettings settings_;
    Options options_;
    QString newConnectionName() const;
    void reopenLost() const;

    ConnectParams params_;
    // db() is const for its callers but may put a new connection in place of a lost one.
    mutable QString connName_;
    mutable int generation_ = 0;
    // Set by a failed reopen until the event loop runs again; actionEnd_ carries the
    // queued call that clears it and takes it along when the session goes.
    mutable bool reopenFailed_ = false;
    std::unique_ptr<QObject> actionEnd_;
    std::unique_ptr<DateOrderNews> dateOrderNews_;
};

} // namespace qf
