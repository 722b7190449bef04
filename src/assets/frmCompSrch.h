#pragma once

#include "picklist.h"

class QPushButton;

namespace qf {

class ReportList;
class Session;

// Edit Computer: every computer with its user, by name. OK or a double-click opens the
// selected computer in a new computer window and closes the list. A second click on a
// column header sorts that column the other way round.
class frmCompSrch : public PickWindow {
    Q_OBJECT
public:
    explicit frmCompSrch(Session& session, QWidget* parent = nullptr);

    // Fills the list (called once, on a new window).
    void load();

protected:
    // Opens the selected computer.
    void choose() override;

private:
    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qf
