/*
 * Builds and runs the window that adds or edits one computer: a tab widget with General, Software
 * Installed, Peripherals, Warranty/Notes and Invoice pages, where the two list pages are made
 * lazily through LazyPages. The constructor builds the pages, registers each box with merge_ in
 * addFields and fills the user and supplier pick lists. load reads the stored computer, shows it
 * through merge_, and queues the software and peripheral rows until their pages exist. OK runs
 * save(true), which reads the boxes with typedSave, checks them with checksPass and hands both to
 * merge_.saveOver inside saveRecord. Software is installed and removed in the database at once
 * against computerId_, so Add Software saves a new computer first, while new peripherals wait in
 * the list, with empty keys, for the next save.
 */
#include "frmaddcomputer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assetfields.h"
#include "assetrules.h"
#include "computerstore.h"
#include "formrows.h"
#include "frmPeripheral.h"
#include "frmSoftwareadd.h"
#include "guard.h"
#include "lazypages.h"
#include "listcolumns.h"
#include "lookupcombo.h"
#include "popupcalendar.h"
#include "recorddialog.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "softwarestore.h"
#include "supplierpicker.h"
#include "widgets.h"

namespace qf {

namespace {

// The tabs whose pages are made when first shown or needed.
enum LazyTab { kSoftwareTab = 1, kPeripheralsTab = 2 };

// A page holding a list with its buttons below it.
QWidget* listPage(const char* name, QWidget* list, std::initializer_list<QWidget*> buttons) {
    // The page is made with no parent and returned to the LazyPages builder that asked for it; the
    // list's buttons go in buttonRow's first set, while OK and Cancel go in the second.
    auto* page = make<QWidget>(nullptr, name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(list);
    layout->addLayout(buttonRow(buttons, {}));
    return page;
}

// Shown by Add Software when an existing computer has no stored id (computerId_ is 0), so there is
// nothing to install onto.
AppError noStoredComputer() {
    return AppError(errnum::NotFound, QStringLiteral("This computer could not be found in the database"));
}

// Shown when a selected list row's key yields no id, so no database row can be removed for it.
AppError noStoredRow() {
    return AppError(errnum::NotFound, QStringLiteral("The selected row does not name a stored record"));
}

} // namespace

frmaddcomputer::frmaddcomputer(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmaddcomputer"));
    setWindowTitle(QStringLiteral("Add Computer"));
    // The user list is the window's first and largest read: the server reads it while
    // the window is made.
    LookupStore(session.db()).sendPeopleAhead();

    SSTab1 = make<QTabWidget>(this, "SSTab1");
    // The build order fixes the tab indices: General is 0, the two lazy tabs take 1 and 2 as
    // LazyTab expects (the Q_ASSERTs in buildLists check this), then Warranty/Notes and Invoice
    // follow.
    buildGeneral(SSTab1);
    buildLists();
    buildWarranty(SSTab1);
    buildInvoice(SSTab1);

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    setFirstFocus(Combo1);
    connect(Command1, &QPushButton::clicked, this, &frmaddcomputer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmaddcomputer::Command2_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    resize(760, 420);

    // Label18 is made by buildInvoice showing "£", so this swap has to come after the builds.
    if (session_.isUS())
        Label18->setText(QStringLiteral("$"));
    // addFields refers to the boxes and suppliers_ made above, so it must run after every build
    // step; fillPickLists then fills Combo1 and the supplier picker under guarded.
    addFields();
    fillPickLists();
}

// Registers each computer field with merge_: its label, how to read its value from a load (and,
// for User and Supplier, separately from a save), and how to show it in its box.
void frmaddcomputer::addFields() {
    using Load = ComputerLoad;
    // One generic lambda reads the value from either a ComputerLoad or a ComputerSave, since both
    // keep the boxes' values in .record.
    auto text = [this](const QString& label, QLineEdit* box, QString ComputerRecord::*member) {
        merge_.add(
            label, [member](const auto& r) { return fieldValue(r.record.*member); },
            [box, member](const Load& c) { box->setText(c.record.*member); });
    };
    // The user is compared by id, personId as loaded against userId as saved, because the two
    // records keep it under different names.
    merge_.add(
        QStringLiteral("User"), [](const Load& c) { return fieldValue(c.personId); },
        [](const ComputerSave& s) { return fieldValue(s.userId); }, [this](const Load& c) { showUser(c); });
    text(QStringLiteral("Computer Name"), Text1, &ComputerRecord::computerName);
    text(QStringLiteral("Manufacturer"), Text2, &ComputerRecord::manufacturer);
    text(QStringLiteral("Model"), Text5, &ComputerRecord::model);
    text(QStringLiteral("Ram"), Text3, &ComputerRecord::ram);
    text(QStringLiteral("Hard Drive"), Text6, &ComputerRecord::hardDrive);
    text(QStringLiteral("Serial Number"), Text4, &ComputerRecord::serialNumber);
    text(QStringLiteral("Asset Number"), Text7, &ComputerRecord::assetNumber);
    // Warranty length is optional: a computer with none shows an empty box rather than 0.
    merge_.add(
        QStringLiteral("Warranty Length"), [](const auto& r) { return fieldValue(r.record.warrantyLength); },
        [this](const Load& c) {
            Text9->setText(c.record.warrantyLength ? QString::number(*c.record.warrantyLength) : QString());
        });
    text(QStringLiteral("Contact No"), Text10, &ComputerRecord::wcontactno);
    text(QStringLiteral("Ref No"), Text11, &ComputerRecord::warrantyRef);
    merge_.add(
        QStringLiteral("Notes"), [](const auto& r) { return fieldValue(r.record.notes); },
        [this](const Load& c) { Text8->setPlainText(c.record.notes); });
    // The invoice boxes are read with the session's short date format; showInvoice only keeps the
    // stored invoice id, so the next save updates that invoice.
    addInvoiceFields(merge_,
                     {{InvoiceBox::Date, QStringLiteral("Invoice Date"), Text13},
                      {InvoiceBox::Number, QStringLiteral("Invoice Number"), Text15},
                      {InvoiceBox::Price, QStringLiteral("Price"), Text14}},
                     session_.shortdate, [this](const Load& c) { showInvoice(c); });
    merge_.add(
        QStringLiteral("Supplier"), [](const Load& c) { return fieldValue(c.supplierId); },
        [](const ComputerSave& s) { return fieldValue(s.supplierId); },
        [this](const Load& c) {
            // A computer with no supplier gives the picker id 0; the remaining five fields are
            // left default-made.
            suppliers_->showStored({c.supplierId.value_or(0), c.supplierName, {}, {}, {}, {}, {}});
        });
}

void frmaddcomputer::buildGeneral(QTabWidget* tabs) {
    tabGeneral = make<QWidget>(tabs, "tabGeneral");
    auto* grid = new QGridLayout(tabGeneral);
    grid->addWidget(make<QLabel>(tabGeneral, "lblUser", QStringLiteral("User")), 0, 0);
    Combo1 = makeLookupCombo(tabGeneral, "Combo1");
    grid->addWidget(Combo1, 0, 1);
    Text1 = addBoxRow(tabGeneral, grid, 1, "lblComputerName", QStringLiteral("Computer Name"), "Text1", 20);
    Text2 = addBoxRow(tabGeneral, grid, 2, "lblManufacturer", QStringLiteral("Manufacturer"), "Text2", 35);
    Text5 = addBoxRow(tabGeneral, grid, 3, "lblModel", QStringLiteral("Model"), "Text5", 35);
    Text3 = addBoxRow(tabGeneral, grid, 4, "lblRam", QStringLiteral("Ram"), "Text3", 10);
    Text6 = addBoxRow(tabGeneral, grid, 5, "lblHardDrive", QStringLiteral("Hard Drive"), "Text6", 10);
    Text4 = addBoxRow(tabGeneral, grid, 6, "lblSerialNumber", QStringLiteral("Serial Number"), "Text4", 25);
    Text7 = addBoxRow(tabGeneral, grid, 7, "lblAssetNumber", QStringLiteral("Asset Number"), "Text7", 15);
    // The empty row 8 takes the spare height, keeping the rows at the top of the page.
    grid->setRowStretch(8, 1);
    tabs->addTab(tabGeneral, QStringLiteral("General"));
    // Upper-cases the name as the user moves on, so "pc-01" shows as "PC-01".
    onLostFocus(Text1, [this] { Text1->setText(Text1->text().toUpper()); });
}

void frmaddcomputer::buildLists() {
    lazy_ = new LazyPages(SSTab1);
    // A click on a row the button can remove enables the tab's remove button: a stored
    // product, or any peripheral (one not yet stored only leaves the list). Nothing
    // disables it again but Delete Peripheral on an empty list.
    auto enableOnClick = [this](ReportList* list, QPushButton* button, bool unstoredToo = false) {
        connect(list, &ReportList::clicked, this, [list, button, unstoredToo] {
            if (!list->isEmpty() && list->currentRow() >= 0 && (unstoredToo || !list->currentKey().isEmpty()))
                button->setEnabled(true);
        });
    };
    // addTab takes a builder that runs when the tab is first shown or needed, and returns the
    // tab's index; widgets are made with no parent and placed by listPage.
    [[maybe_unused]] const int software = lazy_->addTab(
        [this, enableOnClick] {
            ListView1 =
                make<ReportList>(nullptr, "ListView1",
                                 QStringList{QStringLiteral("Manufacturer"), QStringLiteral("Product"),
                                             QStringLiteral("Version"), QStringLiteral("Licenses")});
            // The design widths, scaled to the list: an empty list shows every caption, no
            // sideways scroll.
            spreadColumns(ListView1, twips({4676, 5027, 2999, 1587}));
            Command3 = make<QPushButton>(nullptr, "Command3", QStringLiteral("Add Software"));
            Command5 = make<QPushButton>(nullptr, "Command5", QStringLiteral("Remove Software"));
            // Not auto-default, so that Enter presses OK, the window's default button, rather than
            // a focused list button.
            for (QPushButton* b : {Command3, Command5})
                b->setAutoDefault(false);
            // Remove starts disabled; only a click on a removable row enables it.
            Command5->setEnabled(false);
            connect(Command3, &QPushButton::clicked, this, &frmaddcomputer::Command3_Click);
            connect(Command5, &QPushButton::clicked, this, &frmaddcomputer::Command5_Click);
            enableOnClick(ListView1, Command5);
            return listPage("tabSoftware", ListView1, {Command3, Command5});
        },
        QStringLiteral("Software Installed"));
    // fillLists, typedSave and save use kSoftwareTab and kPeripheralsTab to reach these pages, so
    // the index returned here has to match.
    Q_ASSERT(software == kSoftwareTab);
    [[maybe_unused]] const int peripherals = lazy_->addTab(
        [this, enableOnClick] {
            ListView2 = make<ReportList>(
                nullptr, "ListView2",
                QStringList{QStringLiteral("Type"), QStringLiteral("Model"), QStringLiteral("Manufacturer"),
                            QStringLiteral("Serial No"), QStringLiteral("Asset No")});
            spreadColumns(ListView2, twips({2540, 3175, 3175, 2823, 2540}));
            Command4 = make<QPushButton>(nullptr, "Command4", QStringLiteral("Add Peripheral"));
            Command6 = make<QPushButton>(nullptr, "Command6", QStringLiteral("Delete Peripheral"));
            for (QPushButton* b : {Command4, Command6})
                b->setAutoDefault(false);
            Command6->setEnabled(false);
            connect(Command4, &QPushButton::clicked, this, &frmaddcomputer::Command4_Click);
            connect(Command6, &QPushButton::clicked, this, &frmaddcomputer::Command6_Click);
            // True: a peripheral not yet stored can be removed too, since Delete Peripheral just
            // drops it from the list.
            enableOnClick(ListView2, Command6, true);
            return listPage("tabPeripherals", ListView2, {Command4, Command6});
        },
        QStringLiteral("Peripherals"));
    Q_ASSERT(peripherals == kPeripheralsTab);
}

void frmaddcomputer::buildWarranty(QTabWidget* tabs) {
    tabWarranty = make<QWidget>(tabs, "tabWarranty");
    auto* grid = new QGridLayout(tabWarranty);
    Text9 =
        addBoxRow(tabWarranty, grid, 0, "lblWarrantyLength", QStringLiteral("Warranty Length"), "Text9", 2);
    // Narrow, since the box holds a count of months, such as 36.
    Text9->setMaximumWidth(40);
    grid->addWidget(make<QLabel>(tabWarranty, "lblMonths", QStringLiteral("Mths from Invoice Date")), 0, 2);
    Text10 = addBoxRow(tabWarranty, grid, 1, "lblContactNo", QStringLiteral("Contact No"), "Text10", 25);
    Text11 = addBoxRow(tabWarranty, grid, 2, "lblRefNo", QStringLiteral("Ref No"), "Text11", 20);
    grid->addWidget(make<QLabel>(tabWarranty, "lblNotes", QStringLiteral("Notes")), 3, 0, Qt::AlignTop);
    Text8 = make<QPlainTextEdit>(tabWarranty, "Text8");
    // Tab moves to the next widget instead of typing a tab into the notes.
    Text8->setTabChangesFocus(true);
    limitLength(Text8, 400);
    grid->addWidget(Text8, 3, 1, 1, 2);
    // Column 1, the boxes, takes the spare width.
    grid->setColumnStretch(1, 1);
    tabs->addTab(tabWarranty, QStringLiteral("Warranty/Notes"));
}

void frmaddcomputer::buildInvoice(QTabWidget* tabs) {
    tabInvoice = make<QWidget>(tabs, "tabInvoice");
    auto* grid = new QGridLayout(tabInvoice);
    Text13 = addBoxRow(tabInvoice, grid, 0, "lblInvoiceDate", QStringLiteral("Invoice Date"), "Text13", 10);
    Command7 = make<QPushButton>(tabInvoice, "Command7", QStringLiteral("..."));
    Command7->setAutoDefault(false);
    grid->addWidget(Command7, 0, 2);
    DatePickerOptions calendar;
    // The calendar's start day is read from the session clock each time it is asked for, not fixed
    // when the window is made.
    calendar.startDay = [this] { return session_.clock().today(); };
    attachDatePicker(session_, Command7, Text13, "MonthView1", calendar);
    Text15 =
        addBoxRow(tabInvoice, grid, 1, "lblInvoiceNumber", QStringLiteral("Invoice Number"), "Text15", 10);
    Text14 = addBoxRow(tabInvoice, grid, 2, "lblPrice", QStringLiteral("Price"), "Text14", 10);
    // Starts as "£"; the constructor shows "$" instead for a US session.
    Label18 = make<QLabel>(tabInvoice, "Label18", QStringLiteral("£"));
    grid->addWidget(Label18, 2, 2);
    grid->addWidget(make<QLabel>(tabInvoice, "lblSupplier", QStringLiteral("Supplier")), 3, 0);
    Combo2 = makeLookupCombo(tabInvoice, "Combo2");
    suppliers_ = new SupplierPicker(Combo2);
    grid->addWidget(Combo2, 3, 1, 1, 2);
    grid->setRowStretch(4, 1);
    tabs->addTab(tabInvoice, QStringLiteral("Invoice"));
}

// Both reads run under guarded with the session's prompter; the window is built whatever they do.
void frmaddcomputer::fillPickLists() {
    guarded(session_.prompter(), [this] {
        fillLookupCombo(Combo1, LookupStore(session_.db()).people());
        suppliers_->fill(SupplierPickStore(session_.db()).pickList());
    });
}

void frmaddcomputer::NewComp(bool value) {
    newComp_ = value;
}

// A failed read returns false before anything is shown, leaving newComp_ false with nothing stored
// in merge_, so a later save is refused as not found rather than inserting.
bool frmaddcomputer::load(int computerId, const std::function<void()>& gone) {
    newComp_ = false;
    setWindowTitle(QStringLiteral("Edit computer"));
    ComputerLoad c;
    if (!openStored(
            session_.prompter(), [&] { c = ComputerStore(session_.db()).load(computerId); }, gone))
        return false;
    showComputer(c);
    // The lists are read after showComputer because fillLists reads computerId_, which
    // showComputer sets.
    guarded(session_.prompter(), [this] { fillLists(); });
    return true;
}

// showAll runs each field's show step; loaded keeps the row and its version as the base that
// saveOver compares against.
void frmaddcomputer::showComputer(const ComputerLoad& c) {
    merge_.showAll(c);
    merge_.loaded(c, c.rowVersion);
    computerId_ = c.computerId;
}

void frmaddcomputer::showUser(const ComputerLoad& c) {
    // The signals are blocked so setting the text fires no combo signals; index -1 leaves no list
    // entry chosen, and the stored name is shown as text.
    const QSignalBlocker block(Combo1);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(c.personText);
    // typedSave passes these to pickBoxOf, so the loaded user is still accepted while the box
    // shows them, even if they are no longer in the list; a computer with no user keeps id 0.
    loadedUser_ = c.personText;
    loadedUserId_ = c.personId.value_or(0);
}

void frmaddcomputer::showInvoice(const ComputerLoad& c) {
    // 0 when the computer has no invoice.
    invoiceId_ = c.invoice ? c.invoice->id : 0;
}

// The lists are read as the computer is loaded and shown when their pages are made.
void frmaddcomputer::fillLists() {
    QList<ReportRow> software;
    for (const InstalledRow& s : SoftwareStore(session_.db()).installedOn(computerId_))
        software.append({rowKey(s.softwareId), {s.manufacturer, s.product, s.version, QStringLiteral("1")}});
    QList<ReportRow> devices;
    for (const PeripheralRow& p : PeripheralStore(session_.db()).ofComputer(computerId_))
        devices.append({rowKey(p.id), {p.type, p.model, p.manufacturer, p.serialNo, p.assetNo}});
    // The rows are captured by value because the lambdas may run later, when the page is first
    // built.
    lazy_->whenBuilt(kSoftwareTab, [this, software] { ListView1->setRows(software); });
    lazy_->whenBuilt(kPeripheralsTab, [this, devices] { ListView2->setRows(devices); });
}

std::optional<ComputerSave> frmaddcomputer::typedSave() {
    ComputerSave s;
    // The ids carried over make the save update the same computer and invoice rows; both are 0 for
    // a new computer.
    s.computerId = computerId_;
    s.invoiceId = invoiceId_;
    ComputerRecord& r = s.record;
    // Upper-cased here as well as on leaving the box: Enter presses OK without leaving it.
    r.computerName = Text1->text().trimmed().toUpper();
    r.manufacturer = Text2->text().trimmed();
    r.model = Text5->text().trimmed();
    r.serialNumber = Text4->text().trimmed();
    r.assetNumber = Text7->text().trimmed();
    r.ram = Text3->text().trimmed();
    r.hardDrive = Text6->text().trimmed();
    // The months are parsed by warrantyMonths; checksPass decides whether the text is acceptable.
    r.warrantyLength = assets::warrantyMonths(Text9->text());
    r.warrantyRef = Text11->text().trimmed();
    r.wcontactno = Text10->text().trimmed();
    r.notes = Text8->toPlainText().trimmed();

    // The user is the entry the box shows, by its id; never looked up again by name,
    // which would take a namesake.
    const PickLink user = pickedLink(pickBoxOf(Combo1, loadedUser_, loadedUserId_));
    if (user.refused) {
        refuseBox(session_.prompter(), Combo1,
                  notListedMessage(Combo1->currentText(), QStringLiteral("employees"), QStringLiteral("user"),
                                   leaveEmpty(QStringLiteral("User"))));
        return std::nullopt;
    }
    const PickLink supplier = pickedLink(suppliers_->pickBox());
    if (supplier.refused) {
        refuseBox(session_.prompter(), Combo2, suppliers_->notListedMessage(QStringLiteral("Supplier")));
        return std::nullopt;
    }
    // The ids are set only after both boxes have passed, so a refused box leaves nothing
    // half-filled.
    s.userId = user.id;
    s.supplierId = supplier.id;
    s.invoice = invoiceOfBoxes(session_.shortdate, Text13->text(), Text15->text(), Text14->text());
    // Peripherals are added only on their page: while it is not made there are none new.
    ReportList* const devices = lazy_->isBuilt(kPeripheralsTab) ? ListView2 : nullptr;
    for (int i = 0; devices && i < devices->count(); ++i) {
        // An empty key marks a row added here and not yet stored; save later gives these rows, in
        // this same order, the ids the store returns.
        if (devices->key(i).isEmpty())
            s.newPeripherals.append({devices->text(i, 0), devices->text(i, 1), devices->text(i, 2),
                                     devices->text(i, 3), devices->text(i, 4)});
    }
    return s;
}

SaveEnd frmaddcomputer::save(bool checked) {
    ComputerSaved saved;
    // merge_.saveOver calls this to write the row: it copies the typed values, adds the new flag,
    // the version claimed and whether the row itself is written, and keeps the store's result in
    // saved for after saveRecord returns.
    const auto write = [&](const ComputerSave& typed, const RowVersion& claim, bool writeRow) {
        ComputerSave s = typed;
        s.isNew = newComp_;
        s.rowVersion = claim;
        s.writeRow = writeRow;
        saved = ComputerStore(session_.db()).save(s);
        return decltype(merge_)::Written{saved.outcome, saved.rowVersion};
    };
    // Gives saveOver the stored row and its current version, to compare with the version loaded
    // here.
    const auto readStored = [&] {
        return versionedOf(ComputerStore(session_.db()).find(computerId_), &ComputerLoad::rowVersion);
    };
    // OK's checks: over a stored computer a box that cannot be read is refused first, the
    // others see the boxes once they show what someone else stored meanwhile; a new one has
    // nothing to meet, and is checked in the checks' own order at once.
    const auto readBoxes = [&]() -> std::optional<ComputerSave> {
        // A new computer gets every check here; a stored one gets only the box checks, and check
        // runs the full set later.
        if (checked && !checksPass(newComp_ ? assets::CheckScope::All : assets::CheckScope::Boxes))
            return std::nullopt;
        return typedSave();
    };
    // Left empty when unchecked, as for the save(false) from Add Software, so only the refusals in
    // typedSave can stop that save.
    decltype(merge_)::CheckRow check;
    if (checked)
        check = [this](const ComputerSave&) { return checksPass(assets::CheckScope::All); };
    const SaveEnd end = saveRecord(session_.prompter(), [&] {
        // A computer that could not be read has no version to save over.
        if (!newComp_ && !merge_.isStored())
            throw AppError(errnum::NotFound,
                           QStringLiteral("This computer could not be found; nothing was saved"));
        return merge_.saveOver(session_.prompter(), readBoxes, check, write, readStored);
    });
    // Any other end returns with computerId_, invoiceId_, newComp_ and the list keys unchanged.
    if (end != SaveEnd::Saved)
        return end;
    // Only a stored save changes the window: after a failure a retry stores each row once.
    newComp_ = false;
    computerId_ = saved.computerId;
    invoiceId_ = saved.invoiceId;
    ReportList* const devices = lazy_->isBuilt(kPeripheralsTab) ? ListView2 : nullptr;
    // n counts the new rows met so far and picks the matching returned id: with keys "7", "", ""
    // and ids 12, 13, the second row gets rowKey(12) and the third rowKey(13).
    for (int i = 0, n = 0; devices && i < devices->count(); ++i) {
        if (!devices->key(i).isEmpty())
            continue;
        ReportRow row = devices->rows()->row(i);
        row.key = rowKey(saved.peripheralIds.at(n++));
        devices->replaceRow(i, std::move(row));
    }
    return SaveEnd::Saved;
}

bool frmaddcomputer::checksPass(assets::CheckScope scope) {
    const assets::ComputerChecks boxes{Text9->text(), Text13->text(), Text14->text(), Text1->text(),
                                       newComp_};
    Prompter& p = session_.prompter();
    // The computer name, warranty, invoice date and price texts, plus whether the computer is new,
    // go to checkComputer, which picks the first failing check for this scope.
    switch (assets::checkComputer(boxes, session_.shortdate, scope)) {
    case assets::ComputerCheck::Passed:
        return true;
    // A refused box keeps what was typed, so that the user can put it right.
    case assets::ComputerCheck::InvoiceDateForWarranty:
        refuseBox(p, Text13, QStringLiteral("Please enter invoice date"));
        break;
    case assets::ComputerCheck::WarrantyNotNumber:
        refuseBox(p, Text9, QStringLiteral("Please enter the number of months warranty."));
        break;
    case assets::ComputerCheck::PriceNotNumber:
        refuseBox(p, Text14, QStringLiteral("Please enter a number only in the price field"));
        break;
    case assets::ComputerCheck::NameMissing:
        refuseBox(p, Text1, QStringLiteral("Please enter a computer name"));
        break;
    case assets::ComputerCheck::InvoiceDateFormat:
        refuseBox(p, Text13,
                  QStringLiteral("Please enter the Invoice Date in the format ") + session_.shortdate.hint());
        break;
    }
    return false;
}

void frmaddcomputer::Command1_Click() {
    // The window closes only when the save ends Saved; otherwise it stays open with the typed
    // boxes.
    if (save(true) == SaveEnd::Saved)
        unload();
}

void frmaddcomputer::Command2_Click() {
    // Closes without saving: peripherals added to the list and not stored are dropped, while
    // software installed from here is already in the database.
    unload();
}

void frmaddcomputer::Command3_Click() {
    // A new computer is saved below before the picker opens, and that save runs without OK's
    // checks, so the name is asked for here.
    if (Text1->text().isEmpty()) {
        session_.prompter().inform(
            QStringLiteral("You need to enter a computer name before adding software"));
        return;
    }
    // The computer is stored (and committed) before the picker opens: no transaction
    // waits on the user.
    if (newComp_) {
        // Without OK's checks, but an unlisted user or supplier still stops the save; a Saved end
        // clears newComp_ and sets computerId_.
        if (save(false) != SaveEnd::Saved)
            return;
    } else if (computerId_ == 0) {
        showErrorCode(session_.prompter(), noStoredComputer());
        return;
    }
    const auto report = [this](const AppError& e) {
        informNumbered(session_.prompter(), e, QStringLiteral(" "));
    };
    frmSoftwareadd picker(session_, this);
    picker.setErrorReport(report);
    // A false from loadall returns at once; the picker does not open.
    if (!picker.loadall())
        return;
    picker.setWindowTitle(QStringLiteral("Add Software"));
    session_.dialogs().run(picker);
    const std::optional<SoftwareChoice> choice = picker.chosen();
    // Nothing chosen, such as after a cancel, adds nothing.
    if (!choice)
        return;
    const QString key = rowKey(choice->softwareId);
    const ReportRow row{key, {choice->manufacturer, choice->product, choice->version, QStringLiteral("1")}};
    // Checked by key in the list first, so a product already shown is refused without a database
    // call.
    if (ListView1->findKey(key) >= 0) {
        session_.prompter().inform(QStringLiteral("This software is already installed on this computer"));
        return;
    }
    InstallResult result = InstallResult::Installed;
    // The install runs under guarded with report as its error display; a failure returns before
    // the row is added.
    if (!guarded(
            session_.prompter(),
            [&] { result = SoftwareStore(session_.db()).install(computerId_, choice->softwareId); }, report))
        return;
    // Installed meanwhile from another window: it is on the computer all the same, and
    // the list shows what the computer has.
    ListView1->addRow(row);
    if (result == InstallResult::AlreadyInstalled)
        session_.prompter().inform(QStringLiteral("This software is already installed on this computer"));
}

void frmaddcomputer::Command5_Click() {
    const int at = ListView1->currentRow();
    // Nothing is done without a selected row.
    if (ListView1->isEmpty() || at < 0)
        return;
    const std::optional<int> softwareId = ListView1->id(at);
    if (!softwareId) {
        showErrorCode(session_.prompter(), noStoredRow());
        return;
    }
    // The product is removed from the database first; the row leaves the list only when that
    // succeeds.
    if (!guarded(session_.prompter(),
                 [&] { SoftwareStore(session_.db()).uninstall(computerId_, *softwareId); }))
        return;
    ListView1->removeRow(at);
}

void frmaddcomputer::Command4_Click() {
    frmPeripheral dialog(session_, this);
    session_.dialogs().run(dialog);
    if (!dialog.ok())
        return;
    const NewPeripheral d = dialog.entry();
    // The empty key marks the device as not yet stored; the next save stores it and gives the row
    // its id.
    ListView2->addRow({QString(), {d.type, d.model, d.manufacturer, d.serialNo, d.assetNo}});
}

void frmaddcomputer::Command6_Click() {
    if (ListView2->isEmpty()) {
        // An empty list disables the button, the only place it is disabled after a click enabled
        // it.
        Command6->setEnabled(false);
        return;
    }
    const int at = ListView2->currentRow();
    if (at < 0)
        return;
    // A device added here and not yet stored has nothing in the database: it only leaves
    // the list, whatever its kind, so that the next save does not store it.
    if (ListView2->key(at).isEmpty()) {
        ListView2->removeRow(at);
        return;
    }
    // Compared as stored, letter case included: these kinds have windows of their own.
    const QString kind = ListView2->text(at, 0).trimmed();
    // Printers, scanners and monitors are refused here and stay in the list.
    if (kind == u"Printer") {
        session_.prompter().inform(QStringLiteral(
            "You cannot delete a printer from here. You need to goto Assets, Printers, Delete"));
        return;
    }
    if (kind == u"Scanner") {
        session_.prompter().inform(QStringLiteral(
            "You cannot delete a scanner from here. You need to goto Assets, Scanners, Delete"));
        return;
    }
    if (kind == u"Monitor") {
        session_.prompter().inform(QStringLiteral(
            "You cannot delete a monitor from here. You need to goto Assets, Monitors, Delete"));
        return;
    }
    const std::optional<int> id = ListView2->id(at);
    if (!id) {
        showErrorCode(session_.prompter(), noStoredRow());
        return;
    }
    // The device is marked deleted in the database; the list row is removed only when that
    // succeeds.
    if (!guarded(session_.prompter(), [&] { PeripheralStore(session_.db()).markDeleted(*id); }))
        return;
    ListView2->removeRow(at);
}

} // namespace qf

#include "moc_frmaddcomputer.cpp"
