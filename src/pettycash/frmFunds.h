#pragma once

#include "recorddialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

// One movement of the petty-cash book as typed: the date, the amount (the operation
// gives the direction) and the reason.
struct FundsEntry {
    QString date;
    QString amount;
    QString reason;
};

// The petty-cash entry dialog. It checks what was typed and writes nothing; the book
// reads ok, dirty and entry() and stores the movement itself.
class frmFunds : public EntryDialog<FundsEntry> {
    Q_OBJECT
public:
    frmFunds(Session& session, const QString& caption, QWidget* parent = nullptr);

    // True once any box changed, which the dialog's own filling of today's date does.
    bool dirty() const { return dirty_; }

    // Refuses the amount as typed (the book's funds rules): the message is shown and the
    // amount box takes the focus; the dialog keeps what was typed.
    void refuseAmount(const QString& message);

    FundsEntry entry() const override;
    void setEntry(const FundsEntry& entry) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    QLabel* Label1;
    QLineEdit* Text2;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QPlainTextEdit* Text3;
    QPushButton* Command2;
    QPushButton* Command1;
    bool dirty_ = false;
};

} // namespace qf
