#pragma once

class QString;
class QWidget;

namespace qf {

class Session;

// What the main window's Personnel menu, its employee toolbar buttons and Admin >
// Security > Delete User do with the organisation windows. Each one sets a window up
// and places it in the main window through the session's navigator.
namespace organisation {

// Personnel > Company > New, Department > New, Location > New, Position > New: the
// program's one window of its class, brought forward when it is open already, and a
// fresh empty one after it has closed.
void companyNew(Session& session);
void departmentNew(Session& session);
void locationNew(Session& session);
void positionNew(Session& session);

// Personnel > Company > Display All and Delete; Department, Location and Position > Delete.
void companyDisplayAll(Session& session);
void companyDelete(Session& session);
void departmentDelete(Session& session);
void locationDelete(Session& session);
void positionDelete(Session& session);

// Personnel > Employee > Search (toolbar "Find Employee"), Display All, Delete (the main
// window's deleteuser(); toolbar "Delete employee"), and Personnel > First Aiders.
void employeeSearch(Session& session);
void employeeDisplayAll(Session& session);
void deleteuser(Session& session);
void firstAiders(Session& session);

// Admin > Security > Delete User.
void adminDeleteUser(Session& session);

// The employee window's New.. buttons (Navigator::openLookupEditor): a new editor of the
// kind that calls the employee window back. False for an unknown kind.
bool openLookupEditor(Session& session, const QString& kind, QWidget* employeeWindow);

} // namespace organisation
} // namespace qf
