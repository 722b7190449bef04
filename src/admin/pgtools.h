#pragma once

#include <QString>
#include <QStringList>

#include "db.h"
#include "errors.h"

namespace qf::admin {

// How a client program of the server ended.
struct ToolRun {
    bool finished = false; // started, and exited by itself
    int exitCode = -1;
    QString errorText; // what it wrote to its error output, or why it did not run
    bool ok() const { return finished && exitCode == 0; }
};

// A tool that failed. Its number is the permission error's when the server refused it
// for lack of rights, the refused-command error's otherwise; its description the
// tool's own error text.
class ToolFailed : public AppError {
public:
    explicit ToolFailed(const ToolRun& run);
};

// A connection string for the parameters with every value quoted, passed as one
// argument: nothing in a name can read as an option or as another keyword.
QString conninfo(const ConnectParams& params);

// Runs pg_dump, pg_restore and the like of the server's major version, by full path
// and with an argument list (never through a shell). The password goes into a pass
// file of its own, readable by this user only and removed afterwards. While the tool
// runs, windows go on painting; what the user types waits.
ToolRun runPgTool(const QString& program, int serverMajor, const QStringList& arguments,
                  const QString& password);

} // namespace qf::admin
