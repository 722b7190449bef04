/*
 * Edits one supplier across three tabs. The general boxes are stored only by OK, through a
 * RowMerge that writes just the boxes changed here. Services and offices are written the moment
 * they are added, edited or removed. Those rows need the supplier's id, so the first one added
 * stores a new supplier through storeFirst, and storeToSupplier tells the user when the supplier
 * was deleted meanwhile. The two list pages are built lazily, and load queues their rows until
 * each page exists. After a save ends, and only when ischild was set and addpos named a directory,
 * OK sends that frmTelDir the stored name and phone, or news that the supplier is gone.
 */
#include "frmaddsupplier.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "formrows.h"
#include "frmOffice.h"
#include "frmServices.h"
#include "frmTelDir.h"
#include "guard.h"
#include "lazypages.h"
#include "reportlist.h"
#include "rowkey.h"
#include "rowmergefields.h"
#include "saveoverstored.h"
#include "session.h"
#include "supplierrules.h"
#include "widgets.h"

namespace qf {

namespace {

// A row added to a list that had none selected becomes the current one, as the first
// row of a freshly filled list is.
void addListRow(ReportList* list, ReportRow row) {
    // The row is added before the check, so a list that was empty gets its new row 0 selected, and
    // Remove or View then act on it without a click.
    list->addRow(std::move(row));
    if (list->currentRow() < 0)
        list->setCurrentRow(0);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = make<QPushButton>(parent, name, caption);
    // Autodefault is off so that a button with focus does not take Enter as a press of its own.
    b->setAutoDefault(false);
    return b;
}

// The services chosen that the supplier provides already, named in the order chosen.
QString alreadySelectedMessage(const QStringList& services) {
    // One service takes the singular wording and more take the plural; for example {"Couriers",
    // "Software"} gives "Those services have already been selected for this supplier: Couriers,
    // Software".
    return (services.size() == 1
                ? QStringLiteral("That service has already been selected for this supplier: ")
                : QStringLiteral("Those services have already been selected for this supplier: ")) +
           services.join(QStringLiteral(", "));
}

} // namespace

// Only the General tab is built here. addFields runs after Label5 exists, because it takes the
// post-code field's name from that label's text.
frmaddsupplier::frmaddsupplier(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmaddsupplier"));
    setWindowTitle(QStringLiteral("Add Supplier"));
    SSTab1 = make<QTabWidget>(this, "SSTab1");

    auto* general = make<QWidget>(SSTab1, "tabGeneral");
    FormRows form(general);
    form.label("Label1", QStringLiteral("Supplier Name"));
    Text1 = form.box("Text1", 40);
    form.label("Label2", QStringLiteral("Address"));
    Text2 = form.box("Text2", 25);
    Text3 = form.box("Text3", 25);
    Text4 = form.box("Text4", 25);
    // The caption follows the session's country setting: "Zip Code" when isUS() is true, "Post
    // Code" otherwise. addFields reuses the same text as the field's name.
    Label5 = form.label("Label5", suppliers::postCodeCaption(session.isUS()));
    Text5 = form.box("Text5", 10);
    form.label("Label9", QStringLiteral("Fax Number"));
    Text9 = form.box("Text9", 18);
    form.label("Label6", QStringLiteral("Phone Number"));
    Text6 = form.box("Text6", 18);
    form.label("Label7", QStringLiteral("Contact Name"));
    Text7 = form.box("Text7", 40);
    form.label("Label4", QStringLiteral("Email Address"));
    Text8 = form.box("Text8", 40);
    // The stretch after the last row keeps the boxes packed at the top of the tab.
    form.grid()->setRowStretch(form.row(), 1);
    SSTab1->addTab(general, QStringLiteral("General"));

    // The services and the offices are made when their tab first comes up.
    pages_ = new LazyPages(SSTab1);
    // addTab returns the new tab's index. The assert ties these indexes to kServicesTab and
    // kOfficesTab, which load passes to whenBuilt, so reordering these calls means changing the
    // constants too.
    [[maybe_unused]] const int services =
        pages_->addTab([this] { return makeServicesPage(); }, QStringLiteral("Services Provided"));
    [[maybe_unused]] const int offices =
        pages_->addTab([this] { return makeOfficesPage(); }, QStringLiteral("Other Offices"));
    Q_ASSERT(services == kServicesTab && offices == kOfficesTab);

    // Neither button is a default one: Enter and Escape press nothing.
    Command1 = button(this, "Command1", QStringLiteral("OK"));
    Command2 = button(this, "Command2", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(440, 400);
    // Cancel comes before OK in the tab chain.
    setTabChain({Text1, Text2, Text3, Text4, Text5, Text9, Text6, Text7, Text8, Command2, Command1});
    setFirstFocus(Text1);

    addFields();
    // The filter is what lets eventFilter upper-case the post code when Text5 loses focus.
    Text5->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmaddsupplier::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmaddsupplier::Command2_Click);
}

// Each call ties a box to a SupplierRecord member under the name the merge uses for it. Text6 is
// the phone, Text7 the contact, Text9 the fax and Text8 the email.
void frmaddsupplier::addFields() {
    // In the order of the tab chain.
    addTrimmedText(merge_, QStringLiteral("Supplier Name"), Text1, &SupplierRecord::name);
    addTrimmedText(merge_, QStringLiteral("Address line 1"), Text2, &SupplierRecord::address1);
    addTrimmedText(merge_, QStringLiteral("Address line 2"), Text3, &SupplierRecord::address2);
    addTrimmedText(merge_, QStringLiteral("Address line 3"), Text4, &SupplierRecord::address3);
    addTrimmedText(merge_, Label5->text(), Text5, &SupplierRecord::pcode);
    addTrimmedText(merge_, QStringLiteral("Fax Number"), Text9, &SupplierRecord::fax);
    addTrimmedText(merge_, QStringLiteral("Phone Number"), Text6, &SupplierRecord::phone);
    addTrimmedText(merge_, QStringLiteral("Contact Name"), Text7, &SupplierRecord::contact);
    addTrimmedText(merge_, QStringLiteral("Email Address"), Text8, &SupplierRecord::email);
}

// Called by LazyPages when the tab first comes up. Until then ListView1, Command3 and Command4
// stay null, which is why load fills the list through whenBuilt rather than directly.
QWidget* frmaddsupplier::makeServicesPage() {
    auto* services = make<QWidget>(nullptr, "tabServices");
    // One untitled column with its header hidden: each row is a service name, keyed by rowKey of
    // the service id.
    ListView1 = make<ReportList>(services, "ListView1", QStringList{QString()});
    ListView1->setHeaderHidden(true);
    Command3 = button(services, "Command3", QStringLiteral("Add"));
    Command4 = button(services, "Command4", QStringLiteral("Remove"));
    auto* servicesLayout = new QGridLayout(services);
    servicesLayout->addWidget(ListView1, 0, 0, 3, 1);
    servicesLayout->addWidget(Command3, 0, 1);
    servicesLayout->addWidget(Command4, 1, 1);
    servicesLayout->addWidget(
        make<QLabel>(services, "Label8", QStringLiteral("e.g Car Hire,Software,Computers, Couriers, etc.")),
        3, 0, 1, 2);
    connect(Command3, &QPushButton::clicked, this, &frmaddsupplier::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmaddsupplier::Command4_Click);
    return services;
}

QWidget* frmaddsupplier::makeOfficesPage() {
    auto* offices = make<QWidget>(nullptr, "tabOffices");
    // The Location column gets the office's town when loaded, and its address3 after an add or an
    // edit here.
    ListView2 = make<ReportList>(offices, "ListView2",
                                 QStringList{QStringLiteral("Location"), QStringLiteral("Phone")});
    ListView2->setColumnWidths({200});
    Command7 = button(offices, "Command7", QStringLiteral("View"));
    Command6 = button(offices, "Command6", QStringLiteral("Add"));
    Command5 = button(offices, "Command5", QStringLiteral("Remove"));
    auto* officesLayout = new QGridLayout(offices);
    officesLayout->addWidget(ListView2, 0, 0, 4, 1);
    officesLayout->addWidget(Command7, 0, 1);
    officesLayout->addWidget(Command6, 1, 1);
    officesLayout->addWidget(Command5, 2, 1);
    connect(Command7, &QPushButton::clicked, this, &frmaddsupplier::Command7_Click);
    connect(Command6, &QPushButton::clicked, this, &frmaddsupplier::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &frmaddsupplier::Command5_Click);
    // A double-click views the office, as the View button does.
    onListDoubleClick(ListView2, [this] { Command7_Click(); });
    return offices;
}

bool frmaddsupplier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text5 && event->type() == QEvent::FocusOut)
        Text5_LostFocus();
    // Every event is passed on after Text5_LostFocus runs, so the filter never swallows the
    // focus-out.
    return ChildWindow::eventFilter(watched, event);
}

