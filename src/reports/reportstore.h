#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "bulkselect.h"
#include "lookupstore.h"
#include "money.h"
#include "reportrules.h"

// All SQL of the reports. Every value is bound; nothing is written. Functions throw DbError.
namespace qf::reports {

// ---- Holiday and absence reports --------------------------------------------------------

enum class LeaveTable { Holiday, Absence };
enum class LeaveCriterion { AllEmployees, ByDepartment, ByLocation, ByEmployee };

struct LeaveQuery {
    LeaveTable table = LeaveTable::Holiday;
    LeaveCriterion criterion = LeaveCriterion::AllEmployees;
    int id = 0; // the department, location or employee
    bool leavers = false;
    QDate start;
    QDate end;
};

// The bookings of the report (holidays, or absences with their reasons' texts) in the
// report's order, read in place from the statements' results: a booking's texts are made
// only when the list shows them. Copies share the results.
class LeaveRows {
public:
    LeaveRows() = default;

    int size() const { return int(order_.size()); }
    bool isEmpty() const { return order_.empty(); }

    int id(int i) const { return bookings_->toInt(booking(i), 0); }
    int personId(int i) const { return bookings_->toInt(booking(i), 1); }
    QDate from(int i) const { return bookings_->toDate(booking(i), 2); }
    QDate to(int i) const { return bookings_->toDate(booking(i), 3); }
    // As stored, without trailing zeros ("0.5", "3").
    QString days(int i) const { return bookings_->text(booking(i), 4).trimmed(); }
    QString reason(int i) const { return bookings_->text(booking(i), 5).trimmed(); }
    QString surname(int i) const { return people_->text(person(i), surnameColumn_); }
    QString firstNames(int i) const { return people_->text(person(i), surnameColumn_ + 1); }

private:
    friend class LeaveReportStore;
    int booking(int i) const { return order_[size_t(i)].first; }
    int person(int i) const { return order_[size_t(i)].second; }

    // Each booking's row: id, person id, from, to, days, reason (then, for one employee,
    // surname and first names).
    std::shared_ptr<const BulkSelect> bookings_;
    // The names' rows: surname and first names at surnameColumn_ and the column after.
    std::shared_ptr<const BulkSelect> people_;
    int surnameColumn_ = 1;
    // The report's order: a booking's row and its employee's row.
    std::vector<std::pair<int, int>> order_;
};

class LeaveReportStore {
public:
    explicit LeaveReportStore(const QSqlDatabase& db) : db_(db) {}

    // The employees offered under "By Employee" ("id - surname, first names"): never the
    // deleted ones, leavers only when asked for.
    LookupRows employees(bool leavers) const;
    // The bookings that touchesRange lists, in the report's order: by surname and first
    // names, or for one employee newest first. Employees marked deleted, and leavers unless
    // asked for, are left out except under "By Employee"; an absence whose reason has no
    // text is never listed.
    LeaveRows bookings(const LeaveQuery& q) const;

private:
    QSqlDatabase db_;
};

// ---- Attendance month grid ----------------------------------------------------------------

// The employees of the grid, read in place from the query's result (a name is made into
// a text only when it is asked for). Copies share the result.
class GridPeople : public SharedRows {
public:
    using SharedRows::SharedRows;

    int id(int row) const { return result_->toInt(row, 0); }
    QString surname(int row) const { return result_->text(row, 1); }
    QString firstNames(int row) const { return result_->text(row, 2); }
};

// When an employee was employed: from the start date, up to the finish date when there is one.
struct Employment {
    QDate start;
    QDate finish;
};

// A painted period of one employee.
struct PersonPeriod {
    int personId = 0;
    QDate from;
    QDate to;
    QString code;
    bool halfDay = false;
};

class AttendanceStore {
public:
    explicit AttendanceStore(const QSqlDatabase& db) : db_(db) {}

    // The employees the grid lists, by surname and first names: not deleted, started on or
    // before the cut-off, not left unless leavers are asked for, and (when firstDay is
    // given) not finished before it.
    GridPeople people(const QDate& cutoff, bool leavers, const QDate& firstDay) const;
    // Sends people()'s select ahead (BulkSelect::sendAhead).
    void sendPeopleAhead(const QDate& cutoff, bool leavers, const QDate& firstDay) const;
    // The start and finish dates of these employees; an employee without a start date is
    // missing, a finish date may be invalid (none).
    QHash<int, Employment> employment(const QList<int>& ids) const;
    // The periods of these employees that meet the month first..last: bookings on training
    // programmes not deleted and with a start date ("C"; one without an end date is its
    // start day), absences (their reason letter), holidays ("H"); in start date order.
    QList<PersonPeriod> training(const QList<int>& ids, const QDate& first, const QDate& last) const;
    QList<PersonPeriod> absences(const QList<int>& ids, const QDate& first, const QDate& last) const;
    QList<PersonPeriod> holidays(const QList<int>& ids, const QDate& first, const QDate& last) const;

private:
    // The bookings of a holiday or absence table, painted with the code (an SQL expression).
    QList<PersonPeriod> monthPeriods(LeaveTable table, const QString& code, const QList<int>& ids,
                                     const QDate& first, const QDate& last) const;

    QSqlDatabase db_;
};

// ---- Training report ----------------------------------------------------------------------

class TrainingReportStore {
public:
    explicit TrainingReportStore(const QSqlDatabase& db) : db_(db) {}

    // Every employee, leavers and deleted ones too ("id - surname, first names").
    LookupRows everyone() const;
    // Sends everyone()'s select ahead (BulkSelect::sendAhead).
    void sendEveryoneAhead() const;
    // The bookings of the programmes not deleted (of one course, or of all), one row for a
    // programme without bookings; programmes in the order they were made.
    std::shared_ptr<const CourseBookings> byCourse(std::optional<int> courseId) const;
    // One employee's bookings on programmes not deleted, newest start first.
    QList<TrainingBookingRow> byEmployee(int personId) const;

private:
    QSqlDatabase db_;
};

// ---- Monthly petty-cash report ------------------------------------------------------------

class PettyCashReportStore {
public:
    explicit PettyCashReportStore(const QSqlDatabase& db) : db_(db) {}

    // The year of the earliest movement; nothing for an empty book.
    std::optional<int> earliestYear() const;
    // The sum of every movement dated before the day, exactly.
    Money balanceBefore(const QDate& day) const;
    // The movements from `from` up to but not including `until`, by date (same day: in the
    // order they were written).
    QList<PettyMovement> movements(const QDate& from, const QDate& until) const;

private:
    QSqlDatabase db_;
};

} // namespace qf::reports
