#pragma once

#include "peripheralstore.h"
#include "recorddialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qf {

// "Add Peripheral": the kind, model, manufacturer, serial and asset numbers of a device
// to attach to a computer. OK needs a kind; the caller reads entry() once ok() is true.
class frmPeripheral : public EntryDialog<NewPeripheral> {
    Q_OBJECT
public:
    explicit frmPeripheral(Session& session, QWidget* parent = nullptr);

    // The texts as typed; the kind is the type box's text.
    NewPeripheral entry() const override;
    void setEntry(const NewPeripheral& entry) override;

private slots:
    void Command2_Click();
    void Command3_Click();

private:
    QComboBox* Combo1;
    QLineEdit* Text1;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace qf
