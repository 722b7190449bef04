/*
 * Builds the modal first-run dialog that asks for a country setting from a fixed, non-editable
 * list. OK accepts only when the chosen text is one the start-up rules know, so the dialog stays
 * open until a known entry is picked or it is closed. Closing it clears the selection, so after a
 * reject choice() reads empty.
 */
#include "frmregional.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "startuprules.h"
#include "widgets.h"

namespace qf {

frmRegional::frmRegional(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRegional"));
    setWindowTitle(QStringLiteral("Select Country Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Label1 = make<QLabel>(this, "Label1", QStringLiteral("Select Country"));
    Frame2 = make<QGroupBox>(this, "Frame2");
    Combo1 = make<QComboBox>(Frame2, "Combo1");
    Combo1->setEditable(false);
    // The list is fixed and the box is not editable, so the text can only be one of these entries
    // or empty.
    Combo1->addItems({QStringLiteral("English (US)"), QStringLiteral("English (UK)")});
    // Nothing is selected at first, so choice() stays empty until the user picks an entry.
    Combo1->setCurrentIndex(-1);
    Label2 = make<QLabel>(this, "Label2",
                          QStringLiteral("You can change this setting at any time by going into the options "
                                         "menu item."));
    Label2->setWordWrap(true);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);

    auto* frame = new QVBoxLayout(Frame2);
    frame->addWidget(Combo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label1);
    outer->addWidget(Frame2);
    outer->addWidget(Label2);
    outer->addLayout(buttons);
    // A fixed dialog: the label wraps within this width and the height follows it.
    Label2->setFixedWidth(320);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmRegional::Command1_Click);
}

QString frmRegional::choice() const {
    return Combo1->currentText().trimmed();
}

void frmRegional::Command1_Click() {
    // With nothing picked the text is empty; if isKnownLanguage rejects it the click does nothing
    // and the dialog stays up.
    if (startup::isKnownLanguage(choice()))
        accept();
}

void frmRegional::reject() {
    // Closed with its close box: no setting chosen.
    Combo1->setCurrentIndex(-1);
    QDialog::reject();
}

frmRegional::~frmRegional() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_frmregional.cpp"
