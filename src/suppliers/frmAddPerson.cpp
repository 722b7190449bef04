/*
 * Builds the contact-person dialog: five boxes laid out by FormRows, an Email button beside the
 * email box, and Cancel and OK below. Each box marks the dialog changed when typed in, and is
 * registered with merge_ under its caption and its ContactRecord field. load and saveOverLoaded
 * work through merge_, to show the stored contact and to write over it. OK goes on only when a
 * first name and a phone are given.
 */
#include "frmAddPerson.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "formrows.h"
#include "rowmergefields.h"
#include "seams.h"
#include "session.h"
#include "supplierrules.h"
#include "widgets.h"

namespace qf {

frmAddPerson::frmAddPerson(Session& session, QWidget* parent)
    : EntryDialog(session, "frmAddPerson", QStringLiteral("Add Person"), parent) {
    FormRows form(this);
    // Adds the label, then the box (which moves the form to the next row), and marks the dialog
    // changed on every edit.
    auto box = [&](const char* labelName, const QString& label, const char* name, int limit) {
        form.label(labelName, label);
        QLineEdit* b = form.box(name, limit);
        connect(b, &QLineEdit::textChanged, this, [this] { isdirty_ = true; });
        return b;
    };
    Text1 = box("Label1", QStringLiteral("First Name"), "Text1", 25);
    Text5 = box("Label5", QStringLiteral("Surname"), "Text5", 25);
    Text2 = box("Label2", QStringLiteral("Email Address"), "Text2", 40);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Email"));
    Command3->setAutoDefault(false);
    // box has already moved past the email row, so row() - 1 is that row. First Name takes row 0,
    // Surname row 1 and Email row 2; row() is then 3, so the button goes at row 2, column 2.
    form.grid()->addWidget(Command3, form.row() - 1, 2);
    Text3 = box("Label3", QStringLiteral("Fax"), "Text3", 20);
    Text4 = box("Label4", QStringLiteral("Phone"), "Text4", 20);

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Cancel"));
    Command1->setAutoDefault(false);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("OK"));
    Command2->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    // The button row spans all three columns in the row after Phone, row 5.
    form.grid()->addLayout(buttons, form.row(), 0, 1, 3);
    setTabChain({Text1, Text5, Text2, Text3, Text4, Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &frmAddPerson::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAddPerson::Command3_Click);

    addTrimmedText(merge_, QStringLiteral("First Name"), Text1, &ContactRecord::firstname);
    addTrimmedText(merge_, QStringLiteral("Surname"), Text5, &ContactRecord::surname);
    addTrimmedText(merge_, QStringLiteral("Email Address"), Text2, &ContactRecord::email);
    addTrimmedText(merge_, QStringLiteral("Fax"), Text3, &ContactRecord::fax);
    addTrimmedText(merge_, QStringLiteral("Phone"), Text4, &ContactRecord::phone);
}

void frmAddPerson::load(int personID) {
    const auto contact = ContactStore(session_.db()).contact(personID);
    merge_.showAll(contact.row);
    merge_.loaded(contact.row, contact.version);
    // Filling the boxes fires textChanged, which set isdirty_; it is cleared afterwards so that
    // loading counts as no change.
    isdirty_ = false;
}

SaveEnd frmAddPerson::saveOverLoaded(const Merge::Write& write, const Merge::ReadStored& readStored) {
    return merge_.saveOver(
        session_.prompter(), [this] { return std::optional(entry()); },
        [this](const ContactRecord&) { return namePhoneGiven(); }, write, readStored);
}

ContactRecord frmAddPerson::entry() const {
    return {Text1->text(), Text5->text(), Text2->text(), Text3->text(), Text4->text()};
}

void frmAddPerson::setEntry(const ContactRecord& e) {
    Text1->setText(e.firstname);
    Text5->setText(e.surname);
    Text2->setText(e.email);
    Text3->setText(e.fax);
    Text4->setText(e.phone);
}

bool frmAddPerson::namePhoneGiven() {
    // Trimmed, so a box holding only blanks counts as empty. With "Ann" and a blank phone, the
    // phone box gets the focus; a missing name takes precedence.
    const bool noName = Text1->text().trimmed().isEmpty();
    if (!noName && !Text4->text().trimmed().isEmpty())
        return true;
    inform(QStringLiteral("Please enter name and phone number"));
    (noName ? Text1 : Text4)->setFocus();
    return false;
}

void frmAddPerson::Command2_Click() {
    if (namePhoneGiven())
        accepted_();
}

void frmAddPerson::Command3_Click() {
    // An empty result means the address cannot be turned into a mailto link, and nothing is
    // opened.
    const auto url = suppliers::mailtoUrl(Text2->text());
    if (!url) {
        inform(QStringLiteral("The e-mail address holds a line break or another control character. "
                              "Please correct it first."));
        return;
    }
    session_.desktop().openUrl(*url);
}

} // namespace qf

#include "moc_frmAddPerson.cpp"
