#pragma once

#include "childwindow.h"
#include "peripheralrules.h"
#include "peripheralstore.h"
#include "rowmerge.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qf {

class Session;
class SupplierPicker;

// What the printer, scanner and monitor windows do differently; everything else is one
// design.
struct PeripheralDesign {
    const char* name; // the window's objectName
    EquipmentKind kind;
    const char* ownCaption;  // the caption before an opener sets one
    const char* editCaption; // set by the peripheral list on a loaded device
    bool location;           // the fifth General row is Location (Text2); else Monitor Size (Text6)
    bool printerType;        // Printer Type (Combo1) and IP Address/Server (Text6) rows
    bool typeAhead;          // on Printer Type and Assigned To
    const char* currencyLabel;
};

// A printer, scanner or monitor: its details, warranty, invoice, supplier, the date it
// was received and the computer it is assigned to. New until load() reads a stored
// device; OK checks the boxes, stores the invoice and the device together and closes the
// window; Cancel and the close box close it without writing. Over a device someone else
// changed meanwhile, OK writes only the boxes changed here, and checks the device as it
// would store it (see RowMerge::saveOver); a device deleted meanwhile is told and the
// window closes.
class PeripheralWindow : public ChildWindow {
    Q_OBJECT
public:
    // Fills the window from the stored device and makes it an edit window. False (the
    // error shown) when the device could not be read; OK is then disabled, so the window
    // never stores a copy or an empty device over the stored one. A device that is gone
    // is told as such, and gone runs (its list drops the row).
    bool load(int id, const std::function<void()>& gone = {});

    const PeripheralDesign& design() const { return design_; }
    bool newrecord() const { return newrecord_; }
    int peripheralid() const { return peripheralid_; }
    int computerid() const { return computerid_; }
    int invoiceid() const { return invoiceid_; }

protected:
    PeripheralWindow(Session& session, const PeripheralDesign& design, QWidget* parent);

private slots:
    void Command1_Click();
    void Command2_Click();
    void Combo1_Click(int index);

private:
    void buildGeneral();
    void buildWarranty();
    void buildSupplier();
    void fillPickLists();
    void addFields();
    void showComputer(const DeviceLoad& d);
    void applyPrinterBoxes(const assets::PrinterBoxes& boxes);
    PickBox assignedTo() const;
    // Shows the first failed check's message; false when one failed.
    bool checksPass(const PickBox& computer, assets::CheckScope scope);
    DeviceSave toSave(const PickBox& computer) const;
    // The boxes as a save writes them; none when a box cannot be read (its message shown).
    std::optional<DeviceSave> typedSave();

    Session& session_;
    const PeripheralDesign& design_;
    QTabWidget* SSTab1;
    QWidget* tabGeneral;
    QWidget* tabWarranty;
    QWidget* tabSupplier;
    QLineEdit* Text1;
    QLineEdit* Text5;
    QLineEdit* Text4;
    QLineEdit* Text3;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* lblIPAddress = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* lblAssignedTo;
    QComboBox* Combo8;
    QLineEdit* Text11;
    QLineEdit* Text12;
    QLineEdit* Text13;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLabel* currency;
    QComboBox* Combo7;
    SupplierPicker* suppliers_;
    QLabel* lblPostCode;
    QLineEdit* Text7;
    QPushButton* Command1;
    QPushButton* Command2;

    bool newrecord_ = true;
    int peripheralid_ = 0;
    int computerid_ = 0;
    int invoiceid_ = 0;
    // The stored device as loaded, box by box.
    RowMerge<DeviceLoad, DeviceSave> merge_;
    // The stored computer's name as the load showed it.
    QString loadedComputer_;
};

class frmprinter : public PeripheralWindow {
    Q_OBJECT
public:
    explicit frmprinter(Session& session, QWidget* parent = nullptr);
};

class frmScanner : public PeripheralWindow {
    Q_OBJECT
public:
    explicit frmScanner(Session& session, QWidget* parent = nullptr);
};

class frmMonitor : public PeripheralWindow {
    Q_OBJECT
public:
    explicit frmMonitor(Session& session, QWidget* parent = nullptr);
};

// A new record window of the kind.
PeripheralWindow* newPeripheralWindow(Session& session, EquipmentKind kind);

} // namespace qf
