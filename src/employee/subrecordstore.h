#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "leaverules.h"
#include "money.h"

// The SQL of an employee's dated sub-records. Every function takes the connection to
// work on: the employee window passes its private connection while an unsaved
// employee's transaction is open, so the rows belong to that transaction. Functions
// throw DbError; nothing is shown.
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
    std::optional<QString> notes; // NULL from the Absent button and the unpaid split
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
// Deletes one row; returns false when it was already gone.
bool deleterecord(const QSqlDatabase& db, Table table, int id);

// Inserts return the new id; updates return false when the row is gone.
int insertJobHistory(const QSqlDatabase& db, const JobHistoryRow& row);
bool updateJobHistory(const QSqlDatabase& db, const JobHistoryRow& row);
QList<JobHistoryRow> jobHistory(const QSqlDatabase& db, int personId); // newest first

int insertAppraisal(const QSqlDatabase& db, const AppraisalRow& row);
bool updateAppraisal(const QSqlDatabase& db, const AppraisalRow& row);
QList<AppraisalRow> appraisals(const QSqlDatabase& db, int personId);

int insertHoliday(const QSqlDatabase& db, const HolidayRow& row);
bool updateHoliday(const QSqlDatabase& db, const HolidayRow& row);
// The holidays starting in that year, newest first.
QList<HolidayRow> holidaysOfYear(const QSqlDatabase& db, int personId, int year);
// The year of the employee's first holiday, for the year choice.
std::optional<int> earliestHolidayYear(const QSqlDatabase& db, int personId);

int insertAbsence(const QSqlDatabase& db, const AbsenceRow& row);
// Updates dates, days, reason and notes.
bool updateAbsence(const QSqlDatabase& db, const AbsenceRow& row);
// The Absent button's extension of an absence.
bool extendAbsence(const QSqlDatabase& db, int id, const QDate& endDate, const Money& days);
QList<AbsenceRow> absences(const QSqlDatabase& db, int personId); // newest first

// The reason texts for the absence dialog, sorted.
QStringList absenceReasons(const QSqlDatabase& db);
// The code of a reason text (trimmed, any letter case); nothing when there is no such reason.
std::optional<QString> reasonCode(const QSqlDatabase& db, const QString& reasonText);

int insertNote(const QSqlDatabase& db, const NoteRow& row);
bool updateNote(const QSqlDatabase& db, const NoteRow& row);
QList<NoteRow> notes(const QSqlDatabase& db, int personId);

int insertReprimand(const QSqlDatabase& db, const ReprimandRow& row);
bool updateReprimand(const QSqlDatabase& db, const ReprimandRow& row);
QList<ReprimandRow> reprimands(const QSqlDatabase& db, int personId);

int insertDocument(const QSqlDatabase& db, const DocumentRow& row);
// Updates path, title and notes; the date stays.
bool updateDocument(const QSqlDatabase& db, const DocumentRow& row);
std::optional<DocumentRow> document(const QSqlDatabase& db, int id);
QList<DocumentRow> documents(const QSqlDatabase& db, int personId); // oldest first

// Every training booking of the employee (deleted programmes included), and those that
// share a day with start..end.
QList<leave::TrainingBooking> trainingBookings(const QSqlDatabase& db, int personId);
QList<leave::TrainingBooking> trainingBookingsOverlapping(const QSqlDatabase& db, int personId,
                                                          const QDate& start, const QDate& end);

// Lists the dialogs offer.
QStringList lineManagerNames(const QSqlDatabase& db); // "Surname, First names" of every IsManager = 1
bool haslinemanagers(const QSqlDatabase& db);         // a current, not deleted line manager exists
QStringList positionNames(const QSqlDatabase& db);

// The unpaid-leave split: the covered holiday (when there is one) and the unpaid absence
// (reason "U") in one transaction, or in a savepoint when the connection is already
// inside the window's open transaction.
struct SplitIds {
    int holidayId = 0; // 0 when no holiday row was written
    int absenceId = 0;
};
SplitIds writeUnpaidSplit(const QSqlDatabase& db, int personId, const leave::UnpaidSplit& split,
                          const QString& notes);

} // namespace qf::subrecords
