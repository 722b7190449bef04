#pragma once

#include "recorddialog.h"

namespace qf {

// One dated note of an employee.
class frmNotes : public RecordDialog {
    Q_OBJECT
public:
    explicit frmNotes(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1;      // date
    QPlainTextEdit* Text2; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QCalendarWidget* MonthView1;

public slots:
    void Command1_Click();
};

} // namespace qf
