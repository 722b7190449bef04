#pragma once

#include "calldialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qf {

// The call search: opens one call by its number, or lists the calls of one caller.
// Every way out of it ends its modal run first; the call or list it found then opens
// in the main window.
class frmCallUpdate : public CallDialog {
    Q_OBJECT
public:
    explicit frmCallUpdate(Session& session);

    QLineEdit* Text1; // job number
    QComboBox* Text2; // caller
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Command1_Click();
    void Command2_Click();
};

} // namespace qf
