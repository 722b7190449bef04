#pragma once

#include "recorddialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

// The old and the new password, trimmed.
struct PasswordChange {
    QString oldPassword;
    QString newPassword;
};

// Change Password for the session's own login: the old password and the new one
// typed twice.
class frmpassword : public EntryDialog<PasswordChange> {
    Q_OBJECT
public:
    explicit frmpassword(Session& session, QWidget* parent = nullptr);

    // The login whose password changes, shown above the boxes.
    void setUserName(const QString& name);

    PasswordChange entry() const override;
    void setEntry(const PasswordChange& change) override;

    QLabel* text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Command1_Click();
};

} // namespace qf
