#pragma once

#include "recorddialog.h"

class QComboBox;
class QLabel;

namespace qf {

// One job period: start, optional end, position, salary and notes. The Job History page
// fills it for an Edit and reads the five boxes after an accepted OK.
class frmJobHistory : public RecordDialog {
    Q_OBJECT
public:
    explicit frmJobHistory(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1;      // date from
    QLineEdit* Text2;      // date to, may stay empty
    QComboBox* Text3;      // position name
    QLineEdit* Text4;      // salary
    QPlainTextEdit* Text5; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QCalendarWidget* MonthView1;
    QCalendarWidget* MonthView2;
    QLabel* Label5; // currency sign

public slots:
    void Command1_Click();
};

} // namespace qf
