#include "system.h"

#include <cerrno>
#include <csignal>

#include <QDesktopServices>
#include <QFileInfo>
#include <QHostInfo>
#include <QMimeDatabase>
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

bool openDocument(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    // An argument list: neither the type nor anything else passes through a shell.
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(5000))
        return false;
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty())
        return false;
    // An absolute path never starts with "-", so it cannot be taken for an option.
    return startDetached(QStringLiteral("xdg-open"), {file}) != 0;
}

qint64 startDetached(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    return p.startDetached(&pid) ? pid : 0;
}

bool processRunning(qint64 pid) {
    // Signal 0 only asks whether the process is there; EPERM means it is, as another user's.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool haveDisplay() {
    const QString qpa = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (qpa.startsWith(u"offscreen") || qpa.startsWith(u"minimal") || qpa.startsWith(u"vnc"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace qf::platform
