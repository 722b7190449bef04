#include "employeemenu.h"

#include <memory>

#include "errors.h"
#include "frmemployee.h"

namespace qf::employee {

// The window places itself in the main window only once it has loaded; one that cannot
// load is destroyed here, and the error goes on to the caller, which tells it.
void employeeNew(Session& session) {
    auto w = std::make_unique<frmemployee>(session);
    w->isnew(true);
    w->loadcombos();
    w.release(); // the main window owns it now
}

void openEmployee(Session& session, int personId) {
    auto w = std::make_unique<frmemployee>(session);
    try {
        w->loadcombos();
        w->loadperson(QString::number(personId));
    } catch (const AppError& e) {
        throw AppError(e.number(), QStringLiteral("The employee could not be opened. ") + e.description());
    }
    w.release(); // the main window owns it now
}

} // namespace qf::employee
