#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "dberror.h"

struct pg_result;

namespace qf {

// A select for lists of hundreds of thousands of rows, run through libpq in one round
// trip and read in place: Qt's driver hands rows over one at a time, which at that size
// costs as much as the query itself. Parameters are written $1, $2... and bound as
// text, never part of the statement. A NULL cell reads as an empty text, 0, false or an
// invalid date.
//
//     BulkSelect rows(db, "select id, name from t where kind = $1", {kind});
//     for (int r = 0; r < rows.size(); ++r) ... rows.toInt(r, 0), rows.text(r, 1)
class BulkSelect {
public:
    BulkSelect(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
    ~BulkSelect();
    // Sends the select ahead, for the server to run while the window that reads it is
    // being made: a BulkSelect of the same statement and values made next on that
    // connection takes its rows; any other statement first lets it finish and throws
    // its rows away. Send only a select that the window is sure to read next.
    static void sendAhead(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {});
    BulkSelect(const BulkSelect&) = delete;
    BulkSelect& operator=(const BulkSelect&) = delete;

    int size() const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    // The cell's text as the result holds it (UTF-8), valid while the result lives.
    QByteArrayView bytes(int row, int column) const;
    // The same, ended by a NUL (a text never holds one): for reading every row of a
    // column in one pass without asking for each cell's length.
    const char* chars(int row, int column) const;
    int toInt(int row, int column) const;
    bool toBool(int row, int column) const;
    QDate toDate(int row, int column) const;

private:
    pg_result* result_ = nullptr;
};

// The row of each id of a result's column: an array over the ids where they lie close
// together (as identity columns do), a hash otherwise.
class RowOfId {
public:
    explicit RowOfId(const BulkSelect& q, int column = 0);
    // -1 for an id the result does not hold.
    int row(int id) const {
        if (dense_.empty())
            return sparse_.value(id, -1);
        const qint64 i = qint64(id) - low_;
        return i >= 0 && i < qint64(dense_.size()) ? dense_[size_t(i)] : -1;
    }

private:
    int low_ = 0;
    std::vector<int> dense_;
    QHash<int, int> sparse_;
};

// The base of a store's typed view over one bulk select: the rows are read in place and a
// cell's text is made only when it is asked for, so that listing every row costs no more
// than its query. Copies share the result. The view names the columns:
//     QString name(int row) const { return result_->text(row, 1); }
class SharedRows {
public:
    SharedRows() = default;
    explicit SharedRows(std::shared_ptr<const BulkSelect> result) : result_(std::move(result)) {}

    int size() const { return result_ ? result_->size() : 0; }
    bool isEmpty() const { return size() == 0; }

protected:
    std::shared_ptr<const BulkSelect> result_;
};

} // namespace qf
