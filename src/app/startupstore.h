#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace qf {

// The SQL of the start-up: the options row, the first aiders, the first-run set-up
// of the database. Throws DbError.
class StartupStore {
public:
    explicit StartupStore(const QSqlDatabase& db) : db_(db) {}

    // The options row as stored (text, or null); nothing when the table has no row.
    struct OptionsRow {
        QVariant NoDaysAbsence, baserate, SickBeforeDoc, fireexttest, pattest, firelength, patlength,
            nodaysbackup, language;
    };
    std::optional<OptionsRow> loadOptions() const;

    struct FirstAider {
        int personId = 0;
        QString firstnames;
        QString surname;
        QDate qualified; // null when no date is recorded
    };
    // Current first aiders: not deleted, not leavers.
    QList<FirstAider> firstAiders() const;

    // Stores the regional setting; a table without a row is left as it is.
    void saveLanguage(const QString& language) const;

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
