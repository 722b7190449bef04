/*
 * Reads and rewrites the backup log file at path_. A file that cannot be opened reads as empty.
 * record replaces the whole file through QSaveFile and returns its error text, or an empty string
 * on success.
 */
#include "backuplog.h"

#include <QFile>
#include <QSaveFile>

namespace qf::admin {

QString BackupLog::read() const {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QList<BackupLogEntry> BackupLog::entries() const {
    return logEntries(read());
}

QString BackupLog::record(const BackupLogEntry& entry) const {
    const QByteArray content = rewriteLog(read(), entry, true).toUtf8();
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    f.write(content);
    if (!f.commit())
        return f.errorString();
    return QString();
}

} // namespace qf::admin
