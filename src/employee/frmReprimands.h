#pragma once

#include "recorddialog.h"

namespace qf {

// One reprimand: date, action, reason and notes.
class frmReprimands : public RecordDialog {
    Q_OBJECT
public:
    explicit frmReprimands(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1;      // date
    QLineEdit* Text2;      // action
    QLineEdit* Text3;      // reason
    QPlainTextEdit* Text4; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QCalendarWidget* MonthView1;

public slots:
    void Command1_Click();
};

} // namespace qf
