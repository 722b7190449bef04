#include "startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>

#include "frmlogin.h"
#include "frmregional.h"
#include "migrations.h"
#include "optionsstore.h"
#include "platform/localserver.h"
#include "platform/system.h"
#include "session.h"
#include "shared.h"
#include "startuprules.h"
#include "startupstore.h"

namespace qf {

namespace {

// A step of the start-up on the splash for as long as the scope lasts.
class StepShown {
public:
    StepShown(StartupShell& shell, const QString& step) : shell_(shell) { shell_.showStep(step); }
    ~StepShown() { shell_.showStep(QString()); }
    StepShown(const StepShown&) = delete;
    StepShown& operator=(const StepShown&) = delete;

private:
    StartupShell& shell_;
};

const QString kAttachConnection = QStringLiteral("qf_attach");
const QString kNewDatabaseConnection = QStringLiteral("qf_attach_new");
const QString kMaintenanceDatabase = QStringLiteral("postgres");
} // namespace

Startup::Startup(Session& session, StartupShell& shell) : session_(session), shell_(shell) {}

Startup::~Startup() = default;

Startup::Result Startup::Main() {
    // A refused log-on starts the run again with the login window as the user left
    // it; the loop keeps that from growing the stack however often it happens.
    // The database set up by the first run of a start-up stays the first run's
    // when the user mistypes the password: the country question is still asked.
    firstRunCarried_ = false;
    for (;;) {
        const Outcome o = runOnce();
        if (o == Outcome::Relogon) {
            firstRunCarried_ = firstRunCarried_ || session_.firstrun;
            continue;
        }
        return o == Outcome::Ready ? Result::Ready : Result::Ended;
    }
}

Startup::Outcome Startup::runOnce() {
    Session& s = session_;
    // The splash from the first moment of the program, before anything may take time.
    shell_.showStep(QString());
    // Every run counts its errors afresh.
    s.starterrors = 0;
    s.firstrun = false;
    stopped_ = false;
    stopAs_ = Outcome::Ended;

    // The installation settings; on the first run after an installation they also
    // set the database up.
    readSettings();
    if (stopped_)
        return stopAs_;
    if (firstRunCarried_)
        s.firstrun = true;

    // The main window, then the login window; its Cancel ends the program.
    if (attempt([&] { shell_.showMainWindow(); }) == Flow::Stop)
        return stopAs_;
    s.restoremode = false;
    if (!login_)
        login_ = std::make_unique<frmLogin>(s.settings().defaultUserName());
    s.dialogs().run(*login_);
    if (login_->logout()) {
        shell_.closeMainWindow();
        closeLogin();
        return Outcome::Ended;
    }

    // The session connection, as the user of the login window.
    const QString user = login_->username();
    const QString password = login_->Password();
    auto logOn = [&](const QString& database) {
        ConnectParams p = serverParams(database);
        p.user = user;
        p.password = password;
        s.connect(p);
    };
    if (attempt(
            [&] {
                logOn(s.databasename);
                s.currentuser = user;
            },
            Role::UserLogon) == Flow::Stop)
        return stopAs_;

    // A database left behind by an earlier version of the program is brought up to
    // date before anything reads it; one written by a newer version is refused.
    if (checkDatabaseVersion() == Flow::Stop)
        return stopAs_;

    // The options with the test reminders, then the first aiders due a refresher.
    loadOptions();
    if (stopped_)
        return stopAs_;
    remindFirstAiders();
    if (stopped_)
        return stopAs_;

    // Restore mode works on the maintenance database with only File and
    // Backup/Restore usable; a normal log-on works on the database itself.
    if (login_->restore()) {
        if (attempt([&] { logOn(kMaintenanceDatabase); }, Role::UserLogon) == Flow::Stop)
            return stopAs_;
        s.restoremode = true;
        shell_.setRestoreMode(true);
    } else {
        if (!s.connected() && attempt([&] { logOn(s.databasename); }, Role::UserLogon) == Flow::Stop)
            return stopAs_;
        shell_.setRestoreMode(false);
    }

    // The blank-password warning, then the login window goes.
    if (login_->txtPassword->text().trimmed().isEmpty())
        s.prompter().inform(QStringLiteral(
            "This account has a blank password. You should change the password for security reasons"));
    closeLogin();

    // The backup reminder.
    const QString& language = s.options().optlanguage;
    const ShortDate format =
        startup::isKnownLanguage(language) ? ShortDate::forLanguage(language) : s.shortdate;
    if (const auto text =
            startup::backupReminder(s.lastbackupdate, s.options().optnodaysbackup, s.clock().today(), format))
        s.prompter().inform(*text);

    // The country question of the first run.
    if (s.firstrun) {
        askCountry();
        if (stopped_)
            return stopAs_;
    }

    // The program's own date format follows the regional setting; the machine's
    // settings are not touched.
    if (startup::isKnownLanguage(s.options().optlanguage))
        s.applyLanguage();

    return Outcome::Ready;
}

Startup::Flow Startup::attempt(const std::function<void()>& op, Role role) {
    for (;;) {
        AppError error(0, QString());
        DbErrorKind kind = DbErrorKind::Other;
        try {
            op();
            return Flow::Done;
        } catch (const DbError& e) {
            error = e;
            kind = e.kind();
        } catch (const AppError& e) {
            error = e;
        } catch (const std::exception& e) {
            error = AppError(errnum::CommandFailed, QString::fromLocal8Bit(e.what()));
        }

        ++session_.starterrors;
        logerror(session_, error.number(), error.description(), QStringLiteral("Main"));
        if (session_.starterrors >= 4) {
            fatal();
            stopped_ = true;
            stopAs_ = Outcome::Ended;
            return Flow::Stop;
        }
        if (role == Role::UserLogon && kind != DbErrorKind::Unreachable) {
            // Only a refused login is the user's to mend; a missing database or a
            // server that turns the log-on away (too many users, no right to the
            // database) is told in its own words. The login window comes back either way.
            QString text = error.description();
            if (kind == DbErrorKind::LoginRefused)
                text = QStringLiteral("Incorrect username or password, please try again");
            else if (kind == DbErrorKind::NoDatabase)
                text = QStringLiteral("The database %1 does not exist on the database server %2.")
                           .arg(session_.databasename, session_.servername);
            session_.prompter().inform(text);
            stopped_ = true;
            stopAs_ = Outcome::Relogon;
            return Flow::Stop;
        }
        if (kind == DbErrorKind::Unreachable) {
            bringUpServer();
            continue; // try the failing operation again
        }
        if (role == Role::Setup) {
            session_.prompter().inform(
                QStringLiteral("The database %1 could not be set up. ").arg(session_.databasename) +
                setupReason(error, kind));
        } else if (role == Role::Upgrade) {
            // Going on with the old tables would fail later, at every turn and far
            // from the cause.
            session_.disconnect();
            stopWith(QStringLiteral("The database %1 could not be brought up to date with this version of "
                                    "Quillfen. ")
                         .arg(session_.databasename) +
                     setupReason(error, kind));
            return Flow::Stop;
        }
        return Flow::Skipped;
    }
}

QString Startup::setupReason(const AppError& error, DbErrorKind kind) const {
    // The set-up works as the administrator login of the settings, not as the user.
    if (kind == DbErrorKind::LoginRefused)
        return QStringLiteral("The database server refused the administrator login of the installation "
                              "settings (%1).")
            .arg(session_.settings().path());
    QString reason = error.description();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

void Startup::stopWith(const QString& message) {
    logerror(session_, errnum::CommandFailed, message, QStringLiteral("Main"));
    session_.prompter().inform(message);
    closeLogin();
    shell_.closeMainWindow();
    stopped_ = true;
    stopAs_ = Outcome::Ended;
}

void Startup::fatal() {
    const QString contact = session_.settings().databaseContact().trimmed();
    const QString sentence =
        contact.isEmpty() ? QStringLiteral("Please contact your system administrator for more information.")
                          : QStringLiteral("Please contact %1 for more information.").arg(contact);
    session_.prompter().inform(QStringLiteral("There is a problem with the database. ") + sentence,
                               QStringLiteral("Database Error"));
    closeLogin();
    shell_.closeMainWindow();
}

QStringList Startup::defaultServiceCommand() const {
    return {QCoreApplication::applicationFilePath(), QStringLiteral("--home"), session_.paths().home(),
            QStringLiteral("--start-local-server")};
}

void Startup::startserver() {
    const QString configured = session_.settings().serviceCommand().trimmed();
    const QStringList command =
        configured.isEmpty() ? defaultServiceCommand() : QProcess::splitCommand(configured);
    if (command.isEmpty())
        return;
    session_.servertaskid = session_.desktop().startProgram(command.first(), command.mid(1));
}

void Startup::bringUpServer() {
    const bool creating =
        platform::isLocalServerName(session_.servername) &&
        !platform::LocalServer::forHome(session_.paths().home(), session_.settings().localPort()).exists();
    const StepShown step(shell_, creating ? QStringLiteral("Creating the database server...")
                                          : QStringLiteral("Starting the database server..."));
    startserver();
    waitForServer();
}

void Startup::waitForServer() {
    // The start command does not wait for the server; a server still starting up
    // would refuse the next try as if the login were wrong, so give it a moment.
    if (serverStartWaitMs_ <= 0)
        return;
    const ConnectParams p = serverParams(kMaintenanceDatabase);
    QDeadlineTimer deadline(serverStartWaitMs_);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // A first start creates the server before it starts it, which on a busy machine takes
    // longer than any fixed wait: while the start command still runs, keep waiting, so
    // that a retry never starts a second one beside it.
    while (pingServer(p) != PingResult::Ok &&
           (!deadline.hasExpired() || session_.desktop().programRunning(session_.servertaskid))) {
        // The splash keeps showing the step meanwhile; what the user types waits.
        QEventLoop pause;
        QTimer::singleShot(250, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

Startup::Flow Startup::checkDatabaseVersion() {
    Session& s = session_;
    int current = 0;
    const Flow read = attempt([&] { current = migrations::currentVersion(s.db()); });
    if (read != Flow::Done)
        return read;
    const int latest = migrations::latestVersion();
    if (current > latest) {
        s.disconnect();
        stopWith(QStringLiteral("The database %1 has been changed by a newer version of Quillfen. "
                                "Please install that version to use it.")
                     .arg(s.databasename));
        return Flow::Stop;
    }
    // Without a version the database was not made by this program: leave it alone.
    if (current == 0 || current == latest)
        return Flow::Done;
    // Users may lack the right to change tables; the administrator login of the
    // installation settings applies the new migrations.
    return attempt(
        [&] {
            const StepShown step(shell_, QStringLiteral("Upgrading the database %1...").arg(s.databasename));
            ConnectParams p = serverParams(s.databasename);
            p.user = s.settings().adminLogin();
            p.password = s.settings().adminPassword();
            const QString name = QStringLiteral("qf_upgrade");
            try {
                StartupStore(openConnection(name, p)).prepareDatabase(s.databasename);
            } catch (...) {
                dropConnection(name);
                throw;
            }
            dropConnection(name);
        },
        Role::Upgrade);
}

ConnectParams Startup::serverParams(const QString& database) const {
    const int localPort = session_.settings().localPort();
    const startup::ServerAddress a =
        startup::resolveServer(session_.servername, session_.paths().home(), localPort);
    ConnectParams p;
    p.database = database;
    if (a.local) {
        const auto local = platform::LocalServer::forHome(session_.paths().home(), localPort);
        p.host = local.socket;
        p.port = local.port;
    } else {
        p.host = a.host;
        p.port = a.port;
    }
    return p;
}

void Startup::readSettings() {
    Session& s = session_;
    InstallSettings& settings = s.settings();
    // Without its settings the program knows neither server nor database: every step
    // after this one would fail for a reason the user could not see.
    if (!settings.readable()) {
        stopWith(QStringLiteral("The installation settings %1 cannot be read.").arg(settings.path()));
        return;
    }
    // A missing value leaves the server of the previous run; a blank one names none.
    const QString server = settings.registryValue(QStringLiteral("_Server"));
    if (server.isNull() ? s.servername.isEmpty() : server.trimmed().isEmpty()) {
        stopWith(QStringLiteral("The installation settings %1 name no database server (_Server).")
                     .arg(settings.path()));
        return;
    }
    for (const auto& [name, value] : settings.tarvaneValues()) {
        if (name == u"_Server") {
            QString server = value;
            attempt([&] {
                const QString rewritten = startup::rewriteLocalhost(server, platform::computerName());
                if (rewritten != server) {
                    if (!settings.updateRegistryValue(QStringLiteral("_Server"), rewritten))
                        throw AppError(errnum::CommandFailed,
                                       QStringLiteral("Cannot write the installation settings ") +
                                           settings.path());
                    server = rewritten;
                }
            });
            if (stopped_)
                return;
            s.servername = server.trimmed();
            // The private instance may not be running yet (the first use, or after
            // the computer restarted): start it before anything tries to reach it.
            if (platform::isLocalServerName(s.servername) &&
                pingServer(serverParams(kMaintenanceDatabase)) == PingResult::NoResponse)
                bringUpServer();
        } else if (name == u"_Database") {
            // PostgreSQL cuts longer names short without a word, so a longer name would
            // open, and on a first run replace, a database of another name.
            if (value.toUtf8().size() > startup::MaxDatabaseNameBytes) {
                stopWith(QStringLiteral("The database name in the installation settings %1 (_Database) is "
                                        "longer than %2 bytes.")
                             .arg(settings.path())
                             .arg(startup::MaxDatabaseNameBytes));
                return;
            }
            s.databasename = value;
        } else if (name == u"LastBackup") {
            s.lastbackupdate = value;
        } else if (name == u"CleanInstall") {
            if (value == u"Yes")
                attach();
        }
        if (stopped_)
            return;
    }
}

void Startup::attach() {
    Session& s = session_;
    InstallSettings& settings = s.settings();
    const QString creating = QStringLiteral("Creating the database %1...").arg(s.databasename);
    bool connected = false;
    const Flow f = attempt(
        [&] {
            // Reaching the server as its administrator is where creating the database starts.
            const StepShown step(shell_, creating);
            ConnectParams p = serverParams(kMaintenanceDatabase);
            p.user = settings.adminLogin();
            p.password = settings.adminPassword();
            openConnection(kAttachConnection, p);
            connected = true;
        },
        Role::Setup);
    if (f == Flow::Stop)
        return;
    if (connected) {
        attempt(
            [&] {
                // The set-up replaces a database: everything that could stop it half-way
                // is checked before anything is dropped.
                const QString name = s.databasename;
                if (!settings.writable())
                    throw AppError(errnum::CommandFailed,
                                   QStringLiteral("The installation settings cannot be written: ") +
                                       settings.path());
                if (migrations::available().isEmpty())
                    throw AppError(errnum::CommandFailed,
                                   QStringLiteral("The program holds no database migrations"));
                static const QStringList reserved = {kMaintenanceDatabase, QStringLiteral("template0"),
                                                     QStringLiteral("template1")};
                if (name.trimmed().isEmpty() || reserved.contains(name.trimmed().toLower()))
                    throw AppError(
                        errnum::CommandFailed,
                        QStringLiteral("\"%1\" is not a database the program may replace").arg(name));
                const StepShown step(shell_, creating);
                const StartupStore admin(QSqlDatabase::database(kAttachConnection, false));
                if (!admin.canCreateDatabases())
                    throw AppError(errnum::PermissionDenied,
                                   QStringLiteral("The administrator login may not create databases"));
                admin.recreateDatabase(name);
                {
                    ConnectParams p = serverParams(name);
                    p.user = settings.adminLogin();
                    p.password = settings.adminPassword();
                    const QSqlDatabase db = openConnection(kNewDatabaseConnection, p);
                    StartupStore(db).prepareDatabase(name);
                }
                dropConnection(kNewDatabaseConnection);
                if (!settings.updateRegistryValue(QStringLiteral("CleanInstall"), QStringLiteral("No")))
                    throw AppError(errnum::CommandFailed,
                                   QStringLiteral("Cannot write the installation settings ") +
                                       settings.path());
            },
            Role::Setup);
        dropConnection(kNewDatabaseConnection);
        dropConnection(kAttachConnection);
    }
    if (!stopped_)
        s.firstrun = true;
}

void Startup::loadOptions() {
    Session& s = session_;
    std::optional<OptionsStore::Row> row;
    if (attempt([&] { row = OptionsStore(s.db()).load(); }) == Flow::Stop || !row)
        return;
    // Each value is read on its own: one that cannot be read counts as an error of the
    // start-up and leaves the session's value as it was. The session takes them all at the end.
    Options o = s.options();
    // Test dates are date columns; a database the program did not set up may still
    // hold them as text typed in the format of the stored regional setting.
    const ShortDate format = ShortDate::forLanguage(row->language.toString());
    const QDate today = s.clock().today();
    const QList<std::function<void()>> ops = {
        [&] { o.optnodaysabsence = startup::toInt16(row->NoDaysAbsence); },
        [&] { o.optbaserate = startup::toInt16(row->baserate); },
        [&] { o.optsickbeforedoc = startup::toInt16(row->SickBeforeDoc); },
        [&] {
            const QDate d = startup::testDate(row->fireexttest, format);
            if (d.isValid())
                o.optfireexttest = d;
        },
        [&] {
            const QDate d = startup::testDate(row->pattest, format);
            if (d.isValid())
                o.optpattest = d;
        },
        [&] {
            if (!row->firelength.isNull() && isnumeric(row->firelength.toString()))
                o.optfirelength = startup::toInt16(row->firelength);
        },
        [&] {
            if (!row->patlength.isNull() && isnumeric(row->patlength.toString()))
                o.optpatlength = startup::toInt16(row->patlength);
        },
        [&] { o.optnodaysbackup = startup::toInt16(row->nodaysbackup); },
        [&] {
            if (startup::testReminderDue(o.optfireexttest, o.optfirelength, today))
                s.prompter().inform(
                    QStringLiteral("Information! The date for the fire extinguisher check is ") +
                    format.format(startup::testDueDate(o.optfireexttest, o.optfirelength)));
        },
        [&] {
            if (row->language.isNull())
                throw AppError(94, QStringLiteral("Invalid use of Null"));
            o.optlanguage = row->language.toString().trimmed();
        },
        [&] {
            if (startup::testReminderDue(o.optpattest, o.optpatlength, today))
                s.prompter().inform(QStringLiteral("Information! The due date for the next PAT check is ") +
                                    format.format(startup::testDueDate(o.optpattest, o.optpatlength)));
        },
    };
    for (const auto& op : ops) {
        if (attempt(op) == Flow::Stop)
            break;
    }
    s.setOptions(o);
}

void Startup::remindFirstAiders() {
    Session& s = session_;
    QList<StartupStore::FirstAider> aiders;
    if (attempt([&] { aiders = StartupStore(s.db()).firstAiders(); }) == Flow::Stop)
        return;
    const QString& language = s.options().optlanguage;
    const ShortDate format =
        startup::isKnownLanguage(language) ? ShortDate::forLanguage(language) : s.shortdate;
    const QDate today = s.clock().today();
    for (const auto& a : aiders) {
        if (!startup::firstAiderDue(a.qualified, today))
            continue;
        s.prompter().inform(QStringLiteral("Employee : ") + a.surname.trimmed() + QStringLiteral(", ") +
                            a.firstnames.trimmed() +
                            QStringLiteral(" is a first aider and requires a refresher course before ") +
                            format.format(startup::firstAiderDeadline(a.qualified)));
    }
}

void Startup::askCountry() {
    Session& s = session_;
    frmRegional country;
    s.dialogs().run(country);
    const QString choice = country.choice();
    // Stored where there is a row to store it in; the session takes it either way.
    attempt([&] { OptionsStore(s.db()).saveLanguage(choice); });
    Options o = s.options();
    o.optlanguage = choice;
    s.setOptions(o);
}

void Startup::closeLogin() {
    login_.reset();
}

} // namespace qf
