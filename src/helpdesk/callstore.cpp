#include "callstore.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QHash>

#include "db.h"
#include "errors.h"
#include "helpdeskrules.h"

namespace qf {

namespace {

// A moment of the program's clock as the server's timestamp text, to the second. The
// driver would send a date and time as UTC, which the server turns into its own time
// zone: a server in another zone would then store another wall-clock time.
QString timestampText(const QDateTime& moment) {
    return moment.date().toString(Qt::ISODate) + u' ' + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

// The call lists' columns, in the order readListRows reads them. The originator is
// made here, once per row of a list that can hold every call there is.
const QString kListColumns =
    QStringLiteral("select h.Call_ID, coalesce(trim(p.Surname) || ', ' || trim(p.FirstNames), ''), "
                   "h.CurrentStatus, h.Date_Logged, h.Date_Required, h.Description ");

QList<CallListRow> readListRows(Sql& q) {
    QList<CallListRow> rows;
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next()) {
        rows.append({q.toInt(0), q.text(1), q.text(2), q.toDate(3), q.toDate(4), q.text(5)});
    }
    return rows;
}

} // namespace

QStringList CallStore::pickList(PickTable table) const {
    // Table names come from this switch only.
    const QString sql = table == PickTable::CallAction
                            ? QStringLiteral("select Action from CallAction order by sort_seq, Action")
                            : QStringLiteral("select Status from CallStatus order by sort_seq, Status");
    Sql q(db_, sql);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.text(0).trimmed();
    return out;
}

std::optional<QString> CallStore::extension(int personId) const {
    Sql q(db_, QStringLiteral("select ExtNo from Person where Person_ID = ?"));
    q.bind(personId).exec();
    if (!q.next())
        return std::nullopt;
    return q.text(0);
}

std::optional<StoredCall> CallStore::call(int callId) const {
    Sql q(db_,
          QStringLiteral("select h.Call_ID, h.Fault_Type, h.Date_Logged, h.Date_Required, h.CurrentStatus, "
                         "h.peripheral_ID, h.Description, h.Resolution, h.person_id, h.DateClosed, "
                         "h.computer_id, p.Surname, p.FirstNames, p.ExtNo, h.xmin::text "
                         "from HelpdeskCalls h left join Person p on p.Person_ID = h.person_id "
                         "where h.Call_ID = ?"));
    q.bind(callId).exec();
    if (!q.next())
        return std::nullopt;
    StoredCall c;
    c.id = q.toInt(0);
    c.faultType = q.text(1);
    c.dateLogged = q.toDate(2);
    c.dateRequired = q.toDate(3);
    c.currentStatus = q.text(4);
    c.peripheralId = q.toInt(5);
    c.description = q.text(6);
    c.resolution = q.text(7);
    c.personId = q.toInt(8);
    c.dateClosed = q.toDate(9);
    c.computerId = q.toInt(10);
    c.surname = q.text(11);
    c.firstNames = q.text(12);
    c.extNo = q.text(13);
    c.version = q.text(14);
    return c;
}

QList<HistoryEntry> CallStore::history(int callId) const {
    Sql q(db_,
          QStringLiteral("select CallHistory_ID, Date, Status, Action from CallHistory where Call_ID = ? "
                         "order by Date desc, CallHistory_ID desc"));
    q.bind(callId).exec();
    QList<HistoryEntry> out;
    while (q.next())
        out.append({q.toInt(0), q.value(1).toDateTime(), q.text(2), q.text(3)});
    return out;
}

std::optional<HistoryEntry> CallStore::historyEntry(int historyId) const {
    Sql q(db_, QStringLiteral("select CallHistory_ID, Date, Status, Action from CallHistory "
                              "where CallHistory_ID = ?"));
    q.bind(historyId).exec();
    if (!q.next())
        return std::nullopt;
    return HistoryEntry{q.toInt(0), q.value(1).toDateTime(), q.text(2), q.text(3)};
}

std::optional<ComputerInfo> CallStore::computer(int computerId) const {
    Sql q(db_, QStringLiteral("select c.Computer_ID, c.Manufacturer, c.Model, c.SerialNumber, c.AssetNumber, "
                              "c.WarrantyLength, c.WarrantyRef, c.wcontactno, i.Invoice_ID is not null, "
                              "i.InvoiceDate, i.InvoiceNumber "
                              "from Computers c left join Invoices i on i.Invoice_ID = c.Invoice_ID "
                              "where c.Computer_ID = ?"));
    q.bind(computerId).exec();
    if (!q.next())
        return std::nullopt;
    ComputerInfo c;
    c.id = q.toInt(0);
    c.manufacturer = q.text(1);
    c.model = q.text(2);
    c.serialNumber = q.text(3);
    c.assetNumber = q.text(4);
    c.warrantyLength = q.optionalInt(5);
    c.warrantyRef = q.text(6);
    c.wcontactNo = q.text(7);
    c.hasInvoice = q.toBool(8);
    c.invoiceDate = q.toDate(9);
    c.invoiceNumber = q.text(10);
    return c;
}

std::optional<PeripheralInfo> CallStore::peripheral(int peripheralId) const {
    Sql q(db_, QStringLiteral("select p.peripheral_ID, p.Manufacturer, p.Model, p.SerialNo, p.AssetNo, "
                              "p.warrantyl, p.warrantycon, p.WarrantyRef, p.Invoice_ID, i.InvoiceDate, "
                              "i.InvoiceNumber "
                              "from Peripherals p left join Invoices i on i.Invoice_ID = p.Invoice_ID "
                              "where p.peripheral_ID = ?"));
    q.bind(peripheralId).exec();
    if (!q.next())
        return std::nullopt;
    PeripheralInfo p;
    p.id = q.toInt(0);
    p.manufacturer = q.text(1);
    p.model = q.text(2);
    p.serialNo = q.text(3);
    p.assetNo = q.text(4);
    p.warrantyl = q.text(5);
    p.warrantycon = q.text(6);
    p.warrantyRef = q.text(7);
    p.invoiceId = q.optionalInt(8);
    p.invoiceDate = q.toDate(9);
    p.invoiceNumber = q.text(10);
    return p;
}

QStringList CallStore::installedSoftware(int computerId) const {
    Sql q(db_, QStringLiteral("select s.Manufacturer, s.Product, s.Version from ComputerSoftware cs "
                              "left join Software s on s.Software_ID = cs.Software_ID "
                              "where cs.Computer_ID = ? order by s.Manufacturer, s.Product, s.Version"));
    q.bind(computerId).exec();
    QStringList out;
    while (q.next())
        out << helpdesk::softwareRowText(q.text(0), q.text(1), q.text(2));
    return out;
}

namespace {

// An entry's insert, prepared before the write's transaction opens. Each write below
// prepares its statements first: after a refused statement the transaction is rolled
// back before they are freed, which the server cannot do inside an aborted transaction.
class EntryInsert {
public:
    explicit EntryInsert(const QSqlDatabase& db)
        : q_(db, QStringLiteral("insert into CallHistory (Call_ID, Date, Status, Action) "
                                "values (?, ?::timestamp, ?, ?) returning CallHistory_ID, Date")) {}

