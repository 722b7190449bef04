#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qf {

// The SQL of the start-up: the first aiders and the first-run set-up of the database.
// Throws DbError.
class StartupStore {
public:
    explicit StartupStore(const QSqlDatabase& db) : db_(db) {}

    struct FirstAider {
        int personId = 0;
        QString firstnames;
        QString surname;
        QDate qualified; // null when no date is recorded
    };
    // Current first aiders: not deleted, not leavers.
    QList<FirstAider> firstAiders() const;

    // On a connection to the maintenance database as the administrator: whether
    // that login may create databases.
    bool canCreateDatabases() const;
    // Drops the named database when it exists and creates it anew, empty, owned by Admin.
    void recreateDatabase(const QString& name) const;
    // On a connection to the new database: brings it up to date with the program's
    // migrations and gives the role Admin the rights its members work with.
    void prepareDatabase(const QString& name) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
