#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace qf {

// One employee as the employee lists show it; date is the date of birth, or the date
// a first aider qualified.
struct PersonRow {
    int id = 0;
    QString surname;
    QString firstNames;
    QDate date;
};

// An entry of a search combo: the trimmed name and the record id (0 for managers,
// who are matched by their text).
struct ComboEntry {
    QString text;
    int id = 0;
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
// search. Employees marked deleted are never returned. Throws DbError.
class PersonListStore {
public:
    explicit PersonListStore(const QSqlDatabase& db) : db_(db) {}

    // Every employee not deleted, leavers included, by surname and first names.
    std::vector<PersonRow> allEmployees() const;
    // Current first aiders (not deleted, not left) with their qualification date, in
    // the order of their personnel numbers.
    std::vector<PersonRow> firstAiders() const;

    bool isFirstAider(int personId) const;
    // Unassigns the employee's computers and marks the employee deleted (Company_ID
    // cleared), in one transaction: all of it or none of it.
    void deleteEmployee(int personId) const;

    std::vector<ComboEntry> positions() const;
    std::vector<ComboEntry> locations() const;
    std::vector<ComboEntry> departments() const;
    // Line managers (leavers included) as "surname, first names".
    std::vector<ComboEntry> managers() const;

    std::vector<PersonRow> searchGeneral(const GeneralCriteria& c) const;
    std::vector<PersonRow> searchDates(const DateCriteria& c) const;
    // An empty optional means the box was left empty; at least one must be given.
    std::vector<PersonRow> searchPositionLocation(std::optional<int> positionId,
                                                  std::optional<int> locationId) const;
    std::vector<PersonRow> searchManagerDepartment(const QString& manager,
                                                   std::optional<int> departmentId) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
