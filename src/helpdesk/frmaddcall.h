#pragma once

#include "callstore.h"
#include "childwindow.h"
#include "helpdeskrules.h"
#include "picklink.h"
#include "rowmerge.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qf {

class LazyPages;
class ReportList;
class Session;

// The call window: one help-desk call with its caller, fault type, dates, status,
// problem and resolution, the equipment it is about and its history. A new call
// (NewCall) is logged with Log Call; a stored one (loadcall) is updated, or re-opened
// when closed.
class frmaddcall : public ChildWindow {
    Q_OBJECT
public:
    // What loadcall reports to its opener. On Failed the error has been shown.
    enum class LoadResult { Loaded, NotFound, Failed };

    explicit frmaddcall(Session& session, QWidget* parent = nullptr);

    // Marks the window as a new call, whatever is passed. Set before the window shows.
    void NewCall(bool value);
    // Fills this fresh window with the stored call. NotFound: no call has that id (the
    // program's error 447), and nothing of any call is shown.
    LoadResult loadcall(int callId);
    // True when the status box says exactly "Closed".
    bool closedCall() const;

    // Call details
    QComboBox* Combo1; // caller
    QLabel* Text4;     // extension
    QComboBox* Combo2; // fault type
    QLineEdit* Text7;  // date logged
    QLineEdit* Text8;  // date required
    QPushButton* Command19;
    QComboBox* Combo3; // current status
    QLabel* Label9;    // date closed
    QPushButton* Command4;
    QLabel* Text10; // call number
    // Problem, resolution and history
    QTabWidget* SSTab2;
    QPlainTextEdit* Text6;
    QPlainTextEdit* Text1;
    // The call's history. Its page is made when its tab first comes up, or here.
    ReportList* ListView1();
    // Equipment panel
    QTabWidget* SSTab1;
    QLabel* Combo7;
    QLabel* combo9;
    QLabel* Combo8;
    QLabel* combo10;
    QLabel* combo11;
    QPushButton* Command6;
    QListWidget* ListView2;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void ListView1_DblClick();
    void ListView2_DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A kept action, or changes kept from a call closed meanwhile, are left only with the
    // user's word.
    void closeEvent(QCloseEvent* event) override;

private:
    // The most the problem and resolution boxes hold.
    static constexpr int kCallTextLength = 400;

