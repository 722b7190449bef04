#pragma once

#include <functional>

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
struct PettyCashWrite;

// The petty-cash book: every movement of money in and out with the running total.
// Several users keep one book: each operation writes the table first, under the funds
// rules as the store checks them against what is stored, and then reads the book
// again, so that the list and the total are always what the table holds, other
// users' rows included, in the one order of the book.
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
    // Reads the book again and selects the row of that id (0: the first row). False
    // when the book could not be read (the error has been shown).
    bool reload(int selectId = 0);
    // The book after a write: read again, and the funds rules' message if refused, in
    // the entry dialog of the write when there is one (which then stays as typed for
    // another try). False when refused.
    bool showWrite(const PettyCashWrite& written, frmFunds* dlg = nullptr);
    // Runs op on the selected entry; an entry that is no longer stored is told, and the
    // book shows it gone. False when op failed.
    bool onEntry(const std::function<void()>& op);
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
