#include "supplierpicker.h"

#include <QComboBox>
#include <QLabel>

#include "lookupcombo.h"

namespace qf {

SupplierPicker::SupplierPicker(QComboBox* box, SupplierLines lines) : QObject(box), box_(box), lines_(lines) {
    connect(box_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= rows_.size())
            return;
        picked_ = true;
        showLines(rows_.row(index));
        emit chosen(rows_.id(index));
    });
    // An emptied box is no supplier: its details go with it. A stored supplier shown
    // while loading does not pass through here (its signals are blocked).
    connect(box_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            showLines(SupplierRow());
    });
}

void SupplierPicker::fill(const SupplierRows& rows) {
    rows_ = rows;
    fillLookupCombo(box_, rows);
}

void SupplierPicker::showStored(const SupplierRow& row) {
    const QSignalBlocker block(box_);
    box_->setCurrentIndex(-1);
    box_->setEditText(row.name);
    storedName_ = row.name;
    storedId_ = row.id;
    picked_ = false;
    showLines(row);
}

PickBox SupplierPicker::pickBox() const {
    const QString text = box_->currentText();
    const bool untouched = !picked_ && !storedName_.isEmpty() && text == storedName_;
    return {text, untouched ? std::nullopt : lookupComboId(box_), storedName_, storedId_};
}

QString SupplierPicker::notListedMessage(const QString& caption) const {
    return qf::notListedMessage(box_->currentText(), QStringLiteral("suppliers"), QStringLiteral("supplier"),
                                leaveEmpty(caption));
}

void SupplierPicker::showLines(const SupplierRow& row) {
    const std::pair<QLabel*, const QString*> lines[] = {{lines_.address1, &row.address1},
                                                        {lines_.address2, &row.address2},
                                                        {lines_.address3, &row.address3},
                                                        {lines_.pcode, &row.pcode},
                                                        {lines_.phone, &row.phone}};
    for (const auto& [label, text] : lines) {
        if (label)
            label->setText(*text);
    }
}

} // namespace qf

#include "moc_supplierpicker.cpp"
