/*
 * Edits one branch office of a supplier: eight boxes, each registered with merge_ under its
 * caption and the OfficeRecord member it holds, plus OK and Cancel. load() fills every box through
 * merge_ and records the row and its version. saveOverLoaded() then hands merge_ the current
 * entry, the town check and the caller's write and read functions. OK accepts only once a town or
 * city is given; Cancel rejects at once.
 */
#include "frmOffice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "formrows.h"
#include "rowmergefields.h"
#include "session.h"
#include "supplierrules.h"
#include "widgets.h"

namespace qf {

frmOffice::frmOffice(Session& session, QWidget* parent)
    : EntryDialog(session, "frmOffice", QStringLiteral("Other Offices"), parent) {
    FormRows form(this);
    form.label("Label1", QStringLiteral("Address"));
    Text1 = form.box("Text1", 25);
    Text2 = form.box("Text2", 25);
    form.label("Label3", QStringLiteral("Town/City"));
    Text3 = form.box("Text3", 25);
    // The caption depends on whether the session is US, and merge_ reuses Label5's text below, so
    // the merge names this field as the user sees it.
    Label5 = form.label("Label5", suppliers::postCodeCaption(session.isUS()));
    Text4 = form.box("Text4", 10);
    form.label("Label6", QStringLiteral("Fax Number"));
    Text5 = form.box("Text5", 18);
    form.label("Label7", QStringLiteral("Phone Number"));
    Text6 = form.box("Text6", 18);
    form.label("Label8", QStringLiteral("Contact Name"));
    Text7 = form.box("Text7", 40);
    form.label("Label9", QStringLiteral("Email Address"));
    Text8 = form.box("Text8", 40);

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    form.grid()->addLayout(buttons, form.row(), 0, 1, 2);
    // The boxes are tabbed through top to bottom, then Cancel before OK.
    setTabChain({Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Command2, Command1});

    connect(Command1, &QPushButton::clicked, this, &frmOffice::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    noDefaultKeys(this);

    addTrimmedText(merge_, QStringLiteral("Address line 1"), Text1, &OfficeRecord::address1);
    addTrimmedText(merge_, QStringLiteral("Address line 2"), Text2, &OfficeRecord::address2);
    addTrimmedText(merge_, QStringLiteral("Town/City"), Text3, &OfficeRecord::address3);
    addTrimmedText(merge_, Label5->text(), Text4, &OfficeRecord::pcode);
    addTrimmedText(merge_, QStringLiteral("Fax Number"), Text5, &OfficeRecord::fax);
    addTrimmedText(merge_, QStringLiteral("Phone Number"), Text6, &OfficeRecord::phone);
    addTrimmedText(merge_, QStringLiteral("Contact Name"), Text7, &OfficeRecord::contact);
    addTrimmedText(merge_, QStringLiteral("Email Address"), Text8, &OfficeRecord::email);
}

void frmOffice::load(int officeid) {
    const auto office = OfficeStore(session_.db()).office(officeid);
    merge_.showAll(office.row);
    // The title is set last because it reads the town from Text3, which holds the stored town only
    // after showAll.
    merge_.loaded(office.row, office.version);
    setWindowTitle(Text3->text() + QStringLiteral(" Branch"));
}

SaveEnd frmOffice::saveOverLoaded(const Merge::Write& write, const Merge::ReadStored& readStored) {
    // The entry function always yields a value, and the check ignores the record it is passed and
    // tests the town box, just as OK does.
    return merge_.saveOver(
        session_.prompter(), [this] { return std::optional(entry()); },
        [this](const OfficeRecord&) { return townGiven(); }, write, readStored);
}

OfficeRecord frmOffice::entry() const {
    // Braced initialisation fills OfficeRecord's members in declaration order, so the boxes appear
    // in that order rather than on-screen order: Text6 and Text7 come before Text5.
    return {Text1->text().trimmed(), Text2->text().trimmed(), Text3->text().trimmed(),
            Text4->text().trimmed(), Text6->text().trimmed(), Text7->text().trimmed(),
            Text5->text().trimmed(), Text8->text().trimmed()};
}

void frmOffice::setEntry(const OfficeRecord& e) {
    // Stored values are trimmed as they are shown, so entry() returns them unchanged.
    Text1->setText(e.address1.trimmed());
    Text2->setText(e.address2.trimmed());
    Text3->setText(e.address3.trimmed());
    Text4->setText(e.pcode.trimmed());
    Text5->setText(e.fax.trimmed());
    Text6->setText(e.phone.trimmed());
    Text7->setText(e.contact.trimmed());
    Text8->setText(e.email.trimmed());
}

bool frmOffice::townGiven() {
    // Whitespace alone counts as missing: "  " trims to empty, shows the message and focuses the
    // town box.
    if (!Text3->text().trimmed().isEmpty())
        return true;
    inform(QStringLiteral("You must enter a town or city in the relevant box"));
    Text3->setFocus();
    return false;
}

void frmOffice::Command1_Click() {
    if (townGiven())
        accepted_();
}

} // namespace qf

#include "moc_frmOffice.cpp"