    HistoryEntry run(int callId, const QDateTime& now, const QString& status, const QString& action) {
        q_.bind(callId).bind(timestampText(now)).bind(textValue(status)).bind(textValue(action)).exec();
        if (!q_.next())
            throw DbError(DbErrorKind::Other, QString(), QStringLiteral("The statement returned no id"),
                          QStringLiteral("insert into CallHistory"));
        return {q_.toInt(0), q_.value(1).toDateTime(), status, action};
    }

private:
    Sql q_;
};

// A call's columns, in the order in which the insert and the update name them.
Sql& bindCall(Sql& q, const CallWrite& c, const QVariant& dateClosed) {
    return q.bind(intOrNull(c.personId))
        .bind(textValue(c.faultType))
        .bind(dateOrNull(c.dateLogged))
        .bind(dateOrNull(c.dateRequired))
        .bind(textValue(c.description))
        .bind(textValue(c.resolution))
        .bind(textValue(c.status))
        .bind(dateClosed)
        .bind(intOrNull(c.computerId))
        .bind(intOrNull(c.peripheralId));
}

} // namespace

LoggedCall CallStore::logCall(const CallWrite& c, const QDateTime& now) const {
    const bool closed = helpdesk::isClosedStatus(c.status);
    Sql insert(db_,
               QStringLiteral("insert into HelpdeskCalls (person_id, Fault_Type, Date_Logged, Date_Required, "
                              "Description, Resolution, CurrentStatus, DateClosed, computer_id, "
                              "peripheral_ID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning Call_ID"));
    EntryInsert entry(db_);
    WriteScope scope(db_);
    LoggedCall out;
    out.callId = bindCall(insert, c, closed ? QVariant(now.date()) : nullDate()).execReturningId();
    // The opening entry says "Open" whatever status the call was logged with.
    out.opened = entry.run(out.callId, now, helpdesk::kOpen, QStringLiteral("Opened Call"));
    out.version = currentVersion(db_, versioned::HelpdeskCalls, out.callId);
    scope.commit();
    return out;
}

namespace {

// A stored call's fields as the call window writes them, prepared as EntryInsert is.
// Every column as given, as an insert would store it: what is unset stores no value.
class CallFieldsUpdate {
public:
    explicit CallFieldsUpdate(const QSqlDatabase& db)
        : q_(db, QStringLiteral("update HelpdeskCalls set person_id = ?, Fault_Type = ?, Date_Logged = ?, "
                                "Date_Required = ?, Description = ?, Resolution = ?, CurrentStatus = ?, "
                                "DateClosed = ?, computer_id = ?, peripheral_ID = ? where Call_ID = ?")) {}

