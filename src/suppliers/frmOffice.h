#pragma once

#include "recorddialog.h"
#include "supplierstore.h"

class QLabel;

namespace qf {

// One branch office of a supplier. entry() holds the boxes trimmed, as they are stored.
class frmOffice : public EntryDialog<OfficeRecord> {
    Q_OBJECT
public:
    explicit frmOffice(Session& session, QWidget* parent = nullptr);

    // Fills the boxes from the stored office and captions the dialog with its town.
    // Throws DbError, or AppError NotFound when the office is gone.
    void load(int officeid);
    // The stored office's version as loaded.
    const QString& loadedVersion() const { return version_; }

    OfficeRecord entry() const override;
    void setEntry(const OfficeRecord& entry) override;

private slots:
    void Command1_Click();

private:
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
    QString version_;
};

} // namespace qf
