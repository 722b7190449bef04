/*
 * RAII wrappers over PostgreSQL transaction statements on a QSqlDatabase. Transaction sends begin
 * and then commit or rollback; Savepoint sets a named savepoint and then releases it or returns to
 * it. WriteScope picks one of the two by asking libpq whether the connection is already inside a
 * transaction. Destructors undo whatever is still open through runQuietly, while the explicit
 * calls go through execDirect.
 */
#include "transaction.h"

#include <libpq-fe.h>

#include "pqconn.h"
#include "sql.h"

namespace qf {

using pq::runQuietly;

Transaction::Transaction(const QSqlDatabase& db) : db_(db) {
    execDirect(db_, QStringLiteral("begin"));
    active_ = true;
}

Transaction::~Transaction() {
    if (active_)
        runQuietly(db_, "rollback");
}

void Transaction::commit() {
    if (!active_)
        return;
    // The flag is cleared before the statement is sent, so a commit that throws does not make the
    // destructor send a rollback as well; a second commit or rollback does nothing.
    active_ = false;
    execDirect(db_, QStringLiteral("commit"));
}

void Transaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    execDirect(db_, QStringLiteral("rollback"));
}

Savepoint::Savepoint(const QSqlDatabase& db, const QString& name) : db_(db), name_(name) {
    execDirect(db_, QStringLiteral("savepoint ") + name_);
}

Savepoint::~Savepoint() {
    if (open_)
        runQuietly(db_, (QStringLiteral("rollback to savepoint ") + name_).toUtf8().constData());
}

void Savepoint::release() {
    if (!open_)
        return;
    open_ = false;
    execDirect(db_, QStringLiteral("release savepoint ") + name_);
}

void Savepoint::rollback() {
    if (!open_)
        return;
    open_ = false;
    execDirect(db_, QStringLiteral("rollback to savepoint ") + name_);
    // Rolling back to a savepoint leaves it defined, so it is released as well.
    execDirect(db_, QStringLiteral("release savepoint ") + name_);
}

bool inTransaction(const QSqlDatabase& db) {
    PGconn* conn = pq::handle(db);
    if (!conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn);
    // PQTRANS_INERROR counts as well, so an aborted transaction gets a savepoint rather than a
    // second begin.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

WriteScope::WriteScope(const QSqlDatabase& db) {
    // Nested scopes each need a savepoint name of their own.
    static int counter = 0;
    if (inTransaction(db))
        savepoint_.emplace(db, QStringLiteral("qf_write_%1").arg(++counter));
    else
        transaction_.emplace(db);
}

WriteScope::~WriteScope() = default;

void WriteScope::commit() {
    if (savepoint_)
        savepoint_->release();
    if (transaction_)
        transaction_->commit();
}

} // namespace qf
