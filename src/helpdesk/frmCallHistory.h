#pragma once

#include "calldialog.h"

class QLabel;
class QPushButton;

namespace qf {

// One entry of a call's history in full.
class frmCallHistory : public CallDialog {
    Q_OBJECT
public:
    explicit frmCallHistory(Session& session);

    // Shows the entry with that id; false when there is none. Throws DbError.
    bool load(int historyId);

    QLabel* Text1; // date
    QLabel* Text2; // time
    QLabel* Text3; // status
    QLabel* Text4; // action
    QPushButton* Command1;
};

} // namespace qf
