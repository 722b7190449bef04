#pragma once

#include <QString>

#include "db.h"

namespace qf::test {

// The throwaway server that the test run started (see tests/pgserver.sh), as the
// environment describes it: QF_TEST_PGHOST (socket folder), QF_TEST_PGPORT,
// QF_TEST_PGUSER, QF_TEST_PGPASSWORD_FILE (the file holding the run's password),
// QF_TEST_TEMPLATE, and QF_TEST_CONNECT_TIMEOUT (seconds a connection waits to be let in).
struct TestServer {
    static bool configured();
    static ConnectParams admin(const QString& database = QStringLiteral("postgres"));
    static QString templateName();
};

// A fresh database cloned from the migrated template, dropped again on destruction.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Empty when the clone was made; otherwise why not.
    const QString& error() const { return error_; }
    bool ok() const { return error_.isEmpty(); }
    const QString& name() const { return name_; }
    ConnectParams adminParams() const { return TestServer::admin(name_); }

private:
    QString name_;
    QString error_;
};

// Runs one statement on the maintenance database as the test administrator.
void adminExec(const QString& sql);
// Lets the server take new connections to the database, or refuse them (a server that
// cannot be reached, as far as a new connection is concerned).
void allowConnections(const QString& database, bool allow);

// The server process behind a connection.
int backendPid(const QSqlDatabase& db);
// Ends a server process as pg_terminate_backend does for an administrator (or a server
// restart), and waits until it is gone, so that what follows meets a dead connection
// every time. Fails the running test when it does not end.
void terminateBackend(int pid);
// The same for the process behind a connection, and then waits until the server's
// farewell has reached the connection's socket (unread), as it has long before a user's
// next action.
void terminateBackend(const QSqlDatabase& db);

} // namespace qf::test
