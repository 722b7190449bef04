#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "leaverules.h"
#include "money.h"
#include "rowversion.h"

// An employee's dated sub-records as the employee window lists and edits them.
namespace qf::subrecords {

struct JobHistoryRow {
    int id = 0;
    int personId = 0;
    QDate dateFrom;
    QDate dateTo;
    QString position;
    std::optional<Money> salary; // NULL for a blank salary
    QString notes;
};

// A filed period's new dates run over another period stored for the employee: the update
// wrote nothing (thrown by updateJobHistory inside its transaction).
struct JobDatesClash {};

struct AppraisalRow {
    int id = 0;
    int personId = 0;
    QDate adate;
    QString manager;
    QString rating;
    QString notes;
};

struct HolidayRow {
    int id = 0;
    int personId = 0;
    QDate dateFrom;
    QDate dateTo;
    Money days;
    QString notes;
};

struct AbsenceRow {
    int id = 0;
    int personId = 0;
    QDate startDate;
    QDate endDate;
    Money days;
    QString reason;               // the Absence_Lookup code
    QString reasonText;           // read only: the reason's text ("Unauthorised Absence" for "A")
    std::optional<QString> notes; // NULL from the Absent button, or an unpaid split without notes
};

struct NoteRow {
    int id = 0;
    int personId = 0;
    QDate date;
    QString description;
};

struct ReprimandRow {
    int id = 0;
    int personId = 0;
    QDate date;
    QString action;
    QString reason;
    QString notes;
};

struct DocumentRow {
    int id = 0;
    int personId = 0;
    QDate date;
    QString path;
    QString title;
    QString notes;
};

// The sub-record tables a row is deleted from by its id; names are program constants.
enum class Table { Holiday, Appraisal, Absence, JobHistory, Reprimands, Notes, Document };

// What the unpaid-leave split wrote.
struct SplitIds {
    int holidayId = 0; // 0 when no holiday row was written
    int absenceId = 0;
};

// All SQL of an employee's dated sub-records, on the connection it is given: the
// employee window passes its private connection while an unsaved employee's
// transaction is open, so the rows belong to that transaction. Every write runs in a
// write scope: inside that transaction a refused write rolls back alone and leaves the
// transaction usable. Throws DbError; shows nothing.
class SubrecordStore {
public:
    explicit SubrecordStore(const QSqlDatabase& db) : db_(db) {}

    // Deletes one row; returns false when it was already gone.
    bool deleterecord(Table table, int id) const;
    // Whether the row is still as it was read (loaded: its version then), writing nothing:
    // an Edit that changes none of a row's columns claims it all the same, so that what
    // someone else saved meanwhile is found and shown.
    SaveOutcome claim(Table table, int id, const RowVersion& loaded) const;

    // Inserts return the new id. One row read by its id comes with its version, or throws
    // AppError NotFound, "This record has been deleted", when it is gone. An update saves
    // over the row only as it was read (loaded: the version read with it; none writes over
    // whatever is stored), as record windows save, and says what came of it.
    int insertJobHistory(const JobHistoryRow& row) const;
    // Several rows at once, all or none; their ids in the same order.
    QList<int> insertJobHistory(const QList<JobHistoryRow>& rows) const;
    // An earlier period of the employee, filed at once. With the employee's row locked, so
    // that two users filing periods take turns, it is checked against the periods stored
    // now (someone else may have filed one since the window read them) by the job
    // history's clash rule: its id, or nothing when it clashes (nothing is written).
    std::optional<int> fileEarlierJob(const JobHistoryRow& row) const;
    Versioned<JobHistoryRow> job(int id) const;
    // A filed period whose dates move is checked the same way (as the employee's other
    // periods are stored now), under the same lock; a clash throws JobDatesClash.
    SaveOutcome updateJobHistory(const JobHistoryRow& row, const RowVersion& loaded) const;
    QList<JobHistoryRow> jobHistory(int personId) const; // newest first

    int insertAppraisal(const AppraisalRow& row) const;
    Versioned<AppraisalRow> appraisal(int id) const;
    SaveOutcome updateAppraisal(const AppraisalRow& row, const RowVersion& loaded) const;
    QList<AppraisalRow> appraisals(int personId) const;

    int insertHoliday(const HolidayRow& row) const;
    Versioned<HolidayRow> holiday(int id) const;
    SaveOutcome updateHoliday(const HolidayRow& row, const RowVersion& loaded) const;
    // The holidays starting in that year, newest first.
    QList<HolidayRow> holidaysOfYear(int personId, int year) const;
    // The year of the employee's first holiday, for the year choice.
    std::optional<int> earliestHolidayYear(int personId) const;

    int insertAbsence(const AbsenceRow& row) const;
    Versioned<AbsenceRow> absence(int id) const;
    // Updates dates, days, reason and notes.
    SaveOutcome updateAbsence(const AbsenceRow& row, const RowVersion& loaded) const;
    // The Absent button's extension of a sickness that ended yesterday: it ends today with
    // a day more. Its new days; nothing when the row is no longer stored as such a sickness.
    std::optional<Money> extendSickness(int id, const QDate& today) const;
    QList<AbsenceRow> absences(int personId) const; // newest first
    // The code of a reason text (trimmed, any letter case); nothing when there is no such reason.
    std::optional<QString> reasonCode(const QString& reasonText) const;

    int insertNote(const NoteRow& row) const;
    Versioned<NoteRow> note(int id) const;
    SaveOutcome updateNote(const NoteRow& row, const RowVersion& loaded) const;
    QList<NoteRow> notes(int personId) const;

    int insertReprimand(const ReprimandRow& row) const;
    Versioned<ReprimandRow> reprimand(int id) const;
    SaveOutcome updateReprimand(const ReprimandRow& row, const RowVersion& loaded) const;
    QList<ReprimandRow> reprimands(int personId) const;

    int insertDocument(const DocumentRow& row) const;
    // Updates path, title and notes; the date stays.
    SaveOutcome updateDocument(const DocumentRow& row, const RowVersion& loaded) const;
    Versioned<DocumentRow> document(int id) const;
    QList<DocumentRow> documents(int personId) const; // oldest first

    // The employee's bookings on programmes not deleted (a deleted one can no longer be
    // reached to update), and those that share a day with start..end.
    QList<leave::TrainingBooking> trainingBookings(int personId) const;
    QList<leave::TrainingBooking> trainingBookingsOverlapping(int personId, const QDate& start,
                                                              const QDate& end) const;

    // A current, not deleted line manager exists.
    bool haslinemanagers() const;

    // The unpaid-leave split: the covered holiday (when there is one) and the unpaid
    // absence (reason "U"), both with the holiday's notes, all or nothing.
    SplitIds writeUnpaidSplit(int personId, const leave::UnpaidSplit& split, const QString& notes) const;

private:
    // Locks the employee's row and tells whether from-to runs over a period stored for the
    // employee other than the one with id except (0: none). A period that keeps its stored
    // dates, or is no longer stored, runs over nothing here.
    bool runsOverStoredPeriods(int personId, const QDate& from, const QDate& to, int except) const;

    QSqlDatabase db_;
};

} // namespace qf::subrecords