void frmaddsupplier::addpos(frmTelDir* frmtel, const QString& list) {
    // Only stored here; nothing reaches the directory until OK. frmtel_ is a QPointer, so a
    // directory closed meanwhile reads as null and OK skips it.
    frmtel_ = frmtel;
    list_ = list;
}

void frmaddsupplier::load(int supplierid) {
    // The supplier is read first, so a failure here leaves the window as it was. id_ and the merge
    // baseline are set only after all three reads have succeeded.
    const auto stored = SupplierStore(session_.db()).supplier(supplierid);
    merge_.showAll(stored.row);

    // Both lists are read now; they wait for their pages.
    QList<ReportRow> services;
    for (const LookupRow& s : ServiceStore(session_.db()).servicesOf(supplierid))
        services.append({rowKey(s.id), {s.name}});
    // The rows are captured by value because the page may be built only after this call has
    // returned.
    pages_->whenBuilt(kServicesTab, [this, services] { ListView1->setRows(services); });
    QList<ReportRow> offices;
    for (const OfficeRow& o : OfficeStore(session_.db()).officesOf(supplierid))
        offices.append({rowKey(o.id), {o.town, o.phone}});
    pages_->whenBuilt(kOfficesTab, [this, offices] { ListView2->setRows(offices); });
    id_ = supplierid;
    // The stored row and its version become the baseline that save compares the boxes against, so
    // that only boxes changed here are written.
    merge_.loaded(stored.row, stored.version);
}

