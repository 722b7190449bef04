/*
 * Reads and writes the installation INI file through a short-lived QSettings object per call, with
 * keys formed from a section prefix and a name. Each write syncs, checks the status inside its own
 * scope and then resets the file to owner-only read and write, so the file keeps mode 0600 after
 * every change. Reads return a null string for an absent key, and numeric getters fall back to 0
 * or a default.
 */
#include "settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace qf {

// In INI format the "Tarvane/" prefix puts a key in the [Tarvane] section, and "Installation/"
// puts it in [Installation].
static const QString kRegistry = QStringLiteral("Tarvane/");
static const QString kInstall = QStringLiteral("Installation/");

InstallSettings::InstallSettings(const QString& iniPath) : path_(iniPath) {}

bool InstallSettings::exists() const {
    return QFileInfo::exists(path_);
}

const QStringList& InstallSettings::registryOrder() {
    // QSettings lists keys sorted, which would put CleanInstall before _Server;
    // the first-run set-up needs the server and database name first.
    static const QStringList order = {QStringLiteral("_Server"),    QStringLiteral("_Database"),
                                      QStringLiteral("LastBackup"), QStringLiteral("CleanInstall"),
                                      QStringLiteral("Version"),    QStringLiteral("Revision")};
    return order;
}

bool InstallSettings::readable() const {
    // A missing path or a folder fails before any open. The open itself catches a file without
    // read permission.
    if (!QFileInfo(path_).isFile())
        return false;
    QFile f(path_);
    return f.open(QIODevice::ReadOnly);
}

QList<QPair<QString, QString>> InstallSettings::tarvaneValues() const {
    QList<QPair<QString, QString>> out;
    QSettings s(path_, QSettings::IniFormat);
    // The output follows the fixed order, not the file's. Names absent from the file are skipped,
    // and keys outside the list never appear.
    for (const QString& name : registryOrder()) {
        const QString key = kRegistry + name;
        if (s.contains(key))
            out.append({name, s.value(key).toString()});
    }
    return out;
}

QString InstallSettings::registryValue(const QString& name) const {
    return read(kRegistry + name);
}

bool InstallSettings::updateRegistryValue(const QString& name, const QString& value) {
    {
        QSettings s(path_, QSettings::IniFormat);
        const QString key = kRegistry + name;
        // The existence check means this never adds a key, only changes one already in the file.
        if (!s.contains(key))
            return false;
        s.setValue(key, value);
        s.sync();
        // The QSettings goes out of scope after its sync and status check, so the permissions are
        // set on the file as written.
        if (s.status() != QSettings::NoError)
            return false;
    }
    return restrictPermissions();
}

QString InstallSettings::read(const QString& key) const {
    QSettings s(path_, QSettings::IniFormat);
    // An absent key gives a null string, which callers can tell apart from a stored empty value.
    return s.contains(key) ? s.value(key).toString() : QString();
}

QString InstallSettings::adminLogin() const {
    return read(kInstall + QStringLiteral("AdminLogin"));
}
QString InstallSettings::adminPassword() const {
    return read(kInstall + QStringLiteral("AdminPassword"));
}
bool InstallSettings::updateAdminPassword(const QString& password) {
    // When neither the file nor, for a new file, its folder can be written, the method stops
    // before touching the file.
    if (!writable())
        return false;
    {
        QSettings s(path_, QSettings::IniFormat);
        s.setValue(kInstall + QStringLiteral("AdminPassword"), password);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    return restrictPermissions();
}

QString InstallSettings::defaultUserName() const {
    return read(kInstall + QStringLiteral("DefaultUserName"));
}
QString InstallSettings::databaseContact() const {
    return read(kInstall + QStringLiteral("DatabaseContact"));
}
QString InstallSettings::serviceCommand() const {
    return read(kInstall + QStringLiteral("ServiceCommand"));
}
int InstallSettings::localPort() const {
    // A missing or non-numeric port reads as 0.
    return read(kInstall + QStringLiteral("LocalPort")).toInt();
}
int InstallSettings::lockTimeoutSeconds() const {
    bool ok = false;
    // The text is trimmed before parsing: " 30 " gives 30, while "abc" or "-1" gives the default
    // of 5. Large values are capped, e.g. 100000 gives 86400, which is 86,400,000 ms and still
    // fits in an int.
    const int seconds = read(kInstall + QStringLiteral("LockTimeoutSeconds")).trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return 5;
    return qMin(seconds, 86400); // a day is as good as for ever, and stays within an int in ms
}

bool InstallSettings::restrictPermissions() const {
    // All permission bits are replaced, leaving owner read and write only (0600).
    return QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool InstallSettings::writable() const {
    const QFileInfo fi(path_);
    if (fi.exists())
        return fi.isWritable();
    return QFileInfo(fi.absolutePath()).isWritable();
}

bool InstallSettings::writeInitial(const Initial& v) {
    // Create the file empty and private before any secret is written into it.
    {
        QFile f(path_);
        // Truncate empties any existing file and creates a missing one, so the file is private
        // before the password goes in. If the open fails, nothing is written.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    if (!restrictPermissions())
        return false;
    {
        QSettings s(path_, QSettings::IniFormat);
        s.setValue(kRegistry + QStringLiteral("_Server"), v.server);
        s.setValue(kRegistry + QStringLiteral("_Database"), v.database);
        s.setValue(kRegistry + QStringLiteral("LastBackup"), v.lastBackup);
        s.setValue(kRegistry + QStringLiteral("CleanInstall"), v.cleanInstall);
        s.setValue(kRegistry + QStringLiteral("Version"), v.version);
        s.setValue(kRegistry + QStringLiteral("Revision"), v.revision);
        s.setValue(kInstall + QStringLiteral("AdminLogin"), v.adminLogin);
        s.setValue(kInstall + QStringLiteral("AdminPassword"), v.adminPassword);
        s.setValue(kInstall + QStringLiteral("DefaultUserName"), v.defaultUserName);
        s.setValue(kInstall + QStringLiteral("DatabaseContact"), v.databaseContact);
        s.setValue(kInstall + QStringLiteral("ServiceCommand"), v.serviceCommand);
        // A port is written only when it is positive, so an omitted one later reads back as 0.
        if (v.localPort > 0)
            s.setValue(kInstall + QStringLiteral("LocalPort"), v.localPort);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    // Permissions are applied again after QSettings has written, so the final file is 0600
    // whatever the write left.
    return restrictPermissions();
}

} // namespace qf
