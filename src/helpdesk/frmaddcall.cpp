#include "frmaddcall.h"

#include <QCloseEvent>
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

// A call found closed by a save or an action over it: nothing is written, and the save
// stops before it asks about anybody's box.
struct CallClosed {};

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
    addFields();
}

namespace {
// A stored call's link, none for 0.
std::optional<int> storedLink(int id) {
    return id != 0 ? std::optional<int>(id) : std::nullopt;
}
} // namespace

// The fields compare as the save writes them: the texts trimmed, a date logged the call
// does not have as the date its box shows. Dates are held as dates, so that a box shown
// again in a new date order holds no change of the user's.
void frmaddcall::addFields() {
    using Call = StoredCall;
    using Write = CallWrite;
    merge_.add(
        QStringLiteral("User Name"), [](const Call& c) { return fieldValue(storedLink(c.personId)); },
        [](const Write& w) { return fieldValue(w.personId); }, [this](const Call& c) { showCaller(c); });
    merge_.add(
        QStringLiteral("Type of fault"), [](const Call& c) { return fieldValue(c.faultType.trimmed()); },
        [](const Write& w) { return fieldValue(w.faultType); },
        [this](const Call& c) { showStoredText(Combo2, c.faultType.trimmed()); });
    merge_.add(
        QStringLiteral("Date Logged"),
        [this](const Call& c) { return fieldValue(c.dateLogged.isValid() ? c.dateLogged : noDateLogged_); },
        [](const Write& w) { return fieldValue(w.dateLogged); },
        [this](const Call& c) {
            Text7->setText(session_.shortdate.format(c.dateLogged.isValid() ? c.dateLogged : noDateLogged_));
        });
    merge_.add(
        QStringLiteral("Date Required"), [](const Call& c) { return fieldValue(c.dateRequired); },
        [](const Write& w) { return fieldValue(w.dateRequired); },
        [this](const Call& c) { Text8->setText(session_.shortdate.format(c.dateRequired)); });
    merge_.add(
        QStringLiteral("Current Status"), [](const Call& c) { return fieldValue(c.currentStatus.trimmed()); },
        [](const Write& w) { return fieldValue(w.status); }, [this](const Call& c) { showStatus(c); });
    merge_.add(
        QStringLiteral("Problem"), [](const Call& c) { return fieldValue(c.description.trimmed()); },
        [](const Write& w) { return fieldValue(w.description); },
        [this](const Call& c) { Text6->setPlainText(c.description.trimmed()); });
    merge_.add(
        QStringLiteral("Resolution"), [](const Call& c) { return fieldValue(c.resolution.trimmed()); },
        [](const Write& w) { return fieldValue(w.resolution); },
        [this](const Call& c) { Text1->setPlainText(c.resolution.trimmed()); });
    // The equipment after the fault type and the problem: the software list goes by the
    // one and marks the product the other names.
    merge_.add(
        QStringLiteral("Computer"), [](const Call& c) { return fieldValue(storedLink(c.computerId)); },
        [](const Write& w) { return fieldValue(w.computerId); },
        [this](const Call& c) { showCallComputer(c.computerId); });
    merge_.add(
        QStringLiteral("Peripheral"), [](const Call& c) { return fieldValue(storedLink(c.peripheralId)); },
        [](const Write& w) { return fieldValue(w.peripheralId); },
        [this](const Call& c) { showCallPeripheral(c.peripheralId); });
}

void frmaddcall::showCaller(const StoredCall& c) {
    callerId_ = c.personId;
    loadedCaller_ = c.personId;
    // A caller marked deleted since is not in the list: the box keeps them as stored.
    loadedCallerText_ = c.personId != 0 ? personEntryText(c.personId, c.surname, c.firstNames) : QString();
    const QSignalBlocker block(Combo1);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(loadedCallerText_);
    Text4->setText(c.personId != 0 ? c.extNo : QString());
}

void frmaddcall::showStatus(const StoredCall& c) {
    const QString status = c.currentStatus.trimmed();
    showStoredText(Combo3, status);
    Label9->setText(session_.shortdate.format(c.dateClosed));
    // Older calls were closed without a date: they show today, which is not stored.
    if (isClosedStatus(status) && Label9->text().isEmpty())
        Label9->setText(session_.shortdate.format(session_.clock().today()));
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
    noDateLogged_ = session_.clock().today();
    Text7->setText(session_.shortdate.format(noDateLogged_));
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
        SSTab1->setCurrentIndex(int(pageFor(FillPath::Load, call->faultType.trimmed())));
        Text10->setText(QString::number(call->id));
        merge_.showAll(*call);
        merge_.loaded(*call, call->version);
        newCall_ = false;
        setReadOnly(isClosedStatus(call->currentStatus.trimmed()));
        showHistory(store.history(callId));
        result = LoadResult::Loaded;
    });
    return result;
}

