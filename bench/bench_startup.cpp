// The start of the program: the first start of a new installation, from starting the
// program to the log-on window, with the private database server and the database made
// on the way; and the log-on on the benchmark data, from OK in the log-on window to a
// usable main window (connection, database version, options, first-aider reminders).
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "benchkit.h"
#include "migrations.h"
#include "platform/localserver.h"
#include "settings.h"
#include "startupstore.h"
#include "testsession.h"

using namespace qf;

namespace {

// The real program started on a new program folder until its log-on window is shown
// (it then cancels itself); the private server is stopped and removed afterwards.
double firstStart(const QString& program) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QUILLFEN_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUILLFEN_ADMIN_PASSWORD", "bench-secret1");
    {
        QProcess write;
        write.setProcessEnvironment(env);
        write.start(program, {"--home", home.path(), "--write-settings"});
        write.waitForFinished(30000);
    }
    env.insert("QUILLFEN_AUTOCANCEL", "frmSplash,frmLogin");
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    run.start(program, {"--home", home.path()});
    QByteArray err;
    double ms = -1;
    while (ms < 0 && run.waitForReadyRead(120000)) {
        err += run.readAll();
        if (err.contains("frmLogin shown and cancelled"))
            ms = t.nsecsElapsed() / 1e6;
    }
    run.waitForFinished(60000);
    if (ms < 0)
        std::fprintf(stderr, "bench: the first start reached no log-on window: %s\n", err.constData());
    QProcess stop;
    stop.setProcessEnvironment(env);
    stop.start(program, {"--home", home.path(), "--stop-local-server"});
    stop.waitForFinished(60000);
    const InstallSettings settings(home.filePath("tarvane.ini"));
    QDir(platform::LocalServer::forHome(home.path(), settings.localPort()).base).removeRecursively();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    const ConnectParams params = ts.database()->adminParams();

    bench::Timer::Options o;
    o.newConnection = true;
    o.setup = [&] { ts->disconnect(); };
    timer->time("log-on (connection, version, options, first-aider reminders)",
                [&] {
                    ts->connect(params);
                    migrations::currentVersion(ts.db());
                    const StartupStore store(ts.db());
                    store.loadOptions();
                    return bench::Outcome{store.firstAiders().size(), {}};
                },
                o);

    // Three runs: each makes a database server of its own.
    const QString program = QCoreApplication::applicationDirPath() + "/../src/main/quillfen";
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(firstStart(program));
    const double ms = bench::median(runs);
    std::printf("%-66s %8d rows  program %8.1f ms  (median of 3)\n",
                "first start to the log-on window (server and database made)", 0, ms);
    bench::tableRow("first start to the log-on window (server and database made)", 0, ms, 0, 0);
    return 0;
}
