#pragma once

namespace qf {

class Session;

// What the main window does with the employee window: Personnel > Employee > New, and
// an employee opened from a list, a search or another window (the navigator). Each
// one sets the window up and places it in the main window through the navigator.
namespace employee {

// Personnel > Employee > New: an empty employee window with today as the start date.
void employeeNew(Session& session);

// The stored employee with that Personnel Number in a new window.
void openEmployee(Session& session, int personId);

} // namespace employee
} // namespace qf
