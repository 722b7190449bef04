#pragma once

#include <functional>
#include <optional>

#include "childwindow.h"
#include "rowmerge.h"
#include "softwarestore.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qf {

class Session;
class SupplierPicker;

// One software product: manufacturer, product, version and licences purchased, its
// invoice and its supplier. New until load() reads a stored product; OK checks, stores
// the invoice and the product together and closes the window; Cancel closes it.
class frmsoftware : public ChildWindow {
    Q_OBJECT
public:
    explicit frmsoftware(Session& session, QWidget* parent = nullptr);

    // Fills the window from the stored product and puts it into edit mode. False (the
    // error shown) when the product could not be read; OK then stores nothing. A product
    // someone else deleted is told as such, and gone runs (its list drops the row). Over a
    // product someone else changed meanwhile, OK writes only the boxes changed here (see
    // RowMerge).
    bool load(int software, const std::function<void()>& gone = {});
    // The product being edited, or the one the last OK stored; 0 before either.
    int softid() const { return softid_; }

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    void addFields();
    // OK's checks in order; the first that fails names its box, which gets the focus.
    // On success the supplier to store (none: no supplier).
    bool checksPass(std::optional<int>& supplier);
    // The boxes as a save writes them; none when a box is refused (its message shown).
    std::optional<SoftwareSave> typedSave();

    Session& session_;
    QTabWidget* SSTab1;
    QLineEdit* Text11;
    QLineEdit* Text10;
    QLineEdit* Text9;
    QLineEdit* Text8;
    QLineEdit* Text6;
    QLineEdit* Text5;
    QLineEdit* Text4;
    QLabel* lblCurrency;
    SupplierPicker* suppliers_;
    QLabel* lblPostCode;
    QPushButton* Command1;
    QPushButton* Command2;

    bool isNew_ = true;
    int softid_ = 0;
    int invoiceId_ = 0;
    // The licence count the Licenses box last showed as stored.
    std::optional<int> storedLicences_;
    // The stored product as loaded or last saved here, box by box.
    RowMerge<SoftwareLoad, SoftwareSave> merge_{QStringLiteral("software product")};
};

} // namespace qf
