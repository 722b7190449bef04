#pragma once

#include <optional>
#include <type_traits>

#include <QSqlDatabase>
#include <QString>

#include "dberror.h"

namespace qf {

// Begins a transaction; rolls it back on destruction unless commit() was called.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    QSqlDatabase db_;
    bool active_ = false;
};

// A savepoint inside an open transaction. PostgreSQL abandons the whole transaction
// after a failed statement; rolling back to the savepoint keeps the work before it.
// Destroyed without release(), it rolls back to itself.
class Savepoint {
public:
    Savepoint(const QSqlDatabase& db, const QString& name = QStringLiteral("qf_sp"));
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    QSqlDatabase db_;
    QString name_;
    bool open_ = true;
};

// True while the connection is inside a transaction (also an aborted one).
bool inTransaction(const QSqlDatabase& db);

// The scope of one write that the user sees as one action. On a connection that is
// already inside a transaction (an employee window's early insert) it opens a
// savepoint, so that a refused statement rolls back this write alone and the
// transaction stays usable; otherwise it begins a transaction of its own. Destroyed
// without commit(), it rolls back what it opened.
//
//     WriteScope scope(db);
//     ... statements ...
//     scope.commit();
class WriteScope {
public:
    explicit WriteScope(const QSqlDatabase& db);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    void commit();
    // True when this scope runs inside a transaction opened by someone else.
    bool nested() const { return savepoint_.has_value(); }

private:
    std::optional<Savepoint> savepoint_;
    std::optional<Transaction> transaction_;
};

// Runs one write in a write scope of its own and returns what it returns:
//     const int id = writeScoped(db, [&] { return Sql(db, "insert ...").bind(x).execReturningId(); });
template <class F> auto writeScoped(const QSqlDatabase& db, F&& write) {
    WriteScope scope(db);
    if constexpr (std::is_void_v<decltype(write())>) {
        write();
        scope.commit();
    } else {
        auto result = write();
        scope.commit();
        return result;
    }
}

// Runs f inside a savepoint: on a database error the savepoint is rolled back, the
// transaction stays usable, and the error is returned instead of thrown.
template <class F> std::optional<DbError> trySavepoint(const QSqlDatabase& db, F&& f) {
    Savepoint sp(db);
    try {
        f();
        sp.release();
        return std::nullopt;
    } catch (const DbError& e) {
        sp.rollback();
        return e;
    }
}

} // namespace qf
