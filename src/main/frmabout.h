#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace qf {

class Session;

// The about box: title, version and revision from the installation settings, and a
// way to the desktop's system-information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Session& session, QWidget* parent = nullptr);
    ~frmAbout() override;

    void StartSysInfo();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* Label7;
    QLabel* Label4;
    QLabel* Label6;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

private:
    Session& session_;
};

} // namespace qf
