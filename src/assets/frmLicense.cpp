/*
 * Lets the user add licences to a software product, or take them away with a negative number. The
 * constructor asks the server to start reading the product list, builds the form, and then reads
 * that list into products_ and the combo, so a combo index and a products_ row stay in step.
 * Picking an entry shows that product's total and available counts as read when the window opened.
 * OK checks the entry with assets::checkTopUp and lets SoftwareStore::addLicences apply it. The
 * window closes only on Added; any other outcome leaves it open with a message.
 */
#include "frmLicense.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "formrows.h"
#include "guard.h"
#include "lookupcombo.h"
#include "recorddialog.h"
#include "session.h"
#include "softwarestore.h"
#include "widgets.h"

namespace qf {

frmLicense::frmLicense(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmLicense"));
    setWindowTitle(QStringLiteral("Add Licenses"));
    // The server reads the product list while the window is made.
    SoftwareStore(session.db()).sendListedAhead();
    auto* grid = new QGridLayout;
    grid->addWidget(make<QLabel>(this, "lblSelectSoftware", QStringLiteral("Select Software")), 0, 0);
    Combo1 = makeLookupCombo(this, "Combo1");
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(make<QLabel>(this, "lblTotalCaption", QStringLiteral("Total Licenses")), 1, 0);
    lblTotal = make<QLabel>(this, "lblTotal");
    grid->addWidget(lblTotal, 1, 1);
    grid->addWidget(make<QLabel>(this, "lblAvailableCaption", QStringLiteral("Available Licenses")), 2, 0);
    lblAvailable = make<QLabel>(this, "lblAvailable");
    grid->addWidget(lblAvailable, 2, 1);
    grid->addWidget(make<QLabel>(this, "lblAdd", QStringLiteral("No of licenses to add")), 3, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    // This caps only how much can be typed. Whether the text is a number, and its range, are
    // checked by checkTopUp when OK is pressed.
    limitLength(Text1, 12);
    grid->addWidget(Text1, 3, 1);
    for (QLabel* l : {lblTotal, lblAvailable}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    setFirstFocus(Combo1);
    connect(Combo1, &QComboBox::activated, this, &frmLicense::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmLicense::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLicense::Command2_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    resize(460, 200);

    // Inside guarded, a failed read is reported and the combo stays empty, so the window still
    // opens; OK then asks for a product.
    guarded(session_.prompter(), [this] {
        products_ = SoftwareStore(session_.db()).listed();
        fillLookupCombo(Combo1, products_.entries());
    });
}

void frmLicense::Combo1_Click(int index) {
    // An index outside products_ leaves both labels as they are, instead of reading a row that is
    // not there.
    if (index < 0 || index >= products_.size())
        return;
    const assets::LicenceTotals totals =
        assets::licenceTotals(products_.licenses(index), products_.licensesUsed(index));
    lblTotal->setText(totals.total);
    lblAvailable->setText(totals.available);
}

void frmLicense::Command1_Click() {
    const int index = lookupComboIndex(Combo1);
    // index >= 0 only tells checkTopUp that a product is picked. The typed text is parsed and
    // range-checked there, and the result gives the number to add.
    const assets::TopUp topUp = assets::checkTopUp(index >= 0, Text1->text());
    Prompter& p = session_.prompter();
    switch (topUp.check) {
    case assets::TopUpCheck::Passed:
        break;
    case assets::TopUpCheck::NoProduct:
        p.inform(QStringLiteral("Please select the software to add licenses to"));
        return;
    case assets::TopUpCheck::NotNumber:
        p.inform(QStringLiteral("Please enter the number of licenses to add"));
        return;
    case assets::TopUpCheck::OutOfRange:
        p.inform(QStringLiteral("Please enter a number of licenses from -32768 to 32767"));
        return;
    }
    TopUpResult result;
    const int softwareId = Combo1->itemData(index).toInt();
    // When guarded returns false, the store call failed and was reported; the window stays open
    // for another try.
    if (!guarded(p, [&] { result = SoftwareStore(session_.db()).addLicences(softwareId, topUp.add); }))
        return;
    switch (result.outcome) {
    case TopUpResult::Added:
        unload();
        return;
    // Worked example: with add -8 and result.total -3, the least number the message asks for is -8
    // - (-3) = -5. The qint64 cast keeps that subtraction from overflowing int.
    case TopUpResult::BelowZero:
        // The total as stored when OK was pressed, which another user may have changed since
        // the window showed it.
        refuseBox(p, Text1,
                  QStringLiteral("That would leave %1 licenses: a product cannot have fewer than 0. Please "
                                 "enter at least %2 in No of licenses to add")
                      .arg(result.total)
                      .arg(qint64(topUp.add) - result.total));
        return;
    // The window stays open so another number can be typed; the message shows the total the store
    // reported.
    case TopUpResult::OutOfRange:
        p.inform(QStringLiteral("That would make %1 licenses; a product can have from 0 to 32767 licenses")
                     .arg(result.total));
        return;
    }
}

// Cancel closes the window without writing anything.
void frmLicense::Command2_Click() {
    unload();
}

} // namespace qf

#include "moc_frmLicense.cpp"