    void run(int callId, const CallWrite& c, const QVariant& dateClosed) {
        bindCall(q_, c, dateClosed).bind(callId).exec();
    }

private:
    Sql q_;
};

// The stored status of a call, read under the lock of claimRow.
class StoredStatus {
public:
    explicit StoredStatus(const QSqlDatabase& db)
        : q_(db, QStringLiteral("select CurrentStatus from HelpdeskCalls where Call_ID = ?")) {}

    bool closed(int callId) {
        q_.bind(callId).exec();
        return q_.next() && helpdesk::isClosedStatus(q_.text(0));
    }

private:
    Sql q_;
};

} // namespace

CallSaved CallStore::updateCall(int callId, const CallWrite& c, const QDateTime& now,
                                const RowVersion& loaded, bool writeRow) const {
    const bool closing = helpdesk::isClosedStatus(c.status);
    CallFieldsUpdate update(db_);
    StoredStatus stored(db_);
    EntryInsert entry(db_);
    WriteScope scope(db_);
    CallSaved out;
    out.outcome = claimRow(db_, versioned::HelpdeskCalls, callId, loaded);
    if (out.outcome == SaveOutcome::Deleted)
        return out;
    // Looked at before the version, as an action does: a call closed meanwhile is no
    // question of whose changes win, nothing is written into it.
    out.callClosed = stored.closed(callId);
    if (out.callClosed || out.outcome != SaveOutcome::Saved)
        return out;
    if (writeRow) {
        update.run(callId, c, closing ? QVariant(now.date()) : nullDate());
        if (closing)
            out.entry = entry.run(callId, now, helpdesk::kClosed, QStringLiteral("Closed Call"));
    }
    out.version = currentVersion(db_, versioned::HelpdeskCalls, callId);
    scope.commit();
    return out;
}

CallSaved CallStore::reopenCall(int callId, const QDateTime& now, const RowVersion& loaded) const {
    StoredStatus stored(db_);
    Sql update(db_, QStringLiteral(
                        "update HelpdeskCalls set CurrentStatus = ?, DateClosed = null where Call_ID = ?"));
    EntryInsert entry(db_);
    WriteScope scope(db_);
    CallSaved out;
    out.outcome = claimRow(db_, versioned::HelpdeskCalls, callId, loaded);
    if (out.outcome != SaveOutcome::Saved)
        return out;
    // Re-opened meanwhile by someone else: open already, with its one entry.
    if (stored.closed(callId)) {
        update.bind(helpdesk::kOpen).bind(callId).exec();
        out.entry = entry.run(callId, now, helpdesk::kOpen, QStringLiteral("Reopened Call"));
    }
    out.version = currentVersion(db_, versioned::HelpdeskCalls, callId);
    scope.commit();
    return out;
}

ActionSaved CallStore::addAction(int callId, const std::optional<CallWrite>& changes,
                                 const RowVersion& loaded, const QString& action, const QString& status,
                                 const QDateTime& now) const {
    const bool closing = helpdesk::isClosedStatus(status);
    StoredStatus stored(db_);
    CallFieldsUpdate update(db_);
    Sql statusOnly(
        db_, QStringLiteral("update HelpdeskCalls set CurrentStatus = ?, "
                            "DateClosed = case when ? then ?::date else DateClosed end where Call_ID = ?"));
    EntryInsert entry(db_);
    WriteScope scope(db_);
    ActionSaved out;
    out.outcome = claimRow(db_, versioned::HelpdeskCalls, callId, loaded);
    if (out.outcome == SaveOutcome::Deleted)
        return out;
    // Looked at before the version: a call closed meanwhile is no question of whose
    // changes win, an action cannot be taken on it at all.
    out.callClosed = stored.closed(callId);
    if (out.callClosed || out.outcome != SaveOutcome::Saved)
        return out;
    if (changes) {
        CallWrite fields = *changes;
        fields.status = status;
        update.run(callId, fields, closing ? QVariant(now.date()) : nullDate());
    } else {
        statusOnly.bind(textValue(status)).bind(closing).bind(now.date()).bind(callId).exec();
    }
    out.entry = entry.run(callId, now, status, action);
    out.version = currentVersion(db_, versioned::HelpdeskCalls, callId);
    scope.commit();
    return out;
}

CallListRow CallRows::at(int row) const {
    const int r = d_->order.at(size_t(row));
    const int c = d_->caller[size_t(r)];
    const BulkSelect& q = *d_->calls;
    return {q.toInt(r, 0),  c < 0 ? QString() : d_->callers->text(c, 1),
            q.text(r, 2),   q.toDate(r, 3),
            q.toDate(r, 4), q.text(r, 5)};
}

CallListRow CallRows::at(int row, int column) const {
    const int r = d_->order.at(size_t(row));
    const BulkSelect& q = *d_->calls;
    CallListRow call;
    switch (column) {
    case 0:
        call.callId = q.toInt(r, 0);
        break;
    case 1:
        if (const int c = d_->caller[size_t(r)]; c >= 0)
            call.originator = d_->callers->text(c, 1);
        break;
    case 2:
        call.status = q.text(r, 2);
        break;
    case 3:
        call.logged = q.toDate(r, 3);
        break;
    case 4:
        call.required = q.toDate(r, 4);
        break;
    case 5:
        call.description = q.text(r, 5);
        break;
    default:
        return at(row);
    }
    return call;
}

CallRows CallStore::calls(bool openOnly) const {
    // The calls come in the order an index holds them, newest date logged first (calls
    // without a date last) and newest call first, so that the server sorts nothing. The
    // calls of one day are then put in their callers' name order (calls without a caller
    // first) here: a second statement ranks every name as the server orders the citext
    // names (lower case, then the database's collation), read in the order of an index
    // on the names. Equal names share a rank, so their calls stay newest first.
    auto d = std::make_shared<CallRows::Data>();
    d->callers = std::make_shared<const BulkSelect>(
        db_, QStringLiteral("select Person_ID, coalesce(trim(Surname) || ', ' || trim(FirstNames), ''), "
                            "dense_rank() over (order by Surname, FirstNames) from Person"));
    const BulkSelect& names = *d->callers;
    const RowOfId callerRow(names);
    std::vector<int> rankOf(size_t(names.size()));
    for (int r = 0; r < names.size(); ++r)
        rankOf[size_t(r)] = names.toInt(r, 2);

    // 'Closed' stands in the text so that the open calls' partial index applies.
    d->calls = std::make_shared<const BulkSelect>(
        db_, QStringLiteral("select Call_ID, person_id, CurrentStatus, Date_Logged, Date_Required, "
                            "Description from HelpdeskCalls ") +
                 (openOnly ? QStringLiteral("where CurrentStatus <> 'Closed' ") : QString()) +
                 QStringLiteral("order by Date_Logged desc nulls last, Call_ID desc"));
    const BulkSelect& q = *d->calls;
    const int n = q.size();
    d->order.resize(size_t(n));
    std::iota(d->order.begin(), d->order.end(), 0);
    d->caller.assign(size_t(n), -1);
    std::vector<int> ranks(size_t(n), 0);
    for (int r = 0; r < n; ++r) {
        if (q.isNull(r, 1))
            continue;
        const int c = callerRow.row(q.toInt(r, 1));
        if (c >= 0) {
            d->caller[size_t(r)] = c;
            ranks[size_t(r)] = rankOf[size_t(c)];
        }
    }
    // Each day's calls by their callers' rank; equal ranks keep the server's order.
    auto byRank = [&](int a, int b) { return ranks[size_t(a)] < ranks[size_t(b)]; };
    // Two calls share a day when their dates read the same (toDate): a date is compared
    // as the server wrote it, and dates it cannot read (none, or not ten characters) all
    // count as one day, as they did when read.
    auto sameDay = [](QByteArrayView x, QByteArrayView y) {
        return x.size() == 10 && y.size() == 10 ? x == y : x.size() != 10 && y.size() != 10;
    };
    int dayStart = 0;
    QByteArrayView day = n > 0 ? q.bytes(0, 3) : QByteArrayView();
    for (int r = 1; r <= n; ++r) {
        const QByteArrayView date = r < n ? q.bytes(r, 3) : QByteArrayView();
        if (r < n && sameDay(date, day))
            continue;
        if (r - dayStart > 1)
            std::stable_sort(d->order.begin() + dayStart, d->order.begin() + r, byRank);
        dayStart = r;
        day = date;
    }
    CallRows rows;
    rows.d_ = std::move(d);
    return rows;
}

namespace {
Sql callerCallsSql(const QSqlDatabase& db, int personId) {
    Sql q(db, kListColumns + QStringLiteral("from HelpdeskCalls h join Person p on p.Person_ID = h.person_id "
                                            "where h.person_id = ? order by h.Call_ID desc"));
    q.bind(personId);
    return q;
}
} // namespace

QList<CallListRow> CallStore::callerCalls(int personId) const {
    Sql q = callerCallsSql(db_, personId);
    q.exec();
    return readListRows(q);
}

void CallStore::sendCallerCallsAhead(int personId) const {
    callerCallsSql(db_, personId).sendAhead();
}

} // namespace qf
