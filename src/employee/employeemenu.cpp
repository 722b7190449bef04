#include "employeemenu.h"

#include "frmemployee.h"

namespace qf::employee {

// The window places itself in the main window on its first loadcombos.
void employeeNew(Session& session) {
    auto* w = new frmemployee(session);
    w->isnew(true);
    w->loadcombos();
}

void openEmployee(Session& session, int personId) {
    auto* w = new frmemployee(session);
    w->loadcombos();
    w->loadperson(QString::number(personId));
}

} // namespace qf::employee
