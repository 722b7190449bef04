#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "rowversion.h"

namespace qf {

// One stored call as the call window loads it, with its caller's names and extension
// as the Person row has them (also for a caller since marked deleted). Ids are 0 where
// the call has none.
struct StoredCall {
    int id = 0;
    QString faultType;
    QDate dateLogged;
    QDate dateRequired;
    QString currentStatus;
    int peripheralId = 0;
    QString description;
    QString resolution;
    int personId = 0;
    QDate dateClosed;
    int computerId = 0;
    QString surname;
    QString firstNames;
    QString extNo;
    QString version; // of the HelpdeskCalls row
};

// One entry of a call's history.
struct HistoryEntry {
    int id = 0;
    QDateTime date;
    QString status;
    QString action;
};

// A computer with its invoice, as the equipment panel shows it. hasInvoice is false
// when the computer has no invoice.
struct ComputerInfo {
    int id = 0;
    QString manufacturer;
    QString model;
    QString serialNumber;
    QString assetNumber;
    std::optional<int> warrantyLength;
    QString warrantyRef;
    QString wcontactNo;
    bool hasInvoice = false;
    QDate invoiceDate;
    QString invoiceNumber;
};

// A printer, scanner or monitor with its invoice. Texts that are NULL are empty.
struct PeripheralInfo {
    int id = 0;
    QString manufacturer;
    QString model;
    QString serialNo;
    QString assetNo;
    QString warrantyl;
    QString warrantycon;
    QString warrantyRef;
    std::optional<int> invoiceId;
    QDate invoiceDate;
    QString invoiceNumber;
};

// One row of the call lists. The originator is "surname, first names", each trimmed, and
// empty for a call logged without a caller.
struct CallListRow {
    int callId = 0;
    QString originator;
    QString status;
    QDate logged;
    QDate required;
    QString description;
};

} // namespace qf

// Moved in memory as plain bytes when a list of them grows.
Q_DECLARE_TYPEINFO(qf::CallListRow, Q_RELOCATABLE_TYPE);

namespace qf {

class BulkSelect;

// The calls of a call list in the list's order, read in place from the query's results:
// a row is made into a CallListRow (its texts) only when it is asked for, so that a list
// of every call fills at once. Copies share the results.
class CallRows {
public:
    int size() const { return d_ ? int(d_->order.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    CallListRow at(int row) const;
    // The row with only what its cell in that column of the list shows (callListCell):
    // a list sorted by a column reads that column of every row, not the others.
    CallListRow at(int row, int column) const;

private:
    friend class CallStore;
    struct Data {
        std::shared_ptr<const BulkSelect> calls;   // Call_ID, person_id, status, dates, description
        std::shared_ptr<const BulkSelect> callers; // Person_ID, "surname, first names", rank
        std::vector<int> order;                    // list row -> row of calls
        std::vector<int> caller;                   // row of calls -> row of callers, -1 for none
    };
    std::shared_ptr<const Data> d_;
};

// What the call window stores, on a new call as over a stored one: an id that is not
// set and a date that is not valid store none; the texts are stored as given. The
// window carries the equipment it loaded until another is picked, so a call keeps its
// computer and peripheral unless the user picks others.
struct CallWrite {
    bool operator==(const CallWrite&) const = default;

    std::optional<int> personId;
    QString faultType;
    QDate dateLogged;
    QDate dateRequired;
    QString description;
    QString resolution;
    QString status;
    std::optional<int> computerId;
    std::optional<int> peripheralId;
};

// A call just logged: its number and its "Opened Call" entry.
struct LoggedCall {
    int callId = 0;
    HistoryEntry opened;
    QString version; // of the new HelpdeskCalls row
};

// What a write over a stored call did. With any outcome but Saved nothing was written,
// nor when the call was found closed (callClosed).
struct CallSaved {
    SaveOutcome outcome = SaveOutcome::Saved;
    bool callClosed = false;
    std::optional<HistoryEntry> entry; // the history entry it filed, if any
    QString version;                   // of the call as written
};

// What became of an action on a call. Nothing was written with any outcome but Saved,
// nor when the call was found closed (callClosed), which is told rather than asked.
struct ActionSaved {
    SaveOutcome outcome = SaveOutcome::Saved;
    bool callClosed = false;
    std::optional<HistoryEntry> entry;
    QString version; // of the call as written
};

// The two lists the action and status pickers offer.
enum class PickTable { CallAction, CallStatus };

// All SQL of the help desk: calls, their history, the equipment a call is about and the
// call lists. Every write that the user sees as one step runs in one transaction.
// Throws DbError; a call that does not exist (any more) is AppError errnum::NotFound.
class CallStore {
public:
    explicit CallStore(const QSqlDatabase& db) : db_(db) {}

    // The entries of a picker in their fixed order.
    QStringList pickList(PickTable table) const;
    // The caller's extension; none when no employee has that id.
    std::optional<QString> extension(int personId) const;

    std::optional<StoredCall> call(int callId) const;
    // Newest first; entries of the same second, the later one first.
    QList<HistoryEntry> history(int callId) const;
    std::optional<HistoryEntry> historyEntry(int historyId) const;
    std::optional<ComputerInfo> computer(int computerId) const;
    std::optional<PeripheralInfo> peripheral(int peripheralId) const;
    // "manufacturer product version" of each product installed on the computer, by
    // manufacturer, product and version.
    QStringList installedSoftware(int computerId) const;

    // Inserts the call and its "Opened Call" entry, at the moment now (to the second).
    LoggedCall logCall(const CallWrite& call, const QDateTime& now) const;
    // Stores the call's fields over the call as it was loaded (see claimRow). With the
    // status "Closed" the call gets today as its date closed and a "Closed Call" entry,
    // which is returned; any other status clears the date closed and adds no entry. A
    // call that is closed takes no update, whatever its version (callClosed): it is
    // opened again only through reopenCall, and closed once. Without writeRow the call is
    // only claimed: nothing is written, and the outcome says whether it is still as loaded.
    CallSaved updateCall(int callId, const CallWrite& call, const QDateTime& now, const RowVersion& loaded,
                         bool writeRow = true) const;
    // Opens the call again, without a date closed, over the call as it was loaded, with a
    // "Reopened Call" entry. A call that someone else re-opened meanwhile gets no second
    // entry.
    CallSaved reopenCall(int callId, const QDateTime& now, const RowVersion& loaded) const;
    // An action's entry and the call's new status ("Closed" also dates the closing), with
    // the call window's changes stored first when there are any, over the call as it was
    // loaded (see claimRow), in one transaction. A call that is closed takes no action,
    // whatever its version: it is opened again only through reopenCall, and closed once.
    ActionSaved addAction(int callId, const std::optional<CallWrite>& changes, const RowVersion& loaded,
                          const QString& action, const QString& status, const QDateTime& now) const;

    // Every call, or the calls not closed: newest date logged first (calls without one
    // last), then by caller (calls without a caller first), newest call first.
    CallRows calls(bool openOnly) const;
    // The caller's calls, newest first.
    QList<CallListRow> callerCalls(int personId) const;
    // Sends callerCalls()'s select ahead (Sql::sendAhead).
    void sendCallerCallsAhead(int personId) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
