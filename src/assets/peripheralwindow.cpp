/*
 * Builds one edit window for a printer, scanner or monitor, with the differences between the three
 * taken from a PeripheralDesign. The constructor builds three tabs, then registers every box with
 * merge_. Each registration pairs the stored value, the typed value and a function that shows the
 * stored value. load() reads a device and shows it through merge_, which also keeps the loaded
 * values and row version. OK runs merge_.saveOver with typedSave, the full checks, a store write
 * and a re-read of the stored device, and closes the window only once a save is stored.
 */
#include "peripheralwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assetfields.h"
#include "assetrules.h"
#include "computerstore.h"
#include "dateorder.h"
#include "formrows.h"
#include "guard.h"
#include "lookupcombo.h"
#include "session.h"
#include "supplierpicker.h"
#include "supplierpickstore.h"
#include "widgets.h"

namespace qf {

namespace {

// Fields in PeripheralDesign order. The printer has a Location row, the Printer Type and IP
// Address rows, and type-ahead combos, and its currency label is named Label24.
constexpr PeripheralDesign kPrinter{
    "frmprinter", EquipmentKind::Printer, "Add Printer", "Edit Printer", true, true, true, "Label24"};
// A scanner has a Location row but no printer rows and an editable Assigned To combo. Its empty
// own caption leaves the caption to whoever opens it.
constexpr PeripheralDesign kScanner{
    "frmScanner", EquipmentKind::Scanner, "", "Edit Scanner", true, false, false, "Label6"};
// With location false, the fifth General row is Monitor Size in Text6, and the save stores a size.
constexpr PeripheralDesign kMonitor{
    "frmMonitor", EquipmentKind::Monitor, "", "Edit Monitor", false, false, false, "Label6"};

// Escape in a date box puts today's date into it.
class TodayOnEscape : public QObject {
public:
    // Parented to the box, so the filter is deleted along with it.
    TodayOnEscape(QLineEdit* box, Session& session) : QObject(box), box_(box), session_(session) {}

protected:
    // Only Escape is taken: returning true stops it there, and every other event passes on
    // unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        // Uses the session's clock and short date format, so the text parses back with the same
        // format the checks use.
        box_->setText(session_.shortdate.format(session_.clock().today()));
        return true;
    }

private:
    QLineEdit* box_;
    Session& session_;
};

// addBoxRow returns only the box, so its label is found by object name; this gives null if no
// child has that name.
QLabel* labelOf(QWidget* page, const char* name) {
    return page->findChild<QLabel*>(QString::fromLatin1(name));
}

// Index -1 drops any selection, so the text is only edit text and not an entry. The blocker keeps
// both changes from reaching the combo's connected handlers.
void showComboText(QComboBox* box, const QString& text) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

// The order matters: addFields captures box pointers, so every tab must be built first. The pick
// lists are filled last, once the boxes exist.
PeripheralWindow::PeripheralWindow(Session& session, const PeripheralDesign& design, QWidget* parent)
    : ChildWindow(parent), session_(session), design_(design), merge_(equipmentType(design.kind).toLower()) {
    // The computer list is the window's first and largest read: the server reads it
    // while the window is made.
    ComputerStore(session.db()).sendNamesAhead();
    setObjectName(QString::fromLatin1(design_.name));
    setWindowTitle(QString::fromLatin1(design_.ownCaption));
    SSTab1 = make<QTabWidget>(this, "SSTab1");
    buildGeneral();
    buildWarranty();
    buildSupplier();

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    setFirstFocus(Text1);
    connect(Command1, &QPushButton::clicked, this, &PeripheralWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PeripheralWindow::Command2_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    // The layout's preferred size, but never smaller than 480 by 340.
    setFixedSize(layout->sizeHint().expandedTo(QSize(480, 340)));

    // US sessions get a dollar sign in place of the pound sign set in buildWarranty, and "Zip
    // Code" for the postcode label.
    if (session_.isUS()) {
        currency->setText(QStringLiteral("$"));
        lblPostCode->setText(QStringLiteral("Zip Code"));
    }
    addFields();
    fillPickLists();
}

void PeripheralWindow::addFields() {
    using Load = DeviceLoad;
    // Registers a plain text box. The stored and typed values are read through member pointers,
    // and showing sets the box's text from the loaded member.
    auto text = [this](const QString& label, QLineEdit* box, QString Load::*stored, auto typed) {
        merge_.add(
            label, [stored](const Load& d) { return fieldValue(d.*stored); },
            [typed](const DeviceSave& s) { return fieldValue(s.*typed); },
            [box, stored](const Load& d) { box->setText(d.*stored); });
    };
    text(QStringLiteral("Manufacturer"), Text1, &Load::manufacturer, &DeviceSave::manufacturer);
    text(QStringLiteral("Model"), Text5, &Load::model, &DeviceSave::model);
    text(QStringLiteral("Serial Number"), Text4, &Load::serialNo, &DeviceSave::serialNo);
    text(QStringLiteral("Asset Number"), Text3, &Load::assetNo, &DeviceSave::assetNo);
    // Matches buildGeneral: the fifth row is Location for printers and scanners, and Monitor Size
    // otherwise.
    if (design_.location)
        text(QStringLiteral("Location"), Text2, &Load::location, &DeviceSave::location);
    else
        text(QStringLiteral("Monitor Size"), Text6, &Load::size, &DeviceSave::size);
    if (design_.printerType) {
        merge_.add(
            QStringLiteral("Printer Type"), [](const Load& d) { return fieldValue(d.printerType); },
            [](const DeviceSave& s) { return fieldValue(s.printerType); },
            [this](const Load& d) {
                // Blocked so that showing the stored type fires none of the combo's connected
                // handlers.
                const QSignalBlocker block(Combo1);
                showStoredText(Combo1, d.printerType);
                // Enables Assigned To and the IP box according to the stored type, not a freshly
                // chosen one.
                applyPrinterBoxes(assets::boxesForStoredType(d.printerType));
            });
        // The box shows, and OK writes, a network printer's address only: a save of a printer
        // of another type leaves the stored address alone, whatever the box held. An address
        // typed here over a type someone else changed is asked about with the type.
        merge_.add(
            QStringLiteral("IP Address/Server"),
            [](const Load& d) {
                // Under a type that writes no address, the stored value counts as none, so a
                // leftover address never shows up as a change here.
                return assets::writesIpAddress(d.printerType) ? fieldValue(d.ipAddress) : QVariant();
            },
            [](const DeviceSave& s) { return fieldValue(s.ipAddress); },
            [this](const Load& d) {
                // Goes by the type the combo now shows; the Printer Type field is registered just
                // before this one.
                Text6->setText(assets::writesIpAddress(Combo1->currentText()) ? d.ipAddress : QString());
            },
            [](const DeviceSave& s) { return s.ipAddress.has_value(); }, QStringLiteral("Printer Type"));
    }
    // showComputer keeps both the stored id and the name it showed, and assignedTo compares
    // against them later.
    merge_.add(
        QStringLiteral("Assigned To"), [](const Load& d) { return fieldValue(d.computerId); },
        [](const DeviceSave& s) { return fieldValue(s.computerId); },
        [this](const Load& d) { showComputer(d); });
    text(QStringLiteral("Warranty Length"), Text11, &Load::warrantyl, &DeviceSave::warrantyl);
    text(QStringLiteral("Contact No"), Text12, &Load::warrantycon, &DeviceSave::warrantycon);
    text(QStringLiteral("Ref No"), Text13, &Load::warrantyRef, &DeviceSave::warrantyRef);
    // The three invoice boxes are registered together. The show callback keeps the stored
    // invoice's id, or 0 when the device has no invoice.
    addInvoiceFields(merge_,
                     {{InvoiceBox::Number, QStringLiteral("Invoice Number"), Text8},
                      {InvoiceBox::Date, QStringLiteral("Invoice date"), Text9},
                      {InvoiceBox::Price, QStringLiteral("Total Invoice Price"), Text10}},
                     session_.shortdate,
                     [this](const Load& d) { invoiceid_ = d.invoice ? d.invoice->id : 0; });
    // The supplier value goes through suppliers_, which holds the supplier combo and its address
    // lines.
    addSupplierField(merge_, QStringLiteral("Supplier Name"), suppliers_);
    merge_.add(
        QStringLiteral("Date Recieved"), [](const Load& d) { return fieldValue(d.dateReceived); },
        [](const DeviceSave& s) { return fieldValue(s.dateReceived); },
        [this](const Load& d) {
            // An invalid (absent) date shows as an empty box rather than as formatted text.
            Text7->setText(d.dateReceived.isValid() ? session_.shortdate.format(d.dateReceived) : QString());
        });
}

// Rows 0 to 3 are fixed; after that, row counts up only as rows are added, so the layout works for
// all three designs.
void PeripheralWindow::buildGeneral() {
    tabGeneral = make<QWidget>(SSTab1, "tabGeneral");
    auto* grid = new QGridLayout(tabGeneral);
    QWidget* p = tabGeneral;
    Text1 = addBoxRow(p, grid, 0, "lblManufacturer", QStringLiteral("Manufacturer"), "Text1", 20);
    Text5 = addBoxRow(p, grid, 1, "lblModel", QStringLiteral("Model"), "Text5", 20);
    Text4 = addBoxRow(p, grid, 2, "lblSerialNumber", QStringLiteral("Serial Number"), "Text4", 20);
    Text3 = addBoxRow(p, grid, 3, "lblAssetNumber", QStringLiteral("Asset Number"), "Text3", 20);
    int row = 4;
    if (design_.location) {
        Text2 = addBoxRow(p, grid, row++, "lblLocation", QStringLiteral("Location"), "Text2", 20);
    } else {
        // row is not advanced here because the Inch label sits in the same row, in column 2.
        Text6 = addBoxRow(p, grid, row, "lblMonitorSize", QStringLiteral("Monitor Size"), "Text6", 2);
        Text6->setMaximumWidth(40);
        grid->addWidget(make<QLabel>(p, "lblInch", QStringLiteral("Inch")), row++, 2);
    }
    if (design_.printerType) {
        grid->addWidget(make<QLabel>(p, "lblPrinterType", QStringLiteral("Printer Type")), row, 0);
        // The only entries are Local and Network.
        Combo1 = makeLookupCombo(p, "Combo1");
        fillLookupCombo(Combo1, QStringList{QStringLiteral("Local"), QStringLiteral("Network")});
        grid->addWidget(Combo1, row++, 1);
        // activated fires only on a user's choice, so the shows done by load never reach
        // Combo1_Click.
        connect(Combo1, &QComboBox::activated, this, &PeripheralWindow::Combo1_Click);
        // On a printer Text6 is the IP box. No design has both printer rows and Monitor Size,
        // since the printer has location set.
        Text6 = addBoxRow(p, grid, row++, "lblIPAddress", QStringLiteral("IP Address/Server"), "Text6", 15);
        lblIPAddress = labelOf(p, "lblIPAddress");
    }
    lblAssignedTo = make<QLabel>(p, "lblAssignedTo", QStringLiteral("Assigned To"));
    grid->addWidget(lblAssignedTo, row, 0);
    // The printer gets a type-ahead lookup combo; the other designs get a plain editable one.
    Combo8 = design_.typeAhead ? makeLookupCombo(p, "Combo8") : makeEditableCombo(p, "Combo8");
    grid->addWidget(Combo8, row++, 1);
    grid->setColumnStretch(1, 1);
    // The stretch row below the last box keeps the rows packed at the top of the tab.
    grid->setRowStretch(row, 1);
    SSTab1->addTab(tabGeneral, QStringLiteral("General"));
    // A new printer has no type yet: neither box is open until one is chosen.
    if (design_.printerType)
        applyPrinterBoxes({});
}

void PeripheralWindow::buildWarranty() {
    tabWarranty = make<QWidget>(SSTab1, "tabWarranty");
    auto* warranty = make<QGroupBox>(tabWarranty, "fraWarranty", QStringLiteral("Warranty"));
    auto* w = new QGridLayout(warranty);
    // The length box is capped at 2 characters and 40 pixels; the label beside it reads months
    // from the invoice date.
    Text11 = addBoxRow(warranty, w, 0, "lblWarrantyLength", QStringLiteral("Warranty Length"), "Text11", 2);
    Text11->setMaximumWidth(40);
    w->addWidget(make<QLabel>(warranty, "lblMonths", QStringLiteral("Mths from Invoice Date")), 0, 2);
    Text12 = addBoxRow(warranty, w, 1, "lblContactNo", QStringLiteral("Contact No"), "Text12", 20);
    Text13 = addBoxRow(warranty, w, 2, "lblRefNo", QStringLiteral("Ref No"), "Text13", 10);
    w->setColumnStretch(1, 1);

    auto* invoice = make<QGroupBox>(tabWarranty, "fraInvoice", QStringLiteral("Invoice"));
    auto* i = new QGridLayout(invoice);
    Text8 = addBoxRow(invoice, i, 0, "lblInvoiceNumber", QStringLiteral("Invoice Number"), "Text8", 10);
    Text9 = addBoxRow(invoice, i, 1, "lblInvoiceDate", QStringLiteral("Invoice date"), "Text9", 10);
    Text10 = addBoxRow(invoice, i, 2, "lblPrice", QStringLiteral("Total Invoice Price"), "Text10", 10);
    // The object name comes from the design. The pound sign is the default that the constructor
    // replaces for US sessions.
    currency = make<QLabel>(invoice, design_.currencyLabel, QStringLiteral("£"));
    i->addWidget(currency, 2, 2);
    i->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(tabWarranty);
    layout->addWidget(warranty);
    layout->addWidget(invoice);
    layout->addStretch();
    SSTab1->addTab(tabWarranty, QStringLiteral("Warranty/Invoice"));

    // Escape fills in today's date, and the box follows the session's date order.
    Text9->installEventFilter(new TodayOnEscape(Text9, session_));
    followDateOrder(session_, Text9);
}

void PeripheralWindow::buildSupplier() {
    tabSupplier = make<QWidget>(SSTab1, "tabSupplier");
    auto* grid = new QGridLayout(tabSupplier);
    QWidget* p = tabSupplier;
    grid->addWidget(make<QLabel>(p, "lblSupplierName", QStringLiteral("Supplier Name")), 0, 0);
    Combo7 = makeEditableCombo(p, "Combo7");
    grid->addWidget(Combo7, 0, 1);
    grid->addWidget(make<QLabel>(p, "lblSupplierAddress", QStringLiteral("Supplier address")), 1, 0);
    SupplierLines lines;
    lines.address1 = addLine(p, grid, 1, "Label13");
    lines.address2 = addLine(p, grid, 2, "Label14");
    lines.address3 = addLine(p, grid, 3, "Label15");
    lblPostCode = make<QLabel>(p, "lblPostCode", QStringLiteral("PostCode"));
    grid->addWidget(lblPostCode, 4, 0);
    lines.pcode = addLine(p, grid, 4, "Label16");
    // The combo and the four lines are handed over together; the checks and the save later ask the
    // picker for the choice through pickBox().
    suppliers_ = new SupplierPicker(Combo7, lines);
    grid->addWidget(make<QLabel>(p, "lblDateRecieved", QStringLiteral("Date Recieved")), 5, 0);
    Text7 = make<QLineEdit>(p, "Text7");
    grid->addWidget(Text7, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    SSTab1->addTab(tabSupplier, QStringLiteral("Supplier"));
    Text7->installEventFilter(new TodayOnEscape(Text7, session_));
    followDateOrder(session_, Text7);
}

// Errors in either read are reported through the prompter instead of escaping the constructor. A
// failed read can leave a list unfilled.
void PeripheralWindow::fillPickLists() {
    guarded(session_.prompter(), [this] {
        fillLookupCombo(Combo8, ComputerStore(session_.db()).names());
        suppliers_->fill(SupplierPickStore(session_.db()).pickList());
    });
}

// Marked as an edit of id before the read, so a failed load still leaves OK disabled on an edit
// window.
bool PeripheralWindow::load(int id, const std::function<void()>& gone) {
    newrecord_ = false;
    peripheralid_ = id;
    DeviceLoad d;
    if (!openStored(
            session_.prompter(), [&] { d = PeripheralStore(session_.db()).loadDevice(design_.kind, id); },
            gone)) {
        Command1->setEnabled(false);
        return false;
    }
    merge_.showAll(d);
    // The loaded values and row version become the base that saveOver later compares against.
    merge_.loaded(d, d.rowVersion);
    return true;
}

void PeripheralWindow::showComputer(const DeviceLoad& d) {
    // 0 stands for no computer.
    computerid_ = d.computerId.value_or(0);
    // The trailing blank keeps the name from matching an entry: untouched, the box keeps
    // the stored computer.
    loadedComputer_ = d.computerId ? d.computerName + u' ' : QString();
    showComboText(Combo8, loadedComputer_);
}

// Shared by the type shown at load, the type chosen by the user, and the empty state of a new
// printer.
void PeripheralWindow::applyPrinterBoxes(const assets::PrinterBoxes& boxes) {
    lblAssignedTo->setEnabled(boxes.assignedTo);
    Combo8->setEnabled(boxes.assignedTo);
    lblIPAddress->setEnabled(boxes.ipAddress);
    Text6->setEnabled(boxes.ipAddress);
}

// When the chosen type assigns a computer, the address box is emptied and focus goes to Assigned
// To. Otherwise Assigned To is emptied and focus goes to the address.
void PeripheralWindow::Combo1_Click(int index) {
    const assets::PrinterBoxes boxes = assets::boxesForChosenType(Combo1->itemText(index));
    applyPrinterBoxes(boxes);
    if (boxes.assignedTo) {
        Text6->clear();
        Combo8->setFocus();
    } else {
        showComboText(Combo8, QString());
        Text6->setFocus();
    }
}

// For example, a loaded "PC01 " with id 7 that is left untouched gives {"PC01 ", none, "PC01 ",
// 7}. Text typed as "PC01" is looked up in the combo instead.
PickBox PeripheralWindow::assignedTo() const {
    const QString text = Combo8->currentText();
    // The loaded name ends in a blank, which no entry does: no need to search thousands
    // of entries for it.
    if (!loadedComputer_.isEmpty() && text == loadedComputer_)
        return {text, std::nullopt, loadedComputer_, computerid_};
    return {text, lookupComboId(Combo8), loadedComputer_, computerid_};
}

// The size is left unset unless the design shows Monitor Size, so printer and scanner checks never
// see Text6 as a size.
bool PeripheralWindow::checksPass(const PickBox& computer, assets::CheckScope scope) {
    assets::PeripheralChecks boxes{Text1->text(), Text5->text(),  Text11->text(),
                                   Text9->text(), Text10->text(), Text7->text(),
                                   std::nullopt,  computer,       suppliers_->pickBox()};
    if (!design_.location)
        boxes.size = Text6->text();
    Prompter& p = session_.prompter();
    // Only the first failing check is reported, and its box is refused with a message.
    switch (assets::checkPeripheral(boxes, session_.shortdate, scope)) {
    case assets::PeripheralCheck::Passed:
        // The type is stored as its text, and decides whether the address is stored.
        return !design_.printerType || listBoxPasses(p, Combo1, QStringLiteral("printer types"),
                                                     QStringLiteral("Printer Type"), true);
    case assets::PeripheralCheck::NameMissing:
        // Whichever of Manufacturer or Model is blank gets the focus; Manufacturer wins when both
        // are blank.
        refuseBox(p, Text1->text().trimmed().isEmpty() ? Text1 : Text5,
                  QStringLiteral("Please enter Manufacturer and model information"));
        break;
    case assets::PeripheralCheck::WarrantyNeedsInvoiceDate:
        refuseBox(
            p, Text9,
            QStringLiteral("If you are entering a warranty length you must enter the Invoice date as well"));
        break;
    case assets::PeripheralCheck::InvoiceDateNotDate:
        refuseBox(p, Text9, QStringLiteral("Please enter a date in the invoice date field"));
        break;
    case assets::PeripheralCheck::PriceNotNumber:
        refuseBox(p, Text10, QStringLiteral("Please enter a number in the invoice price field"));
        break;
    case assets::PeripheralCheck::WarrantyNotNumber:
        refuseBox(p, Text11,
                  QStringLiteral("Please enter a the number of months warranty in the warrant length field"));
        break;
    case assets::PeripheralCheck::DateReceivedNotDate:
        refuseBox(p, Text7,
                  QStringLiteral("Please enter the Date Recieved in the format ") +
                      session_.shortdate.hint());
        break;
    case assets::PeripheralCheck::SizeNotNumber:
        refuseBox(p, Text6, QStringLiteral("Please enter the monitor size as a number of inches"));
        break;
    case assets::PeripheralCheck::ComputerNotListed:
        refuseBox(p, Combo8,
                  notListedMessage(Combo8->currentText(), QStringLiteral("computers"),
                                   QStringLiteral("computer"), leaveEmpty(QStringLiteral("Assigned To"))));
        break;
    case assets::PeripheralCheck::SupplierNotListed:
        refuseBox(p, Combo7, suppliers_->notListedMessage(QStringLiteral("Supplier Name")));
        break;
    }
    // Every refused case ends here.
    return false;
}

DeviceSave PeripheralWindow::toSave(const PickBox& computer) const {
    DeviceSave s;
    s.kind = design_.kind;
    s.isNew = newrecord_;
    s.peripheralId = peripheralid_;
    s.invoiceId = invoiceid_;
    s.manufacturer = Text1->text();
    s.model = Text5->text();
    s.serialNo = Text4->text();
    s.assetNo = Text3->text();
    // Text2 is null on monitors, which leaves location unset.
    if (Text2)
        s.location = Text2->text();
    if (design_.printerType) {
        s.printerType = Combo1->currentText();
        // Under other types ipAddress stays unset, so the save keeps whatever address is stored.
        if (assets::writesIpAddress(Combo1->currentText()))
            s.ipAddress = Text6->text();
    } else if (!design_.location) {
        // The checks let through a number or a blank box, which stores no size.
        s.size = Text6->text().trimmed();
    }
    s.warrantyl = Text11->text();
    s.warrantycon = Text12->text();
    s.warrantyRef = Text13->text();
    // Parsed with the same format the checks accepted it in.
    s.dateReceived = session_.shortdate.parse(Text7->text());
    s.supplierId = pickedLink(suppliers_->pickBox()).id;
    s.computerId = pickedLink(computer).id;
    // The invoice is built from its three boxes, with the number and price trimmed.
    s.invoice =
        invoiceOfBoxes(session_.shortdate, Text9->text(), Text8->text().trimmed(), Text10->text().trimmed());
    return s;
}

// On an edit, only the boxes are checked at first; the full check runs later in Command1_Click
// once the merge has shown any values stored meanwhile.
std::optional<DeviceSave> PeripheralWindow::typedSave() {
    const PickBox computer = assignedTo();
    // A new device meets no other user's values: it is checked in the checks' own order.
    if (!checksPass(computer, newrecord_ ? assets::CheckScope::All : assets::CheckScope::Boxes))
        return std::nullopt;
    return toSave(computer);
}

void PeripheralWindow::Command1_Click() {
    // Filled by every call to write; after a stored save it holds the ids used below.
    DeviceSaved saved;
    // Each attempt copies the typed save and stamps it with the version it claims and whether the
    // row is written.
    const auto write = [&](const DeviceSave& typed, const RowVersion& claim, bool writeRow) {
        DeviceSave s = typed;
        s.rowVersion = claim;
        s.writeRow = writeRow;
        saved = PeripheralStore(session_.db()).saveDevice(s);
        // Returns the outcome and the new version so that saveOver can decide on another round.
        return decltype(merge_)::Written{saved.outcome, saved.rowVersion};
    };
    // Re-reads the stored device with its row version for saveOver after a write is refused as
    // changed meanwhile.
    const auto readStored = [this] {
        return versionedOf(PeripheralStore(session_.db()).findDevice(peripheralid_), &DeviceLoad::rowVersion);
    };
    // The checks see the boxes once they show what someone else stored meanwhile.
    const auto check = [this](const DeviceSave&) {
        return checksPass(assignedTo(), assets::CheckScope::All);
    };
    // Anything short of Saved leaves the window open with its boxes as they are.
    if (saveRecord(session_.prompter(), [&] {
            return merge_.saveOver(
                session_.prompter(), [this] { return typedSave(); }, check, write, readStored);
        }) != SaveEnd::Saved)
        return;
    // Only a stored save changes the window: after a failure a retry stores each row once.
    newrecord_ = false;
    peripheralid_ = saved.peripheralId;
    invoiceid_ = saved.invoiceId;
    // Closes the window once the stored ids have been kept.
    unload();
}

// Closes without writing.
void PeripheralWindow::Command2_Click() {
    unload();
}

// Each window class only picks its design.
frmprinter::frmprinter(Session& session, QWidget* parent) : PeripheralWindow(session, kPrinter, parent) {}

frmScanner::frmScanner(Session& session, QWidget* parent) : PeripheralWindow(session, kScanner, parent) {}

frmMonitor::frmMonitor(Session& session, QWidget* parent) : PeripheralWindow(session, kMonitor, parent) {}

// Returns null for a kind outside the three listed.
PeripheralWindow* newPeripheralWindow(Session& session, EquipmentKind kind) {
    switch (kind) {
    case EquipmentKind::Printer:
        return new frmprinter(session);
    case EquipmentKind::Scanner:
        return new frmScanner(session);
    case EquipmentKind::Monitor:
        return new frmMonitor(session);
    }
    return nullptr;
}

} // namespace qf

#include "moc_peripheralwindow.cpp"
