/*
 * Runs every petty-cash SQL statement over the session's connection. Each write opens a
 * WriteScope, takes the book's advisory lock through lockedTotal, reads what it needs, asks
 * pettycash::refusal, and only then writes and commits; a refusal or a failed claim returns before
 * commit() is reached. Reads give rows as stored, with PostgreSQL's xmin as a row's version.
 */
#include "pettycashstore.h"

#include "db.h"
#include "errors.h"
#include "pettycashrules.h"

namespace qf {

namespace {

using pettycash::Operation;

} // namespace

PettyCashRows PettyCashStore::book() const {
    return PettyCashRows(std::make_shared<const BulkSelect>(
        db_, QStringLiteral(
                 "select pettyid, date, amount, reason from pettycash order by date desc, pettyid desc")));
}

Money PettyCashStore::lockedTotal() const {
    // The book has no row of its own to lock: a transaction-scoped advisory lock keyed
    // by the table stands for it. A second writer waits here (as long as the lock
    // timeout allows) until the first has committed, and then reads its row.
    Sql(db_, QStringLiteral("select pg_advisory_xact_lock('pettycash'::regclass::oid::bigint)")).exec();
    // Summed as the book reads each amount, so that the rule and the list agree.
    Sql q(db_, QStringLiteral("select amount from pettycash"));
    q.exec();
    Money total;
    // Summed here rather than by SQL, since amount is text that readStoredAmount reads.
    while (q.next())
        total = total + pettycash::readStoredAmount(q.value(0).toString()).signedAmount();
    return total;
}

Versioned<PettyCashEntry> PettyCashStore::entry(int id) const {
    std::optional<Versioned<PettyCashEntry>> e = find(id);
    // A missing row becomes AppError NotFound, which the book's onEntry takes as the row gone.
    if (!e)
        throw AppError(errnum::NotFound, QStringLiteral("This record has been deleted"));
    return std::move(*e);
}

std::optional<Versioned<PettyCashEntry>> PettyCashStore::find(int id) const {
    // xmin, the id of the transaction that last wrote the row, changes with every update and so
    // serves as its version.
    Sql q(db_, QStringLiteral("select date, amount, reason, xmin::text from pettycash where pettyid = ?"));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    return Versioned<PettyCashEntry>{{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString()},
                                     q.value(3).toString()};
}

QString PettyCashStore::storedAmount(int id) const {
    Sql q(db_, QStringLiteral("select amount from pettycash where pettyid = ?"));
    // Called under the lock, so the amount read cannot change before this transaction writes or
    // deletes the row.
    q.bind(id).execOne(QStringLiteral("This record has been deleted"));
    return q.value(0).toString();
}

PettyCashWrite PettyCashStore::add(const QDate& date, bool moneyIn, const QString& amountText,
                                   const Money& amount, const QString& reason) const {
    WriteScope scope(db_);
    // Total 5: adding 8 passes; removing 8 leaves -3 and is refused, returned with id 0 so the
    // book keeps its earlier selection.
    if (auto refused =
            pettycash::refusal(moneyIn ? Operation::Add : Operation::Remove, lockedTotal(), amount))
        return {refused, 0};
    // The typed text is stored after its sign rather than a normalised number, so "1.50" stays
    // "1.50".
    const int id = Sql(db_, QStringLiteral("insert into pettycash (date, amount, reason) values (?, ?, ?) "
                                           "returning pettyid"))
                       .bind(date)
                       .bind(pettycash::storedAmount(moneyIn, amountText))
                       .bind(textValue(reason))
                       .execReturningId();
    scope.commit();
    return {std::nullopt, id};
}

PettyCashWrite PettyCashStore::update(int id, const QDate& date, const QString& amountText,
                                      const Money& amount, const QString& reason, const RowVersion& loaded,
                                      bool writeRow) const {
    WriteScope scope(db_);
    // A claim alone changes no amount, so neither the lock nor the rules are needed.
    if (!writeRow) {
        const SaveOutcome claimed = claimRow(db_, versioned::PettyCash, id, loaded);
        scope.commit();
        return {std::nullopt, id, claimed};
    }
    // The book's lock first, as every writer of the book takes it, then the row.
    const Money total = lockedTotal();
    // A claim other than Saved returns its outcome, and the update below is never reached.
    if (const SaveOutcome claimed = claimRow(db_, versioned::PettyCash, id, loaded);
        claimed != SaveOutcome::Saved)
        return {std::nullopt, id, claimed};
    const pettycash::Movement old = pettycash::readStoredAmount(storedAmount(id));
    // An edit never changes the direction of an entry.
    const Operation op = old.moneyIn ? Operation::EditIn : Operation::EditOut;
    if (auto refused = pettycash::refusal(op, total, amount, old.amount))
        return {refused, id};
    Sql(db_, QStringLiteral("update pettycash set date = ?, amount = ?, reason = ? where pettyid = ?"))
        .bind(date)
        .bind(pettycash::storedAmount(old.moneyIn, amountText))
        .bind(textValue(reason))
        .bind(id)
        .exec();
    // Read before commit, so the version is the one this update left rather than a later writer's.
    PettyCashWrite written{std::nullopt, id, SaveOutcome::Saved,
                           currentVersion(db_, versioned::PettyCash, id)};
    scope.commit();
    return written;
}

PettyCashWrite PettyCashStore::remove(int id) const {
    WriteScope scope(db_);
    const Money total = lockedTotal();
    const pettycash::Movement m = pettycash::readStoredAmount(storedAmount(id));
    // Deleting money in lowers the total: +12 against a total of 10 leaves -2 and is refused,
    // while deleting money out is never refused.
    if (auto refused =
            pettycash::refusal(m.moneyIn ? Operation::DeleteIn : Operation::DeleteOut, total, m.amount))
        return {refused, id};
    Sql(db_, QStringLiteral("delete from pettycash where pettyid = ?")).bind(id).exec();
    scope.commit();
    return {std::nullopt, id};
}

} // namespace qf
