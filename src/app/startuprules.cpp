/*
 * Start-up rules that turn stored option values into decisions: a server name into a host and
 * port, numeric options into 16-bit integers, test, first-aid and backup dates into reminders, and
 * the language setting into a yes or no. No function here touches the database or keeps state.
 * Each takes what it needs as arguments, including today's date and the short-date format, so its
 * result depends on its inputs alone.
 */
#include "startuprules.h"

#include <cmath>

#include "errors.h"
#include "shared.h"

namespace qf::startup {

QString rewriteLocalhost(const QString& serverValue, const QString& computerName) {
    // The match is exact and case-sensitive, so "localhost" is returned unchanged, unlike the
    // case-insensitive suffix test in resolveServer.
    if (serverValue == u"Localhost")
        return computerName + QStringLiteral("\\tarvane");
    return serverValue;
}

ServerAddress resolveServer(const QString& serverName, const QString& home, int localPort) {
    ServerAddress a;
    const QString name = serverName.trimmed();
    // A trimmed name ending in "\tarvane", in any case, is the local instance: the port comes from
    // localPort, and no host:port parsing is done.
    if (name.endsWith(QStringLiteral("\\tarvane"), Qt::CaseInsensitive)) {
        a.local = true;
        a.host = home; // replaced by the caller with the instance's socket folder
        a.port = localPort;
        return a;
    }
    a.host = name;
    const qsizetype colon = name.lastIndexOf(u':');
    // A leading colon is not taken as a port separator, so ":5432" stays whole as the host, with
    // port 0.
    if (colon > 0) {
        bool ok = false;
        const int port = name.mid(colon + 1).toInt(&ok);
        // "::1" and other IPv6 addresses keep their colons: a port needs digits after
        // the last one and a bracketed or colon-free host before it.
        const QString host = name.left(colon);
        // "dbhost:5433" gives host "dbhost" and port 5433, and "[::1]:5432" gives "::1" once the
        // brackets are stripped. For "::1" the host before the last colon is ":", which contains a
        // colon and is unbracketed, so the whole text stays the host with port 0.
        if (ok && port > 0 && port < 65536 && (!host.contains(u':') || host.startsWith(u'['))) {
            a.host = host;
            if (a.host.startsWith(u'[') && a.host.endsWith(u']'))
                a.host = a.host.mid(1, a.host.size() - 2);
            a.port = port;
        }
    }
    return a;
}

int toInt16(const QVariant& value) {
    // A null variant and a blank string both end as empty text, and both are refused as Type
    // mismatch.
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    if (text.isEmpty() || !isnumeric(text))
        throw AppError(13, QStringLiteral("Type mismatch"));
    const double d = std::nearbyint(text.toDouble()); // half to even, as it always rounded
    // The range check follows rounding: "32767.4" rounds to 32767 and passes, while "32767.5"
    // rounds to 32768 and is Overflow.
    if (d < -32768 || d > 32767)
        throw AppError(6, QStringLiteral("Overflow"));
    return int(d);
}

bool testReminderDue(const QDate& lastTest, int months, const QDate& today) {
    if (months == 0 || !lastTest.isValid())
        return false;
    // With a 12-month interval the reminder fires once the last test plus 11 months lies before
    // today, which is a month ahead of testDueDate's last test plus 12 months.
    return addMonths(lastTest, months - 1) < today;
}

QDate testDueDate(const QDate& lastTest, int months) {
    return addMonths(lastTest, months);
}

bool firstAiderDue(const QDate& qualified, const QDate& today) {
    // Thirty-five months, one less than firstAiderDeadline's 36, so the aider is listed from the
    // last month before the deadline onward.
    return qualified.isValid() && addMonths(qualified, 35) < today;
}

QDate firstAiderDeadline(const QDate& qualified) {
    return addMonths(qualified, 36);
}

std::optional<QString> backupReminder(const QString& lastBackup, int noDaysBackup, const QDate& today,
                                      const ShortDate& format) {
    // This is checked before noDaysBackup, so the never-backed-up warning still shows when the
    // reminder interval is 0.
    if (lastBackup == u"00/00/0000")
        return QStringLiteral("This software has never been backed up. It is advisable to backup regularly");
    if (noDaysBackup == 0)
        return std::nullopt;
    // ISO text is tried first, and the short-date format only when that fails, so both stored
    // forms are read.
    QDate last = QDate::fromString(lastBackup.trimmed(), Qt::ISODate);
    if (!last.isValid())
        last = format.parse(lastBackup);
    // Text that neither form reads gives no reminder. With noDaysBackup 7, a backup 7 days ago is
    // quiet and one 8 days ago reminds, because last plus 7 must fall before today.
    if (!last.isValid() || last.addDays(noDaysBackup) >= today)
        return std::nullopt;
    return QStringLiteral("The lastbackup date was ") + format.format(last) +
           QStringLiteral(". It is advisable to backup regularly");
}

QDate testDate(const QVariant& value, const ShortDate& format) {
    if (value.isNull())
        return QDate();
    // A value already typed as a date is used as it is; any other type goes through toString and
    // the short format.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return format.parse(value.toString());
}

bool isKnownLanguage(const QString& language) {
    const QString l = language.trimmed();
    // The language must match exactly after trimming, including case.
    return l == u"English (UK)" || l == u"English (US)";
}

} // namespace qf::startup
