/*
 * Builds the modal login dialog and records how it was left. The constructor lays out the
 * user-name and password boxes, the restore-mode tick with its label, and fills in the default
 * user name. The OK and Cancel handlers set the restore and logout flags before closing, so a
 * caller reads restore() and logout() only after the dialog returns. Every reject, Escape
 * included, runs through the Cancel handler, and the password box takes focus each time the dialog
 * is shown.
 */
#include "frmlogin.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "widgets.h"

namespace qf {

frmLogin::frmLogin(const QString& defaultUserName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    // A fixed dialog: no close box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    txtUserName = make<QLineEdit>(this, "txtUserName");
    txtUserName->setMaxLength(MaxLength);
    txtPassword = make<QLineEdit>(this, "txtPassword");
    txtPassword->setMaxLength(MaxLength);
    txtPassword->setEchoMode(QLineEdit::Password);
    // A "*" for every character, whatever the desktop style would draw instead.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Check1 = make<QCheckBox>(this, "Check1");
    lblLabels[0] = makeIndexed<QLabel>(this, "lblLabels", 0, QStringLiteral("&User Name:"));
    lblLabels[1] = makeIndexed<QLabel>(this, "lblLabels", 1, QStringLiteral("&Password:"));
    lblLabels[2] = makeIndexed<QLabel>(this, "lblLabels", 2, QStringLiteral("Restore Mode"));
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);
    // The third label has no buddy; the event filter below makes a press on it tick the box
    // instead.
    lblLabels[2]->installEventFilter(this);
    cmdOK = make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = make<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    // Cancel never becomes the auto-default when it has focus, so Enter always means OK.
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(lblLabels[0], 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(lblLabels[1], 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    auto* tick = new QHBoxLayout;
    tick->addWidget(Check1);
    tick->addWidget(lblLabels[2]);
    tick->addStretch();
    grid->addLayout(tick, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The tab chain runs password, Cancel, OK, user name, restore tick, starting from the password
    // box that gets focus on show.
    QWidget::setTabOrder(txtPassword, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdOK);
    QWidget::setTabOrder(cmdOK, txtUserName);
    QWidget::setTabOrder(txtUserName, Check1);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);

    // A new dialog starts with restore off; only OK reads the tick into it.
    restore_ = false;
    txtUserName->setText(defaultUserName);
}

QString frmLogin::username() const {
    // Blanks at either end are dropped, so " admin " is passed on as "admin"; the same holds for
    // the password.
    return txtUserName->text().trimmed();
}

QString frmLogin::Password() const {
    return txtPassword->text().trimmed();
}

void frmLogin::cmdOK_Click() {
    // The tick is read only on OK; Cancel leaves restore_ as it was.
    restore_ = Check1->isChecked();
    logout_ = false;
    accept();
}

void frmLogin::cmdCancel_Click() {
    logout_ = true;
    QDialog::reject();
}

void frmLogin::reject() {
    // Going through the Cancel handler sets logout_ before closing, so Escape and a Cancel click
    // end the same way; the handler calls the base reject, so this does not recurse.
    cmdCancel_Click();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    // A click on the "Restore Mode" label ticks the box; it never clears it.
    if (watched == lblLabels[2] && event->type() == QEvent::MouseButtonPress)
        Check1->setChecked(true);
    // The event is still passed on, so the label otherwise behaves as any label.
    return QDialog::eventFilter(watched, event);
}

void frmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set after the base showEvent, so focus lands in the password box on each show, with the user
    // name already filled in.
    txtPassword->setFocus();
}

frmLogin::~frmLogin() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_frmlogin.cpp"
