#pragma once

namespace qf {

class Session;

// What the main window does with the employee window: Personnel > Employee > New, and
// an employee opened from a list, a search or another window (the navigator). Each
// one sets the window up and places it in the main window through the navigator.
namespace employee {

// Personnel > Employee > New: an empty employee window with today as the start date.
// Throws DbError, and leaves no window, when its lookup lists cannot be read.
void employeeNew(Session& session);

// The stored employee with that Personnel Number in a new window. When it cannot be
// loaded (none is stored under that number, or the database cannot be reached) no
// window is left, and an AppError says that the employee could not be opened and why.
void openEmployee(Session& session, int personId);

} // namespace employee
} // namespace qf
