#include "dberror.h"

#include <QSqlError>

namespace qf {

AppError::AppError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

DbError::DbError(DbErrorKind kind, const QString& sqlstate, const QString& serverText,
                 const QString& statement)
    : AppError(numberForKind(kind), serverText.trimmed()), kind_(kind), sqlstate_(sqlstate),
      serverText_(serverText.trimmed()), statement_(statement) {}

DbErrorKind DbError::kindForSqlState(const QString& s) {
    if (s == u"23503")
        return DbErrorKind::RefusedDelete;
    if (s == u"23505" || s == u"42710")
        return DbErrorKind::Duplicate;
    if (s == u"42501")
        return DbErrorKind::PermissionDenied;
    if (s == u"28P01" || s == u"28000" || s == u"3D000")
        return DbErrorKind::LoginRefused;
    if (s.startsWith(u"08") || s == u"57P01" || s == u"57P03")
        return DbErrorKind::Unreachable;
    return DbErrorKind::Other;
}

int DbError::numberForKind(DbErrorKind kind) {
    switch (kind) {
    case DbErrorKind::LoginRefused:
        return errnum::LoginRefused;
    case DbErrorKind::Unreachable:
        return errnum::Unreachable;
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

DbError DbError::fromSql(const QSqlError& error, const QString& statement) {
    const QString state = error.nativeErrorCode();
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return DbError(kindForSqlState(state), state, text, statement);
}

} // namespace qf
