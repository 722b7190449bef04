#pragma once

#include "errors.h"

#include <QString>

namespace qf {

// What kind of refusal an error stands for, independent of the server's wording.
enum class DbErrorKind {
    LoginRefused,     // wrong login name or password
    Unreachable,      // no server answers at that address, or the connection was lost
    NoDatabase,       // 3D000: the server has no database of that name
    RefusedDelete,    // 23503: rows still refer to the record
    Duplicate,        // 23505 / 42710: the key or object already exists
    PermissionDenied, // 42501
    Locked,           // 55P03: another connection holds the row or table longer than we wait
    Other,
};

// A failed database operation: SQLSTATE, the server's text and the statement that failed.
class DbError : public AppError {
public:
    DbError(DbErrorKind kind, const QString& sqlstate, const QString& serverText, const QString& statement);

    // A statement that failed because its connection is gone (the server restarted,
    // the backend was terminated, the socket broke). Its description says so; the
    // server's own words stay in serverText().
    static DbError lostConnection(const QString& sqlstate, const QString& serverText,
                                  const QString& statement);
    static DbErrorKind kindForSqlState(const QString& sqlstate);
    static int numberForKind(DbErrorKind kind);

    DbErrorKind kind() const { return kind_; }
    // The connection the statement ran on is dead: a window holding a private
    // connection must open a new one, and any transaction on it is gone.
    bool connectionLost() const { return connectionLost_; }
    const QString& sqlstate() const { return sqlstate_; }
    const QString& serverText() const { return serverText_; }
    const QString& statement() const { return statement_; }

private:
    DbError(DbErrorKind kind, const QString& sqlstate, const QString& serverText, const QString& statement,
            bool connectionLost);
    DbErrorKind kind_;
    QString sqlstate_;
    QString serverText_;
    QString statement_;
    bool connectionLost_ = false;
};

} // namespace qf
