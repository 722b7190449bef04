#include "system.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHostInfo>
#include <QProcess>
#include <QUrl>

namespace qf::platform {

QString computerName() {
    QString name = QHostInfo::localHostName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0)
        name.truncate(dot);
    return name.toUpper();
}

bool openWithDesktop(const QString& pathOrUrl) {
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

qint64 startDetached(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    return p.startDetached(&pid) ? pid : 0;
}

bool haveDisplay() {
    const QString qpa = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (qpa.startsWith(u"offscreen") || qpa.startsWith(u"minimal") || qpa.startsWith(u"vnc"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace qf::platform
