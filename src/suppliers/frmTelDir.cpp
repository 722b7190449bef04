/*
 * A telephone directory window: a Find Person tab searches employees and contacts by surname, and
 * a Find Supplier tab searches suppliers by company name or by service on its inner tabs. Each
 * list is refilled from DirectoryStore either by the text typed into its box or by the letter
 * chosen on the LetterStrip, and SSTab1_Click acts on whichever list is visible. Tab changes bring
 * the matching Add and Delete buttons to the front and select ALL; outerTab_ and innerTab_
 * remember the tab being left. Read failures are reported through guarded and leave the list
 * cleared, and supplierStored and supplierGone update both supplier lists by key.
 */
#include "frmTelDir.h"

#include <algorithm>
#include <functional>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frmAddPerson.h"
#include "frmaddsupplier.h"
#include "guard.h"
#include "letterstrip.h"
#include "lookupcombo.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "supplierrules.h"
#include "supplierstore.h"
#include "widgets.h"

namespace qf {

using namespace suppliers;

namespace {

// Hands the events of one object to a function; true from it swallows the event.
class EventHook : public QObject {
public:
    // The hook is a child of the watched object, so it is deleted with it; callers need not keep
    // the pointer.
    EventHook(QObject* watched, std::function<bool(QEvent*)> hook)
        : QObject(watched), hook_(std::move(hook)) {
        watched->installEventFilter(this);
    }

protected:
    // Every event of the watched object passes through the hook first; returning true stops it
    // there.
    bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

private:
    std::function<bool(QEvent*)> hook_;
};

ReportRow noMatchRow() {
    // The key and second column are empty; recordRow recognises this row by its first-column text
    // and never treats it as a record.
    return {QString(), {kNoMatch.toString(), QString()}};
}

// The row of a list that stands for a record: none for an empty list, for no selected
// row and for the "No matching entries" row.
std::optional<int> recordRow(const ReportList* list) {
    const int row = list->currentRow();
    if (row < 0 || isNoMatchRow(list->text(row, 0)))
        return std::nullopt;
    return row;
}

QGroupBox* searchFrame(QWidget* parent, const char* name) {
    auto* frame = make<QGroupBox>(parent, name);
    new QGridLayout(frame);
    return frame;
}

void addSearchRow(QGroupBox* frame, const char* labelName, const QString& label, QWidget* box) {
    // The static_cast relies on frame coming from searchFrame, which gives it a QGridLayout; each
    // call adds the label and box on a new row below the previous ones.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    const int row = grid->rowCount();
    grid->addWidget(make<QLabel>(frame, labelName, label), row, 0);
    grid->addWidget(box, row, 1);
}

} // namespace

frmTelDir::frmTelDir(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmTelDir"));
    setWindowTitle(QStringLiteral("Telephone Directory"));

    SSTab2 = make<QTabWidget>(this, "SSTab2");
    auto* person = make<QWidget>(SSTab2, "tabFindPerson");
    auto* personFrame = searchFrame(person, "Frame1");
    Text1 = make<QLineEdit>(personFrame, "Text1");
    // Surname searches are limited to 30 characters.
    limitLength(Text1, 30);
    addSearchRow(personFrame, "Label1", QStringLiteral("Surname"), Text1);
    ListView1 =
        make<ReportList>(person, "ListView1", QStringList{QStringLiteral("Name"), QStringLiteral("Number")});
    auto* personLayout = new QVBoxLayout(person);
    personLayout->addWidget(personFrame);
    personLayout->addWidget(ListView1, 1);
    SSTab2->addTab(person, QStringLiteral("Find Person"));

    auto* supplier = make<QWidget>(SSTab2, "tabFindSupplier");
    SSTab3 = make<QTabWidget>(supplier, "SSTab3");
    auto* byName = make<QWidget>(SSTab3, "tabByCompanyName");
    auto* nameFrame = searchFrame(byName, "Frame2");
    Text2 = make<QLineEdit>(nameFrame, "Text2");
    addSearchRow(nameFrame, "Label2", QStringLiteral("Company Name"), Text2);
    ListView2 =
        make<ReportList>(byName, "ListView2", QStringList{QStringLiteral("Name"), QStringLiteral("Phone")});
    auto* byNameLayout = new QVBoxLayout(byName);
    byNameLayout->addWidget(nameFrame);
    byNameLayout->addWidget(ListView2, 1);
    SSTab3->addTab(byName, QStringLiteral("By Company Name"));

    auto* byService = make<QWidget>(SSTab3, "tabByServiceProvided");
    auto* serviceFrame = searchFrame(byService, "Frame3");
    Combo1 = makeLookupCombo(serviceFrame, "Combo1");
    addSearchRow(serviceFrame, "Label3", QStringLiteral("Service required"), Combo1);
    Text3 = make<QLineEdit>(serviceFrame, "Text3");
    addSearchRow(serviceFrame, "Label4", QStringLiteral("Company Name"), Text3);
    ListView4 = make<ReportList>(byService, "ListView4",
                                 QStringList{QStringLiteral("Name"), QStringLiteral("Phone")});
    auto* byServiceLayout = new QVBoxLayout(byService);
    byServiceLayout->addWidget(serviceFrame);
    byServiceLayout->addWidget(ListView4, 1);
    SSTab3->addTab(byService, QStringLiteral("&By Service Provided"));
    (new QVBoxLayout(supplier))->addWidget(SSTab3);
    SSTab2->addTab(supplier, QStringLiteral("Find Supplier"));

    // Only the first column is given a width, 300.
    for (ReportList* list : {ListView1, ListView2, ListView4})
        list->setColumnWidths({300});
    SSTab1 = make<LetterStrip>(this, "SSTab1");

    // Two stacks of buttons on one spot each; only the one in front can be pressed.
    addStack_ = make<QStackedWidget>(this, "AddButtons");
    Command1 = make<QPushButton>(addStack_, "Command1", QStringLiteral("Add Supplier"));
    Command2 = make<QPushButton>(addStack_, "Command2", QStringLiteral("Add Contact"));
    addStack_->addWidget(Command1);
    addStack_->addWidget(Command2);
    // Find Person is the first tab, so Add Contact and the person list's Delete start in front.
    addStack_->setCurrentWidget(Command2);
    deleteStack_ = make<QStackedWidget>(this, "DeleteButtons");
    Command3 = make<QPushButton>(deleteStack_, "Command3", QStringLiteral("Delete"));
    Command5 = make<QPushButton>(deleteStack_, "Command5", QStringLiteral("Delete"));
    Command6 = make<QPushButton>(deleteStack_, "Command6", QStringLiteral("Delete"));
    deleteStack_->addWidget(Command3);
    deleteStack_->addWidget(Command5);
    deleteStack_->addWidget(Command6);
    deleteStack_->setCurrentWidget(Command3);
    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("Exit"));
    setCancelButton(Command4);
    for (QStackedWidget* stack : {addStack_, deleteStack_})
        stack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* top = new QHBoxLayout;
    top->addWidget(SSTab2, 1);
    top->addWidget(SSTab1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addStack_);
    buttons->addWidget(deleteStack_);
    buttons->addStretch();
    buttons->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(620, 520);
    setFirstFocus(Text1);

