#pragma once

#include "recorddialog.h"

namespace qf {

// One holiday: start, end, days and notes. The Holiday page fills it for an Edit and
// reads the four boxes after an accepted OK; OK leaves both dates in the four-digit
// short-date form and ".5" as "0.5".
class frmHoliday : public RecordDialog {
    Q_OBJECT
public:
    explicit frmHoliday(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1;      // start date
    QLineEdit* Text2;      // end date
    QLineEdit* Text3;      // days
    QPlainTextEdit* Text4; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QCalendarWidget* MonthView1;
    QCalendarWidget* MonthView2;

public slots:
    void Command1_Click();
    void MonthView1_DateClick(const QDate& date);
    void MonthView2_DateClick(const QDate& date);
};

} // namespace qf
