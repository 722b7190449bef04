/*
 * A dialog that collects a new login's name and a password typed twice; the user type is fixed as
 * a sunken label reading Admin, not a choice. OK runs admin::checkNewUser on the raw texts and, on
 * refusal, shows its message and keeps the dialog open; otherwise accepted_() ends it. entry() and
 * setEntry() move a NewUser in and out of the fields for the EntryDialog base.
 */
#include "frmAddUser.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "adminrules.h"
#include "widgets.h"

namespace qf {

frmAddUser::frmAddUser(Session& session, QWidget* parent)
    : EntryDialog<NewUser>(session, "frmAddUser", QStringLiteral("Add User"), parent) {
    txtUserName = make<QLineEdit>(this, "txtUserName");
    combo1 = make<QLabel>(this, "combo1", QStringLiteral("Admin"));
    combo1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtPassword = make<QLineEdit>(this, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPasswordCon = make<QLineEdit>(this, "txtPasswordCon");
    txtPasswordCon->setEchoMode(QLineEdit::Password);

    auto* grid = new QGridLayout;
    // The index is the label's own number within the lblLabels set, kept apart from its grid row:
    // the labels are laid out in the order user name, user type, password, confirm, while their
    // indexes run 0, 3, 1, 2.
    const struct {
        int index;
        const char* text;
        QWidget* field;
    } rows[] = {{0, "&User Name:", txtUserName},
                {3, "&UserType:", combo1},
                {1, "&Password:", txtPassword},
                {2, "&Confirm Password:", txtPasswordCon}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = makeIndexed<QLabel>(this, "lblLabels", r.index, QString::fromLatin1(r.text));
        label->setBuddy(r.field);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.field, row++, 1);
    }

    cmdCancel = make<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdOK = make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddUser::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both texts are trimmed here, while cmdOK_Click checks them as typed; the confirmation field
// plays no part in the result.
NewUser frmAddUser::entry() const {
    return {txtUserName->text().trimmed(), txtPassword->text().trimmed()};
}

// The password fills both fields so that a restored entry passes the match check in cmdOK_Click
// unchanged.
void frmAddUser::setEntry(const NewUser& user) {
    txtUserName->setText(user.name);
    txtPassword->setText(user.password);
    txtPasswordCon->setText(user.password);
}

// The untrimmed texts are checked, so the confirmation is compared exactly as typed;
// clearPasswords decides whether both password fields are emptied after the message.
void frmAddUser::cmdOK_Click() {
    if (const auto refused =
            admin::checkNewUser(txtUserName->text(), txtPassword->text(), txtPasswordCon->text())) {
        inform(refused->message);
        if (refused->clearPasswords) {
            txtPassword->clear();
            txtPasswordCon->clear();
        }
        return;
    }
    accepted_();
}

} // namespace qf

#include "moc_frmAddUser.cpp"