    connect(Text1, &QLineEdit::textChanged, this, &frmTelDir::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &frmTelDir::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &frmTelDir::Text3_Change);
    // Key presses in the by-service company box reach Text3_KeyPress before the box. Keys that
    // type no text, and Tab, Backtab and Escape, pass straight through, so focus can still move.
    new EventHook(Text3, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Escape)
            return false;
        return Text3_KeyPress();
    });
    connect(Combo1, &QComboBox::activated, this, &frmTelDir::Combo1_Click);
    connect(SSTab1, &LetterStrip::currentChanged, this, &frmTelDir::SSTab1_Click);
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmTelDir::SSTab2_Click);
    connect(SSTab3, &QTabWidget::currentChanged, this, &frmTelDir::SSTab3_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTelDir::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTelDir::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmTelDir::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &frmTelDir::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmTelDir::Command6_Click);
    connect(Command4, &QPushButton::clicked, this, &frmTelDir::Command4_Click);
    onListDoubleClick(ListView1, [this] { ListView1_DblClick(); });
    onListDoubleClick(ListView2, [this] { openSupplier(ListView2, QStringLiteral("listview2")); });
    onListDoubleClick(ListView4, [this] { openSupplier(ListView4, QStringLiteral("listview4")); });
    // A click anywhere in the person list makes its Delete usable again.
    new EventHook(ListView1->viewport(), [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease)
            Command3->setEnabled(true);
        return false;
    });

    // A failure is reported once, not again by the lists.
    if (guarded(session_.prompter(), [this] {
            QList<LookupRow> services = ServiceStore(session_.db()).services();
            // Service names are trimmed before they fill the combo.
            for (LookupRow& s : services)
                s.name = s.name.trimmed();
            fillLookupCombo(Combo1, services);
        }))
        checknumber();
}

