/*
 * Runs the PostgreSQL command-line tools. conninfo builds a libpq connection string from
 * ConnectParams, and runPgTool starts a tool from the server version's bin folder with the
 * password given through a temporary pass file. It waits for the tool while events keep being
 * processed and returns its exit and error text; ToolFailed turns such a run into an AppError.
 */
#include "pgtools.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

#include "adminrules.h"
#include "platform/localserver.h"

namespace qf::admin {

namespace {

// A conninfo value in single quotes, with backslash and quote escaped by a backslash: a'b becomes
// 'a\'b'.
QString quoteValue(const QString& value) {
    QString v = value;
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

// In a pass file "\" and ":" are escaped with a backslash.
QByteArray passFileField(const QString& value) {
    QString v = value;
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u':', QStringLiteral("\\:"));
    return v.toUtf8();
}

} // namespace

ToolFailed::ToolFailed(const ToolRun& run)
    : AppError(isPermissionDenied(run.errorText) ? errnum::PermissionDenied : errnum::CommandFailed,
               run.errorText.trimmed()) {}

QString conninfo(const ConnectParams& p) {
    QStringList parts;
    parts << QStringLiteral("dbname=") + quoteValue(p.database);
    // An empty host or user and a port of 0 are left out, so libpq's defaults apply.
    if (!p.host.isEmpty())
        parts << QStringLiteral("host=") + quoteValue(p.host);
    if (p.port > 0)
        parts << QStringLiteral("port=") + QString::number(p.port);
    if (!p.user.isEmpty())
        parts << QStringLiteral("user=") + quoteValue(p.user);
    // connect_timeout is at least 1: a setting of 0 or below gives 1 second.
    parts << QStringLiteral("connect_timeout=") + QString::number(qMax(1, p.connectTimeoutSeconds));
    return parts.join(u' ');
}

ToolRun runPgTool(const QString& program, int serverMajor, const QStringList& arguments,
                  const QString& password) {
    ToolRun run;
    QTemporaryFile passFile; // created readable by its owner only
    if (!passFile.open()) {
        run.errorText = QStringLiteral("Cannot create a pass file: ") + passFile.errorString();
        return run;
    }
    // The "*" wildcards match every host, port, database and user, so the one line applies
    // whatever the tool connects to.
    passFile.write("*:*:*:*:" + passFileField(password) + '\n');
    passFile.flush();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the parameters given here count: a password or service from the
    // environment would take precedence over the pass file.
    for (const QString& key : env.keys()) {
        if (key.startsWith(QStringLiteral("PG")))
            env.remove(key);
    }
    env.insert(QStringLiteral("PGPASSFILE"), passFile.fileName());
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));

    QProcess p;
    p.setProgram(platform::postgresBinDir(serverMajor) + u'/' + program);
    p.setArguments(arguments);
    p.setProcessEnvironment(env);
    // Input and output go to the null device; only standard error is kept, for errorText.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(30000)) {
        run.errorText = program + QStringLiteral(" could not be started: ") + p.errorString();
        return run;
    }
    // Waiting in 50 ms steps and processing every event but user input keeps the windows painted
    // without letting the user act while the tool runs.
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(50);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    run.finished = p.exitStatus() == QProcess::NormalExit;
    run.exitCode = p.exitCode();
    run.errorText = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A run that did not end normally and wrote nothing to standard error still gets a message.
    if (!run.finished && run.errorText.isEmpty())
        run.errorText = program + QStringLiteral(" ended unexpectedly: ") + p.errorString();
    return run;
}

} // namespace qf::admin
