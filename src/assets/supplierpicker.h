#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "assetrules.h"
#include "supplierpickstore.h"

class QComboBox;
class QLabel;

namespace qf {

// The labels a supplier picker fills with the chosen supplier's details; any may be null.
struct SupplierLines {
    QLabel* address1 = nullptr;
    QLabel* address2 = nullptr;
    QLabel* address3 = nullptr;
    QLabel* pcode = nullptr;
    QLabel* phone = nullptr;
};

// The supplier box of the asset windows: one entry per supplier (its trimmed name, with
// its Supplier_ID), type-ahead, and, where the window has them, labels that show the
// chosen supplier's address lines, post code and phone.
//
//     SupplierPicker* suppliers = new SupplierPicker(makeLookupCombo(tab, "Combo1"), lines);
//     suppliers->fill(SupplierPickStore(db).pickList());
//     const PickLink link = pickedLink(suppliers->pickBox());
class SupplierPicker : public QObject {
    Q_OBJECT
public:
    // The picker belongs to the box (made with makeLookupCombo).
    explicit SupplierPicker(QComboBox* box, SupplierLines lines = SupplierLines());

    QComboBox* box() const { return box_; }
    // Fills the list in one batch; nothing is chosen and the box text is kept.
    void fill(const SupplierRows& rows);
    // Shows a stored supplier: its name in the box and its lines, without choosing an
    // entry, so that a save leaves the stored link as it is.
    void showStored(const SupplierRow& row);
    // The box as OK finds it, for pickedLink(): an untouched stored supplier
    // names no entry (a namesake is never taken for it), so it stays the stored one.
    PickBox pickBox() const;
    // What refuses a box text that names no supplier; caption is the box's label.
    QString notListedMessage(const QString& caption) const;

signals:
    // An entry was picked (a click in the list or type-ahead).
    void chosen(int supplierId);

private:
    void showLines(const SupplierRow& row);

    QComboBox* box_;
    SupplierLines lines_;
    SupplierRows rows_;
    QString storedName_;
    int storedId_ = 0;
    bool picked_ = false;
};

} // namespace qf