void frmTelDir::frontAddContact() {
    addStack_->setCurrentWidget(Command2);
}

void frmTelDir::startOnSuppliers() {
    // setCurrentIndex emits currentChanged, so SSTab2_Click also runs if the tab changes; Add
    // Supplier is put in front here either way.
    SSTab2->setCurrentIndex(1);
    addStack_->setCurrentWidget(Command1);
    // The surname box is out of sight on the other tab: typing starts in the company name.
    setFirstFocus(Text2);
}

void frmTelDir::checknumber() {
    guarded(session_.prompter(), [this] {
        DirectoryStore store(session_.db());
        // An empty prefix lists everybody; the full supplier read is reused for the by-service
        // list when no service is chosen.
        showPeople(store.people(QString()));
        const DirectorySuppliers all = store.suppliers(QString());
        showSuppliers(ListView2, all);
        // The by-service list keeps to the service its box shows.
        const auto service = chosenService();
        showSuppliers(ListView4, service ? store.suppliersOf(*service, QString(), true) : all);
    });
}

// The lists replace their rows in one step, formatted as they come into view: the first
// key typed replaces a list of every employee and contact.
void frmTelDir::showPeople(const DirectoryPeople& people) {
    if (people.isEmpty()) {
        // An empty result still leaves one row, the "No matching entries" row.
        ListView1->setRows({noMatchRow()});
        return;
    }
    // Employees get rowKey and contacts contactKey, which is how isContactKey later tells them
    // apart. The lambdas copy people because the list calls them later, after this reference may
    // be gone.
    ListView1->showIndexed(
        people.size(),
        [people](int i) { return people.contact(i) ? contactKey(people.id(i)) : rowKey(people.id(i)); },
        [people](int i, int column) { return column == 0 ? people.name(i) : people.number(i); });
}

void frmTelDir::showSuppliers(ReportList* list, const DirectorySuppliers& suppliers) {
    if (suppliers.isEmpty()) {
        list->setRows({noMatchRow()});
        return;
    }
    // Rows are keyed by supplier id, the key supplierStored and supplierGone look up.
    list->showIndexed(
        suppliers.size(), [suppliers](int i) { return rowKey(suppliers.id(i)); },
        [suppliers](int i, int column) { return column == 0 ? suppliers.name(i) : suppliers.phone(i); });
}

std::optional<int> frmTelDir::chosenService() const {
    // A blank combo text means no service, whatever item the combo holds.
    if (Combo1->currentText().trimmed().isEmpty())
        return std::nullopt;
    return lookupComboId(Combo1);
}

void frmTelDir::Text1_Change() {
    // The search uses the trimmed text, while the letter tab is taken from the text as typed.
    const QString prefix = Text1->text().trimmed();
    const bool listed =
        guarded(session_.prompter(), [&] { showPeople(DirectoryStore(session_.db()).people(prefix)); });
    if (!listed)
        ListView1->clear();
    // The list counts as visible only while Find Person is in front.
    selectLetterAfterSearch(letterTabOf(Text1->text()), listed, SSTab2->currentIndex() == 0, prefix);
}

void frmTelDir::Text2_Change() {
    const QString prefix = Text2->text().trimmed();
    const bool listed = guarded(session_.prompter(), [&] {
        showSuppliers(ListView2, DirectoryStore(session_.db()).suppliers(prefix));
    });
    if (!listed)
        ListView2->clear();
    selectLetterAfterSearch(letterTabOf(Text2->text()), listed,
                            SSTab2->currentIndex() == 1 && SSTab3->currentIndex() == 0, prefix);
}

// setCurrentIndex goes through SSTab1_Click, which refills the visible list for the letter;
// selectSilently does not.
void frmTelDir::selectLetterAfterSearch(int tab, bool listed, bool visible, const QString& prefix) {
    // The tab is selected without refilling the list when the refill would read again
    // what the search has just put into the visible list (the first key typed, an
    // emptied box: reading everybody twice would make emptying the box twice as slow),
    // and when the search failed, so that the failure is reported once.
    if (!listed || (visible && letterFinds(tab, prefix)))
        SSTab1->selectSilently(tab);
    else
        SSTab1->setCurrentIndex(tab);
}