SupplierRecord frmaddsupplier::record() const {
    // Aggregate initialization is positional, so these texts must follow SupplierRecord's member
    // order. That is why Text9 sits between Text7 and Text8.
    return {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text(),
            Text6->text(), Text7->text(), Text9->text(), Text8->text()};
}

void frmaddsupplier::Text5_LostFocus() {
    // For example "ab1 2cd" becomes "AB1 2CD". The comparison skips setText when nothing changes,
    // which would otherwise reset the box's cursor and undo history.
    const QString upper = Text5->text().toUpper();
    if (upper != Text5->text())
        Text5->setText(upper);
}

void frmaddsupplier::Command1_Click() {
    // The name is checked as it would be stored, what someone else stored meanwhile taken.
    const auto named = [this](const SupplierRecord& r) {
        if (!r.name.trimmed().isEmpty())
            return true;
        session_.prompter().inform(QStringLiteral("Please enter a supplier name"));
        showGeneralName();
        return false;
    };
    // Only SaveEnd::Saved lets the window close, so a refused or failed save keeps what was typed
    // on screen.
    const SaveEnd end = saveRecord(session_.prompter(), [&] { return save(named); });
    // The directory is told of the deletion even though the window stays open.
    if (end == SaveEnd::Gone && ischild_ && frmtel_)
        frmtel_->supplierGone(*id_);
    if (end != SaveEnd::Saved)
        return;
    // Read after the save: a box may show what someone else stored meanwhile.
    const SupplierRecord r = record();
    if (ischild_ && frmtel_)
        frmtel_->supplierStored(list_, *id_, r.name.trimmed(), r.phone.trimmed());
    unload();
}

