#pragma once

#include <QString>

class QWidget;

namespace qf {

class mdiMain;

// The windows that menu items and toolbar buttons open, by the item's objectName
// (or the toolbar key where the button does something of its own). An item with no
// opener stays disabled until its window exists; wiring a window in is one entry in
// windowtable.cpp, calling an opener of the subsystem's menu file.
using WindowOpener = void (*)(mdiMain& main);
using EmployeeOpener = void (*)(mdiMain& main, int personId);
using LookupEditorOpener = void (*)(mdiMain& main, const QString& kind, QWidget* employeeWindow);

struct WindowEntry {
    const char* item;
    WindowOpener open;
};

// Every menu item and toolbar key that opens another subsystem's window.
const WindowEntry* windowTable(int* count);
WindowOpener windowOpener(const QString& item);
// True for an item of the table (as opposed to the main window's own items).
bool inWindowTable(const QString& item);

// What other windows reach through the navigator.
EmployeeOpener employeeOpener();
LookupEditorOpener lookupEditorOpener();

} // namespace qf