void frmaddcall::showHistory(const QList<HistoryEntry>& entries) {
    QList<ReportRow> rows;
    for (const HistoryEntry& e : entries)
        rows.append(historyRow(e, session_.shortdate));
    callPages_->whenBuilt(kHistoryTab, [this, rows] { history_->setRows(rows); });
}

void frmaddcall::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Every control that changes a box, the calendar button among them: a closed call shows
    // nothing that a save would not store.
    QList<QWidget*> controls = {Command4, Command6, Combo1, Combo7, combo9, Combo8, combo10, combo11,
                                Text7,    Text8,    Combo3, Text6,  Text1,  Text4,  Combo2,  Command19};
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
    // A save stores only dates that typedCall() let through: an empty box is no date.
    call.dateLogged = session_.shortdate.parse(Text7->text().trimmed());
    call.dateRequired = session_.shortdate.parse(Text8->text().trimmed());
    call.resolution = Text1->toPlainText().trimmed();
    if (computerId_ != 0)
        call.computerId = computerId_;
    if (peripheralId_ != 0)
        call.peripheralId = peripheralId_;
    return call;
}

PickBox frmaddcall::callerBox() const {
    return pickBoxOf(Combo1, loadedCallerText_, loadedCaller_);
}

std::optional<CallWrite> frmaddcall::typedCall() {
    Prompter& p = session_.prompter();
    if (pickedLink(callerBox()).refused) {
        refuseBox(p, Combo1,
                  notListedMessage(Combo1->currentText(), QStringLiteral("employees"),
                                   QStringLiteral("caller"),
                                   leaveEmpty(QStringLiteral("User Name")) +
                                       QStringLiteral(" for a call without a caller")));
        return std::nullopt;
    }
    // The fault type and the status are stored as their texts: a fragment the type-ahead
    // left behind would name no fault and count as an open status.
    if (!listBoxPasses(p, Combo2, QStringLiteral("fault types"), QStringLiteral("Type of fault"), false) ||
        !listBoxPasses(p, Combo3, QStringLiteral("call statuses"), QStringLiteral("Current Status"), false))
        return std::nullopt;
    switch (checkCallBoxes({Text7->text(), Text8->text()}, session_.shortdate)) {
    case CallCheck::Passed:
        return entered();
    case CallCheck::DateLoggedNotDate:
        refuseDateLogged();
        break;
    case CallCheck::DateRequiredNotDate:
        refuseBox(p, Text8,
                  QStringLiteral("Please enter Date Required in the format ") + session_.shortdate.hint() +
                      QStringLiteral(", or empty the box for no date required"));
        break;
    }
    return std::nullopt;
}

void frmaddcall::refuseDateLogged() {
    refuseBox(session_.prompter(), Text7,
              QStringLiteral("Please enter Date Logged in the format ") + session_.shortdate.hint());
}

bool frmaddcall::callPasses(const CallWrite& call) {
    Prompter& p = session_.prompter();
    // A call stored without a status may keep it; an emptied box names no status.
    const bool mayHaveNoStatus = !newCall_ && listBoxOf(Combo3).loadedText.trimmed().isEmpty();
    switch (checkCallRow(call, mayHaveNoStatus)) {
    case CallRowCheck::Passed:
        return true;
    case CallRowCheck::FaultOrProblemMissing:
        p.inform(QStringLiteral(
            "Please ensure you have entered a fault type and a description in the problem box."));
        Text6->setFocus();
        break;
    case CallRowCheck::StatusMissing:
        refuseBox(p, Combo3,
                  QStringLiteral("Please choose the Current Status from the list of call statuses."));
        break;
    case CallRowCheck::DateLoggedMissing:
        refuseDateLogged();
        break;
    }
    return false;
}

std::optional<Versioned<StoredCall>> frmaddcall::storedNow() const {
    std::optional<StoredCall> call = CallStore(session_.db()).call(callNumber());
    if (!call)
        return std::nullopt;
    const QString version = call->version;
    return Versioned<StoredCall>{std::move(*call), version};
}

std::optional<Versioned<StoredCall>> frmaddcall::storedOpen() const {
    std::optional<Versioned<StoredCall>> call = storedNow();
    if (call && isClosedStatus(call->row.currentStatus))
        throw CallClosed();
    return call;
}

