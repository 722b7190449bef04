#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "bulkselect.h"
#include "money.h"
#include "rowversion.h"

namespace qf {

// The movements of the petty-cash book as stored, read in place from the query's result
// (a cell's text is made only when it is asked for); amount is the signed text
// ("+25.00"). Copies share the result.
class PettyCashRows : public SharedRows {
public:
    using SharedRows::SharedRows;

    int id(int row) const { return result_->toInt(row, 0); }
    QDate date(int row) const { return result_->toDate(row, 1); }
    QString amount(int row) const { return result_->text(row, 2); }
    QByteArrayView amountBytes(int row) const { return result_->bytes(row, 2); }
    QString reason(int row) const { return result_->text(row, 3); }
};

// One movement as stored; amount is the signed text ("+25.00").
struct PettyCashEntry {
    QDate date;
    QString amount;
    QString reason;
};

// What a write of the book came to: an edit of a row that someone else changed or deleted
// since it was read (nothing was stored), refused by the funds rules (the message says
// why, and nothing was stored), or stored as the row id; an edit gives the row's version
// as it left it.
struct PettyCashWrite {
    std::optional<QString> refused;
    int id = 0;
    SaveOutcome outcome = SaveOutcome::Saved;
    QString version = {};
};

// All SQL of the petty-cash book. Several users write one book: every write runs in a
// transaction that first takes the book's lock, held to the commit, so that writes
// follow one another; the funds rules are checked inside it against the total and the
// rows as stored, never against what a window last showed. An edit or delete of a row
// that is no longer there throws AppError NotFound. Throws DbError.
class PettyCashStore {
public:
    explicit PettyCashStore(const QSqlDatabase& db) : db_(db) {}

    // Every movement, newest day first and, within a day, the latest entered first.
    PettyCashRows book() const;
    // Stores a movement of money in or out (amountText without its sign, amount its value).
    PettyCashWrite add(const QDate& date, bool moneyIn, const QString& amountText, const Money& amount,
                       const QString& reason) const;
    // One movement as stored now, with its version.
    Versioned<PettyCashEntry> entry(int id) const;
    // The same, nothing when there is no such movement.
    std::optional<Versioned<PettyCashEntry>> find(int id) const;
    // Rewrites a movement over the row as it was read (loaded: its version; none: over
    // whatever is stored); it keeps its direction as stored. Without writeRow the row is
    // only claimed: nothing is written and the funds rules have nothing to check.
    PettyCashWrite update(int id, const QDate& date, const QString& amountText, const Money& amount,
                          const QString& reason, const RowVersion& loaded, bool writeRow = true) const;
    PettyCashWrite remove(int id) const;

private:
    // Takes the book's lock for the open transaction and returns the stored total.
    Money lockedTotal() const;
    // The stored amount of a row, read under the book's lock; throws NotFound.
    QString storedAmount(int id) const;

    QSqlDatabase db_;
};

} // namespace qf
