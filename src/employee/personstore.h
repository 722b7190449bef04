#pragma once

#include <optional>

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "money.h"
#include "rowversion.h"

namespace qf::subrecords {
struct JobHistoryRow;
}

namespace qf {

// Column values to write to a Person row, in order. Column names must be among
// PersonStore::writableColumns(); anything else is refused before any SQL is built.
using PersonValues = QList<QPair<QString, QVariant>>;

// One Person row as stored (keys are the lower-case column names) with the names of
// its position, company, department and location (null when there is none).
struct PersonLoad {
    QHash<QString, QVariant> columns;
    // The row's version as loaded: any change to the row, by anyone, gives it a new one.
    QString version;
    QVariant positionName;
    QVariant companyName;
    QVariant departmentName;
    QVariant locationName;
    QVariant value(const char* column) const { return columns.value(QString::fromLatin1(column).toLower()); }
};

// The SQL of the employee window's Person row: its load with the names of its lookups,
// the early insert and the save. Every write runs in a write scope. The sub-record
// lists live in subrecordstore.h, the lookup lists in lookupstore.h.
class PersonStore {
public:
    explicit PersonStore(const QSqlDatabase& db) : db_(db) {}

    static const QStringList& writableColumns();

    // Nothing when there is no such employee.
    std::optional<PersonLoad> load(int personId) const;

    // Returns the new Person_ID.
    int insertPerson(const PersonValues& values) const;
    void updatePerson(int personId, const PersonValues& values) const;
    // The save of the employee window, all or nothing: a new employee (personId 0) is
    // inserted, a stored one updated, and the job that ended is filed (its person_id is
    // the saved employee's). A stored employee is updated only while it is not deleted
    // and, given the version it was loaded with, only while the row still has that
    // version (claimRow); otherwise nothing is written and the result says why.
    struct SaveResult {
        SaveOutcome outcome = SaveOutcome::Saved;
        int personId = 0;
    };
    SaveResult savePerson(int personId, const PersonValues& values,
                          const std::optional<subrecords::JobHistoryRow>& job,
                          const RowVersion& loaded = std::nullopt) const;

    // Deletes one sub-record row. Only the sub-record tables and their id columns are
    // accepted; anything else throws without touching the database.
    void deleterecord(const QString& table, const QString& idcol, int id) const;

private:
    int insertPersonRow(const PersonValues& values) const;
    // The number of rows updated: 0 when the row is gone or deleted.
    int updatePersonRow(int personId, const PersonValues& values) const;

    QSqlDatabase db_;
};

} // namespace qf
