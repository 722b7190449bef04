#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "bulkselect.h"

namespace qf {

// One employee as the employee lists show it; date is the date of birth, or the date
// a first aider qualified.
struct PersonRow {
    int id = 0;
    QString surname;
    QString firstNames;
    QDate date;
};

// Employees as a list shows them, read in place from the query's result: a row's texts
// are made only when they are asked for, so that listing every employee costs no more
// than its query. Copies share the result.
class PersonRows : public SharedRows {
public:
    using SharedRows::SharedRows;

    int id(int row) const { return result_->toInt(row, 0); }
    QString surname(int row) const { return result_->text(row, 1); }
    QString firstNames(int row) const { return result_->text(row, 2); }
    QDate date(int row) const { return result_->toDate(row, 3); }
    PersonRow operator[](int row) const { return {id(row), surname(row), firstNames(row), date(row)}; }
};

struct GeneralCriteria {
    std::optional<int> personnelNo;
    QString surname; // empty: any surname
    bool includeLeavers = false;
};

struct DateCriteria {
    QDate from;
    QDate to;
    bool left = false; // false: by start date, true: leavers by finish date
    bool includeLeavers = false;
};

// All SQL of the employee list, the employee delete, the first aiders and the employee
// search (its combos read the lookup store). Employees marked deleted are never
// returned. Throws DbError.
class PersonListStore {
public:
    explicit PersonListStore(const QSqlDatabase& db) : db_(db) {}

    // Every employee not deleted, leavers included, by surname and first names.
    PersonRows allEmployees() const;
    // Sends allEmployees()'s select ahead (BulkSelect::sendAhead).
    void sendAllEmployeesAhead() const;
    // Current first aiders (not deleted, not left) with their qualification date, in
    // the order of their personnel numbers.
    PersonRows firstAiders() const;
    // Sends firstAiders()'s select ahead (BulkSelect::sendAhead).
    void sendFirstAidersAhead() const;

    bool isFirstAider(int personId) const;
    // Unassigns the employee's computers and marks the employee deleted (Company_ID
    // cleared), in one transaction: all of it or none of it.
    void deleteEmployee(int personId) const;

    PersonRows searchGeneral(const GeneralCriteria& c) const;
    PersonRows searchDates(const DateCriteria& c) const;
    // An empty optional means the box was left empty; at least one must be given.
    PersonRows searchPositionLocation(std::optional<int> positionId, std::optional<int> locationId) const;
    PersonRows searchManagerDepartment(const QString& manager, std::optional<int> departmentId) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
