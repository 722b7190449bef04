/*
 * Builds the modal, fixed-size about dialog: an icon, a bold title, and version and revision read
 * from the session's installation settings, with OK and a button that starts the desktop's
 * system-information program. The constructor lays out the widgets, fills the two value labels and
 * wires the buttons. StartSysInfo goes through the session's desktop and prompter, so the session
 * passed in must outlive the dialog.
 */
#include "frmabout.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/sysinfo.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmAbout::frmAbout(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tarvane Quillfen"));
    // CustomizeWindowHint drops the default title-bar buttons, so only the title and the close box
    // remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    picIcon = make<QLabel>(this, "picIcon");
    picIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblTitle = make<QLabel>(this, "lblTitle", QStringLiteral("Tarvane Quillfen"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitle->setFont(f);
    Label7 = make<QLabel>(this, "Label7");
    Label4 = make<QLabel>(this, "Label4", QStringLiteral("Revision : "));
    Label6 = make<QLabel>(this, "Label6");
    cmdOK = make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdSysInfo = make<QPushButton>(this, "cmdSysInfo", QStringLiteral("&System Info..."));

    auto* title = new QHBoxLayout;
    title->addWidget(lblTitle);
    title->addWidget(Label7);
    title->addStretch();
    auto* revision = new QHBoxLayout;
    revision->addWidget(Label4);
    revision->addWidget(Label6);
    revision->addStretch();
    auto* text = new QVBoxLayout;
    text->addLayout(title);
    text->addLayout(revision);
    text->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(picIcon, 0, Qt::AlignTop);
    outer->addLayout(text, 1);
    outer->addLayout(buttons);
    // A fixed dialog, with room for the version and revision texts.
    Label7->setMinimumWidth(80);
    Label6->setMinimumWidth(160);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Only the Version and Revision entries are used and any other name is skipped; a missing one
    // leaves its label blank, and a repeated one leaves the last value shown.
    for (const auto& [name, value] : session_.settings().tarvaneValues()) {
        if (name == u"Version")
            Label7->setText(value);
        else if (name == u"Revision")
            Label6->setText(value);
    }

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::StartSysInfo() {
    const QString program = platform::systemInfoProgram();
    // A non-zero result from startProgram counts as started; an empty program path or a zero
    // result both fall through to the message below.
    if (!program.isEmpty() && session_.desktop().startProgram(program, {}) != 0)
        return;
    session_.prompter().inform(QStringLiteral("System Information Is Unavailable At This Time"));
}

frmAbout::~frmAbout() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_frmabout.cpp"
