#pragma once

#include <QString>
#include <QStringList>

namespace qf::platform {

// The program's private PostgreSQL instance. It lives in the program folder
// (pgdata, with its socket in pgsocket) and listens on nothing but that socket.
// initdb refuses to run as root, so as root the instance belongs to the postgres
// account and lives where that account can reach it: under /var/lib/postgresql, in
// a folder named after the program folder, so that two program folders never share
// an instance.
struct LocalServer {
    QString base;    // the folder holding everything below
    QString data;    // the cluster
    QString socket;  // the folder of the Unix socket, which is the connection's host
    QString logFile; // the server's own log
    int port = 5432; // names the socket file; nothing listens on a TCP port
    bool asPostgres = false;
    int startTimeoutMs = 60000; // how long start() waits for the server to answer

    // The layout for a program folder. port <= 0 keeps the default.
    static LocalServer forHome(const QString& home, int port = 0);

    bool exists() const;
    // Creates the cluster when it does not exist yet, with the administrator login as
    // its superuser and scram-sha-256 for every connection. The password travels in
    // a private file that is removed again, never on a command line. Returns an
    // error text, empty on success.
    QString create(const QString& adminLogin, const QString& adminPassword) const;
    // Starts the server and waits until it accepts connections. Returns an error text
    // (with the end of the server's log when it stopped), empty on success, also when
    // it was running already. The server is started from an argument list, never
    // through a shell, so no character of the program folder's name can run anything.
    QString start() const;
    // Stops it at once (for tests and the command line).
    QString stop() const;
};

// True for a server name of the form <computer>\tarvane, which stands for the
// private instance on this computer.
bool isLocalServerName(const QString& serverName);

// The folder of PostgreSQL's server programs (initdb, pg_ctl).
QString postgresBinDir();
// The same for a server of that major version (pg_dump and pg_restore must match the
// server they work with): the version's folder beside postgresBinDir() where the
// system keeps one folder per version, else postgresBinDir() itself.
QString postgresBinDir(int serverMajor);

} // namespace qf::platform
