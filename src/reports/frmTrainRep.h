#pragma once

#include "childwindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace qf {

class ReportList;
class Session;

// The training report, on screen only: who attended the programmes of one course or of
// all courses, or which programmes one employee is booked on.
class frmTrainRep : public ChildWindow {
    Q_OBJECT
public:
    explicit frmTrainRep(Session& session, QWidget* parent = nullptr);

    // Fills the course and employee boxes.
    void loadall();

    QTabWidget* SSTab1;
    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command1;
    QLabel* Label2;
    QComboBox* Combo2;
    QPushButton* Command3;
    ReportList* ListView1;
    QPushButton* Command2;

private slots:
    void SSTab1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();

private:
    Session& session_;
};

} // namespace qf
