#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace qf {

// The installation settings, kept in tarvane.ini in the program folder.
//
// [Tarvane] holds the values that start-up visits in a fixed order: _Server,
// _Database, LastBackup, CleanInstall, then Version and Revision. [Installation]
// holds the administrator login for the first-run set-up, the login window's default
// user name, the contact for database problems, the command that starts the database
// service, the local server's port and how long a statement waits for another user's
// rows. The file holds the administrator's password,
// so it is kept readable by its owner only.
class InstallSettings {
public:
    explicit InstallSettings(const QString& iniPath);

    const QString& path() const { return path_; }
    bool exists() const;

    // False when the file is missing or cannot be read (a folder, no read right).
    bool readable() const;

    // The values of the [Tarvane] section present in the file, in the order start-up
    // handles them.
    QList<QPair<QString, QString>> tarvaneValues() const;
    // Looks one value up by its exact name; a null string when absent.
    QString registryValue(const QString& name) const;
    // Changes a value that exists; returns false (and writes nothing) when it does not.
    bool updateRegistryValue(const QString& name, const QString& value);

    QString adminLogin() const;
    QString adminPassword() const;
    // Changes the administrator's password after the login's own password changed.
    // Returns false when the file could not be written.
    bool updateAdminPassword(const QString& password);
    QString defaultUserName() const;
    QString databaseContact() const;
    QString serviceCommand() const;
    int localPort() const;
    // How long a statement waits for rows another user holds before it gives up
    // (LockTimeoutSeconds; 0 waits for ever). Five seconds when unset or not a number.
    int lockTimeoutSeconds() const;

    // Writes the whole file for a new installation (mode 0600).
    struct Initial {
        QString server = QStringLiteral("Localhost");
        QString database = QStringLiteral("personnel");
        QString lastBackup = QStringLiteral("00/00/0000");
        QString cleanInstall = QStringLiteral("Yes");
        QString version;
        QString revision;
        QString adminLogin;
        QString adminPassword;
        QString defaultUserName;
        QString databaseContact;
        QString serviceCommand;
        int localPort = 0;
    };
    bool writeInitial(const Initial& values);

    // True when the file (or, for a new file, its folder) can be written.
    bool writable() const;

    static const QStringList& registryOrder();

private:
    QString read(const QString& key) const;
    bool restrictPermissions() const;
    QString path_;
};

} // namespace qf
