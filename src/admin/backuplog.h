#pragma once

#include <QList>
#include <QString>

#include "adminrules.h"

namespace qf::admin {

// The backup log, backuplog.txt in the backups folder: one line per backup made.
class BackupLog {
public:
    explicit BackupLog(const QString& path) : path_(path) {}

    const QString& path() const { return path_; }
    // The backups listed, in file order; a missing log lists none.
    QList<BackupLogEntry> entries() const;
    // Adds a finished backup in place of every earlier line of its path: the file holds
    // this backup now, whatever became of the one an earlier line named. The log is
    // replaced in one step, so that a failure leaves it as it was. Returns an error
    // text, empty on success.
    QString record(const BackupLogEntry& entry) const;

private:
    QString read() const;
    QString path_;
};

} // namespace qf::admin
