/*
 * Returns the full path of the first program in the list found on the search path, tried in list
 * order, or empty text when none is found.
 */
#include "sysinfo.h"

#include <QStandardPaths>
#include <QStringList>

namespace qf::platform {

QString systemInfoProgram() {
    static const QStringList candidates = {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
                                           QStringLiteral("gnome-system-monitor"),
                                           QStringLiteral("xfce4-taskmanager")};
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace qf::platform
