#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include <QLineEdit>

#include "dates.h"
#include "invoicestore.h"
#include "rowmerge.h"
#include "supplierpicker.h"

// The boxes that the asset windows share, as fields of their three-way saves (RowMerge).

namespace qf {

// One of an asset window's three invoice boxes, with its caption.
struct InvoiceBox {
    enum Part { Date, Number, Price } part;
    QString label;
    QLineEdit* box;
};

// An invoice box's value as a save compares it, of the invoice as stored (InvoiceRow) or as
// typed (InvoiceWrite): none for an empty box. A stored invoice with no date and empty texts
// thus reads as no invoice, as its empty boxes do, and a window that leaves them alone finds
// it unchanged.
template <class Invoice> QVariant invoiceValue(const std::optional<Invoice>& invoice, InvoiceBox::Part part) {
    if (!invoice)
        return {};
    const auto text = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    switch (part) {
    case InvoiceBox::Date:
        return fieldValue(invoice->date);
    case InvoiceBox::Number:
        return text(invoice->number);
    case InvoiceBox::Price:
        return text(invoice->price);
    }
    return {};
}

// The invoice's boxes as fields of a window's three-way save, in the order given. Stored and
// Typed hold the invoice as their member `invoice`. taken runs before a box shows the stored
// invoice, for the window to take the invoice row (its id) along with it.
template <class Stored, class Typed>
void addInvoiceFields(RowMerge<Stored, Typed>& merge, std::initializer_list<InvoiceBox> boxes,
                      const ShortDate& shortdate, const typename RowMerge<Stored, Typed>::Show& taken) {
    for (const InvoiceBox& b : boxes) {
        merge.add(
            b.label, [part = b.part](const Stored& r) { return invoiceValue(r.invoice, part); },
            [part = b.part](const Typed& t) { return invoiceValue(t.invoice, part); },
            [b, &shortdate, taken](const Stored& r) {
                taken(r);
                const QVariant value = invoiceValue(r.invoice, b.part);
                b.box->setText(b.part == InvoiceBox::Date && value.isValid()
                                   ? shortdate.format(value.toDate())
                                   : value.toString());
            });
    }
}

// The supplier box as a field of a window's three-way save. Stored holds the supplier as its
// member `supplier` (none: no supplier), Typed the link a save stores as `supplierId`.
template <class Stored, class Typed>
void addSupplierField(RowMerge<Stored, Typed>& merge, const QString& label, SupplierPicker* picker) {
    merge.add(
        label, [](const Stored& r) { return r.supplier ? fieldValue(r.supplier->id) : QVariant(); },
        [](const Typed& t) { return fieldValue(t.supplierId); },
        [picker](const Stored& r) { picker->showStored(r.supplier.value_or(SupplierRow())); });
}

} // namespace qf
