#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>

#include "dates.h"
#include "db.h"

namespace qf::startup {

// PostgreSQL keeps the first 63 bytes of a name and drops the rest.
inline constexpr int MaxDatabaseNameBytes = 63;

// The most characters a login name or password takes.
inline constexpr int MaxLoginLength = 15;

// "Localhost" (exactly so) stands for this computer's private server; any other
// value is kept as it is.
QString rewriteLocalhost(const QString& serverValue, const QString& computerName);

// Where a server name leads: <computer>\tarvane is the private instance of the
// program folder, anything else host[:port] (a host name, an address or a socket folder).
struct ServerAddress {
    QString host;
    int port = 0;
    bool local = false;
};
ServerAddress resolveServer(const QString& serverName, const QString& home, int localPort);

// An options value read as a whole number the way the program always has: trimmed
// text, rounded to the nearest whole number. Throws AppError 13 "Type mismatch" for
// a missing or non-numeric value and 6 "Overflow" outside the 16-bit range.
int toInt16(const QVariant& value);

// Test reminders (fire extinguishers, PAT): due once the last test plus one month
// less than the interval lies before today; an interval of 0 or no recorded test
// means no reminder. The due date is the last test plus the whole interval.
bool testReminderDue(const QDate& lastTest, int months, const QDate& today);
QDate testDueDate(const QDate& lastTest, int months);

// First aiders need a refresher within three years of qualifying; they are named
// from a month before that.
bool firstAiderDue(const QDate& qualified, const QDate& today);
QDate firstAiderDeadline(const QDate& qualified);

// A test date of the options row: a date column's value, or date text in the
// stored regional setting's format; invalid when there is none.
QDate testDate(const QVariant& value, const ShortDate& format);

// The backup reminder, or nothing. lastBackup is the stored text, an ISO date or
// (as older versions wrote it) a short date; "00/00/0000" means never backed up.
// The date is shown in the given format.
std::optional<QString> backupReminder(const QString& lastBackup, int noDaysBackup, const QDate& today,
                                      const ShortDate& format);

// The two regional settings; anything else leaves the date format alone.
bool isKnownLanguage(const QString& language);

} // namespace qf::startup
