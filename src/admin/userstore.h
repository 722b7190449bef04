#pragma once

#include <QSqlDatabase>
#include <QString>

#include "db.h"
#include "errors.h"

namespace qf {

// Add User found a login of that name already, in some letter case.
class LoginInUse : public AppError {
public:
    explicit LoginInUse(const QString& name);
};

// The program's logins: PostgreSQL roles that may log in, members of Admin, listed in
// the table users. Passwords reach the server only as SCRAM verifiers. Throws DbError.
class UserStore {
public:
    explicit UserStore(const QSqlDatabase& db) : db_(db) {}

    // Creates the login (allowed to add logins and create databases, a member of
    // Admin, never a superuser) with access to the database, and lists it: all of it
    // or none of it. Throws LoginInUse when a role of that name exists in any case.
    void addUser(const QString& name, const QString& password, const QString& database) const;
    // Gives a role a new password (inside the caller's transaction, if any).
    void setPassword(const QString& role, const QString& password) const;

private:
    QSqlDatabase db_;
};

// Whether the password logs on with these parameters, through a connection of its
// own that is closed again at once. Throws DbError (LoginRefused for a wrong password).
void checkPassword(ConnectParams params, const QString& password);

} // namespace qf