bool frmaddcall::hasUnstoredChanges() const {
    // A box that holds what no call can be stored with was typed into as well, though it
    // reads as no caller or no date.
    return !newCall_ &&
           (merge_.changes(entered()) || keptStatus_ || pickedLink(callerBox()).refused ||
            checkCallBoxes({Text7->text(), Text8->text()}, session_.shortdate) != CallCheck::Passed);
}

frmaddcall::ClosedMeanwhile frmaddcall::showClosedMeanwhile() {
    const std::optional<Versioned<StoredCall>> now = storedNow();
    if (!now)
        return ClosedMeanwhile::Gone;
    CallWrite typed = entered();
    const QString mine = typed.status;
    // The closing is the call's status now: the status box counts as left alone, so that
    // it shows the stored one.
    typed.status = listBoxOf(Combo3).loadedText.trimmed();
    merge_.take(*now, typed);
    showStatus(now->row);
    keptStatus_.reset();
    if (mine != typed.status && mine != now->row.currentStatus.trimmed())
        keptStatus_ = mine;
    setReadOnly(true);
    showHistory(CallStore(session_.db()).history(callNumber()));
    changesKept_ = hasUnstoredChanges();
    return changesKept_ ? ClosedMeanwhile::ChangesKept : ClosedMeanwhile::NothingKept;
}

void frmaddcall::saveSteps() {
    const CallStore store(session_.db());
    const QDateTime now = session_.clock().now();
    if (newCall_) {
        const std::optional<CallWrite> call = typedCall();
        if (!call || !callPasses(*call))
            return;
        if (callNumber() == 0 && isClosedStatus(call->status)) {
            session_.prompter().inform(
                QStringLiteral("You cannot close a call that has not been logged yet."));
            return;
        }
        LoggedCall logged;
        if (!guarded(session_.prompter(), [&] { logged = store.logCall(*call, now); }))
            return;
        Text10->setText(QString::number(logged.callId));
        ReportList* history = ListView1();
        history->addRow(historyRow(logged.opened, session_.shortdate), 0);
        history->setCurrentRow(0);
        session_.prompter().inform(QStringLiteral("Call Log number is ") + QString::number(logged.callId));
        newCall_ = false;
        // The list boxes now show the stored call.
        showStoredText(Combo2, call->faultType);
        showStoredText(Combo3, call->status);
        merge_.wrote(*call, logged.version);
        Command1->setText(QStringLiteral("Close"));
        Command4->setEnabled(true);
        return;
    }
    // Only what this window changed is written over the call as stored, once the call it
    // would store passes its checks, and nothing into a call someone else closed meanwhile.
    const int number = callNumber();
    bool askedOverKeptAction = false;
    const auto check = [&](const CallWrite& call) {
        if (!callPasses(call))
            return false;
        // An update closes the window: an action kept for the call goes only with its
        // user's word, and only once the call is to be stored.
        if (!keptAction_ || askedOverKeptAction)
            return true;
        askedOverKeptAction =
            session_.prompter().ask(
                QStringLiteral(
                    "The action you kept for this call has not been added. Update the call without it?"),
                Prompter::Buttons::YesNo, Prompter::Answer::No) == Prompter::Answer::Yes;
        return askedOverKeptAction;
    };
    const auto write = [&](const CallWrite& typed, const RowVersion& claim, bool writeRow) {
        const CallSaved saved = store.updateCall(number, typed, now, claim, writeRow);
        if (saved.callClosed)
            throw CallClosed();
        return decltype(merge_)::Written{saved.outcome, saved.version};
    };
    // What the window kept of a call found closed by someone else; none when it was not.
    std::optional<ClosedMeanwhile> closed;
    const SaveEnd end = saveRecord(session_.prompter(), [&] {
        // A call that could not be read has no version to save over.
        if (!merge_.isStored())
            throw AppError(errnum::NotFound,
                           QStringLiteral("This call could not be found; nothing was saved"));
        try {
            return keepingNothingIfGone(merge_.saveOver(
                session_.prompter(), [this] { return typedCall(); }, check, write,
                [this] { return storedOpen(); }));
        } catch (const CallClosed&) {
            closed = showClosedMeanwhile();
            return *closed == ClosedMeanwhile::Gone ? tellGone() : SaveEnd::Kept;
        }
    });
    if (end == SaveEnd::Saved) {
        unloadKeepingNothing();
        return;
    }
    if (end == SaveEnd::Gone || !closed)
        return;
    if (*closed == ClosedMeanwhile::NothingKept) {
        // What its user changed is stored as the call is now (they closed it too): the
        // update is done.
        unloadKeepingNothing();
        return;
    }
    session_.prompter().inform(
        QStringLiteral("This call has been closed by someone else since you opened it. Your changes are "
                       "kept: re-open the call and press Update to store them."));
}

