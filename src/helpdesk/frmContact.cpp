/*
 * A dialog with three captioned rows for contact number, invoice number and warranty reference.
 * Their value labels start empty and are filled by the opener before it runs the dialog. OK
 * accepts.
 */
#include "frmContact.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "formrows.h"
#include "widgets.h"

namespace qf {

frmContact::frmContact(Session& session)
    : CallDialog(session, "frmContact", QStringLiteral("Contact Info"), true) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Contact Number")), 0, 0);
    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Invoice Number")), 1, 0);
    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Warranty Ref No")), 2, 0);
    Label4 = valueLabel(this, "Label4");
    Label5 = valueLabel(this, "Label5");
    Label6 = valueLabel(this, "Label6");
    grid->addWidget(Label4, 0, 1);
    grid->addWidget(Label5, 1, 1);
    grid->addWidget(Label6, 2, 1);
    // The value column keeps this width even when every label is empty.
    grid->setColumnMinimumWidth(1, 200);
    OKButton = make<QPushButton>(this, "OKButton", QStringLiteral("OK"));
    OKButton->setDefault(true);
    grid->addLayout(buttonRow({}, {OKButton}), 3, 0, 1, 2);
    connect(OKButton, &QPushButton::clicked, this, [this] { accepted_(); });
}

} // namespace qf

#include "moc_frmContact.cpp"
