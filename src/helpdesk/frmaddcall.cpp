#include "frmaddcall.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "callstore.h"
#include "dateorder.h"
#include "fitwidth.h"
#include "formrows.h"
#include "frmAction.h"
#include "frmCallHistory.h"
#include "frmContact.h"
#include "guard.h"
#include "helpdeskrules.h"
#include "lazypages.h"
#include "lookupcombo.h"
#include "lookupstore.h"
#include "popupcalendar.h"
#include "recorddialog.h"
#include "reportlist.h"
#include "rowkey.h"
#include "saveoverstored.h"
#include "session.h"
#include "widgets.h"

namespace qf {

using namespace helpdesk;

namespace {

// The tab of the made-later history page in SSTab2.
constexpr int kHistoryTab = 1;

QLabel* caption(QWidget* parent, const char* name, const QString& text) {
    return make<QLabel>(parent, name, text);
}

} // namespace

frmaddcall::frmaddcall(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    // The caller list is the window's first and largest read: the server reads it while
    // the window is made.
    LookupStore(session.db()).sendPeopleAhead();
    setObjectName(QStringLiteral("frmaddcall"));
    setWindowTitle(QStringLiteral("Add Call"));

    auto* details = make<QGroupBox>(this, "Frame1", QStringLiteral("Call Details"));
    Combo1 = makeLookupCombo(details, "Combo1");
    Combo1->setMinimumWidth(260);
    Text4 = valueLabel(details, "Text4");
    Text4->setMinimumWidth(70);
    Combo2 = makeLookupCombo(details, "Combo2");
    Text7 = make<QLineEdit>(details, "Text7");
    limitLength(Text7, 10);
    Text8 = make<QLineEdit>(details, "Text8");
    limitLength(Text8, 10);
    Command19 = make<QPushButton>(details, "Command19", QStringLiteral("...."));
    Command19->setMaximumWidth(40);
    Combo3 = makeLookupCombo(details, "Combo3");
    Label9 = valueLabel(details, "Label9");
    // Only the date is red. A label draws its frame in its text colour, so the frame and
    // the ground are given those of every other value box.
    const QPalette box = Label9->palette();
    Label9->setStyleSheet(
        QStringLiteral("QLabel { color: red; border: 1px solid %1; background-color: %2; }")
            .arg(box.color(QPalette::WindowText).name(), box.color(QPalette::Window).name()));
    Command4 = make<QPushButton>(details, "Command4", QStringLiteral("Add Action"));
    Command4->setEnabled(false);

    auto* g = new QGridLayout(details);
    g->addWidget(caption(details, "lblUserName", QStringLiteral("User Name")), 0, 0);
    g->addWidget(Combo1, 0, 1, 1, 2);
    g->addWidget(caption(details, "lblExtNumber", QStringLiteral("Ext Number")), 0, 3);
    g->addWidget(Text4, 0, 4, 1, 2);
    g->addWidget(caption(details, "lblFaultType", QStringLiteral("Type of fault")), 1, 0);
    g->addWidget(Combo2, 1, 1, 1, 2);
    g->addWidget(caption(details, "lblStatus", QStringLiteral("Current Status")), 1, 3);
    g->addWidget(Combo3, 1, 4, 1, 2);
    g->addWidget(caption(details, "lblDateLogged", QStringLiteral("Date Logged")), 2, 0);
    g->addWidget(Text7, 2, 1);
    g->addWidget(caption(details, "lblDateRequired", QStringLiteral("Date Required")), 2, 3);
    g->addWidget(Text8, 2, 4);
    g->addWidget(Command19, 2, 5);
    g->addWidget(caption(details, "lblDateClosed", QStringLiteral("Date closed")), 3, 0);
    g->addWidget(Label9, 3, 1);
    g->addWidget(Command4, 3, 4, 1, 2);

    auto* helpdeskFrame = make<QGroupBox>(this, "Frame2", QStringLiteral("Helpdesk"));
    Text10 = valueLabel(helpdeskFrame, "Text10");
    Text10->setMinimumWidth(80);
    auto* h = new QVBoxLayout(helpdeskFrame);
    h->addWidget(caption(helpdeskFrame, "lblCallNumber", QStringLiteral("Call Number")));
    h->addWidget(Text10);
    h->addStretch();

    SSTab2 = make<QTabWidget>(this, "SSTab2");
    auto* general = make<QWidget>(SSTab2, "tabGeneral");
    Text6 = make<QPlainTextEdit>(general, "Text6");
    Text1 = make<QPlainTextEdit>(general, "Text1");
    for (QPlainTextEdit* box : {Text6, Text1}) {
        limitLength(box, kCallTextLength);
        box->setTabChangesFocus(true);
    }
    auto* gl = new QGridLayout(general);
    gl->addWidget(caption(general, "lblProblem", QStringLiteral("Problem ")), 0, 0, Qt::AlignTop);
    gl->addWidget(Text6, 0, 1);
    gl->addWidget(caption(general, "lblResolution", QStringLiteral("Resolution ")), 1, 0, Qt::AlignTop);
    gl->addWidget(Text1, 1, 1);
    SSTab2->addTab(general, QStringLiteral("General"));
    callPages_ = new LazyPages(SSTab2);
    [[maybe_unused]] const int history =
        callPages_->addTab([this] { return makeHistoryPage(); }, QStringLiteral("History"));
    Q_ASSERT(history == kHistoryTab);

    SSTab1 = make<QTabWidget>(this, "SSTab1");
    buildPanel();

    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Log Call"));
    setDefaultButton(Command1);

    auto* top = new QHBoxLayout;
    top->addWidget(details, 1);
    top->addWidget(helpdeskFrame);
    auto* middle = new QHBoxLayout;
    middle->addWidget(SSTab2, 3);
    middle->addWidget(SSTab1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    resize(900, 560);
    setFirstFocus(Combo1);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { Combo2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmaddcall::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmaddcall::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmaddcall::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmaddcall::Command6_Click);
    // An emptied caller box is a call without a caller: its extension goes with it.
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            Text4->clear();
    });
    attachDatePicker(session_, Command19, Text8, "MonthView1");
    Text8->installEventFilter(this);
    followDateOrder(session_, Text7);
    followDateOrder(session_, Label9);
    // A date box shown again in a new order holds no change of the user's.
    followDateOrder(session_, this, storedBoxes_, {1, 2});
}

