#pragma once

#include <QDialog>

#include "startuprules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

// The login window: a database login name and password, and the restore-mode tick.
// It checks nothing itself; the server decides.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    // The most characters the user name and password boxes take.
    static constexpr int MaxLength = startup::MaxLoginLength;

    explicit frmLogin(const QString& defaultUserName, QWidget* parent = nullptr);
    ~frmLogin() override;

    QString username() const;
    QString Password() const;
    bool logout() const { return logout_; }
    bool restore() const { return restore_; }

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QCheckBox* Check1;
    QLabel* lblLabels[3];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override; // Escape is Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool logout_ = false;
    bool restore_ = false;
};

} // namespace qf
