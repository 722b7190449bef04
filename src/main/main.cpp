#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>

#include "frmlogin.h"
#include "mdimain.h"
#include "memory.h"
#include "navigator.h"
#include "paths.h"
#include "platform/localserver.h"
#include "platform/system.h"
#include "programstyle.h"
#include "reporttemplates.h"
#include "seams_qt.h"
#include "session.h"
#include "settings.h"

namespace {

void say(const QString& text) {
    std::fprintf(stderr, "quillfen: %s\n", qPrintable(text));
}

// Modal dialogs as usual. QUILLFEN_AUTOCANCEL (a comma-separated list of window
// names) has the named windows cancel themselves as soon as they are shown: the
// test that starts the real program uses it to get past the login window.
class MainDialogRunner : public qf::ExecDialogRunner {
public:
    MainDialogRunner() {
        const QString list = qEnvironmentVariable("QUILLFEN_AUTOCANCEL");
        if (!list.isEmpty())
            autoCancel_ = list.split(u',', Qt::SkipEmptyParts);
    }
    int run(QDialog& dialog) override {
        if (autoCancel_.contains(dialog.objectName())) {
            say(dialog.objectName() + QStringLiteral(" shown and cancelled (QUILLFEN_AUTOCANCEL)"));
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        }
        return ExecDialogRunner::run(dialog);
    }

private:
    QStringList autoCancel_;
};

// Writes the installation settings of a new installation. The administrator's
// password comes from the environment, never from the command line.
int writeSettings(const qf::Paths& paths) {
    qf::InstallSettings settings(paths.settingsFile());
    if (settings.exists()) {
        say(QStringLiteral("%1 exists already; it is left as it is").arg(settings.path()));
        return 1;
    }
    const QString password = qEnvironmentVariable("QUILLFEN_ADMIN_PASSWORD");
    if (password.isEmpty()) {
        say(QStringLiteral("set QUILLFEN_ADMIN_PASSWORD to the database administrator's password"));
        return 2;
    }
    const QString login = qEnvironmentVariable("QUILLFEN_ADMIN_LOGIN", QStringLiteral("quillfen"));
    // The administrator logs on through the login window, which takes at most 15
    // characters and drops blanks at either end: a login or password it cannot pass
    // on would lock the administrator out.
    auto usable = [](const QString& text) {
        return !text.isEmpty() && text.size() <= qf::frmLogin::MaxLength && text == text.trimmed();
    };
    if (!usable(login) || !usable(password)) {
        say(QStringLiteral("the administrator's login and password must each be 1 to %1 characters long, "
                           "without blanks at either end")
                .arg(qf::frmLogin::MaxLength));
        return 2;
    }
    if (!paths.ensureFolders()) {
        say(QStringLiteral("cannot create the program folder %1").arg(paths.home()));
        return 1;
    }
    qf::InstallSettings::Initial init;
    init.adminLogin = login;
    init.adminPassword = password;
    init.defaultUserName = init.adminLogin;
    init.databaseContact = qEnvironmentVariable("QUILLFEN_CONTACT");
    init.version = QStringLiteral(QF_VERSION);
    init.revision = QStringLiteral("1");
    if (!settings.writeInitial(init)) {
        say(QStringLiteral("cannot write %1").arg(settings.path()));
        return 1;
    }
    say(QStringLiteral("installation settings written to %1").arg(settings.path()));
    return 0;
}

// The default service command: create the private database server where it does
// not exist yet, then start it without waiting.
int startLocalServer(const qf::Paths& paths, bool stop) {
    qf::InstallSettings settings(paths.settingsFile());
    const auto server = qf::platform::LocalServer::forHome(paths.home(), settings.localPort());
    QString err;
    if (stop) {
        err = server.stop();
    } else {
        err = server.create(settings.adminLogin(), settings.adminPassword());
        if (err.isEmpty())
            err = server.start();
    }
    if (!err.isEmpty()) {
        say(err);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const qf::Paths paths(qf::Paths::resolveHome(args));

    if (args.contains(u"--write-settings")) {
        QCoreApplication app(argc, argv);
        return writeSettings(paths);
    }
    if (args.contains(u"--start-local-server") || args.contains(u"--stop-local-server")) {
        QCoreApplication app(argc, argv);
        return startLocalServer(paths, args.contains(u"--stop-local-server"));
    }

    if (!qf::platform::haveDisplay()) {
        std::fprintf(stderr, "quillfen: no display found. Start it from a desktop session "
                             "(or set QT_QPA_PLATFORM=offscreen for tests).\n");
        return 2;
    }
    qf::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillfen"));
    qf::setUpPainting();
    paths.ensureFolders();
    // The report templates are the program's own files; one the user edited stays as it is.
    const QStringList unwritten = qf::reports::writeMissingTemplates(paths);
    if (!unwritten.isEmpty())
        say(QStringLiteral("cannot write the report templates %1 into %2")
                .arg(unwritten.join(QStringLiteral(", ")), paths.config()));
    if (!QFileInfo::exists(paths.settingsFile())) {
        say(QStringLiteral("no installation settings in %1; start it with scripts/run, which writes them")
                .arg(paths.settingsFile()));
        return 2;
    }

    qf::MessageBoxPrompter prompter;
    MainDialogRunner dialogs;
    qf::SystemClock clock;
    qf::SystemDesktop desktop;
    qf::Session session(qf::Session::Seams{&prompter, &dialogs, nullptr, &clock, &desktop}, paths);

    qf::mdiMain main(session);
    prompter.setParent(&main);
    qf::MainNavigator navigator(main);
    session.setNavigator(&navigator);
    QObject::connect(&main, &qf::mdiMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    if (main.startup().Main() == qf::Startup::Result::Ended)
        return 0;
    return app.exec();
}
