#pragma once

#include <QSqlDatabase>
#include <QString>

#include "dberror.h"

namespace qf {

// Where and as whom to connect. host is a host name, an address or the folder of a
// Unix socket; port 0 means the server's default.
struct ConnectParams {
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
    // How long a statement waits for a row or table that another connection holds
    // before it fails with SQLSTATE 55P03; -1 leaves the server's own setting.
    int lockTimeoutMs = -1;
};

enum class PingResult { Ok, Rejecting, NoResponse, BadParameters };

// Asks the server whether it accepts connections, without logging on.
PingResult pingServer(const ConnectParams& params);

// Opens a new Qt SQL connection under the given name. The login name and password
// are handed to the driver as connection properties, never written into a
// connection string of ours. A refused connection is classified by the SQLSTATE the
// server gave (a wrong login, a missing database, a server starting up); no answer
// at all means an unreachable server. The server's notices never reach the terminal.
QSqlDatabase openConnection(const QString& connectionName, const ConnectParams& params);

// True while the connection is open and the server has not closed it. Reads what the
// server sent meanwhile without waiting, so a backend that was terminated or a server
// that was restarted is noticed before the next statement is sent.
bool connectionAlive(const QSqlDatabase& db);

// Closes and forgets a named connection; harmless when it does not exist.
void dropConnection(const QString& connectionName);

// The SCRAM-SHA-256 verifier of a role's password, computed on this side of the
// connection: role statements take no bound values, and the verifier is all that
// reaches the server (and its log), never the password itself. Throws DbError.
QString scramVerifier(const QSqlDatabase& db, const QString& role, const QString& password);

} // namespace qf
