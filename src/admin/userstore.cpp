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

void UserStore::addUser(const QString& name, const QString& password) const {
    WriteScope scope(db_);
    Sql(db_, QStringLiteral("select qf_add_login(?, ?)"))
        .bind(name)
        .bind(scramVerifier(db_, name, password))
        .exec();
    Sql(db_, QStringLiteral("insert into users (users) values (?) on conflict (users) do nothing"))
        .bind(name)
        .exec();
    scope.commit();
}

void UserStore::setOwnPassword(const QString& password) const {
    const QString me = Sql(db_, QStringLiteral("select session_user::text")).execScalar().toString();
    const QString verifier = scramVerifier(db_, me, password);
    // The function's owner may not touch a superuser, the installation's administrator
    // on the program's own server; a superuser changes its password itself.
    if (Sql(db_, QStringLiteral("select rolsuper from pg_roles where rolname = session_user"))
            .execScalar()
            .toBool())
        execDirect(db_, QStringLiteral("alter role %1 password %2").arg(quoteIdent(me), literal(verifier)));
    else
        Sql(db_, QStringLiteral("select qf_change_password(?)")).bind(verifier).exec();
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
