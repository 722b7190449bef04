#pragma once

#include "childwindow.h"
#include "money.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace qf {

class ReportList;
class Session;
class frmFunds;
struct FundsEntry;

// The petty-cash book: every movement of money in and out with the running total.
// Each operation writes the table first and only then changes the list and the total,
// so the two always agree with what is stored. The book never reads the table again
// after load(): two open books do not see each other's changes.
class frmPettyCash : public ChildWindow {
    Q_OBJECT
public:
    explicit frmPettyCash(Session& session, QWidget* parent = nullptr);

    // Fills the list and the total. Throws DbError.
    void load();

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command4_Click();
    void Command3_Click();

private:
    // Paints the money-out rows red.
    void colourwithdrawals();
    void editentry();
    // Runs a new entry dialog for money in or out and stores what it returns.
    void addEntry(bool moneyIn, const QString& caption);
    void setTotal(const Money& total);

    Session& session_;
    Money total_;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* text1;
    QPushButton* Command1;
    QPushButton* Command2;
    ReportList* ListView1;
    QPushButton* Command5;
    QPushButton* Command4;
    QPushButton* Command3;
};

} // namespace qf