    void Form_Load();
    void ensureLoaded();
    // The equipment panel's pages: the computer's and the software's are made with the
    // window, the peripheral's when its tab first comes up or a peripheral is shown.
    void buildPanel();
    QWidget* makeHistoryPage();
    QWidget* makePeripheralPage();
    void clearequipment();
    void showComputer(helpdesk::FillPath path, int computerId);
    void showPeripheral(helpdesk::FillPath path, int peripheralId);
    // The call's computer or peripheral (0: none) in place of the one the panel shows.
    void showCallComputer(int computerId);
    void showCallPeripheral(int peripheralId);
    void fillSoftware(bool markProblem);
    void setReadOnly(bool readOnly);
    void saveSteps();
    void reopenSteps();
    int callNumber() const;
    // Each box a field of the call, as a save writes it and as the stored call shows in it.
    void addFields();
    void showCaller(const StoredCall& call);
    void showStatus(const StoredCall& call);
    // The call as the boxes hold it, as a save stores it.
    CallWrite entered() const;
    // The same for a save: none when a box holds what cannot be read as a value at all (a
    // caller, fault type or status that is not in its list, a date that is no date), its
    // message shown with the focus in the box.
    std::optional<CallWrite> typedCall();
    // The call's checks of the call a save would store (after the merge, which the boxes
    // then show): false (said, with the focus in the box) when it lacks what a call needs.
    bool callPasses(const CallWrite& call);
    // Date Logged refused, empty or no date: a call keeps the date it was logged.
    void refuseDateLogged();
    // The call as stored now, for a save over it; none when it is gone.
    std::optional<Versioned<StoredCall>> storedNow() const;
    // The same for a save that stops at a call closed meanwhile (throws CallClosed).
    std::optional<Versioned<StoredCall>> storedOpen() const;
    // The history list shows these entries (newest first).
    void showHistory(const QList<HistoryEntry>& entries);
    // What a window whose save or action found the call closed by someone else kept.
    enum class ClosedMeanwhile {
        NothingKept, // its user changed nothing that is not stored as the call is now
        ChangesKept, // its user's changes wait in the boxes for Re-Open
        Gone,        // the call has been deleted since: nothing is shown
    };
    // Shows the call as stored now: closed, read-only, with its history. A box its user
    // left alone shows the stored value; what its user changed stays in its box for Re-Open
    // and the next save (a box the other user changed too is asked about then); a status of
    // the user's own waits until Re-Open, the status box showing "Closed".
    ClosedMeanwhile showClosedMeanwhile();
    // The caller box as a save finds it.
    PickBox callerBox() const;
    // True when the boxes, or the status kept for Re-Open, hold changes that are not stored.
    bool hasUnstoredChanges() const;
    // What the window does once an action's dialogs are done.
    enum class AfterAction {
        Stay,       // nothing was stored: the window stays as it is
        Stored,     // the action is stored: the call is shown afresh, or closed
        ShowStored, // someone else's call stands: the call is shown as stored
        Gone,       // the call has been deleted (told): the window closes
    };
    // Stores an action the note dialog confirmed, with the changes of this window when
    // its user says so, over the call as this window loaded it; false leaves the note
    // dialog open. after says what the window does next. An action the call does not
    // take (kept from over someone else's change, or the call closed meanwhile) is kept
    // for the next Add Action.
    bool storeAction(int callNumber, const QString& action, const QString& note, const QString& status,
                     AfterAction& after);
    // The action with the window's changes: what its user changed is written over the call
    // as stored now (see RowMerge), with the action's status, once the call to be stored
    // passes its checks. Kept when nothing was stored (asked, or refused: refused is set);
    // closed is set for a call closed meanwhile.
    SaveEnd storeActionWithChanges(int callNumber, const QString& note, const QString& status, bool& closed,
                                   bool& refused);
    // A save that ended Gone (told) leaves nothing kept that the window's close would ask
    // about.
    SaveEnd keepingNothingIfGone(SaveEnd end);
    // Tells that the call has been deleted by someone else, as a save over it does, for a
    // step that found it gone without one; Gone.
    SaveEnd tellGone();
    // A new window holding the stored call, and the action this one keeps, not shown yet;
    // nullptr when it could not be loaded (said).
    frmaddcall* loadAfresh(int callNumber);
    // True when the window may close: it keeps nothing, or its user said to leave what it
    // keeps (asked, "... Close the window without it?").
    bool mayClose();
    // Closes the window once what it kept is stored, taken over by a new window, or given
    // up by its user's answer.
    void unloadKeepingNothing();

    Session& session_;
    LazyPages* callPages_ = nullptr;      // SSTab2: the history
    LazyPages* equipmentPages_ = nullptr; // SSTab1: the peripheral
    ReportList* history_ = nullptr;
    // The peripheral page's values and its Contact Info button.
    QLabel* combo14 = nullptr;
    QLabel* combo15 = nullptr;
    QLabel* combo16 = nullptr;
    QLabel* combo17 = nullptr;
    QLabel* combo18 = nullptr;
    QPushButton* Command3 = nullptr;
    bool readOnly_ = false;
    bool loaded_ = false;
    bool newCall_ = false;
    int callerId_ = 0;     // the caller chosen last, for the pickers
    int loadedCaller_ = 0; // the stored call's caller, and its entry as the box showed it
    QString loadedCallerText_;
    int computerId_ = 0;
    int peripheralId_ = 0;
    // What Contact Info shows, of the computer and of the peripheral: the peripheral's
    // where it has them.
    struct Contacts {
        QString invoiceNumber;
        QString warrantyContact;
        QString warrantyRef;
    };
    Contacts computerContacts_;
    Contacts peripheralContacts_;
    // The date logged a call without one shows: the day the window opened.
    QDate noDateLogged_;
    // The stored call as loaded or last stored here, box by box.
    RowMerge<StoredCall, CallWrite> merge_{QStringLiteral("call")};
    // An action and its note as typed that the call did not take; Add Action offers
    // them again.
    struct KeptAction {
        QString action;
        QString note;
    };
    std::optional<KeptAction> keptAction_;
    // The status its user chose for a call someone else closed meanwhile: the status box
    // shows it again once the call is re-opened.
    std::optional<QString> keptStatus_;
    // Set when a save or an action found the call closed and the boxes kept their user's
    // changes for Re-Open.
    bool changesKept_ = false;
};

// A new call window holding the stored call, shown in the main window; nullptr when it
// could not be loaded, which has been said ("There are no calls with that Call ID", or
// the error).
frmaddcall* showCall(Session& session, int callId);
// The same for a call of a list: a call deleted since it was listed is told ("There are no
// calls with that Call ID") and gone() runs, so that the list drops its row. True once
// shown.
bool showListedCall(Session& session, int callId, const std::function<void()>& gone);

} // namespace qf
