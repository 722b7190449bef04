#pragma once

#include "recorddialog.h"

class QComboBox;

namespace qf {

// One absence: start, end, days, reason and notes. The reason list comes from
// Absence_Lookup; picking a date proposes the working days between the two dates.
class frmabsence : public RecordDialog {
    Q_OBJECT
public:
    explicit frmabsence(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1;      // start date
    QLineEdit* Text2;      // end date
    QLineEdit* Text3;      // days
    QComboBox* Text4;      // reason text
    QPlainTextEdit* Text5; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QCalendarWidget* MonthView1;
    QCalendarWidget* MonthView2;

public slots:
    void Command1_Click();
    void Command4_Click();
    void MonthView1_DateClick(const QDate& date);
    void MonthView2_DateClick(const QDate& date);
};

} // namespace qf
