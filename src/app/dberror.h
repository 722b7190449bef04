#pragma once

#include "errors.h"

#include <QString>

class QSqlError;

namespace qf {

// What kind of refusal an error stands for, independent of the server's wording.
enum class DbErrorKind {
    LoginRefused,     // wrong login name or password, or a database the login cannot open
    Unreachable,      // no server answers at that address
    RefusedDelete,    // 23503: rows still refer to the record
    Duplicate,        // 23505 / 42710: the key or object already exists
    PermissionDenied, // 42501
    Other,
};

// A failed database operation: SQLSTATE, the server's text and the statement that failed.
class DbError : public AppError {
public:
    DbError(DbErrorKind kind, const QString& sqlstate, const QString& serverText, const QString& statement);

    // Builds the error from a failed Qt SQL call. Connection failures carry no SQLSTATE;
    // pass the kind found by pinging the server for those.
    static DbError fromSql(const QSqlError& error, const QString& statement);
    static DbErrorKind kindForSqlState(const QString& sqlstate);
    static int numberForKind(DbErrorKind kind);

    DbErrorKind kind() const { return kind_; }
    const QString& sqlstate() const { return sqlstate_; }
    const QString& serverText() const { return serverText_; }
    const QString& statement() const { return statement_; }

private:
    DbErrorKind kind_;
    QString sqlstate_;
    QString serverText_;
    QString statement_;
};

} // namespace qf
