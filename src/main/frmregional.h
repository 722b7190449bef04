#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qf {

// Asks for the regional setting on the first run.
class frmRegional : public QDialog {
    Q_OBJECT
public:
    explicit frmRegional(QWidget* parent = nullptr);
    ~frmRegional() override;

    // The chosen setting, trimmed; empty when none was chosen.
    QString choice() const;

    QLabel* Label1;
    QGroupBox* Frame2;
    QComboBox* Combo1;
    QLabel* Label2;
    QPushButton* Command1;

public slots:
    void Command1_Click();
    void reject() override;
};

} // namespace qf
