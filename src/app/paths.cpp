/*
 * Finds the program's home folder from the command line or the environment, builds the fixed
 * sub-folder paths beneath it, and creates them on request.
 */
#include "paths.h"

#include <QDir>
#include <QFileDevice>

namespace qf {

Paths::Paths(const QString& home) : home_(QDir::cleanPath(home)) {}

QString Paths::resolveHome(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A --home with no value after it is ignored and the search goes on; the first --home form
        // found wins over QUILLFEN_HOME.
        if (args[i] == u"--home" && i + 1 < args.size())
            return QDir(args[i + 1]).absolutePath();
        if (args[i].startsWith(u"--home="))
            return QDir(args[i].mid(7)).absolutePath();
    }
    const QString env = qEnvironmentVariable("QUILLFEN_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QDir::homePath() + QStringLiteral("/.local/share/quillfen");
}

QString Paths::config() const {
    return home_ + QStringLiteral("/config");
}
QString Paths::backups() const {
    return home_ + QStringLiteral("/backups");
}
QString Paths::log() const {
    return home_ + QStringLiteral("/log");
}
QString Paths::help() const {
    return home_ + QStringLiteral("/help");
}
QString Paths::exports() const {
    return home_ + QStringLiteral("/exports");
}
QString Paths::settingsFile() const {
    return home_ + QStringLiteral("/tarvane.ini");
}

bool Paths::ensureFolders() const {
    QDir d;
    bool ok = d.mkpath(home_);
    for (const QString& sub : {config(), backups(), log(), help()})
        ok = d.mkpath(sub) && ok;
    // Only an exports folder created here gets owner-only permissions; an existing one keeps its
    // own. Every mkpath runs even after a failure, since ok is tested last.
    if (!d.exists(exports()))
        ok = d.mkdir(exports(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
             ok;
    return ok;
}

} // namespace qf
