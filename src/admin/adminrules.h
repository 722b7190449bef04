#pragma once

#include <optional>
#include <variant>

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include "dates.h"
#include "money.h"
#include "options.h"

// The rules of administration: the checks of the user and password dialogs and of the
// options window, the salary increase, the backup name and the backup log, and what
// the backup and restore make of the tools' answers. Pure functions.
namespace qf::admin {

// A refused dialog entry: the message, and whether the password boxes are emptied.
struct Refusal {
    QString message;
    bool clearPasswords = false;
};

// Add User's OK, checked in this order: a name, a name the login window can take, a
// password of 6 to 15 characters once trimmed, and a confirmation that matches.
std::optional<Refusal> checkNewUser(const QString& name, const QString& password, const QString& confirm);
// Change Password's OK: a new password of 6 to 15 characters and its confirmation.
std::optional<Refusal> checkNewPassword(const QString& newPassword, const QString& confirm);

// The options window's boxes as typed.
struct OptionsForm {
    QString absence;    // Text1
    QString tax;        // Text4
    QString patDate;    // Text5
    QString patMonths;  // Combo1
    QString fireDate;   // Text6
    QString fireMonths; // Combo2
    QString backupDays; // Text3
    QString language;   // Combo3
};

enum class OptionsBox { Backup, Absence, Tax, PatDate, PatMonths, FireDate, FireMonths, Language };
// A refused box: the box keeps what was typed.
struct OptionsRefusal {
    QString message;
    OptionsBox box;
};

// OK of the options window: what it stores, checked in this order: the backup box, the
// absence box, the tax box, the PAT test, the fire-extinguisher test and the language.
// The numbers are whole numbers from 0 to 32767 (an empty tax box is 0), and a number
// outside that range is refused with the range; a test date is read in the
// session's short-date format, and an empty one is no test. The language is stored only
// when it differs from the stored one (trimmed); an empty language box keeps it.
std::variant<OptionsWrite, OptionsRefusal>
checkOptions(const OptionsForm& form, const QString& storedLanguage, const ShortDate& format);

// A percentage as typed, held exactly: digits / 10^scale.
struct Percentage {
    qint64 digits = 0;
    int scale = 0;
    bool isZero() const { return digits == 0; }
    bool belowMinus100() const;
};
std::optional<Percentage> parsePercentage(const QString& text);
// The salary raised by the percentage: computed exactly, rounded to four decimals
// half to even, then to the cent half up. Nothing when the result is out of range.
std::optional<Money> raiseSalary(const Money& salary, const Percentage& percent);

// Characters a backup name may hold: codes 32 to 122, but for " ' * . / : < > ? and \.
bool isBackupNameChar(QChar c);
QString filterBackupName(const QString& text);
// The backup file in a folder: one separator between them, and ".dat".
QString backupTarget(const QString& folder, const QString& name);

// One line of the backup log.
struct BackupLogEntry {
    QString when;
    QString description;
    QString path;
    QString size;
};
// A line of the log as read: its text, and its entry when it has four fields or more.
struct BackupLogLine {
    QString raw;
    std::optional<BackupLogEntry> entry;
};
// Fields are quoted where they hold a comma, a quote or a line break; lines end in CR LF.
QString formatLogLine(const BackupLogEntry& entry);
// Reads the log. Quoted fields may hold commas, quotes and line breaks; old unquoted
// lines are read as before (split at every comma, the first four pieces).
QList<BackupLogLine> parseLog(const QString& content);
QList<BackupLogEntry> logEntries(const QString& content);
// The log after a backup to path: with overwrote, its earlier lines are dropped (the
// path compared exactly); the new line goes at the end. Other lines stay as they are.
QString rewriteLog(const QString& content, const BackupLogEntry& added, bool overwrote);

// Where a backup may go: a local disk, neither a network nor a FUSE file system, nor
// memory or the system's own, and not mounted read-only.
bool isLocalDisk(const QString& fsType, bool readOnly);

// A refusal for lack of rights, as pg_dump and pg_restore pass on the server's text.
bool isPermissionDenied(const QString& toolError);

// A database name for the restored copy, beside the live one and not in use.
QString scratchDatabaseName(const QString& live, const QDateTime& now, const QSet<QString>& taken);

// Whether a restored copy may replace the live database.
enum class CopyVersion { Usable, NotOurs, Newer };
CopyVersion checkCopyVersion(int copyVersion, int programVersion);

} // namespace qf::admin
