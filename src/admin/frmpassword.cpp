/*
 * The Change Password dialog: the login name as a sunken label, then the old password and the new
 * one twice, in masked boxes. OK checks the new password against its confirmation with
 * admin::checkNewPassword; a refusal is shown and keeps the dialog open, otherwise accepted_ takes
 * over. entry gives the old and new passwords trimmed.
 */
#include "frmpassword.h"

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

frmpassword::frmpassword(Session& session, QWidget* parent)
    : EntryDialog<PasswordChange>(session, "frmpassword", QStringLiteral("Change Password"), parent) {
    text1 = make<QLabel>(this, "text1");
    text1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Text2 = make<QLineEdit>(this, "Text2");
    Text3 = make<QLineEdit>(this, "Text3");
    Text4 = make<QLineEdit>(this, "Text4");
    auto* grid = new QGridLayout;
    const struct {
        const char* name;
        const char* text;
        QWidget* field;
    } rows[] = {{"Label1", "Username", text1},
                {"Label2", "Old Password", Text2},
                {"Label3", "New Password", Text3},
                {"Label4", "Confirm Password", Text4}};
    int row = 0;
    // Each row gets its label in column 0 and its field in column 1, counting rows from 0.
    for (const auto& r : rows) {
        grid->addWidget(make<QLabel>(this, r.name, QString::fromLatin1(r.text)), row, 0);
        grid->addWidget(r.field, row++, 1);
    }
    for (QLineEdit* box : {Text2, Text3, Text4})
        box->setEchoMode(QLineEdit::Password);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Text2->setFocus();

    connect(Command1, &QPushButton::clicked, this, &frmpassword::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmpassword::setUserName(const QString& name) {
    text1->setText(name);
}

PasswordChange frmpassword::entry() const {
    return {Text2->text().trimmed(), Text3->text().trimmed()};
}

void frmpassword::setEntry(const PasswordChange& change) {
    Text2->setText(change.oldPassword);
    Text3->setText(change.newPassword);
    // The confirmation box gets the new password too, so an entry that is put back passes the
    // match check on OK.
    Text4->setText(change.newPassword);
}

void frmpassword::Command1_Click() {
    if (const auto refused = admin::checkNewPassword(Text3->text(), Text4->text())) {
        inform(refused->message);
        // Both new-password boxes are cleared only when the refusal asks for it; the old password
        // always stays.
        if (refused->clearPasswords) {
            Text4->clear();
            Text3->clear();
        }
        return;
    }
    accepted_();
}

} // namespace qf

#include "moc_frmpassword.cpp"
