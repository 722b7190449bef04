#pragma once

#include <functional>
#include <optional>

#include "assetrules.h"
#include "childwindow.h"
#include "computerstore.h"
#include "rowmerge.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qf {

class LazyPages;
class ReportList;
class Session;
class SupplierPicker;

// One computer of the asset register: its user, hardware, warranty, purchase invoice and
// supplier, the software installed on it and the peripherals attached to it.
//
// New computer: create, NewComp(true), show. Edit: create, load(id), show (captioned
// "Edit computer"). OK checks the boxes, saves and closes; Cancel closes without saving.
// Installed software is written at once (Add Software saves a new computer first);
// peripherals added here are stored with the next save.
class frmaddcomputer : public ChildWindow {
    Q_OBJECT
public:
    explicit frmaddcomputer(Session& session, QWidget* parent = nullptr);

    // Write-only: true makes the first save insert the computer.
    void NewComp(bool value);
    // Fills the window with the stored computer and puts it into edit mode. False (the
    // error shown) when the computer could not be read; a computer someone else deleted is
    // told as such, and gone runs (its list drops the row).
    bool load(int computerId, const std::function<void()>& gone = {});
    // Stores the window's content, with OK's checks where checked: the invoice, the
    // computer row and the new peripherals in one transaction. A user or supplier box whose
    // text names no entry of its list is refused first. Over a computer someone else changed
    // meanwhile, only the boxes changed here are written, and the checks see the computer
    // as it would be stored (see RowMerge::saveOver). On failure the message or error is
    // shown and the window, its boxes and its state are as they were before (Kept); a
    // computer deleted meanwhile is told (Gone).
    SaveEnd save(bool checked);

    int computerId() const { return computerId_; }

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

private:
    void buildGeneral(QTabWidget* tabs);
    void buildLists();
    void buildWarranty(QTabWidget* tabs);
    void buildInvoice(QTabWidget* tabs);
    void fillPickLists();
    void addFields();
    void showComputer(const ComputerLoad& c);
    void showUser(const ComputerLoad& c);
    void showInvoice(const ComputerLoad& c);
    // The boxes as a save writes them; none when a box is refused (its message shown).
    std::optional<ComputerSave> typedSave();
    void fillLists();
    // Shows a check's message and moves to the box it is about; false when a check failed.
    bool checksPass(assets::CheckScope scope);

    Session& session_;
    QTabWidget* SSTab1;
    // The software and peripheral pages are made when first shown or needed.
    LazyPages* lazy_ = nullptr;
    QWidget* tabGeneral;
    QWidget* tabWarranty;
    QWidget* tabInvoice;
    QComboBox* Combo1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text5;
    QLineEdit* Text3;
    QLineEdit* Text6;
    QLineEdit* Text4;
    QLineEdit* Text7;
    ReportList* ListView1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    ReportList* ListView2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLineEdit* Text11;
    QPlainTextEdit* Text8;
    QLineEdit* Text13;
    QPushButton* Command7;
    QLineEdit* Text15;
    QLineEdit* Text14;
    QLabel* Label18;
    QComboBox* Combo2;
    SupplierPicker* suppliers_;
    QPushButton* Command1;
    QPushButton* Command2;

    bool newComp_ = false;
    int computerId_ = 0;
    int invoiceId_ = 0;
    // The stored row as loaded or last saved here, box by box.
    RowMerge<ComputerLoad, ComputerSave> merge_{QStringLiteral("computer")};
    // The user box as the load showed it: the stored user, who may no longer be in the
    // list of employees, and who stays while the box shows them.
    QString loadedUser_;
    int loadedUserId_ = 0;
};

} // namespace qf
