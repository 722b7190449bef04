#include "unbuilt.h"

#include <iterator>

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
    {"mnuCompanyNew", nullptr},
    {"mnuCompanyDelete", nullptr},
    {"mnuCompanyDisplayAll", nullptr},
    {"mnuEmployeeNew", nullptr},
    {"mnuEmployeeSearch", nullptr},
    {"mnuEmployeeDisplayAll", nullptr},
    {"mnuEmployeeDelete", nullptr}, // also deleteuser and the toolbar's "frmdelete"
    {"mnuEmployeeSick", nullptr},
    {"mnupersonaiders", nullptr},
    {"mnuDepartmentNew", nullptr},
    {"mnuDepartmentDelete", nullptr},
    {"mnuLocationNew", nullptr},
    {"mnuLocationDelete", nullptr},
    {"mnuPositionNew", nullptr},
    {"mnuPositionDelete", nullptr},
    // HelpDesk
    {"mnuHelpDeskAddItem", nullptr},
    {"mnuHelpdeskupdatecall", nullptr},
    {"mnuViewAllOpenCalls", nullptr},
    {"mnuViewAllCalls", nullptr},
    // Telephone directory: the menu brings "Add Contact" to the front, the toolbar
    // button leaves the buttons in their own order.
    {"mnuTel", nullptr},
    {"frmteldir", nullptr},
    // Assets
    {"mnuComputerAdd", nullptr},
    {"mnuComputerEdit", nullptr},
    {"mnuSoftware", nullptr},
    {"mnuAssetSoftEdit", nullptr},
    {"mnuSoftLic", nullptr},
    {"mnuAssetsSoftwareSummmary", nullptr},
    {"mnuAssetPrinterAdd", nullptr},
    {"mnuAssetsPrinterEdit", nullptr},
    {"mnuAssetsPrinterDelete", nullptr},
    {"mnuscannersadd", nullptr},
    {"mnuScannerEdit", nullptr},
    {"mnuscannerdel", nullptr},
    {"mnuMonitorsAdd", nullptr},
    {"mnuMonitorsEdit", nullptr},
    {"mnuMonitorsDelete", nullptr},
    // Suppliers
    {"mnuSuppliersAdd", nullptr},
    {"mnuSuppliersEdit", nullptr},
    // Tools
    {"mnuToolsOptions", nullptr},
    {"mnuOptionsAddressesdExport", nullptr},
    {"mnuOptionsSalaryExport", nullptr},
    // Reports
    {"mnuReportsHoliday", nullptr},
    {"mnuReportAbsence", nullptr},
    {"mnuReportsTraining", nullptr},
    {"mnuRepPetty", nullptr},
    // Training
    {"mnuNewProgramme", nullptr},
    {"mnuTrainingEdit", nullptr},
    {"mnuDelete", nullptr},
    // Petty cash
    {"mnuPettyCash", nullptr},
    // Admin
    {"mnuSecurityAddUser", nullptr},
    {"mnuAdminSecurityDeleteUser", nullptr},
    {"mnuSecurityChangePassword", nullptr},
    {"mnuBackup", nullptr},
};

// An employee window opened by id (loadcombos, then loadperson); the lookup editor
// of a kind opened for an employee window.
const EmployeeOpener kEmployeeOpener = nullptr;
const LookupEditorOpener kLookupEditorOpener = nullptr;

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
