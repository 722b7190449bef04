#include "windowtable.h"

#include <iterator>

#include "adminmenu.h"
#include "assetsmenu.h"
#include "employeemenu.h"
#include "helpdeskmenu.h"
#include "mdimain.h"
#include "organisationmenu.h"
#include "pettycashmenu.h"
#include "reportsmenu.h"
#include "suppliersmenu.h"
#include "trainingmenu.h"

namespace qf {

namespace {

// Menu item (or toolbar key) -> the function that opens its window. nullptr: the
// window is not part of the program yet, and the item is disabled.
//
// An opener creates a new window each time, except for the New items of Company,
// Department, Location and Position, which show the program's one instance of their
// window (kept, for example, in a static QPointer) and bring it forward. Child
// windows go in through mdiMain::addChild, modal ones through the session's
// DialogRunner. Edit Software and License Summary report their own errors; the
// Backup/Restore opener gives the focus to the window's Text1.
const WindowEntry kWindows[] = {
    // Personnel
    {"mnuCompanyNew", [](mdiMain& m) { organisation::companyNew(m.session()); }},
    {"mnuCompanyDelete", [](mdiMain& m) { organisation::companyDelete(m.session()); }},
    {"mnuCompanyDisplayAll", [](mdiMain& m) { organisation::companyDisplayAll(m.session()); }},
    {"mnuEmployeeNew", [](mdiMain& m) { employee::employeeNew(m.session()); }},
    {"mnuEmployeeSearch", [](mdiMain& m) { organisation::employeeSearch(m.session()); }},
    {"mnuEmployeeDisplayAll", [](mdiMain& m) { organisation::employeeDisplayAll(m.session()); }},
    {"mnuEmployeeDelete",
     [](mdiMain& m) {
         organisation::deleteuser(m.session());
     }}, // also deleteuser and the toolbar's "frmdelete"
    {"mnuEmployeeSick", [](mdiMain& m) { reports::attendanceReport(m.session()); }},
    {"mnupersonaiders", [](mdiMain& m) { organisation::firstAiders(m.session()); }},
    {"mnuDepartmentNew", [](mdiMain& m) { organisation::departmentNew(m.session()); }},
    {"mnuDepartmentDelete", [](mdiMain& m) { organisation::departmentDelete(m.session()); }},
    {"mnuLocationNew", [](mdiMain& m) { organisation::locationNew(m.session()); }},
    {"mnuLocationDelete", [](mdiMain& m) { organisation::locationDelete(m.session()); }},
    {"mnuPositionNew", [](mdiMain& m) { organisation::positionNew(m.session()); }},
    {"mnuPositionDelete", [](mdiMain& m) { organisation::positionDelete(m.session()); }},
    // HelpDesk
    {"mnuHelpDeskAddItem", [](mdiMain& m) { helpdesk::addCall(m.session()); }},
    {"mnuHelpdeskupdatecall", [](mdiMain& m) { helpdesk::updateCall(m.session()); }},
    {"mnuViewAllOpenCalls", [](mdiMain& m) { helpdesk::allOpenCalls(m.session()); }},
    {"mnuViewAllCalls", [](mdiMain& m) { helpdesk::allCalls(m.session()); }},
    // Telephone directory: the menu brings "Add Contact" to the front, the toolbar
    // button leaves the buttons in their own order.
    {"mnuTel", [](mdiMain& m) { suppliers::telephoneDirectory(m.session()); }},
    {"frmteldir", [](mdiMain& m) { suppliers::telephoneDirectoryButton(m.session()); }},
    // Assets
    {"mnuComputerAdd", [](mdiMain& m) { assets::computerAdd(m.session()); }},
    {"mnuComputerEdit", [](mdiMain& m) { assets::computerEdit(m.session()); }},
    {"mnuSoftware", [](mdiMain& m) { assets::softwareAdd(m.session()); }},
    {"mnuAssetSoftEdit", [](mdiMain& m) { assets::softwareEdit(m.session()); }},
    {"mnuSoftLic", [](mdiMain& m) { assets::addLicences(m.session()); }},
    {"mnuAssetsSoftwareSummmary", [](mdiMain& m) { assets::licenseSummary(m.session()); }},
    {"mnuAssetPrinterAdd", [](mdiMain& m) { assets::printerAdd(m.session()); }},
    {"mnuAssetsPrinterEdit", [](mdiMain& m) { assets::printerEdit(m.session()); }},
    {"mnuAssetsPrinterDelete", [](mdiMain& m) { assets::printerDelete(m.session()); }},
    {"mnuscannersadd", [](mdiMain& m) { assets::scannerAdd(m.session()); }},
    {"mnuScannerEdit", [](mdiMain& m) { assets::scannerEdit(m.session()); }},
    {"mnuscannerdel", [](mdiMain& m) { assets::scannerDelete(m.session()); }},
    {"mnuMonitorsAdd", [](mdiMain& m) { assets::monitorAdd(m.session()); }},
    {"mnuMonitorsEdit", [](mdiMain& m) { assets::monitorEdit(m.session()); }},
    {"mnuMonitorsDelete", [](mdiMain& m) { assets::monitorDelete(m.session()); }},
    // Suppliers
    {"mnuSuppliersAdd", [](mdiMain& m) { suppliers::addSupplier(m.session()); }},
    {"mnuSuppliersEdit", [](mdiMain& m) { suppliers::findSupplier(m.session()); }},
    // Tools
    {"mnuToolsOptions", [](mdiMain& m) { admin::options(m.session()); }},
    {"mnuOptionsAddressesdExport", [](mdiMain& m) { admin::exportNamesAndAddresses(m.session()); }},
    {"mnuOptionsSalaryExport", [](mdiMain& m) { admin::exportSalaries(m.session()); }},
    // Reports
    {"mnuReportsHoliday", [](mdiMain& m) { reports::holidayReport(m.session()); }},
    {"mnuReportAbsence", [](mdiMain& m) { reports::absenceReport(m.session()); }},
    {"mnuReportsTraining", [](mdiMain& m) { reports::trainingReport(m.session()); }},
    {"mnuRepPetty", [](mdiMain& m) { reports::pettyCashReport(m.session()); }},
    // Training
    {"mnuNewProgramme", [](mdiMain& m) { training::newProgramme(m.session()); }},
    {"mnuTrainingEdit", [](mdiMain& m) { training::editProgramme(m.session()); }},
    {"mnuDelete", [](mdiMain& m) { training::deleteProgramme(m.session()); }},
    // Petty cash
    {"mnuPettyCash", [](mdiMain& m) { pettycash::openBook(m.session()); }},
    // Admin
    {"mnuSecurityAddUser", [](mdiMain& m) { admin::addUser(m.session()); }},
    {"mnuAdminSecurityDeleteUser", [](mdiMain& m) { organisation::adminDeleteUser(m.session()); }},
    {"mnuSecurityChangePassword", [](mdiMain& m) { admin::changePassword(m.session()); }},
    {"mnuBackup", [](mdiMain& m) { admin::backup(m.session()); }},
};

// An employee window opened by id (loadcombos, then loadperson); the lookup editor
// of a kind opened for an employee window.
const EmployeeOpener kEmployeeOpener = [](mdiMain& m, int personId) {
    employee::openEmployee(m.session(), personId);
};
const LookupEditorOpener kLookupEditorOpener = [](mdiMain& m, const QString& kind, QWidget* employeeWindow) {
    organisation::openLookupEditor(m.session(), kind, employeeWindow);
};

} // namespace

const WindowEntry* windowTable(int* count) {
    *count = int(std::size(kWindows));
    return kWindows;
}

WindowOpener windowOpener(const QString& item) {
    for (const WindowEntry& e : kWindows) {
        if (item == QLatin1String(e.item))
            return e.open;
    }
    return nullptr;
}

bool inWindowTable(const QString& item) {
    for (const WindowEntry& e : kWindows) {
        if (item == QLatin1String(e.item))
            return true;
    }
    return false;
}

EmployeeOpener employeeOpener() {
    return kEmployeeOpener;
}

LookupEditorOpener lookupEditorOpener() {
    return kLookupEditorOpener;
}

} // namespace qf
