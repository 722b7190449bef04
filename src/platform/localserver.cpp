/*
 * Lays out, creates, starts and stops a private PostgreSQL cluster for one program folder. forHome
 * derives every path from that folder once. create writes the administrator password to a
 * short-lived private file and runs initdb through run(). start asks pg_ctl whether a server
 * already runs, prepares the log, spawns postgres directly with spawnServer and polls it until it
 * answers, exits or runs out of time. When the effective user is root, folders and files are
 * chowned to the postgres account and each program runs under runuser.
 */
#include "localserver.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include <libpq-fe.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace qf::platform {

// The environment variable QF_PG_BINDIR wins when set and non-empty; otherwise a compile-time
// QF_PG_BINDIR macro is used, else a fixed path.
QString postgresBinDir() {
    const QString env = qEnvironmentVariable("QF_PG_BINDIR");
    if (!env.isEmpty())
        return env;
#ifdef QF_PG_BINDIR
    return QStringLiteral(QF_PG_BINDIR);
#else
    return QStringLiteral("/usr/lib/postgresql/15/bin");
#endif
}

// A sibling version folder is only tried when the base ends in "bin", and only taken if pg_dump
// there is executable; e.g. base /usr/lib/postgresql/15/bin with serverMajor 16 tries
// /usr/lib/postgresql/16/bin/pg_dump, else returns the base.
QString postgresBinDir(int serverMajor) {
    const QString base = postgresBinDir();
    // Debian and others: /usr/lib/postgresql/<major>/bin.
    const QDir bin(base);
    QDir versions(base);
    // cdUp moves versions in place: the two calls take it from .../15/bin to .../postgresql, and
    // if either fails the base is kept.
    if (bin.dirName() == u"bin" && versions.cdUp() && versions.cdUp()) {
        const QString candidate = versions.filePath(QString::number(serverMajor) + QStringLiteral("/bin"));
        if (QFileInfo(candidate + QStringLiteral("/pg_dump")).isExecutable())
            return candidate;
    }
    return base;
}

bool isLocalServerName(const QString& serverName) {
    // Only the suffix is checked, ignoring case and surrounding spaces, so " pc\TARVANE " matches
    // too; the computer part is not compared with this computer's name.
    return serverName.trimmed().endsWith(QStringLiteral("\\tarvane"), Qt::CaseInsensitive);
}