QWidget* frmaddcall::makeHistoryPage() {
    auto* page = make<QWidget>(nullptr, "tabHistory");
    history_ = make<ReportList>(
        page, "ListView1",
        QStringList{QStringLiteral("Date"), QStringLiteral("Status"), QStringLiteral("Action")});
    history_->setColumnWidths({130, 90});
    fitColumn(history_, 0,
              historyDateText(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), session_.shortdate));
    history_->setSortOnClick(false);
    history_->setEnabled(!readOnly_);
    (new QVBoxLayout(page))->addWidget(history_);
    onListDoubleClick(history_, [this] { ListView1_DblClick(); });
    return page;
}

ReportList* frmaddcall::ListView1() {
    return callPages_->built(kHistoryTab, history_);
}

void frmaddcall::NewCall(bool value) {
    // Any value marks a new call.
    Q_UNUSED(value);
    newCall_ = true;
}

bool frmaddcall::closedCall() const {
    return isClosedStatus(Combo3->currentText());
}

void frmaddcall::showEvent(QShowEvent* event) {
    ensureLoaded();
    ChildWindow::showEvent(event);
}

void frmaddcall::ensureLoaded() {
    if (loaded_)
        return;
    loaded_ = true;
    guarded(session_.prompter(), [this] { Form_Load(); });
}

void frmaddcall::Form_Load() {
    Text7->setText(session_.shortdate.format(session_.clock().today()));
    const LookupStore lookups(session_.db());
    fillLookupCombo(Combo1, lookups.people());
    fillLookupCombo(Combo2, lookups.names(lookups::Faults));
    const QStringList statuses = lookups.names(lookups::CallStatus);
    fillLookupCombo(Combo3, statuses);
    // The history shows the same statuses.
    callPages_->whenBuilt(kHistoryTab, [this, statuses] {
        for (const QString& status : statuses)
            fitColumn(history_, 1, status);
    });
    if (newCall_)
        Combo3->setEditText(kOpen);
}