void frmTelDir::Combo1_Click() {
    const auto service = chosenService();
    // The quiet path holds only while the by-service tab is in front. Otherwise Text3 is cleared
    // as usual and ALL is selected through SSTab1_Click, which refills whichever list is visible.
    if (service && SSTab2->currentIndex() == 1 && SSTab3->currentIndex() == 1) {
        // The service's suppliers are read once, here: neither emptying the name box
        // nor going back to ALL reads them first.
        emptyingText3_ = true;
        Text3->setText(QString());
        emptyingText3_ = false;
        SSTab1->selectSilently(kAllTab);
    } else {
        Text3->setText(QString());
        SSTab1->setCurrentIndex(kAllTab);
    }
    // Without a service the by-service list is emptied rather than left showing another service's
    // suppliers.
    if (!service) {
        ListView4->clear();
        return;
    }
    // The empty prefix lists all of the service's suppliers.
    if (!guarded(session_.prompter(), [&] {
            showSuppliers(ListView4, DirectoryStore(session_.db()).suppliersOf(*service, QString(), true));
        }))
        ListView4->clear();
}

bool frmTelDir::Text3_KeyPress() {
    // Returning false lets the key through; true swallows it after the message and moves focus to
    // the service box.
    if (chosenService())
        return false;
    session_.prompter().inform(
        QStringLiteral("Please enter the service required before entering the company name"));
    Combo1->setFocus();
    return true;
}

void frmTelDir::Text3_Change() {
    // This skips the change Combo1_Click makes while emptying the box.
    if (emptyingText3_)
        return;
    const auto service = chosenService();
    // A change that reaches the box with no service chosen is not searched; the user is told and
    // sent to the service box.
    if (!service) {
        session_.prompter().inform(
            QStringLiteral("Please select the service required before entering the company name"));
        Combo1->setFocus();
        return;
    }
    const int tab = letterTabOf(Text3->text());
    // A new letter refills this list with the letter's suppliers of the service, phone
    // numbers and all, over whatever the search would list: only the refill is read.
    if (tab != SSTab1->currentIndex() && SSTab2->currentIndex() == 1 && SSTab3->currentIndex() == 1) {
        SSTab1->setCurrentIndex(tab);
        return;
    }
    // The typed search passes false, unlike the letter refills.
    const bool listed = guarded(session_.prompter(), [&] {
        showSuppliers(ListView4,
                      DirectoryStore(session_.db()).suppliersOf(*service, Text3->text().trimmed(), false));
    });
    if (!listed)
        ListView4->clear();
    // The letter's refill lists the phone numbers that this search leaves out.
    selectLetterAfterSearch(tab, listed, false, QString());
}

void frmTelDir::SSTab1_Click(int tab) {
    // letterPrefix gives the prefix the same searches take from the typed boxes.
    const QString letter = letterPrefix(tab);
    // The visible tabs choose the list: the person list, then by name, otherwise by service.
    if (SSTab2->currentIndex() == 0) {
        if (!guarded(session_.prompter(), [&] { showPeople(DirectoryStore(session_.db()).people(letter)); }))
            ListView1->clear();
    } else if (SSTab3->currentIndex() == 0) {
        if (!guarded(session_.prompter(),
                     [&] { showSuppliers(ListView2, DirectoryStore(session_.db()).suppliers(letter)); }))
            ListView2->clear();
    } else {
        const auto service = chosenService();
        if (!service) {
            // The by-service list needs a service; without one it is left as it is.
            session_.prompter().inform(QStringLiteral("Please select the service required first."));
            return;
        }
        if (!guarded(session_.prompter(), [&] {
                showSuppliers(ListView4, DirectoryStore(session_.db()).suppliersOf(*service, letter, true));
            }))
            ListView4->clear();
    }
}

void frmTelDir::SSTab2_Click(int tab) {
    // With two outer tabs, leaving tab 1 means Find Person is now in front: Add Contact and the
    // person Delete come forward, and clearing the surname box reruns its search. Leaving tab 0
    // brings Add Supplier forward with the Delete of the inner tab showing.
    const int left = outerTab_;
    outerTab_ = tab;
    if (left != 0) {
        addStack_->setCurrentWidget(Command2);
        deleteStack_->setCurrentWidget(Command3);
        Text1->setText(QString());
    } else {
        addStack_->setCurrentWidget(Command1);
        deleteStack_->setCurrentWidget(SSTab3->currentIndex() == 1 ? Command6 : Command5);
    }
    // Every outer tab change selects ALL.
    SSTab1->setCurrentIndex(kAllTab);
}