SaveEnd frmaddcall::keepingNothingIfGone(SaveEnd end) {
    if (end == SaveEnd::Gone) {
        keptAction_.reset();
        changesKept_ = false;
    }
    return end;
}

SaveEnd frmaddcall::tellGone() {
    tellDeletedMeanwhile(session_.prompter(), QStringLiteral("call"), hasUnstoredChanges());
    return keepingNothingIfGone(SaveEnd::Gone);
}

void frmaddcall::reopenSteps() {
    const int number = callNumber();
    // Stored first: the window turns editable only for a call that is open again.
    bool changedMeanwhile = false;
    std::optional<Versioned<StoredCall>> reopened;
    QList<HistoryEntry> history;
    // A call deleted meanwhile is told as a save over it tells it, and the window closes.
    if (saveRecord(session_.prompter(), [&] {
            const CallStore store(session_.db());
            const QDateTime now = session_.clock().now();
            CallSaved saved = store.reopenCall(number, now, RowVersion(merge_.version()));
            // A re-open changes no box of the user's, only the status of a call that is
            // still closed: over someone else's change it asks nothing, and the call is
            // then shown as stored, with its history.
            if (saved.outcome == SaveOutcome::ChangedMeanwhile) {
                changedMeanwhile = true;
                saved = store.reopenCall(number, now, std::nullopt);
            }
            if (saved.outcome == SaveOutcome::Saved)
                reopened = storedNow();
            if (!reopened)
                return tellGone();
            if (changedMeanwhile)
                history = store.history(number);
            return SaveEnd::Saved;
        }) != SaveEnd::Saved)
        return;
    // The call as stored now, open again: a box its user left alone shows it, and the
    // changes kept from before someone else closed it stay for Update to store.
    setReadOnly(false);
    merge_.take(*reopened, entered());
    showStatus(reopened->row);
    if (keptStatus_) {
        Combo3->setEditText(*keptStatus_);
        keptStatus_.reset();
    }
    if (changedMeanwhile)
        showHistory(history);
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

bool frmaddcall::mayClose() {
    const bool action = keptAction_.has_value();
    const bool changes = changesKept_ && hasUnstoredChanges();
    if (!action && !changes)
        return true;
    QString question;
    if (action && changes)
        question = QStringLiteral("The action you kept for this call has not been added, and your changes to "
                                  "it are not stored. Close the window without them?");
    else if (action)
        question = QStringLiteral("The action you kept for this call has not been added. Close the window "
                                  "without it?");
    else
        question =
            QStringLiteral("Your changes to this call are not stored. Close the window without storing "
                           "them?");
    if (session_.prompter().ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) !=
        Prompter::Answer::Yes)
        return false;
    keptAction_.reset();
    changesKept_ = false;
    return true;
}

void frmaddcall::unloadKeepingNothing() {
    keptAction_.reset();
    changesKept_ = false;
    unload();
}