SaveEnd frmaddsupplier::save(const Merge::CheckRow& check) {
    // A new supplier is inserted whole and its id kept in id_, so every later save updates it. A
    // stored one is updated against the claimed version; writeRow, passed in by the merge, says
    // whether the row itself is written.
    const auto write = [this](const SupplierRecord& r, const RowVersion& claim, bool writeRow) {
        SupplierStore store(session_.db());
        if (!id_) {
            QString version;
            id_ = store.insert(r, &version);
            return Merge::Written{SaveOutcome::Saved, version};
        }
        const RowWritten w = store.update(*id_, r, claim, writeRow);
        return Merge::Written{w.outcome, w.version};
    };
    return merge_.saveOver(
        session_.prompter(), [this] { return std::optional(record()); }, check, write,
        [this] { return SupplierStore(session_.db()).find(*id_); });
}

void frmaddsupplier::Command2_Click() {
    unload();
}

void frmaddsupplier::showGeneralName() {
    SSTab1->setCurrentIndex(0);
    Text1->setFocus();
}

bool frmaddsupplier::storeFirst() {
    if (id_)
        return true;
    if (Text1->text().trimmed().isEmpty()) {
        showGeneralName();
        return false;
    }
    // No check is passed, because the name was tested just above. Once this insert succeeds, id_
    // is set and later calls return true at once.
    return save({}) == SaveEnd::Saved;
}

bool frmaddsupplier::storeToSupplier(const std::function<SaveOutcome()>& write) {
    // No version is claimed, and write ignores the RowVersion it receives, so rows are linked to
    // the supplier by id alone.
    return saveOverStored(session_.prompter(), QStringLiteral("supplier"), std::nullopt,
                          [&](const RowVersion&) { return write(); });
}

void frmaddsupplier::Command3_Click() {
    guarded(
        session_.prompter(),
        [&] {
            // The supplier may be stored here before the dialog opens, so cancelling the dialog
            // still leaves a stored supplier.
            if (!storeFirst())
                return;
            frmServices dialog(session_, this);
            dialog.load();
            session_.dialogs().run(dialog);
            if (!dialog.ok())
                return;
            ServiceStore store(session_.db());
            // Those the supplier provides already are named once the others are in.
            QStringList linked;
            for (const LookupRow& service : dialog.selected()) {
                const QString key = rowKey(service.id);
                // Listed here already, or linked meanwhile by another window on this supplier.
                if (ListView1->findKey(key) >= 0) {
                    linked.append(service.name.trimmed());
                    continue;
                }
                bool stored = false;
                try {
                    stored = storeToSupplier([&] { return store.link(*id_, service.id); });
                } catch (const DbError& e) {
                    if (e.kind() != DbErrorKind::Duplicate)
                        throw;
                    linked.append(service.name.trimmed());
                    continue;
                }
                // The supplier is gone, which has been told: nothing can be linked to it.
                if (!stored)
                    return;
                addListRow(ListView1, {key, {service.name}});
            }
            if (!linked.isEmpty())
                session_.prompter().inform(alreadySelectedMessage(linked));
        },
        [&](const AppError& e) {
            // The message is the error's number followed directly by its description.
            session_.prompter().inform(QString::number(e.number()) + e.description());
        });
}

void frmaddsupplier::Command4_Click() {
    const int row = ListView1->currentRow();
    const auto serviceId = ListView1->id(row);
    // Nothing is removed without a selected row that has an id, or before the supplier is stored.
    if (row < 0 || !serviceId || !id_)
        return;
    guarded(session_.prompter(), [&] {
        ServiceStore(session_.db()).unlink(*id_, *serviceId);
        // The row leaves the list only after unlink succeeds, so a failing unlink leaves the
        // service shown.
        ListView1->removeRow(row);
    });
}

