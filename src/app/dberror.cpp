#include "dberror.h"

namespace qf {

AppError::AppError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

namespace {

// What the user is told. The server's words serve where they are the best
// explanation there is (a refused value, a broken rule); a lost connection and a
// wait for another user get words of the program's own.
QString describe(DbErrorKind kind, const QString& serverText, bool connectionLost) {
    if (connectionLost)
        return QStringLiteral("The connection to the database was lost. What you just did may not have been "
                              "stored: please check it and try again.");
    if (kind == DbErrorKind::Locked)
        return QStringLiteral("The record is in use by another user; try again later.");
    return serverText.trimmed();
}

} // namespace

DbError::DbError(DbErrorKind kind, const QString& sqlstate, const QString& serverText,
                 const QString& statement)
    : DbError(kind, sqlstate, serverText, statement, false) {}

DbError::DbError(DbErrorKind kind, const QString& sqlstate, const QString& serverText,
                 const QString& statement, bool connectionLost)
    : AppError(numberForKind(kind), describe(kind, serverText, connectionLost)), kind_(kind),
      sqlstate_(sqlstate), serverText_(serverText.trimmed()), statement_(statement),
      connectionLost_(connectionLost) {}

DbError DbError::lostConnection(const QString& sqlstate, const QString& serverText,
                                const QString& statement) {
    return DbError(DbErrorKind::Unreachable, sqlstate, serverText, statement, true);
}

DbErrorKind DbError::kindForSqlState(const QString& s) {
    if (s == u"23503")
        return DbErrorKind::RefusedDelete;
    if (s == u"23505" || s == u"42710")
        return DbErrorKind::Duplicate;
    if (s == u"42501")
        return DbErrorKind::PermissionDenied;
    if (s == u"28P01" || s == u"28000")
        return DbErrorKind::LoginRefused;
    if (s == u"3D000")
        return DbErrorKind::NoDatabase;
    if (s == u"55P03")
        return DbErrorKind::Locked;
    // Class 08 (connection exceptions) and the server going away or not yet there.
    if (s.startsWith(u"08") || s == u"57P01" || s == u"57P02" || s == u"57P03")
        return DbErrorKind::Unreachable;
    return DbErrorKind::Other;
}

int DbError::numberForKind(DbErrorKind kind) {
    switch (kind) {
    case DbErrorKind::LoginRefused:
        return errnum::LoginRefused;
    case DbErrorKind::Unreachable:
    case DbErrorKind::NoDatabase: // the old provider's number for a database it could not open
        return errnum::Unreachable;
    case DbErrorKind::Locked:
        return errnum::Timeout;
    case DbErrorKind::RefusedDelete:
    case DbErrorKind::Duplicate:
        return errnum::Integrity;
    case DbErrorKind::PermissionDenied:
        return errnum::PermissionDenied;
    case DbErrorKind::Other:
        break;
    }
    return errnum::CommandFailed;
}

} // namespace qf
