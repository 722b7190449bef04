#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "lookupstore.h"
#include "money.h"
#include "rowversion.h"

namespace qf {

// One training programme as the programme window writes and reads it. A date that is
// not valid and a price that is not set are not stored.
struct Programme {
    int id = 0;
    QDate start;
    QDate end;
    QString time;
    int courseId = 0;
    QString title;            // read only: the course's title
    bool courseListed = true; // read only: false when the programme's course is missing
    QString location;
    QString instructor;
    QString description;
    std::optional<Money> price;
    QString version; // read only: the row's version as loaded
};

// A programme as the programme list shows it; the texts as stored.
// The programmes of the programme lists, read in place from the query's result (a cell's
// text is made only when it is asked for). Copies share the result.
class ProgrammeRows : public SharedRows {
public:
    using SharedRows::SharedRows;

    int id(int row) const { return result_->toInt(row, 0); }
    QString title(int row) const { return result_->text(row, 1); }
    QDate start(int row) const { return result_->toDate(row, 2); }
    QString time(int row) const { return result_->text(row, 3); }
    QString location(int row) const { return result_->text(row, 4); }
    QString instructor(int row) const { return result_->text(row, 5); }
};

// All SQL of the training programmes, their courses and their bookings. Every write
// that the user sees as one action is one transaction. Throws DbError; a second
// booking of an employee on one programme is refused by the database (Duplicate).
class TrainingStore {
public:
    explicit TrainingStore(const QSqlDatabase& db) : db_(db) {}

    // Employees who can be booked (not left, not deleted) as "12 - Smith, Ann", by
    // surname, first names and id.
    LookupRows bookableEmployees() const;
    // Sends bookableEmployees()'s select ahead (BulkSelect::sendAhead).
    void sendBookableEmployeesAhead() const;
    // Every course by title.
    QList<LookupRow> courses() const;
    int addCourse(const QString& title) const;

    // The programme with its course's title (courseListed false, and no title, when its
    // course is missing); nothing when there is no such programme or it is marked deleted.
    std::optional<Programme> programme(int id) const;
    // The employees booked on it, leavers and deleted employees included, as
    // "12 - Smith, Ann", by surname, first names and id.
    QList<LookupRow> bookings(int trainingId) const;

    // Stores a new programme and books the employees on it, all or nothing; returns its
    // id. version, when given, receives the new row's version.
    int insertProgramme(const Programme& p, const QList<int>& personIds, QString* version = nullptr) const;
    // Writes the window's fields over the stored programme (no end date or no price
    // stores none), only over the row as it was loaded and not over one marked deleted
    // (see claimRow). Without writeRow the row is only claimed: a window that changed
    // none of its fields still learns of a change made meanwhile. version, when given,
    // receives the row's version once written.
    SaveOutcome updateProgramme(int id, const Programme& p, const RowVersion& loaded, bool writeRow = true,
                                QString* version = nullptr) const;
    // A booking on a stored programme and its removal, only on the programme as it was
    // loaded and not on one marked deleted (see claimRow): the window shows the
    // programme the booking is for.
    SaveOutcome book(int trainingId, int personId, const RowVersion& loaded) const;
    SaveOutcome unbook(int trainingId, int personId, const RowVersion& loaded) const;

    // Programmes not deleted whose course exists, newest start date first.
    ProgrammeRows programmeList() const;
    // Sends programmeList()'s select ahead (BulkSelect::sendAhead).
    void sendProgrammeListAhead() const;
    // The soft delete: the programme leaves the lists, its bookings stay.
    void markDeleted(int id) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
