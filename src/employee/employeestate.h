#pragma once

#include <optional>

#include <QString>

namespace qf {

// What a stored employee's start date, days-holiday, company, department and location
// boxes show once it is loaded. (Its position and salary are the current job's, which the
// job history holds.)
struct LoadedJob {
    QString startDate, daysHoliday;
    QString company, department, location;
    // The stored links behind the names, 0 for none.
    int companyId = 0, departmentId = 0, locationId = 0;
};

// Everything the employee window remembers between events, in one place. Each window
// has its own copy; nothing here is shared between windows.
struct EmployeeState {
    // The window holds an employee without a Person row yet.
    bool newEmployee = true;
    // The employee had a Person row when the window opened (loadperson). Only such an
    // employee's position or salary change is filed as a closing job-history row: an
    // employee inserted early by this window has no earlier job to close.
    bool storedAtOpen = false;
    // loadperson is filling the controls; field handlers must not treat that as editing.
    bool loading = false;
    // The employee's row holds a salary (loaded, or written by the early insert): the
    // salary box can then be changed but not emptied.
    bool salaryStored = false;
    // The same for the position.
    bool positionStored = false;
    // insertperson left a transaction open on the window's own connection.
    bool openTransaction = false;
    // The entry a lookup editor chose for the company, department and location combos,
    // kept by id so that a later refresh of the lists cannot make it point at another
    // entry. (The position's link is the current job's, in the job history.)
    std::optional<int> keptCompany;
    std::optional<int> keptDepartment;
    std::optional<int> keptLocation;

    // Those Job Details boxes as the stored employee was loaded: read while the page is
    // not made yet.
    LoadedJob loadedJob;

    // Four-digit year whose holidays the Holiday page lists.
    QString holidayYear;
};

} // namespace qf
