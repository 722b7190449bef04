#include "userstore.h"

#include <atomic>

namespace qf {

namespace {

// A verifier holds base64 digits, "$" and ":" only; quoted all the same.
QString literal(const QString& text) {
    QString s = text;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

} // namespace

LoginInUse::LoginInUse(const QString& name)
    : AppError(errnum::Integrity, QStringLiteral("The login '%1' already exists.").arg(name)) {}

void UserStore::addUser(const QString& name, const QString& password, const QString& database) const {
    WriteScope scope(db_);
    // Logins differing only in letter case would be told apart by the server but not
    // by the people typing them.
    if (Sql(db_, QStringLiteral("select count(*) from pg_roles where lower(rolname) = lower(?)"))
            .bind(name)
            .execScalar()
            .toInt() > 0)
        throw LoginInUse(name);
    const QString role = quoteIdent(name);
    execDirect(db_, QStringLiteral("create role %1 login createrole createdb nosuperuser password %2 "
                                   "in role \"Admin\"")
                        .arg(role, literal(scramVerifier(db_, name, password))));
    execDirect(db_, QStringLiteral("grant connect on database %1 to %2").arg(quoteIdent(database), role));
    Sql(db_, QStringLiteral("insert into users (users) values (?) on conflict (users) do nothing"))
        .bind(name)
        .exec();
    scope.commit();
}

void UserStore::setPassword(const QString& role, const QString& password) const {
    execDirect(db_, QStringLiteral("alter role %1 password %2")
                        .arg(quoteIdent(role), literal(scramVerifier(db_, role, password))));
}

void checkPassword(ConnectParams params, const QString& password) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("qf_password_check_%1").arg(++counter);
    params.password = password;
    try {
        openConnection(name, params);
    } catch (...) {
        dropConnection(name);
        throw;
    }
    dropConnection(name);
}

} // namespace qf
