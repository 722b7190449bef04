/*
 * Hands child windows and restarts to the main window; employee and lookup-editor windows open
 * through openers the window table supplies.
 */
#include "navigator.h"

#include "mdimain.h"
#include "windowtable.h"

namespace qf {

void MainNavigator::addChild(QWidget* window) {
    main_.addChild(window);
}

// An empty opener makes the request do nothing.
void MainNavigator::openEmployee(int personId) {
    if (const EmployeeOpener open = employeeOpener())
        open(main_, personId);
}

void MainNavigator::openLookupEditor(const QString& kind, QWidget* employeeWindow) {
    if (const LookupEditorOpener open = lookupEditorOpener())
        open(main_, kind, employeeWindow);
}

void MainNavigator::restartSession() {
    main_.runStartup();
}

} // namespace qf
