#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "db.h"

typedef struct pg_conn PGconn;

namespace qf::bench {

// A libpq connection of its own, logged on with the server settings the program's
// connections use: the bare statement that the program's times are set beside, as
// psql would run it.
class BareConnection {
public:
    explicit BareConnection(const ConnectParams& params);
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
};

} // namespace qf::bench