// As root, base is named by the first ten hex digits of the SHA-1 of the home folder's absolute
// path, so the same home maps to the same folder each time. Otherwise base is the home folder
// itself. data, socket and logFile all lie inside base.
LocalServer LocalServer::forHome(const QString& home, int port) {
    LocalServer s;
    s.asPostgres = ::geteuid() == 0;
    if (s.asPostgres) {
        const QByteArray hash =
            QCryptographicHash::hash(QDir(home).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
        s.base = QStringLiteral("/var/lib/postgresql/quillfen-") + QString::fromLatin1(hash.left(10));
    } else {
        s.base = QDir(home).absolutePath();
    }
    s.data = s.base + QStringLiteral("/pgdata");
    s.socket = s.base + QStringLiteral("/pgsocket");
    s.logFile = s.base + QStringLiteral("/pgserver.log");
    if (port > 0)
        s.port = port;
    return s;
}

bool LocalServer::exists() const {
    // initdb writes PG_VERSION into the data folder, so its presence counts as a finished cluster;
    // create() removes a half-made one to keep this test meaningful.
    return QFileInfo::exists(data + QStringLiteral("/PG_VERSION"));
}

// Gives a file or folder to the postgres account when the instance runs as it.
static bool handOver(const LocalServer& s, const QString& path) {
    // Not running as root means there is nothing to hand over, which counts as success.
    if (!s.asPostgres)
        return true;
    const passwd* pw = ::getpwnam("postgres");
    if (!pw)
        return false;
    return ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

static bool makePrivateFolder(const LocalServer& s, const QString& path) {
    // mkpath also succeeds for an existing folder, so mode 0700 and ownership are applied again on
    // each call, e.g. to the socket folder on every start().
    if (!QDir().mkpath(path))
        return false;
    if (::chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return handOver(s, path);
}

// Runs one server program, as the postgres account where needed, and waits for it.
static QString run(const LocalServer& s, const QString& program, const QStringList& args, int timeoutMs) {
    // Returns empty text on success, else a message naming the program: not started within 10 s,
    // not finished within timeoutMs (it is then killed and given 2 s to end), a crash, or a
    // non-zero exit with its output.
    QProcess p;
    const QString exe = postgresBinDir() + u'/' + program;
    if (s.asPostgres) {
        // "--" ends runuser's own options so the program path and its arguments reach the program
        // unchanged.
        p.setProgram(QStringLiteral("runuser"));
        p.setArguments(
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe} + args);
    } else {
        p.setProgram(exe);
        p.setArguments(args);
    }
    p.setWorkingDirectory(s.base);
    p.setStandardInputFile(QProcess::nullDevice());
    // Merged channels let readAll below return stdout and stderr together for the error text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    if (!p.waitForStarted(10000))
        return program + QStringLiteral(" could not be started: ") + p.errorString();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return program + QStringLiteral(" did not finish in time");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed();
    return QString();
}

QString LocalServer::create(const QString& adminLogin, const QString& adminPassword) const {
    // An existing cluster returns at once with no error, so this can be called on every launch;
    // credentials are only checked when initdb must run.
    if (exists())
        return QString();
    if (adminLogin.trimmed().isEmpty() || adminPassword.isEmpty())
        return QStringLiteral("The installation settings name no administrator login and password");
    if (!makePrivateFolder(*this, base) || !makePrivateFolder(*this, socket))
        return QStringLiteral("Cannot create the folder ") + base;

    const QString pwfile = base + QStringLiteral("/.pwfile");
    {
        // The block closes f, so the password is written out before the file is handed over and
        // read by initdb.
        QFile f(pwfile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("Cannot write ") + pwfile;
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(adminPassword.toUtf8() + '\n');
    }
    QString err = handOver(*this, pwfile) ? QString() : QStringLiteral("Cannot hand the password file over");
    if (err.isEmpty())
        err = run(*this, QStringLiteral("initdb"),
                  {QStringLiteral("-D"), data, QStringLiteral("-U"), adminLogin.trimmed(),
                   QStringLiteral("--pwfile=") + pwfile, QStringLiteral("--auth-local=scram-sha-256"),
                   QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                   QStringLiteral("--locale=C.UTF-8")},
                  180000);
    // The password file is removed whatever the outcome, including a failed hand-over or initdb.
    QFile::remove(pwfile);
    if (!err.isEmpty()) {
        // A half-made cluster would be taken for a finished one next time.
        QDir(data).removeRecursively();
    }
    return err;
}

// The last lines of the server's log: why a start failed.
static QString logTail(const QString& logFile) {
    // Reads at most the last 4096 bytes and returns up to the last five lines; empty when the log
    // cannot be opened.
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    if (f.size() > 4096)
        f.seek(f.size() - 4096);
    const QStringList lines = QString::fromLocal8Bit(f.readAll()).trimmed().split(u'\n');
    return lines.mid(qMax(0, int(lines.size()) - 5)).join(u'\n');
}

// Starts the server process with an argument vector, in a session of its own so
// that it outlives the command that started it; its output goes to the log file.
// No shell ever sees the folder names (pg_ctl would hand them to one).
static pid_t spawnServer(const LocalServer& s, QString* error) {
    // As root, argv[0] is "runuser", found on PATH by posix_spawnp; otherwise it is the absolute
    // postgres path.
    QStringList args;
    if (s.asPostgres)
        args << QStringLiteral("runuser") << QStringLiteral("-u") << QStringLiteral("postgres")
             << QStringLiteral("--");
    // -k puts the socket in the socket folder, and an empty listen_addresses keeps postgres off
    // every TCP address.
    args << postgresBinDir() + QStringLiteral("/postgres") << QStringLiteral("-D") << s.data
         << QStringLiteral("-k") << s.socket << QStringLiteral("-p") << QString::number(s.port)
         << QStringLiteral("-c") << QStringLiteral("listen_addresses=");
    // bytes owns the encoded strings; argv holds pointers into them, so bytes must outlive the
    // posix_spawnp call.
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(s.logFile);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // In the child, stdin reads /dev/null, stdout appends to the log (created with mode 0600 if
    // missing) and stderr is a copy of stdout.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // SETSIGMASK with an empty set unblocks every signal and SETSIGDEF with a full set resets
    // every handler to default, so nothing masked or ignored here carries over into the server.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        *error = QStringLiteral("The database server could not be started: ") +
                 QString::fromLocal8Bit(strerror(rc));
        // Zero is never a child's pid, so start() reads it as failure and returns error.
        return 0;
    }
    return pid;
}

QString LocalServer::start() const {
    if (!exists())
        return QStringLiteral("No database cluster in ") + data;
    if (!makePrivateFolder(*this, socket))
        return QStringLiteral("Cannot create the folder ") + socket;
    if (QFileInfo::exists(data + QStringLiteral("/postmaster.pid"))) {
        // Either running already, or left behind by a crash; pg_ctl tells which.
        if (run(*this, QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("status")},
                20000)
                .isEmpty())
            return QString();
    }
    // The log is the server's own, written as its account.
    {
        QFile f(logFile);
        // Append mode creates the log if missing without truncating earlier runs, so handOver has
        // a file to chown before the server, under its own account, appends to it.
        if (!f.open(QIODevice::Append))
            return QStringLiteral("Cannot write ") + logFile;
    }
    if (!handOver(*this, logFile))
        return QStringLiteral("Cannot hand the server's log over: ") + logFile;

    QString error;
    const pid_t pid = spawnServer(*this, &error);
    if (!pid)
        return error;
    // Only a server that answers has started: one that stops at once (a setting it
    // refuses, a socket that is taken) says why in its log.
    const QByteArray host = QFile::encodeName(socket), portText = QByteArray::number(port);
    // host is the socket folder, so libpq connects through the Unix socket; connect_timeout caps
    // each ping at two seconds.
    const char* keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
    const char* values[] = {host.constData(), portText.constData(), "postgres", "2", nullptr};
    QDeadlineTimer deadline(startTimeoutMs);
    for (;;) {
        // Any other ping result, such as a server still starting or not answering yet, keeps the
        // loop going.
        if (PQpingParams(keys, values, 0) == PQPING_OK)
            return QString();
        int status = 0;
        // WNOHANG returns the pid only once the child has ended, reaping it; as root the child is
        // runuser, which ends together with postgres.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            const QString tail = logTail(logFile);
            return QStringLiteral("The database server stopped as it started") +
                   (tail.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + tail);
        }
        // The deadline is checked after the ping and the exit test, so one last attempt is made;
        // the default 60000 ms reads "within 60 seconds".
        if (deadline.hasExpired())
            return QStringLiteral("The database server did not accept connections within %1 seconds; see %2")
                .arg(startTimeoutMs / 1000)
                .arg(logFile);
        // Attempts are 100 ms apart, plus up to two seconds for each ping that times out.
        QThread::msleep(100);
    }
}

QString LocalServer::stop() const {
    // Without postmaster.pid nothing counts as running and empty text is returned; otherwise
    // pg_ctl stops the server in fast mode and, with -w, waits for it, up to 60 s.
    if (!QFileInfo::exists(data + QStringLiteral("/postmaster.pid")))
        return QString();
    return run(*this, QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), data, QStringLiteral("-m"), QStringLiteral("fast"),
                QStringLiteral("-w"), QStringLiteral("stop")},
               60000);
}

} // namespace qf::platform