void frmaddsupplier::Command6_Click() {
    // The early message tells the user why nothing happens. storeFirst alone would only bring the
    // name box forward in silence.
    if (!id_ && Text1->text().trimmed().isEmpty()) {
        session_.prompter().inform(
            QStringLiteral("Please enter the supplier details before adding extra offices"));
        showGeneralName();
        return;
    }
    if (!guarded(session_.prompter(), [&] { storeFirst(); }))
        return;
    frmOffice dialog(session_, this);
    int officeId = 0;
    bool stored = false;
    // A supplier deleted meanwhile is told and ends the Add: no office typed can mend that.
    if (!dialog.runUntilStored([&] {
            return tryStore(session_.prompter(), [&] {
                       stored = storeToSupplier([&] {
                           const auto id = OfficeStore(session_.db()).insert(*id_, dialog.entry());
                           // When the supplier is gone, insert returns no id and 0 is kept. That 0
                           // is never listed, because stored is then false.
                           officeId = id.value_or(0);
                           return id ? SaveOutcome::Saved : SaveOutcome::Deleted;
                       });
                   }) != StoreTry::Refused;
        }) ||
        !stored)
        return;
    const OfficeRecord office = dialog.entry();
    addListRow(ListView2, {rowKey(officeId), {office.address3, office.phone}});
}

void frmaddsupplier::Command7_Click() {
    const int row = ListView2->currentRow();
    // The key is kept as well as the row index because the list can change while the dialog is
    // open. findKey finds the row again afterwards.
    const QString key = ListView2->key(row);
    const auto officeId = ListView2->id(row);
    if (row < 0 || !officeId)
        return;
    frmOffice dialog(session_, this);
    // An office deleted by someone else leaves the list once told, at opening or at OK.
    const auto dropRow = [&] {
        if (const int at = ListView2->findKey(key); at >= 0)
            ListView2->removeRow(at);
    };
    if (!openStored(
            session_.prompter(), [&] { dialog.load(*officeId); }, dropRow))
        return;
    // A refused save shows the dialog again as typed, for another try or Cancel.
    const RecordDialog::End end = dialog.runUntilSaved([&] {
        return trySaveOver(session_.prompter(), [&] {
            const OfficeStore store(session_.db());
            // The update claims the version the dialog loaded, and find rereads the office for the
            // dialog to merge against.
            return dialog.saveOverLoaded(
                [&](const OfficeRecord& r, const RowVersion& claim, bool writeRow) {
                    const RowWritten w = store.update(*officeId, r, claim, writeRow);
                    return frmOffice::Merge::Written{w.outcome, w.version};
                },
                [&] { return store.find(*officeId); });
        });
    });
    if (end == RecordDialog::End::Gone)
        dropRow();
    if (end != RecordDialog::End::Stored)
        return;
    const OfficeRecord office = dialog.entry();
    const int at = ListView2->findKey(key);
    // findKey misses when the row went meanwhile, and then nothing is replaced.
    if (at >= 0)
        ListView2->replaceRow(at, {key, {office.address3, office.phone}});
}

void frmaddsupplier::Command5_Click() {
    const int row = ListView2->currentRow();
    const QString key = ListView2->key(row);
    const auto officeId = ListView2->id(row);
    if (row < 0 || !officeId)
        return;
    // The branch is named by its Location text, trimmed; for example "Leeds" gives "Are you sure
    // you want to delete the Leeds Branch".
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete the ") +
                                    ListView2->text(row, 0).trimmed() + QStringLiteral(" Branch"),
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes, QString(),
                                Prompter::Icon::None) != Prompter::Answer::Yes)
        return;
    guarded(session_.prompter(), [&] {
        OfficeStore(session_.db()).remove(*officeId);
        // The row is found again by key rather than by the index read before the question.
        ListView2->removeRow(ListView2->findKey(key));
    });
}

} // namespace qf

#include "moc_frmaddsupplier.cpp"
