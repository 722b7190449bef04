#pragma once

#include <QString>
#include <QStringList>

namespace qf {

// The program folder and the folders beside it.
class Paths {
public:
    explicit Paths(const QString& home = QString());

    // --home DIR, else QUILLFEN_HOME, else ~/.local/share/quillfen.
    static QString resolveHome(const QStringList& arguments);

    const QString& home() const { return home_; }
    QString config() const;
    QString backups() const;
    QString log() const;
    QString help() const;
    // Workbooks the reports and exports write; the owner's alone, since they hold
    // personal data.
    QString exports() const;
    QString settingsFile() const; // tarvane.ini

    // Creates the program folder and its sub-folders where missing.
    bool ensureFolders() const;

private:
    QString home_;
};

} // namespace qf