void frmTelDir::SSTab3_Click(int tab) {
    // Leaving the by-service tab clears the company name box and shows Command5; leaving by name
    // clears Text3 and shows Command6.
    const int left = innerTab_;
    innerTab_ = tab;
    if (left != 0) {
        Text2->setText(QString());
        deleteStack_->setCurrentWidget(Command5);
    } else {
        Text3->setText(QString());
        deleteStack_->setCurrentWidget(Command6);
    }
    SSTab1->setCurrentIndex(kAllTab);
}

void frmTelDir::resetsearch() {
    // Only the supplier boxes are cleared; the surname search is left alone.
    SSTab1->setCurrentIndex(kAllTab);
    Text2->setText(QString());
    Text3->setText(QString());
}

void frmTelDir::Command1_Click() {
    resetsearch();
    // addpos gets an empty list name, whereas openSupplier passes the name of the list it opened
    // from.
    auto* w = new frmaddsupplier(session_);
    w->ischild(true);
    w->addpos(this, QString());
    session_.navigator().addChild(w);
}

void frmTelDir::Command2_Click() {
    frmAddPerson dialog(session_, this);
    // Once a contact is stored every list is read again in full through checknumber, whatever the
    // search boxes hold.
    if (dialog.runUntilStored([&] {
            return tryStore(session_.prompter(), [&] {
                       ContactStore(session_.db()).insert(dialog.entry());
                   }) != StoreTry::Refused;
        }))
        checknumber();
}

void frmTelDir::Command3_Click() {
    const auto row = recordRow(ListView1);
    if (!row) {
        // Only an empty list and its "No matching entries" row switch the button off.
        if (ListView1->isEmpty() || ListView1->currentRow() >= 0)
            Command3->setEnabled(false);
        return;
    }
    const QString key = ListView1->key(*row);
    // Only contacts can be deleted here; an employee row gets a message instead.
    if (!isContactKey(key)) {
        session_.prompter().inform(
            QStringLiteral(" You cannot delete this person because he is an employee at your company"));
        return;
    }
    const auto id = parseContactKey(key);
    if (!id)
        return;
    // Nothing is deleted unless the answer is Yes.
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + ListView1->text(*row, 0),
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                                QStringLiteral("Confirm Delete")) != Prompter::Answer::Yes)
        return;
    // The row goes only after the delete succeeds; a failure leaves the list as it was.
    guarded(session_.prompter(), [&] {
        ContactStore(session_.db()).remove(*id);
        removeContactRow(key);
    });
}

void frmTelDir::removeContactRow(const QString& key) {
    // The row is looked up by key, and an emptied list gets the "No matching entries" row back.
    if (const int at = ListView1->findKey(key); at >= 0)
        ListView1->removeRow(at);
    if (ListView1->isEmpty())
        ListView1->setRows({noMatchRow()});
}

void frmTelDir::deleteSupplier(ReportList* list) {
    const auto row = recordRow(list);
    if (!row)
        return;
    const QString key = list->key(*row);
    // Rows whose key yields no id are ignored.
    const auto id = list->id(*row);
    if (!id)
        return;
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") +
                                    list->text(*row, 0).trimmed(),
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes) != Prompter::Answer::Yes)
        return;
    guarded(session_.prompter(), [&] {
        SupplierStore(session_.db()).remove(*id);
        // Gone from both lists, whichever it was deleted from.
        removeSupplierRow(ListView2, key);
        removeSupplierRow(ListView4, key);
    });
}

void frmTelDir::Command5_Click() {
    deleteSupplier(ListView2);
}

void frmTelDir::Command6_Click() {
    deleteSupplier(ListView4);
}

void frmTelDir::Command4_Click() {
    unload();
}

void frmTelDir::ListView1_DblClick() {
    // The "No matching entries" row and no current row do nothing.
    const auto row = recordRow(ListView1);
    if (!row)
        return;
    const QString key = ListView1->key(*row);
    // Contact rows open the edit dialog; every other row is an employee, opened through the
    // navigator.
    if (isContactKey(key)) {
        if (const auto id = parseContactKey(key))
            editContact(*id);
        return;
    }
    // An employee someone else deleted is told and leaves the list.
    if (const auto id = ListView1->id(*row))
        openStored(
            session_.prompter(), [&] { session_.navigator().openEmployee(*id); },
            [&] { ListView1->removeRow(*row); });
}

