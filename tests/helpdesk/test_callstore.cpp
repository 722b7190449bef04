// The help desk's SQL: calls and their history written in one step each, the orders of
// the lists, the pickers and the history, and the equipment a call is about.
#include <QTest>

#include "callstore.h"
#include "dates.h"
#include "errors.h"
#include "helpdeskfixture.h"
#include "helpdeskrules.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

// A fixed "now" with 700 milliseconds, so the tests can see that history dates are kept only to
// the second.
const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 15, 16, 700));

// A minimal write: fault type, description, an empty resolution and the given status. The caller,
// the dates and the equipment are left unset.
CallWrite write(const QString& status) {
    CallWrite w;
    w.faultType = "Network";
    w.description = "No network";
    w.resolution = "";
    w.status = status;
    return w;
}

} // namespace

// Calls CallStore directly against the session's database and checks the rows it leaves using the
// fixture's helpers; no window is involved.
class TestCallStore : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and data row.
    void init() { failOnDriverWarnings(); }

    // Log Call: the call and its one "Opened Call" entry, dated to the second as the
    // list then shows it; the entry says "Open" whatever the call's status.
    void logCallWritesCallAndEntry() {
        TestSession ts;
        QF_CONNECT(ts);
        const int person = addPerson(ts.db(), "Smith", "Ann");
        CallWrite w = write("In Progress");
        w.personId = person;
        w.dateLogged = d("2026-03-10");
        // An apostrophe, a percent sign and an underscore, each special in SQL text or patterns,
        // must come back unchanged.
        w.description = "it's 100% broken_";
        const LoggedCall logged = CallStore(ts.db()).logCall(w, kNow);
        QVERIFY(logged.callId > 0);
        // The 700 ms of kNow are dropped, so 14:15:16.700 is stored as 14:15:16.
        QCOMPARE(logged.opened.date, QDateTime(QDate(2026, 3, 10), QTime(14, 15, 16)));
        // The entry reads Open even though the call was written as In Progress.
        QCOMPARE(logged.opened.status, QString("Open"));
        QCOMPARE(logged.opened.action, QString("Opened Call"));
        const std::optional<StoredCall> c = CallStore(ts.db()).call(logged.callId);
        QVERIFY(c);
        QCOMPARE(c->personId, person);
        QCOMPARE(c->surname, QString("Smith"));
        QCOMPARE(c->currentStatus, QString("In Progress"));
        QCOMPARE(c->description, QString("it's 100% broken_"));
        QCOMPARE(c->dateLogged, d("2026-03-10"));
        // Unset dates come back invalid, and an unset computer comes back as 0.
        QVERIFY(!c->dateRequired.isValid());
        QVERIFY(!c->dateClosed.isValid());
        QCOMPARE(c->computerId, 0);
        const QList<HistoryEntry> h = CallStore(ts.db()).history(logged.callId);
        QCOMPARE(h.size(), 1);
        // The single history row is the entry logCall returned, with the same id and the same
        // truncated date.
        QCOMPARE(h.first().id, logged.opened.id);
        QCOMPARE(h.first().date, logged.opened.date);
    }

    // A refused entry takes the call with it.
    void failedEntryStoresNoCall() {
        TestSession ts;
        QF_CONNECT(ts);
        // With history inserts refused, logCall must throw DbError and leave no call row. The call
        // and its entry are therefore written as one unit.
        refuseHistoryInserts(ts.db());
        bool failed = false;
        try {
            CallStore(ts.db()).logCall(write("Open"), kNow);
        } catch (const DbError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 0);
    }

    // Update and Close: "Closed" dates the closing and adds one entry; any other status
    // clears the date closed. The caller, the dates and the equipment are stored as given.
    void updateCall_data() {
        QTest::addColumn<QString>("status");
        // "closes" says whether the status should date the closing and add an entry.
        QTest::addColumn<bool>("closes");
        QTest::newRow("closed") << "Closed" << true;
        // The match is on the exact word. Lowercase "closed" is stored as a plain status and
        // neither dates nor logs a closing.
        QTest::newRow("closed in other letters") << "closed" << false;
        QTest::newRow("another status") << "Awaiting User" << false;
    }
    void updateCall() {
        QFETCH(QString, status);
        QFETCH(bool, closes);
        TestSession ts;
        QF_CONNECT(ts);
        const int person = addPerson(ts.db(), "Smith", "Ann");
        const int computer = addComputer(ts.db(), {});
        CallSeed seed;
        seed.personId = person;
        seed.computerId = computer;
        seed.logged = d("2026-03-01");
        seed.required = d("2026-03-20");
        seed.closed = d("2026-02-01"); // a stale date from an earlier closing
        const int id = addCall(ts.db(), seed);
        CallWrite w = write(status);
        w.personId = person;
        w.computerId = computer;
        w.dateLogged = d("2026-03-02");
        w.dateRequired = d("2026-03-21");
        const std::optional<HistoryEntry> entry =
            CallStore(ts.db()).updateCall(id, w, kNow, std::nullopt).entry;
        // An entry comes back only when the update closes the call.
        QCOMPARE(bool(entry), closes);
        const CallState s = callState(ts.db(), id);
        QCOMPARE(s.status, status);
        // Closing dates the call with kNow's day, 2026-03-10. Any other status clears the stale
        // 2026-02-01 to no date.
        QCOMPARE(s.closed, closes ? d("2026-03-10") : QDate());
        QCOMPARE(s.logged, d("2026-03-02"));
        QCOMPARE(s.required, d("2026-03-21"));
        QCOMPARE(s.entries, closes ? 1 : 0);
        // The caller and the computer are written back exactly as given.
        QCOMPARE(scalar(ts.db(), "select person_id from HelpdeskCalls where Call_ID = ?", {id}).toInt(),
                 person);
        QCOMPARE(scalar(ts.db(), "select computer_id from HelpdeskCalls where Call_ID = ?", {id}).toInt(),
                 computer);
        if (entry) {
            QCOMPARE(entry->status, QString("Closed"));
            QCOMPARE(entry->action, QString("Closed Call"));
        }
    }

    // An update stores what is unset as no value, exactly as a new call without it: the
    // stored caller, dates and equipment do not stay behind.
    void updateStoresUnsetAsNone() {
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.personId = addPerson(ts.db(), "Smith", "Ann");
        seed.computerId = addComputer(ts.db(), {});
        seed.peripheralId = addPeripheral(ts.db(), PeripheralSeed{});
        seed.logged = d("2026-03-01");
        seed.required = d("2026-03-20");
        const int id = addCall(ts.db(), seed);
        const CallStore store(ts.db());
        // write("Open") leaves the caller, dates, computer and peripheral unset. Each stored value
        // becomes null rather than keeping the seeded one.
        QCOMPARE(store.updateCall(id, write("Open"), kNow, std::nullopt).outcome, SaveOutcome::Saved);
        const CallState s = callState(ts.db(), id);
        QVERIFY(s.person.isNull());
        QVERIFY(s.logged.isNull());
        QVERIFY(s.required.isNull());
        QVERIFY(scalar(ts.db(), "select computer_id from HelpdeskCalls where Call_ID = ?", {id}).isNull());
        QVERIFY(scalar(ts.db(), "select peripheral_ID from HelpdeskCalls where Call_ID = ?", {id}).isNull());
        // The same write as a new call stores the same row.
        const LoggedCall logged = store.logCall(write("Open"), kNow);
        const CallState n = callState(ts.db(), logged.callId);
        QCOMPARE(n.person.isNull(), s.person.isNull());
        QCOMPARE(n.required, s.required);
    }

    void reopenAndActions() {
        TestSession ts;
        QF_CONNECT(ts);
        CallSeed seed;
        seed.status = "Closed";
        seed.closed = d("2026-03-01");
        const int id = addCall(ts.db(), seed);
        const CallStore store(ts.db());

        // Reopening a closed call sets it to Open, clears the date closed and logs one Reopened
        // Call entry.
        const std::optional<HistoryEntry> reopened = store.reopenCall(id, kNow, std::nullopt).entry;
        QVERIFY(reopened);
        QCOMPARE(reopened->action, QString("Reopened Call"));
        CallState s = callState(ts.db(), id);
        QCOMPARE(s.status, QString("Open"));
        QVERIFY(!s.closed.isValid());
        QCOMPARE(s.entries, 1);

        // An action with a new status changes the call's status and adds one entry, but sets no
        // closing date.
        QCOMPARE(store.addAction(id, {}, std::nullopt, "Telephoned user - no answer", "Awaiting User", kNow)
                     .outcome,
                 SaveOutcome::Saved);
        s = callState(ts.db(), id);
        QCOMPARE(s.status, QString("Awaiting User"));
        QVERIFY(!s.closed.isValid());
        QCOMPARE(s.entries, 2);

        // An action that sets Closed a day later closes the call. kNow plus one day gives
        // 2026-03-11, and a third entry is added.
        store.addAction(id, {}, std::nullopt, "", "Closed", kNow.addDays(1));
        s = callState(ts.db(), id);
        QCOMPARE(s.status, QString("Closed"));
        QCOMPARE(s.closed, d("2026-03-11"));
        QCOMPARE(s.entries, 3);

        // A closed call takes no further action, nor a second closing, nor an update of
        // its fields, whatever version is claimed.
        const QString closedVersion = scalar(ts.db(), "select xmin::text from HelpdeskCalls").toString();
        // Each status, with each claim, is refused with callClosed set and no entry.
        for (const QString status : {"Open", "Closed"}) {
            const ActionSaved refused =
                store.addAction(id, {}, std::nullopt, "late", status, kNow.addDays(2));
            QVERIFY(refused.callClosed);
            QVERIFY(!refused.entry);
            for (const RowVersion& claim : {RowVersion(), RowVersion(closedVersion)}) {
                const CallSaved update = store.updateCall(id, write(status), kNow.addDays(2), claim);
                QVERIFY(update.callClosed);
                QVERIFY(!update.entry);
            }
        }
        // Nothing changed: the status, the date closed, the seeded description and the three
        // entries all stay.
        s = callState(ts.db(), id);
        QCOMPARE(s.status, QString("Closed"));
        QCOMPARE(s.closed, d("2026-03-11"));
        QCOMPARE(s.description, QString("It does not work"));
        QCOMPARE(s.entries, 3);

        // Newest first; the two entries of one second, the later one first.
        const QList<HistoryEntry> h = store.history(id);
        QCOMPARE(h.size(), 3);
        // The closing action is newest and has empty action text. Telephoned and Reopened share
        // kNow's second, and the one added later comes first.
        QCOMPARE(h.at(0).action, QString(""));
        QCOMPARE(h.at(1).action, QString("Telephoned user - no answer"));
        QCOMPARE(h.at(2).action, QString("Reopened Call"));
        // historyEntry reads one entry by id. An id 100 past the newest finds none.
        QCOMPARE(store.historyEntry(h.at(1).id)->status, QString("Awaiting User"));
        QVERIFY(!store.historyEntry(h.at(0).id + 100));
    }

    // A write on a call that is not there writes nothing and says so.
    void writesOnAMissingCall() {
        TestSession ts;
        QF_CONNECT(ts);
        const CallStore store(ts.db());
        // Call 404 was never added, so each write reports Deleted and no history row is written.
        QCOMPARE(store.updateCall(404, write("Closed"), kNow, std::nullopt).outcome, SaveOutcome::Deleted);
        QCOMPARE(store.reopenCall(404, kNow, std::nullopt).outcome, SaveOutcome::Deleted);
        QCOMPARE(store.addAction(404, {}, std::nullopt, "x", "Open", kNow).outcome, SaveOutcome::Deleted);
        QCOMPARE(count(ts.db(), "select count(*) from CallHistory"), 0);
    }

    // The list order: newest date logged first (no date last), then the caller (no caller
    // first, surnames ignoring letter case), then the newest call.
    void listOrder() {
        TestSession ts;
        QF_CONNECT(ts);
        const int adams = addPerson(ts.db(), "adams", "Zoe");
        const int baker = addPerson(ts.db(), "Baker", "Al");
        const int bakerB = addPerson(ts.db(), "Baker", "bo");
        // Adds one call with the given id, caller (a null value for none), date logged and status.
        auto call = [&](int id, QVariant person, QDate logged, const QString& status) {
            CallSeed c;
            c.callId = id;
            c.personId = person;
            c.logged = logged;
            c.status = status;
            addCall(ts.db(), c);
        };
        call(70001, baker, d("2026-03-01"), "Open");
        call(70002, nullInt(), d("2026-03-01"), "Closed");
        call(70003, bakerB, d("2026-03-01"), "closed");
        call(70004, adams, d("2026-03-01"), "Open");
        call(70005, baker, d("2026-03-01"), "In Progress");
        call(70006, baker, QDate(), "Open");
        call(70007, nullInt(), QDate(), "Open");
        call(70008, adams, d("2026-02-27"), "Open");
        call(70009, adams, d("2026-03-05"), "Closed");
        call(70010, nullInt(), d("2026-03-01"), "Open");
        // Another caller of the same name, as the database compares names.
        call(70011, addPerson(ts.db(), "BAKER", "al"), d("2026-03-01"), "Open");
        const CallStore store(ts.db());
        auto ids = [](const auto& rows) {
            QList<int> out;
            for (int i = 0; i < rows.size(); ++i)
                out << rows.at(i).callId;
            return out;
        };
        // Worked through: 70009 has the newest date. Of the 2026-03-01 calls, the callerless 70010
        // and 70002 come first, newest call first, then adams. Next come Baker Al and BAKER al,
        // which tie and go newest call first (70011, 70005, 70001), ahead of Baker bo's 70003.
        // Then comes 70008 from February, and last the two undated calls, callerless 70007 before
        // 70006.
        QCOMPARE(ids(store.calls(false)),
                 (QList<int>{70009, 70010, 70002, 70004, 70011, 70005, 70001, 70003, 70008, 70007, 70006}));
        // Not closed, as the database compares: letter case ignored.
        QCOMPARE(ids(store.calls(true)),
                 (QList<int>{70010, 70004, 70011, 70005, 70001, 70008, 70007, 70006}));
        // A caller's calls go newest call first by id, not by date logged. So 70008, logged before
        // 70004, still comes ahead of it.
        QCOMPARE(ids(store.callerCalls(adams)), (QList<int>{70009, 70008, 70004}));
        // A person without calls gets an empty list rather than a failure.
        QVERIFY(store.callerCalls(addPerson(ts.db(), "Nobody", "Calls")).isEmpty());
        // Row 1 is 70010, which has no caller, so its originator is empty. Row 0 is 70009, shown
        // as surname and first names with their letter case kept.
        const CallListRow none = store.calls(false).at(1);
        QCOMPARE(none.originator, QString(""));
        const CallListRow withCaller = store.calls(false).at(0);
        QCOMPARE(withCaller.originator, QString("adams, Zoe"));
        QCOMPARE(store.callerCalls(adams).first().originator, QString("adams, Zoe"));
        // Each name trimmed.
        CallSeed padded;
        // Blanks around each name part are trimmed, so " Padded " and " Name " become "Padded,
        // Name" in both list queries.
        padded.personId = addPerson(ts.db(), " Padded ", " Name ");
        padded.callId = 70012;
        padded.required = d("2026-04-30");
        padded.description = QStringLiteral("Printer jams");
        addCall(ts.db(), padded);
        QCOMPARE(store.callerCalls(padded.personId.toInt()).first().originator, QString("Padded, Name"));
        const CallRows all = store.calls(false);
        for (int i = 0; i < all.size(); ++i) {
            const CallListRow r = all.at(i);
            if (r.callId == 70012)
                QCOMPARE(r.originator, QString("Padded, Name"));
            // A cell read alone says what the whole row says there.
            for (int column = 0; column < 6; ++column) {
                // Each cell read through all.at(i, column) must format the same as that field of
                // the full row, in either date order.
                for (const ShortDate& format :
                     {ShortDate(ShortDate::Order::DayFirst), ShortDate(ShortDate::Order::MonthFirst)})
                    QCOMPARE(helpdesk::callListCell(all.at(i, column), column, format),
                             helpdesk::callListCell(r, column, format));
            }
        }
    }

    // The pickers in their fixed order; the seeded values the program relies on.
    void pickLists() {
        TestSession ts;
        QF_CONNECT(ts);
        const CallStore store(ts.db());
        // Pick lists come back in their table's sort order.
        const QStringList actions = store.pickList(PickTable::CallAction);
        QCOMPARE(actions.first(), QString("Note/Comment only"));
        const QStringList statuses = store.pickList(PickTable::CallStatus);
        QCOMPARE(statuses.first(), QString("Open"));
        QVERIFY(statuses.contains("Closed"));
        // Setting Closed's sort_seq to 1 moves it to the front, so the order comes from sort_seq.
        execDirect(ts.db(), "update CallStatus set sort_seq = 1 where Status = 'Closed'");
        QCOMPARE(store.pickList(PickTable::CallStatus).first(), QString("Closed"));
        // Each of these fault types is seeded exactly once.
        for (const char* fault : {"Computer/Software", "Printer", "Scanner", "Monitor", "Peripheral"})
            QCOMPARE(count(ts.db(), "select count(*) from Faults where Fault_Types = ?", {QString(fault)}),
                     1);
    }

    // The equipment as stored, invoice or not; installed software in order.
    void equipment() {
        TestSession ts;
        QF_CONNECT(ts);
        const int invoice = addInvoice(ts.db(), d("2024-01-31"), "INV-9");
        ComputerSeed withInvoice;
        withInvoice.invoiceId = invoice;
        // A warranty of 13 and a contact number are stored and read back as given.
        withInvoice.warrantyLength = 13;
        withInvoice.contact = "0800 1";
        const int pc = addComputer(ts.db(), withInvoice);
        const int bare = addComputer(ts.db(), {});
        install(ts.db(), pc, addSoftware(ts.db(), "Zeta", "Draw", "1"));
        install(ts.db(), pc, addSoftware(ts.db(), "acme", "Writer", "2"));
        PeripheralSeed p;
        // The serial is a null text, read back as an empty string.
        p.serial = nullText();
        p.warrantyl = "12";
        p.invoiceId = invoice;
        const int printer = addPeripheral(ts.db(), p);
        const CallStore store(ts.db());

        const std::optional<ComputerInfo> c = store.computer(pc);
        QVERIFY(c && c->hasInvoice);
        QCOMPARE(c->invoiceDate, d("2024-01-31"));
        QCOMPARE(c->invoiceNumber, QString("INV-9"));
        QCOMPARE(c->warrantyLength.value_or(-1), 13);
        QCOMPARE(c->wcontactNo, QString("0800 1"));
        const std::optional<ComputerInfo> b = store.computer(bare);
        // A computer with no invoice or warranty reads with hasInvoice false and no warranty
        // length. An id that is not there gives no computer.
        QVERIFY(b && !b->hasInvoice && !b->warrantyLength);
        QVERIFY(!store.computer(bare + 100));
        // Installed software sorts ignoring letter case, so acme comes before Zeta, although byte
        // order would put Z first.
        QCOMPARE(store.installedSoftware(pc), QStringList({"acme Writer 2", "Zeta Draw 1"}));
        QVERIFY(store.installedSoftware(bare).isEmpty());

        const std::optional<PeripheralInfo> per = store.peripheral(printer);
        QVERIFY(per);
        // The manufacturer keeps its surrounding blanks, unlike the caller names in the list.
        QCOMPARE(per->manufacturer, QString(" HP "));
        QCOMPARE(per->serialNo, QString(""));
        // The peripheral's invoice id and number come from the invoice it points to.
        QCOMPARE(per->invoiceId.value_or(0), invoice);
        QCOMPARE(per->invoiceNumber, QString("INV-9"));
        QVERIFY(!store.peripheral(printer + 100));
    }

    // Ids past 16 bits are read and written like any other.
    void largeIds() {
        TestSession ts;
        QF_CONNECT(ts);
        // A Person_ID of 90000, past 65535, is inserted directly.
        const int person = insertRow(
            ts.db(), "Person", {{"Person_ID", 90000}, {"Surname", "Big"}, {"FirstNames", "Id"}}, "Person_ID");
        CallSeed seed;
        seed.callId = 65537;
        seed.personId = person;
        const int id = addCall(ts.db(), seed);
        // The fixture keeps the requested id 65537.
        QCOMPARE(id, 65537);
        const CallStore store(ts.db());
        QCOMPARE(store.call(65537)->personId, 90000);
        // A person who exists but has no extension gives an empty string; a missing person gives
        // no value.
        QCOMPARE(store.extension(90000).value_or("none"), QString(""));
        QVERIFY(!store.extension(90001));
        const std::optional<HistoryEntry> e =
            store.addAction(65537, {}, std::nullopt, "x", "Open", kNow).entry;
        QVERIFY(e);
        // The entry just added to call 65537 is the newest in its history.
        QCOMPARE(store.history(65537).first().id, e->id);
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestCallStore)
#include "test_callstore.moc"
