/*
 * Builds and runs the window that adds or edits one software product, with General, Invoice and
 * Supplier tabs whose boxes addFields registers with merge_. load reads the stored product and
 * shows it through merge_, keeping its id in softid_. OK (Command1_Click) reads the boxes through
 * typedSave, which runs checksPass first, and hands them to merge_.saveOver inside saveRecord,
 * with write and readStored reaching SoftwareStore; the window closes only when the save ends
 * Saved. storedLicences_, set when the licences field is shown, goes to the checks alongside the
 * typed boxes.
 */
#include "frmsoftware.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assetfields.h"
#include "assetrules.h"
#include "dateorder.h"
#include "formrows.h"
#include "guard.h"
#include "lookupcombo.h"
#include "recorddialog.h"
#include "session.h"
#include "supplierpicker.h"
#include "widgets.h"

namespace qf {

frmsoftware::frmsoftware(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmsoftware"));
    setWindowTitle(QStringLiteral("Add software"));
    // The server reads the supplier list while the window is made.
    SupplierPickStore(session.db()).sendPickListAhead();
    SSTab1 = make<QTabWidget>(this, "SSTab1");

    auto* general = make<QWidget>(SSTab1, "tabGeneral");
    auto* g = new QGridLayout(general);
    Text11 = addBoxRow(general, g, 0, "lblManufacturer", QStringLiteral("Manufacturer"), "Text11", 25);
    Text10 = addBoxRow(general, g, 1, "lblProduct", QStringLiteral("Product"), "Text10", 35);
    Text9 = addBoxRow(general, g, 2, "lblVersion", QStringLiteral("Version"), "Text9", 25);
    Text8 = addBoxRow(general, g, 3, "lblLicenses", QStringLiteral("Licenses"), "Text8", 4);
    g->setRowStretch(4, 1);
    SSTab1->addTab(general, QStringLiteral("General"));

    auto* invoice = make<QWidget>(SSTab1, "tabInvoice");
    auto* i = new QGridLayout(invoice);
    Text6 = addBoxRow(invoice, i, 0, "lblInvoiceNumber", QStringLiteral("Invoice Number"), "Text6", 10);
    Text5 = addBoxRow(invoice, i, 1, "lblInvoiceDate", QStringLiteral("Invoice date"), "Text5", 10);
    // The invoice date box follows the session's date order.
    followDateOrder(session_, Text5);
    Text4 = addBoxRow(invoice, i, 2, "lblPrice", QStringLiteral("Total Invoice Price"), "Text4", 10);
    lblCurrency =
        make<QLabel>(invoice, "lblCurrency", session_.isUS() ? QStringLiteral("$") : QStringLiteral("£"));
    i->addWidget(lblCurrency, 2, 2);
    i->setRowStretch(3, 1);
    SSTab1->addTab(invoice, QStringLiteral("Invoice"));

    auto* supplier = make<QWidget>(SSTab1, "tabSupplier");
    auto* s = new QGridLayout(supplier);
    s->addWidget(make<QLabel>(supplier, "lblSupplierName", QStringLiteral("Supplier Name")), 0, 0);
    // Combo1 is kept only inside the supplier picker; checksPass reaches it as suppliers_->box().
    auto* Combo1 = makeLookupCombo(supplier, "Combo1");
    s->addWidget(Combo1, 0, 1);
    s->addWidget(make<QLabel>(supplier, "lblSupplierAddress", QStringLiteral("Supplier address")), 1, 0);
    SupplierLines lines;
    lines.address1 = addLine(supplier, s, 1, "lbladdress1");
    lines.address2 = addLine(supplier, s, 2, "lbladdress2");
    lines.address3 = addLine(supplier, s, 3, "lbladdress3");
    lblPostCode = make<QLabel>(supplier, "lblPostCode",
                               session_.isUS() ? QStringLiteral("Zip Code") : QStringLiteral("PostCode"));
    s->addWidget(lblPostCode, 4, 0);
    lines.pcode = addLine(supplier, s, 4, "lblpcode");
    s->addWidget(make<QLabel>(supplier, "lblPhone", QStringLiteral("Phone")), 5, 0);
    lines.phone = addLine(supplier, s, 5, "lblphone");
    s->setRowStretch(6, 1);
    // The picker gets the supplier combo and the five address and phone lines of this page.
    suppliers_ = new SupplierPicker(Combo1, lines);
    SSTab1->addTab(supplier, QStringLiteral("Supplier"));

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    setFirstFocus(Text11);
    connect(Command1, &QPushButton::clicked, this, &frmsoftware::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmsoftware::Command2_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    resize(460, 300);

    // addFields refers to the boxes and suppliers_ made above, so it runs after them; the supplier
    // pick list is then filled under guarded.
    addFields();
    guarded(session_.prompter(), [this] { suppliers_->fill(SupplierPickStore(session_.db()).pickList()); });
}

bool frmsoftware::load(int software, const std::function<void()>& gone) {
    // From here on OK updates this product, never inserts one, even when it cannot be
    // read: an update that finds no product is reported.
    isNew_ = false;
    // Set before the read, so readStored and the save still name this product when the read fails.
    softid_ = software;
    SoftwareLoad s;
    if (!openStored(
            session_.prompter(), [&] { s = SoftwareStore(session_.db()).load(software); }, gone))
        return false;
    // showAll runs each field's show step; loaded keeps the row and its version as the base for
    // saveOver.
    merge_.showAll(s);
    merge_.loaded(s, s.rowVersion);
    return true;
}

void frmsoftware::addFields() {
    using Load = SoftwareLoad;
    // Two member pointers are needed: a load keeps the values in product (a SoftwareRow), while a
    // save keeps them directly on SoftwareSave.
    auto text = [this](const QString& label, QLineEdit* box, QString SoftwareRow::*stored,
                       QString SoftwareSave::*typed) {
        merge_.add(
            label, [stored](const Load& s) { return fieldValue(s.product.*stored); },
            [typed](const SoftwareSave& s) { return fieldValue(s.*typed); },
            [box, stored](const Load& s) { box->setText(s.product.*stored); });
    };
    text(QStringLiteral("Manufacturer"), Text11, &SoftwareRow::manufacturer, &SoftwareSave::manufacturer);
    text(QStringLiteral("Product"), Text10, &SoftwareRow::product, &SoftwareSave::product);
    text(QStringLiteral("Version"), Text9, &SoftwareRow::version, &SoftwareSave::version);
    merge_.add(
        QStringLiteral("Licenses"), [](const Load& s) { return fieldValue(s.product.licenses); },
        [](const SoftwareSave& s) { return fieldValue(s.licenses); },
        [this](const Load& s) {
            // Kept so that checkSoftware sees the stored licence count next to the typed one.
            storedLicences_ = s.product.licenses;
            Text8->setText(s.product.licenses ? QString::number(*s.product.licenses) : QString());
        });
    addInvoiceFields(merge_,
                     {{InvoiceBox::Number, QStringLiteral("Invoice Number"), Text6},
                      {InvoiceBox::Date, QStringLiteral("Invoice date"), Text5},
                      {InvoiceBox::Price, QStringLiteral("Total Invoice Price"), Text4}},
                     session_.shortdate,
                     [this](const Load& s) { invoiceId_ = s.invoice ? s.invoice->id : 0; });
    addSupplierField(merge_, QStringLiteral("Supplier Name"), suppliers_);
}

// supplier is set only when every check passes and the supplier box names a listed entry; on any
// failure the box is refused and false returned.
bool frmsoftware::checksPass(std::optional<int>& supplier) {
    Prompter& p = session_.prompter();
    const assets::SoftwareChecks boxes{Text11->text(), Text10->text(), Text8->text(),
                                       Text5->text(),  Text4->text(),  storedLicences_};
    switch (assets::checkSoftware(boxes, session_.shortdate)) {
    case assets::SoftwareCheck::Passed:
        break;
    case assets::SoftwareCheck::NameMissing:
        // A blank manufacturer gets the focus; otherwise the product box is the one at fault.
        refuseBox(p, Text11->text().trimmed().isEmpty() ? Text11 : Text10,
                  QStringLiteral("Please enter manufacturer and product"));
        return false;
    case assets::SoftwareCheck::LicensesNotNumber:
        refuseBox(p, Text8, QStringLiteral("Please enter the number of licenses you have purchased."));
        return false;
    case assets::SoftwareCheck::LicensesNotWhole:
        refuseBox(p, Text8, QStringLiteral("Please enter a whole number of licenses in the Licenses box"));
        return false;
    case assets::SoftwareCheck::LicensesBelowZero:
        refuseBox(p, Text8,
                  QStringLiteral("A product cannot have fewer than 0 licenses. Please enter the number of "
                                 "licenses you have purchased in the Licenses box, 0 or more"));
        return false;
    case assets::SoftwareCheck::InvoiceDateNotDate:
        refuseBox(p, Text5, QStringLiteral("Please enter a date in the Invoice date box"));
        return false;
    case assets::SoftwareCheck::PriceNotNumber:
        refuseBox(p, Text4, QStringLiteral("Please enter a numeric value in the price box"));
        return false;
    }
    // The supplier is checked only after the box checks pass.
    const PickLink link = pickedLink(suppliers_->pickBox());
    if (link.refused) {
        refuseBox(p, suppliers_->box(), suppliers_->notListedMessage(QStringLiteral("Supplier Name")));
        return false;
    }
    supplier = link.id;
    return true;
}

std::optional<SoftwareSave> frmsoftware::typedSave() {
    std::optional<int> supplier;
    if (!checksPass(supplier))
        return std::nullopt;
    SoftwareSave s;
    s.softwareId = softid_;
    s.invoiceId = invoiceId_;
    s.manufacturer = Text11->text();
    s.product = Text10->text();
    s.version = Text9->text();
    const assets::LicencesBox licences = assets::licencesBox(Text8->text());
    // The count is set only when the box holds one; otherwise licenses is left unset.
    if (licences.entry == assets::LicencesEntry::Count)
        s.licenses = licences.count;
    s.supplierId = supplier;
    s.invoice =
        invoiceOfBoxes(session_.shortdate, Text5->text(), Text6->text().trimmed(), Text4->text().trimmed());
    return s;
}

void frmsoftware::Command1_Click() {
    SoftwareSaved saved;
    // merge_.saveOver calls this to write the product, with the new flag, the claimed version and
    // whether the row itself is written, and keeps the store's result in saved.
    const auto write = [&](const SoftwareSave& typed, const RowVersion& claim, bool writeRow) {
        SoftwareSave s = typed;
        s.isNew = isNew_;
        s.rowVersion = claim;
        s.writeRow = writeRow;
        saved = SoftwareStore(session_.db()).save(s);
        return decltype(merge_)::Written{saved.outcome, saved.rowVersion};
    };
    // Gives saveOver the stored product and its current version, to compare with the one loaded.
    const auto readStored = [this] {
        return versionedOf(SoftwareStore(session_.db()).find(softid_), &SoftwareLoad::rowVersion);
    };
    // The checks see the boxes again once they show what someone else stored meanwhile.
    const auto check = [this](const SoftwareSave&) {
        std::optional<int> supplier;
        return checksPass(supplier);
    };
    if (saveRecord(session_.prompter(), [&] {
            // A product that could not be read has no version to save over.
            if (!isNew_ && !merge_.isStored())
                throw AppError(errnum::NotFound,
                               QStringLiteral("This software product could not be found; nothing was saved"));
            // typedSave runs the checks once before the first write; check runs them again when
            // saveOver shows what was stored meanwhile.
            return merge_.saveOver(
                session_.prompter(), [this] { return typedSave(); }, check, write, readStored);
        }) != SaveEnd::Saved)
        return;
    // These are reached only on a Saved end; any other end returned above with the window open and
    // unchanged.
    isNew_ = false;
    softid_ = saved.softwareId;
    invoiceId_ = saved.invoiceId;
    unload();
}

void frmsoftware::Command2_Click() {
    unload();
}

} // namespace qf

#include "moc_frmsoftware.cpp"
