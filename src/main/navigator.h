#pragma once

#include "seams.h"

namespace qf {

class mdiMain;

// The production navigator: child windows go into the main window, other
// subsystems' windows are opened through the window table.
class MainNavigator : public Navigator {
public:
    explicit MainNavigator(mdiMain& main) : main_(main) {}
    void addChild(QWidget* window) override;
    void openEmployee(int personId) override;
    void openLookupEditor(const QString& kind, QWidget* employeeWindow) override;
    void restartSession() override;

private:
    mdiMain& main_;
};

} // namespace qf
