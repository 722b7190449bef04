#pragma once

#include "calldialog.h"

class QLabel;
class QPushButton;

namespace qf {

// The warranty contacts of the equipment a call is about; the opener fills the labels.
class frmContact : public CallDialog {
    Q_OBJECT
public:
    explicit frmContact(Session& session);

    QLabel* Label4; // contact number
    QLabel* Label5; // invoice number
    QLabel* Label6; // warranty reference
    QPushButton* OKButton;
};

} // namespace qf