bool frmaddcall::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text8 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Text8->setText(session_.shortdate.format(session_.clock().today()));
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

void frmaddcall::Combo1_Click() {
    Text4->clear();
    const int i = Combo1->currentIndex();
    if (i < 0)
        return;
    const int id = Combo1->itemData(i).toInt();
    guarded(session_.prompter(), [&] {
        if (const std::optional<QString> ext = CallStore(session_.db()).extension(id)) {
            Text4->setText(*ext);
            callerId_ = id;
        }
    });
}

frmaddcall::LoadResult frmaddcall::loadcall(int callId) {
    setWindowTitle(QStringLiteral("Edit Call"));
    LoadResult result = LoadResult::Failed;
    guarded(session_.prompter(), [&] {
        if (!loaded_) {
            loaded_ = true;
            Form_Load();
        }
        const CallStore store(session_.db());
        const std::optional<StoredCall> call = store.call(callId);
        if (!call) {
            result = LoadResult::NotFound;
            return;
        }
        Command4->setEnabled(true);
        const QString fault = call->faultType.trimmed();
        showStoredText(Combo2, fault);
        SSTab1->setCurrentIndex(int(pageFor(FillPath::Load, fault)));
        // A call without a date logged keeps the date the window opened with.
        if (call->dateLogged.isValid())
            Text7->setText(session_.shortdate.format(call->dateLogged));
        if (call->dateRequired.isValid())
            Text8->setText(session_.shortdate.format(call->dateRequired));
        const QString status = call->currentStatus.trimmed();
        showStoredText(Combo3, status);
        peripheralId_ = call->peripheralId;
        Text6->setPlainText(call->description.trimmed());
        Text1->setPlainText(call->resolution.trimmed());
        callerId_ = call->personId;
        loadedCaller_ = call->personId;
        Text10->setText(QString::number(call->id));
        Label9->setText(session_.shortdate.format(call->dateClosed));
        // Older calls were closed without a date: they show today, which is not stored.
        if (isClosedStatus(status) && Label9->text().isEmpty())
            Label9->setText(session_.shortdate.format(session_.clock().today()));
        computerId_ = call->computerId;
        if (computerId_ > 0)
            showComputer(FillPath::Load, computerId_);
        if (callerId_ != 0) {
            // A caller marked deleted since is not in the list: the box keeps them as loaded.
            loadedCallerText_ = personEntryText(callerId_, call->surname, call->firstNames);
            Combo1->setEditText(loadedCallerText_);
            Text4->setText(call->extNo);
        }
        newCall_ = false;
        setReadOnly(isClosedStatus(status));
        if (peripheralId_ != 0)
            showPeripheral(FillPath::Load, peripheralId_);
        QList<ReportRow> rows;
        for (const HistoryEntry& e : store.history(callId))
            rows.append(historyRow(e, session_.shortdate));
        callPages_->whenBuilt(kHistoryTab, [this, rows] { history_->setRows(rows); });
        if (pickerFor(fault) == Picker::Computer)
            fillSoftware(true);
        version_ = call->version;
        rememberStored();
        result = LoadResult::Loaded;
    });
    return result;
}

void frmaddcall::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    QList<QWidget*> controls = {Command4, Command6, Combo1, Combo7, combo9, Combo8, combo10, combo11,
                                Text7,    Text8,    Combo3, Text6,  Text1,  Text4,  Combo2};
    // Pages not made yet take the state when they are made.
    if (history_)
        controls.append(history_);
    if (combo14)
        controls.append({combo14, combo15, combo16, combo17, combo18});
    for (QWidget* c : controls)
        c->setEnabled(!readOnly);
    if (readOnly) {
        Command1->setText(QStringLiteral("Re-Open"));
        Command2->setText(QStringLiteral("Exit"));
    } else {
        Command1->setText(QStringLiteral("Update"));
    }
}

