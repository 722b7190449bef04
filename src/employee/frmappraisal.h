#pragma once

#include "recorddialog.h"

class QComboBox;

namespace qf {

// One appraisal: date, appraiser (a line manager's name), rating and notes.
class frmappraisal : public RecordDialog {
    Q_OBJECT
public:
    explicit frmappraisal(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1;      // date
    QComboBox* Text2;      // manager
    QLineEdit* Text3;      // rating
    QPlainTextEdit* Text4; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QCalendarWidget* MonthView1;

public slots:
    void Command1_Click();
};

} // namespace qf
