#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "db.h"

typedef struct pg_conn PGconn;

namespace qf::bench {

// The bare statements that the program's times are set beside, run through plain libpq
// as psql would run them: on the program's own connection (borrowed, so that both run
// in the same server process, whose speed differs from another's), or on a connection
// of its own logged on with the server settings the program's connections use.
class BareConnection {
public:
    explicit BareConnection(const ConnectParams& params);
    explicit BareConnection(PGconn* programConnection);
    ~BareConnection();
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    bool ok() const;
    // Runs the statement (with text parameters, $1...) and receives its whole result;
    // returns the number of rows.
    int run(const QString& sql, const std::vector<QByteArray>& params = {});
    // The plan's nodes on one line, with the server's own execution time.
    QString plan(const QString& sql);

private:
    PGconn* conn_ = nullptr;
    bool owned_ = true;
};

} // namespace qf::bench
