#pragma once

#include "recorddialog.h"
#include "rowmerge.h"
#include "supplierstore.h"

class QLabel;

namespace qf {

// One branch office of a supplier. entry() holds the boxes trimmed, as they are stored.
class frmOffice : public EntryDialog<OfficeRecord> {
    Q_OBJECT
public:
    using Merge = RowMerge<OfficeRecord>;

    explicit frmOffice(Session& session, QWidget* parent = nullptr);

    // Fills the boxes from the stored office and captions the dialog with its town.
    // Throws DbError, or AppError NotFound when the office is gone.
    void load(int officeid);
    // Stores the boxes over the office as loaded: only those changed here are written, and
    // OK's check sees the office as it would be stored (see RowMerge::saveOver). Kept when
    // nothing was stored: the message has been shown, and a box both users changed that its
    // user left to the other shows the stored value; Gone when the office was deleted
    // meanwhile (told).
    SaveEnd saveOverLoaded(const Merge::Write& write, const Merge::ReadStored& readStored);

    OfficeRecord entry() const override;
    void setEntry(const OfficeRecord& entry) override;

private slots:
    void Command1_Click();

private:
    // OK's check: a town or city. False when it is missing (said, the box in front).
    bool townGiven();

    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLabel* Label5;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QPushButton* Command1;
    QPushButton* Command2;
    // The stored office as loaded, box by box.
    Merge merge_{QStringLiteral("branch office")};
};

} // namespace qf