int frmaddcall::callNumber() const {
    return parseId(Text10->text().trimmed()).value_or(0);
}

void frmaddcall::Command1_Click() {
    if (Command1->text() == u"Re-Open")
        reopenSteps();
    else
        saveSteps();
}

CallWrite frmaddcall::entered() const {
    CallWrite call;
    call.faultType = Combo2->currentText().trimmed();
    call.description = Text6->toPlainText().trimmed();
    call.status = Combo3->currentText().trimmed();
    // An emptied caller box stores no caller, as a call logged without one.
    call.personId = pickedLink(callerBox()).id;
    // A save stores only dates that boxesStorable() let through: an empty Date Required
    // is no date.
    call.dateLogged = session_.shortdate.parse(Text7->text().trimmed());
    call.dateRequired = session_.shortdate.parse(Text8->text().trimmed());
    call.resolution = Text1->toPlainText().trimmed();
    if (computerId_ != 0)
        call.computerId = computerId_;
    if (peripheralId_ != 0)
        call.peripheralId = peripheralId_;
    return call;
}

bool frmaddcall::enteredComplete() {
    if (!Combo2->currentText().trimmed().isEmpty() && !Text6->toPlainText().trimmed().isEmpty())
        return true;
    session_.prompter().inform(
        QStringLiteral("Please ensure you have entered a fault type and a description in the problem box."));
    Text6->setFocus();
    return false;
}

PickBox frmaddcall::callerBox() const {
    return pickBoxOf(Combo1, loadedCallerText_, loadedCaller_);
}

bool frmaddcall::boxesStorable() {
    Prompter& p = session_.prompter();
    if (pickedLink(callerBox()).refused) {
        refuseBox(p, Combo1,
                  notListedMessage(Combo1->currentText(), QStringLiteral("employees"),
                                   QStringLiteral("caller"),
                                   leaveEmpty(QStringLiteral("User Name")) +
                                       QStringLiteral(" for a call without a caller")));
        return false;
    }
    // The fault type and the status are stored as their texts: a fragment the type-ahead
    // left behind would name no fault and count as an open status.
    if (!listBoxPasses(p, Combo2, QStringLiteral("fault types"), QStringLiteral("Type of fault"), false))
        return false;
    // A call loaded without a status may keep it; an emptied box names no status.
    const bool noStatus = Combo3->currentText().trimmed().isEmpty();
    if (noStatus && (newCall_ || !stored_.status.isEmpty())) {
        refuseBox(p, Combo3,
                  QStringLiteral("Please choose the Current Status from the list of call statuses."));
        return false;
    }
    if (!listBoxPasses(p, Combo3, QStringLiteral("call statuses"), QStringLiteral("Current Status"), false))
        return false;
    const QString format = session_.shortdate.hint();
    switch (checkCallBoxes({Text7->text(), Text8->text()}, session_.shortdate)) {
    case CallCheck::Passed:
        return true;
    case CallCheck::DateLoggedNotDate:
        refuseBox(p, Text7, QStringLiteral("Please enter Date Logged in the format ") + format);
        break;
    case CallCheck::DateRequiredNotDate:
        refuseBox(p, Text8,
                  QStringLiteral("Please enter Date Required in the format ") + format +
                      QStringLiteral(", or empty the box for no date required"));
        break;
    }
    return false;
}

QStringList frmaddcall::typedBoxes() const {
    return {Combo1->currentText().trimmed(), Text7->text().trimmed(), Text8->text().trimmed()};
}

void frmaddcall::rememberStored() {
    stored_ = entered();
    storedBoxes_ = typedBoxes();
}

bool frmaddcall::hasUnstoredChanges() const {
    // The typed texts too: a box changed to text that is no date reads as no date.
    return !newCall_ && (entered() != stored_ || typedBoxes() != storedBoxes_);
}