void frmTelDir::editContact(int contactId) {
    // The key is built first so the row can be found again after the dialog.
    const QString key = contactKey(contactId);
    frmAddPerson dialog(session_, this);
    dialog.setWindowTitle(QStringLiteral("Edit Person"));
    // A contact deleted by someone else leaves the list once told, at opening or at OK.
    if (!openStored(
            session_.prompter(), [&] { dialog.load(contactId); }, [&] { removeContactRow(key); }))
        return;
    // A refused save shows the dialog again as typed, for another try or Cancel. OK without
    // a change writes nothing, but shows what someone else stored meanwhile.
    const RecordDialog::End end = dialog.runUntilSaved([&] {
        return trySaveOver(session_.prompter(), [&] {
            const ContactStore store(session_.db());
            return dialog.saveOverLoaded(
                [&](const ContactRecord& r, const RowVersion& claim, bool writeRow) {
                    const RowWritten w = store.update(contactId, r, claim, writeRow);
                    return frmAddPerson::Merge::Written{w.outcome, w.version};
                },
                [&] { return store.find(contactId); });
        });
    });
    // Gone removes the row; only Stored goes on to rewrite it.
    if (end == RecordDialog::End::Gone)
        removeContactRow(key);
    if (end != RecordDialog::End::Stored)
        return;
    const ContactRecord c = dialog.entry();
    const int at = ListView1->findKey(key);
    // The row is rewritten from the saved entry, with its caption and trimmed phone, if it is
    // still listed.
    if (at >= 0)
        ListView1->replaceRow(at, {key, {personCaption(c.surname, c.firstname), c.phone.trimmed()}});
}

void frmTelDir::openSupplier(ReportList* list, const QString& listName) {
    const auto row = recordRow(list);
    if (!row)
        return;
    const auto id = list->id(*row);
    if (!id)
        return;
    auto* w = new frmaddsupplier(session_);
    w->ischild(true);
    w->addpos(this, listName);
    // A supplier deleted by someone else leaves both lists once told.
    if (!openStored(
            session_.prompter(), [&] { w->load(*id); }, [&] { supplierGone(*id); })) {
        // A window that failed to load was never handed to the navigator, so it is deleted here.
        delete w;
        return;
    }
    // The title is set only after a successful load.
    w->setWindowTitle(QStringLiteral("View/Edit Supplier details"));
    session_.navigator().addChild(w);
}

void frmTelDir::supplierStored(const QString& list, int id, const QString& name, const QString& phone) {
    const ReportRow row{rowKey(id), {name, phone}};
    // A supplier opened from either list is rewritten in both, where it is listed; one
    // added here is added to both.
    const bool added = list != u"listview2" && list != u"listview4";
    // A listed row is replaced. An added supplier replaces a lone "No matching entries" row or is
    // appended. A supplier opened from a list but not shown in this one, say filtered out by the
    // letter, is left out.
    const auto rewrite = [&](ReportList* target) {
        const int at = target->findKey(row.key);
        if (at >= 0)
            target->replaceRow(at, row);
        else if (added && target->count() == 1 && isNoMatchRow(target->text(0, 0)))
            target->replaceRow(0, row);
        else if (added)
            target->addRow(row);
    };
    rewrite(ListView2);
    // Under a chosen service the by-service list holds its suppliers only: the supplier
    // window may have added or removed that service.
    bool provides = true;
    // Without a chosen service the by-service list covers every supplier, so provides stays true.
    if (const auto service = chosenService()) {
        // If reading its services fails, ListView2 is already updated and ListView4 is left as it
        // was. A supplier that dropped the chosen service leaves ListView4.
        if (!guarded(session_.prompter(), [&] {
                const QList<LookupRow> services = ServiceStore(session_.db()).servicesOf(id);
                provides = std::any_of(services.begin(), services.end(),
                                       [&](const LookupRow& s) { return s.id == *service; });
            }))
            return;
    }
    if (provides)
        rewrite(ListView4);
    else
        removeSupplierRow(ListView4, row.key);
}

void frmTelDir::supplierGone(int id) {
    const QString key = rowKey(id);
    // Unlike the person list, an emptied supplier list stays empty, without the "No matching
    // entries" row.
    removeSupplierRow(ListView2, key);
    removeSupplierRow(ListView4, key);
}

void frmTelDir::removeSupplierRow(ReportList* list, const QString& key) {
    // A key that is not listed is ignored.
    if (const int at = list->findKey(key); at >= 0)
        list->removeRow(at);
}

} // namespace qf

#include "moc_frmTelDir.cpp"
