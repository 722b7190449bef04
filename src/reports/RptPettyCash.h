#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qf {

class ReportList;
class Session;

// The monthly petty-cash report: the balance brought forward, the month's movements and
// the balance at the month's end, copied into a workbook on request.
class RptPettyCash : public QDialog {
    Q_OBJECT
public:
    explicit RptPettyCash(Session& session, QWidget* parent = nullptr);
    ~RptPettyCash() override;

    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* Combo1;
    QLabel* Label2;
    QComboBox* Combo2;
    QPushButton* Command1;
    ReportList* ListView1;
    QPushButton* Command3;
    QPushButton* Command2;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void Form_Load();

    Session& session_;
};

} // namespace qf