void frmaddcall::saveSteps() {
    if (!enteredComplete() || !boxesStorable())
        return;
    const CallWrite call = entered();
    if (newCall_ && callNumber() == 0 && isClosedStatus(call.status)) {
        session_.prompter().inform(QStringLiteral("You cannot close a call that has not been logged yet."));
        return;
    }

    const CallStore store(session_.db());
    const QDateTime now = session_.clock().now();
    if (newCall_) {
        LoggedCall logged;
        if (!guarded(session_.prompter(), [&] { logged = store.logCall(call, now); }))
            return;
        Text10->setText(QString::number(logged.callId));
        ReportList* history = ListView1();
        history->addRow(historyRow(logged.opened, session_.shortdate), 0);
        history->setCurrentRow(0);
        session_.prompter().inform(QStringLiteral("Call Log number is ") + QString::number(logged.callId));
        newCall_ = false;
        version_ = logged.version;
        rememberStored();
        Command1->setText(QStringLiteral("Close"));
        Command4->setEnabled(true);
        return;
    }
    // Saved only over the call as this window loaded it; a call closed meanwhile is not
    // closed a second time.
    const int number = callNumber();
    bool stored = false;
    if (guarded(session_.prompter(),
                [&] {
                    stored = saveOverStored(session_.prompter(), QStringLiteral("call"), version_,
                                            [&](const RowVersion& version) {
                                                return store.updateCall(number, call, now, version).outcome;
                                            });
                }) &&
        stored)
        unload();
}

void frmaddcall::reopenSteps() {
    const int number = callNumber();
    // Stored first: the window turns editable only for a call that is open again.
    CallSaved saved;
    bool overTheirs = false;
    bool stored = false;
    if (!guarded(session_.prompter(),
                 [&] {
                     stored = saveOverStored(
                         session_.prompter(), QStringLiteral("call"), version_,
                         [&](const RowVersion& version) {
                             overTheirs = !version;
                             saved =
                                 CallStore(session_.db()).reopenCall(number, session_.clock().now(), version);
                             return saved.outcome;
                         });
                 }) ||
        !stored)
        return;
    // Changed by someone else since it was loaded: what this window shows is not what is
    // stored, so the call is shown afresh.
    if (overTheirs) {
        if (frmaddcall* fresh = loadAfresh(number)) {
            session_.navigator().addChild(fresh);
            unload();
        }
        return;
    }
    setReadOnly(false);
    showStoredText(Combo3, kOpen);
    Label9->clear();
    version_ = saved.version;
    rememberStored();
}

frmaddcall* frmaddcall::loadAfresh(int number) {
    auto* fresh = new frmaddcall(session_);
    fresh->keptAction_ = keptAction_;
    if (fresh->loadcall(number) == LoadResult::Loaded)
        return fresh;
    delete fresh;
    return nullptr;
}

void frmaddcall::Command2_Click() {
    unload();
}

void frmaddcall::Command4_Click() {
    const int number = callNumber();
    if (number == 0)
        return;
    AfterAction after = AfterAction::Stay;
    {
        frmAction action(session_);
        action.load(QStringLiteral("CallAction"));
        if (keptAction_)
            action.offer(keptAction_->action, keptAction_->note);
        action.CallID(number);
        action.setEntryStore(
            [&](const QString& picked, const QString& note, const std::optional<QString>& status) {
                if (status)
                    return storeAction(number, picked, note, *status, after);
                // No status could be picked: nothing is stored, and the window stays as it
                // is, keeping the action for the next Add Action.
                keptAction_ = KeptAction{picked, note};
                session_.prompter().inform(QStringLiteral(
                    "The action was not added to the call. Your action and note are kept: press Add "
                    "Action to add them."));
                return true;
            });
        action.setWindowTitle(QStringLiteral("Select action taken"));
        session_.dialogs().run(action);
    }
    // Given up, or nothing could be stored: the window stays as it is, with whatever it
    // holds that is not stored yet.
    if (after == AfterAction::Stay)
        return;
    // The call is shown afresh, with its new entry and status or as someone else left it.
    auto* fresh = loadAfresh(number);
    if (!fresh)
        return;
    if (after == AfterAction::Stored && fresh->closedCall()) {
        session_.prompter().inform(QStringLiteral("Call Has Been Closed"));
        delete fresh;
        unload();
        return;
    }
    session_.navigator().addChild(fresh);
    unload();
}

