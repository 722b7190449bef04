#pragma once

#include <QDate>

#include "childwindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace qf {

class ReportList;
class Session;

// The attendance month grid: a row per employee, a column per day of the month, and in
// each cell a code for what the employee did that day, worked out by GO.
class frmsickness : public ChildWindow {
    Q_OBJECT
public:
    explicit frmsickness(Session& session, QWidget* parent = nullptr);

    // Appends the employees who had started by the cut-off date (leavers too when asked),
    // leaving out those who finished before the first day of the month shown. Returns
    // false when they could not be read (the error has been shown).
    bool loadall(const QDate& start, bool leavers);

    QLabel* Label1;
    QToolButton* Image1;
    QToolButton* Image2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLabel* Label20;
    QCheckBox* Check1;
    ReportList* ListView1;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Check1_Click();
    void Image1_Click();
    void Image2_Click();
    void ListView1_DblClick();

private:
    // Reads the month from the caption into the window's state; false when it names none.
    bool readMonth();
    // Empties the list and lists the employees for the month shown.
    void reload();
    void moveMonth(const QString& caption);

    Session& session_;
    QDate firstDay_; // of the month shown; invalid until GO, the box or an arrow sets it
    int days_ = 0;
    int goRows_ = 0; // at the last GO, for the export
    int goDays_ = 0;
};

} // namespace qf
