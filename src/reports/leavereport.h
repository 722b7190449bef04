#pragma once

#include <QDialog>

#include "reportstore.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class ReportList;
class Session;

// The holiday and absence reports: the bookings that touch a range of dates, for every
// employee, a department, a location or one employee, copied into a workbook on request.
// The two windows differ only in the table they read and a few details of their own.
class LeaveReport : public QDialog {
    Q_OBJECT
public:
    ~LeaveReport() override;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QGroupBox* Frame2;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QCheckBox* Check1;
    ReportList* ListView1;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command1;

protected:
    LeaveReport(Session& session, reports::LeaveTable table, QWidget* parent);

private slots:
    void Combo1_Click();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void loadEmployees();

    Session& session_;
    reports::LeaveTable table_;
};

class frmHolidayReport : public LeaveReport {
    Q_OBJECT
public:
    explicit frmHolidayReport(Session& session, QWidget* parent = nullptr);
};

class frmAbsenceReport : public LeaveReport {
    Q_OBJECT
public:
    explicit frmAbsenceReport(Session& session, QWidget* parent = nullptr);
};

} // namespace qf