bool frmaddcall::storeAction(int number, const QString& action, const QString& note, const QString& status,
                             AfterAction& after) {
    Prompter& p = session_.prompter();
    // Once the action is stored the window is replaced by the call as stored: what it
    // holds that is not stored yet goes only with the user's word.
    Prompter::Answer answer = Prompter::Answer::No;
    if (hasUnstoredChanges()) {
        answer = p.ask(isClosedStatus(status)
                           ? QStringLiteral("Store the changes to this call before it is closed?")
                           : QStringLiteral("Store the changes to this call before the action is added?"),
                       Prompter::Buttons::YesNoCancel, Prompter::Answer::Yes);
    }
    if (answer == Prompter::Answer::Cancel)
        return false;
    std::optional<CallWrite> changes;
    if (answer == Prompter::Answer::Yes) {
        if (!enteredComplete() || !boxesStorable())
            return false;
        changes = entered();
    }
    const CallStore store(session_.db());
    SaveOutcome last = SaveOutcome::Saved;
    bool closed = false;
    bool stored = false;
    if (!guarded(p, [&] {
            stored = saveOverStored(
                p, QStringLiteral("call"), version_,
                [&](const RowVersion& version) {
                    const ActionSaved saved = store.addAction(number, changes, version, note.trimmed(),
                                                              status, session_.clock().now());
                    closed = saved.callClosed;
                    last = saved.outcome;
                    // A closed call is no question of whose changes win: it is told below.
                    return closed ? SaveOutcome::Saved : saved.outcome;
                },
                changes ? QStringLiteral("Save your changes over theirs and add the action?")
                        : QStringLiteral("Add the action to the call as it is stored now?"));
        }))
        return false;
    if (closed) {
        p.inform(QStringLiteral("This call has been closed by someone else since you opened it. Your action "
                                "is kept: re-open the call and press Add Action to add it."));
    } else if (stored) {
        keptAction_.reset();
        after = AfterAction::Stored;
        return true;
    }
    // Nothing was stored. The action is kept for the next Add Action, and changes the user
    // meant to store stay in the window, as Update keeps them; otherwise the window shows
    // the call as it is stored now. A call deleted meanwhile has nothing to show.
    keptAction_ = KeptAction{action, note};
    if (!changes && last != SaveOutcome::Deleted)
        after = AfterAction::ShowStored;
    return true;
}

frmaddcall* showCall(Session& session, int callId) {
    auto* call = new frmaddcall(session);
    const frmaddcall::LoadResult loaded = call->loadcall(callId);
    if (loaded == frmaddcall::LoadResult::Loaded) {
        session.navigator().addChild(call);
        return call;
    }
    delete call;
    if (loaded == frmaddcall::LoadResult::NotFound)
        session.prompter().inform(QStringLiteral("There are no calls with that Call ID"));
    return nullptr;
}

void frmaddcall::Command6_Click() {
    frmContact contact(session_);
    // The peripheral's contacts, and the computer's where it has none.
    const auto either = [](const QString& peripheral, const QString& computer) {
        return contactText(peripheral.isEmpty() ? computer : peripheral);
    };
    contact.Label4->setText(either(peripheralContacts_.warrantyContact, computerContacts_.warrantyContact));
    contact.Label5->setText(either(peripheralContacts_.invoiceNumber, computerContacts_.invoiceNumber));
    contact.Label6->setText(either(peripheralContacts_.warrantyRef, computerContacts_.warrantyRef));
    session_.dialogs().run(contact);
}

void frmaddcall::ListView1_DblClick() {
    const std::optional<int> id = history_->currentId();
    if (!id)
        return;
    guarded(session_.prompter(), [&] {
        frmCallHistory view(session_);
        if (view.load(*id))
            session_.dialogs().run(view);
    });
}

} // namespace qf

#include "moc_frmaddcall.cpp"