void frmaddcall::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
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
    if (after == AfterAction::Gone) {
        unloadKeepingNothing();
        return;
    }
    // The call is shown afresh, with its new entry and status or as someone else left it.
    auto* fresh = loadAfresh(number);
    if (!fresh)
        return;
    // What this window kept is stored, or handed to the new window; changes its user did
    // not store with the action were asked about.
    if (after == AfterAction::Stored && fresh->closedCall()) {
        session_.prompter().inform(QStringLiteral("Call Has Been Closed"));
        delete fresh;
        unloadKeepingNothing();
        return;
    }
    session_.navigator().addChild(fresh);
    unloadKeepingNothing();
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
    const bool withChanges = answer == Prompter::Answer::Yes;
    // A box that cannot be read refuses the changes before anything meets the stored call.
    if (withChanges && !typedCall())
        return false;
    SaveEnd end = SaveEnd::Kept;
    bool closed = false;
    bool refused = false;
    if (!guarded(p, [&] {
            if (withChanges) {
                end = storeActionWithChanges(number, note, status, closed, refused);
                return;
            }
            // The action alone, on a call someone else changed, goes on only with the user's
            // word: it was chosen for the call as this window showed it.
            const CallStore store(session_.db());
            const QDateTime now = session_.clock().now();
            bool deleted = false;
            const bool stored = saveOverStored(
                p, QStringLiteral("call"), merge_.version(),
                [&](const RowVersion& version) {
                    const ActionSaved saved =
                        store.addAction(number, std::nullopt, version, note.trimmed(), status, now);
                    closed = saved.callClosed;
                    deleted = saved.outcome == SaveOutcome::Deleted;
                    // A closed call is no question of whose changes win: it is told below.
                    return closed ? SaveOutcome::Saved : saved.outcome;
                },
                QStringLiteral("Add the action to the call as it is stored now?"));
            end = stored ? SaveEnd::Saved : deleted ? keepingNothingIfGone(SaveEnd::Gone) : SaveEnd::Kept;
        }))
        return false;
    // The call the changes would store is refused (said): the note is offered again.
    if (refused)
        return false;
    if (end == SaveEnd::Gone) {
        after = AfterAction::Gone;
        return true;
    }
    if (end == SaveEnd::Saved && !closed) {
        keptAction_.reset();
        after = AfterAction::Stored;
        return true;
    }
    // Nothing was stored: the action is kept for the next Add Action.
    keptAction_ = KeptAction{action, note};
    if (closed) {
        // The window shows the call closed, keeping the action and what was typed for
        // Re-Open.
        ClosedMeanwhile kept = ClosedMeanwhile::Gone;
        if (!guarded(p, [&] { kept = showClosedMeanwhile(); }))
            return true;
        switch (kept) {
        case ClosedMeanwhile::NothingKept:
            p.inform(QStringLiteral("This call has been closed by someone else since you opened it. Your "
                                    "action is kept: re-open the call and press Add Action to add it."));
            break;
        case ClosedMeanwhile::ChangesKept:
            p.inform(QStringLiteral("This call has been closed by someone else since you opened it. Your "
                                    "action and your changes are kept: re-open the call and press Add Action "
                                    "to store them."));
            break;
        case ClosedMeanwhile::Gone:
            tellGone();
            after = AfterAction::Gone;
            break;
        }
        return true;
    }
    // Changes the user meant to store stay in the window, as Update keeps them (a box both
    // users changed showing the other's value); otherwise the window shows the call as it
    // is stored now.
    if (!withChanges)
        after = AfterAction::ShowStored;
    return true;
}

SaveEnd frmaddcall::storeActionWithChanges(int number, const QString& note, const QString& status,
                                           bool& closed, bool& refused) {
    const CallStore store(session_.db());
    const QDateTime now = session_.clock().now();
    // The action's status is this window's change of the call's status, whatever its box
    // shows.
    const auto typed = [&]() -> std::optional<CallWrite> {
        std::optional<CallWrite> call = typedCall();
        if (call)
            call->status = status;
        return call;
    };
    const auto check = [&](const CallWrite& call) {
        refused = !callPasses(call);
        return !refused;
    };
    const auto write = [&](const CallWrite& call, const RowVersion& claim, bool writeRow) {
        const ActionSaved saved =
            store.addAction(number, writeRow ? std::optional<CallWrite>(call) : std::nullopt, claim,
                            note.trimmed(), status, now);
        // Told by the caller, not merged: a closed call takes no action.
        if (saved.callClosed)
            throw CallClosed();
        return decltype(merge_)::Written{saved.outcome, saved.version};
    };
    try {
        return keepingNothingIfGone(
            merge_.saveOver(session_.prompter(), typed, check, write, [this] { return storedOpen(); }));
    } catch (const CallClosed&) {
        closed = true;
        return SaveEnd::Kept;
    }
}

bool showListedCall(Session& session, int callId, const std::function<void()>& gone) {
    auto* call = new frmaddcall(session);
    bool loaded = false;
    openStored(
        session.prompter(),
        [&] {
            switch (call->loadcall(callId)) {
            case frmaddcall::LoadResult::Loaded:
                loaded = true;
                break;
            case frmaddcall::LoadResult::NotFound:
                throw AppError(errnum::NotFound, QStringLiteral("There are no calls with that Call ID"));
            case frmaddcall::LoadResult::Failed:
                break;
            }
        },
        gone);
    if (!loaded) {
        delete call;
        return false;
    }
    session.navigator().addChild(call);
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
    const int at = history_->currentRow();
    const std::optional<int> id = history_->currentId();
    if (!id)
        return;
    frmCallHistory view(session_);
    // An entry that is gone is told, and leaves the list.
    if (openStored(
            session_.prompter(),
            [&] {
                if (!view.load(*id))
                    throw AppError(errnum::NotFound, QStringLiteral("This history entry has been deleted"));
            },
            [&] { history_->removeRow(at); }))
        session_.dialogs().run(view);
}

} // namespace qf

#include "moc_frmaddcall.cpp"
