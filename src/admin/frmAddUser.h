#pragma once

#include "recorddialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

// A new program login as typed: name and password, trimmed.
struct NewUser {
    QString name;
    QString password;
};

// Add User: a login name and a password typed twice. The user type is always Admin.
class frmAddUser : public EntryDialog<NewUser> {
    Q_OBJECT
public:
    explicit frmAddUser(Session& session, QWidget* parent = nullptr);

    NewUser entry() const override;
    void setEntry(const NewUser& user) override;

    QLineEdit* txtUserName;
    QLabel* combo1;
    QLineEdit* txtPassword;
    QLineEdit* txtPasswordCon;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
};

} // namespace qf
