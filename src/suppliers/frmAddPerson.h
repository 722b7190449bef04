#pragma once

#include "directorystore.h"
#include "recorddialog.h"
#include "rowmerge.h"

namespace qf {

// One contact person of the telephone directory. entry() holds the boxes as typed,
// which is how they are stored; isdirty() tells whether any box changed since the
// dialog opened or was loaded.
class frmAddPerson : public EntryDialog<ContactRecord> {
    Q_OBJECT
public:
    using Merge = RowMerge<ContactRecord>;

    explicit frmAddPerson(Session& session, QWidget* parent = nullptr);

    bool isdirty() const { return isdirty_; }
    // Fills the boxes from the stored contact, trimmed; the filling is no change.
    // Throws DbError, or AppError NotFound when the contact is gone.
    void load(int personID);
    // Stores the boxes over the contact as loaded: only those changed here are written, and
    // OK's check sees the contact as it would be stored (see RowMerge::saveOver). Kept when
    // nothing was stored: the message has been shown, and a box both users changed that its
    // user left to the other shows the stored value; Gone when the contact was deleted
    // meanwhile (told).
    SaveEnd saveOverLoaded(const Merge::Write& write, const Merge::ReadStored& readStored);

    ContactRecord entry() const override;
    void setEntry(const ContactRecord& entry) override;

private slots:
    void Command2_Click();
    void Command3_Click();

private:
    // OK's check: a first name and a phone number. False when one is missing (said, its
    // box in front).
    bool namePhoneGiven();

    QLineEdit* Text1;
    QLineEdit* Text5;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;
    bool isdirty_ = false;
    // The stored contact as loaded, box by box.
    Merge merge_{QStringLiteral("contact")};
};

} // namespace qf
