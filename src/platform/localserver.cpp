#include "localserver.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace qf::platform {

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

QString postgresBinDir(int serverMajor) {
    const QString base = postgresBinDir();
    // Debian and others: /usr/lib/postgresql/<major>/bin.
    const QDir bin(base);
    QDir versions(base);
    if (bin.dirName() == u"bin" && versions.cdUp() && versions.cdUp()) {
        const QString candidate = versions.filePath(QString::number(serverMajor) + QStringLiteral("/bin"));
        if (QFileInfo(candidate + QStringLiteral("/pg_dump")).isExecutable())
            return candidate;
    }
    return base;
}

bool isLocalServerName(const QString& serverName) {
    return serverName.trimmed().endsWith(QStringLiteral("\\tarvane"), Qt::CaseInsensitive);
}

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
    return QFileInfo::exists(data + QStringLiteral("/PG_VERSION"));
}

// Gives a file or folder to the postgres account when the instance runs as it.
static bool handOver(const LocalServer& s, const QString& path) {
    if (!s.asPostgres)
        return true;
    const passwd* pw = ::getpwnam("postgres");
    if (!pw)
        return false;
    return ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

static bool makePrivateFolder(const LocalServer& s, const QString& path) {
    if (!QDir().mkpath(path))
        return false;
    if (::chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return handOver(s, path);
}

// Runs one server program, as the postgres account where needed, and waits for it.
static QString run(const LocalServer& s, const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    const QString exe = postgresBinDir() + u'/' + program;
    if (s.asPostgres) {
        p.setProgram(QStringLiteral("runuser"));
        p.setArguments(
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe} + args);
    } else {
        p.setProgram(exe);
        p.setArguments(args);
    }
    p.setWorkingDirectory(s.base);
    p.setStandardInputFile(QProcess::nullDevice());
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
    if (exists())
        return QString();
    if (adminLogin.trimmed().isEmpty() || adminPassword.isEmpty())
        return QStringLiteral("The installation settings name no administrator login and password");
    if (!makePrivateFolder(*this, base) || !makePrivateFolder(*this, socket))
        return QStringLiteral("Cannot create the folder ") + base;

    const QString pwfile = base + QStringLiteral("/.pwfile");
    {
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
    QFile::remove(pwfile);
    if (!err.isEmpty()) {
        // A half-made cluster would be taken for a finished one next time.
        QDir(data).removeRecursively();
    }
    return err;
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
    // Only the socket in the instance's own folder: nothing listens on the network.
    // pg_ctl hands these options to the server through a shell, so the folder is
    // quoted: a program folder with a blank (or a quote) in its name still works.
    QString quotedSocket = socket;
    quotedSocket.replace(u'\'', QStringLiteral("'\\''"));
    const QString options =
        QStringLiteral("-k '%1' -p %2 -c listen_addresses=''").arg(quotedSocket).arg(port);
    return run(*this, QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), data, QStringLiteral("-l"), logFile, QStringLiteral("-W"),
                QStringLiteral("-o"), options, QStringLiteral("start")},
               60000);
}

QString LocalServer::stop() const {
    if (!QFileInfo::exists(data + QStringLiteral("/postmaster.pid")))
        return QString();
    return run(*this, QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), data, QStringLiteral("-m"), QStringLiteral("fast"),
                QStringLiteral("-w"), QStringLiteral("stop")},
               60000);
}

} // namespace qf::platform
