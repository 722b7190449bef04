#pragma once

#include <QSqlDatabase>
#include <QString>

#include "db.h"
#include "errors.h"

namespace qf {

// The program's logins: PostgreSQL roles that may log in, members of Admin, listed in
// the table users. No login may create roles: the database's functions qf_add_login
// and qf_change_password do that work, as a role that cannot log on. Passwords reach
// the server only as SCRAM verifiers. Throws DbError.
class UserStore {
public:
    explicit UserStore(const QSqlDatabase& db) : db_(db) {}

    // Creates the login (a member of Admin that may create databases, nothing more)
    // and lists it: all of it or none of it. A role of that name in any letter case
    // fails with SQLSTATE 42710.
    void addUser(const QString& name, const QString& password) const;
    // Gives the session's own login a new password (inside the caller's transaction,
    // if any).
    void setOwnPassword(const QString& password) const;

private:
    QSqlDatabase db_;
};

// Whether the password logs on with these parameters, through a connection of its
// own that is closed again at once. Throws DbError (LoginRefused for a wrong password).
void checkPassword(ConnectParams params, const QString& password);

} // namespace qf
