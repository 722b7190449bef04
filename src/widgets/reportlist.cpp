/*
 * Holds a report list's rows in a flat table model and shows them in a tree view with whole-row
 * selection. The rows live in one of two forms: a list of ReportRows, or a ReportSource plus
 * `order_`, which maps each list row to a source row so that cell texts are formatted only when
 * asked for. Sorting folds each cell text once and reorders either the ReportRows or `order_`,
 * then remaps persistent indexes so the selection follows its row. Any call that changes a row
 * calls materialize() first, which copies a source's rows into ReportRows in list order and drops
 * the source.
 */
#include "reportlist.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include <QApplication>
#include <QBrush>
#include <QHeaderView>

#include "cellpainter.h"
#include "rowkey.h"

namespace qf {

namespace {

// Appends the text as QString::toCaseFolded() folds it. An ASCII text, as most are, folds
// to its lower case letters and is folded as it is copied; Qt looked every character up in
// its tables, most of the time a sort of a long list took.
void appendFolded(std::vector<char16_t>& out, const QString& text) {
    const size_t at = out.size();
    out.resize(at + size_t(text.size()));
    char16_t* to = out.data() + at;
    const char16_t* from = QStringView(text).utf16();
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t u = from[k];
        // A character from 0x80 upward may fold to something else or to more than one character,
        // so the partial copy is thrown away and the whole text is folded by Qt instead.
        if (u >= 0x80) {
            out.resize(at);
            const QString folded = text.toCaseFolded();
            const QStringView view(folded);
            out.insert(out.end(), view.utf16(), view.utf16() + view.size());
            return;
        }
        // For a character below 'A', the unsigned subtraction wraps to a large value, so one
        // comparison tests the range 'A' to 'Z': 'Z' (0x5A) gives 25 and becomes 'z', while '@'
        // stays as it is.
        to[k] = unsigned(u - u'A') < 26u ? char16_t(u + (u'a' - u'A')) : u;
    }
}

// The rows 0 to n - 1 in the order of their texts (text(row)), letter case ignored as
// QString::toCaseFolded() ignores it; rows with equal texts keep their order.
template <class Text> std::vector<int> orderOfTexts(qsizetype n, Text text, Qt::SortOrder order) {
    // Folding each text once and comparing the folded texts gives the order of a
    // case-insensitive comparison at a fraction of its cost on long lists. The folded
    // texts lie one after the other in one buffer. What the texts all begin with decides
    // nothing; each row's next eight characters are held beside its number, packed into
    // two numbers that compare as the characters do (a missing character as 0), so that
    // most comparisons are decided without reading texts spread over memory.
    std::vector<char16_t> chars;
    // Holds n + 1 entries, so row r's folded text spans starts[r] up to starts[r + 1], and the
    // last row needs no special case.
    std::vector<qsizetype> starts(static_cast<size_t>(n) + 1);
    constexpr qsizetype kSample = 1024;
    for (qsizetype i = 0; i < n; ++i) {
        // Room for all the texts, going by the first ones, rather than the buffer copied
        // again and again as it grows.
        if (i == kSample)
            chars.reserve(chars.size() / kSample * (n + n / 4) + 16);
        starts[size_t(i)] = qsizetype(chars.size());
        appendFolded(chars, text(i));
    }
    starts[size_t(n)] = qsizetype(chars.size());
    auto textOf = [&](qsizetype row) {
        return QStringView(chars.data() + starts[size_t(row)], starts[size_t(row) + 1] - starts[size_t(row)]);
    };
    // Shortens the prefix to what each text shares with row 0, stopping early once nothing is
    // shared; with no rows it is 0.
    qsizetype common = n > 0 ? textOf(0).size() : 0;
    for (qsizetype i = 1; i < n && common > 0; ++i) {
        const QStringView t = textOf(i);
        qsizetype same = 0;
        while (same < common && same < t.size() && t[same] == textOf(0)[same])
            ++same;
        common = same;
    }
    struct Key {
        quint64 first;
        quint64 second;
        int row;
    };
    std::vector<Key> keys(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView t = textOf(i);
        auto packed = [&](qsizetype from) {
            quint64 k = 0;
            for (qsizetype c = from; c < from + 4; ++c)
                k = (k << 16) | (c < t.size() ? t[c].unicode() : 0u);
            return k;
        };
        keys[size_t(i)] = {packed(common), packed(common + 4), int(i)};
    }
    // Equal keys: the two texts agree in their first `packedEnd` characters, a missing
    // character counted as 0, so only what follows can decide, character by character
    // as QStringView compares. A text that ends within them is the other's beginning
    // (what the other holds there is 0), so the shorter is the smaller.
    const qsizetype packedEnd = common + 8;
    auto compare = [&](const Key& a, const Key& b) -> int {
        if (a.first != b.first)
            return a.first < b.first ? -1 : 1;
        if (a.second != b.second)
            return a.second < b.second ? -1 : 1;
        const QStringView ta = textOf(a.row), tb = textOf(b.row);
        const qsizetype both = std::min(ta.size(), tb.size());
        for (qsizetype c = packedEnd; c < both; ++c) {
            if (ta[c] != tb[c])
                return ta[c] < tb[c] ? -1 : 1;
        }
        return ta.size() == tb.size() ? 0 : ta.size() < tb.size() ? -1 : 1;
    };
    // Equal texts in the order of their rows: a sort in place then gives the order a
    // stable sort gives, without a second array as large as the keys.
    if (order == Qt::AscendingOrder) {
        std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
            const int c = compare(a, b);
            // Ties are broken by the row number in both directions, so the descending sort below
            // also keeps equal texts in their original order rather than reversing them.
            return c < 0 || (c == 0 && a.row < b.row);
        });
    } else {
        std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
            const int c = compare(a, b);
            return c > 0 || (c == 0 && a.row < b.row);
        });
    }
    std::vector<int> rows(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        rows[size_t(i)] = keys[size_t(i)].row;
    return rows;
}

} // namespace

ReportModel::ReportModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(headers) {}

int ReportModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children, so any valid parent has no rows.
    return parent.isValid() ? 0 : size();
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    // The row is checked against rowCount() because a stale index may outlive removed rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int c = index.column();
    // Alignment comes from the per-column table in both kinds of list, so it is answered before
    // the row is looked up.
    if (role == Qt::TextAlignmentRole) {
        if (alignments_.contains(c))
            return QVariant::fromValue(alignments_.value(c));
        return {};
    }
    if (source_) {
        // The list row is mapped through `order_` to the source's row; a source offers no cell
        // backgrounds, so BackgroundRole falls through to empty.
        const int at = order_[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return source_->text(at, c);
        case Qt::ForegroundRole:
            if (const QColor color = source_->color(at); color.isValid())
                return QBrush(color);
            return {};
        case Qt::UserRole:
            return source_->key(at);
        default:
            return {};
        }
    }
    const ReportRow& r = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return c < r.cells.size() ? r.cells.at(c) : QString();
    case Qt::ForegroundRole:
        // A cell's own valid colour wins over the row colour.
        if (c < r.cellColors.size() && r.cellColors.at(c).isValid())
            return QBrush(r.cellColors.at(c));
        if (r.color.isValid())
            return QBrush(r.color);
        return {};
    case Qt::BackgroundRole:
        if (c < r.cellBackgrounds.size() && r.cellBackgrounds.at(c).isValid())
            return QBrush(r.cellBackgrounds.at(c));
        return {};
    case Qt::UserRole:
        return r.key;
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_.at(section);
    return {};
}

void ReportModel::sort(int column, Qt::SortOrder order) {
    // Zero or one row is already in order, and a column without a header has no texts to compare.
    if (column < 0 || column >= headers_.size() || rowCount() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const qsizetype n = rowCount();
    // perm[i] is the old row that now goes at position i.
    const std::vector<int> perm = orderOfTexts(
        n, [&](qsizetype i) { return cellText(int(i), column); }, order);

    std::vector<int> newPos(static_cast<size_t>(n));
    // Inverts perm to find where each old row went: perm {2, 0, 1} gives newPos {1, 2, 0}.
    for (qsizetype i = 0; i < n; ++i)
        newPos[size_t(perm[size_t(i)])] = int(i);
    if (source_) {
        std::vector<int> sorted(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i)
            sorted[size_t(i)] = order_[size_t(perm[size_t(i)])];
        order_ = std::move(sorted);
    } else {
        QList<ReportRow> sorted;
        sorted.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            sorted.append(std::move(rows_[perm[size_t(i)]]));
        rows_ = std::move(sorted);
    }

    // The selection follows its row.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newPos[size_t(i.row())], i.column()));
    // Persistent indexes are moved before layoutChanged so views read the new positions.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ReportModel::setHeaders(const QStringList& headers) {
    beginResetModel();
    headers_ = headers;
    endResetModel();
}

void ReportModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    alignments_.insert(column, alignment);
    // Emits only when there are rows, since index(0, column) needs at least one.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void ReportModel::setRows(QList<ReportRow> rows) {
    beginResetModel();
    // Plain rows replace any source, so the source and its mapping are dropped.
    source_.reset();
    order_ = {};
    rows_ = std::move(rows);
    endResetModel();
}

void ReportModel::setSource(std::shared_ptr<const ReportSource> source) {
    beginResetModel();
    rows_.clear();
    // Starts with the identity mapping, each list row showing the source row of the same number; a
    // null source leaves an empty list.
    order_.resize(size_t(source ? source->size() : 0));
    std::iota(order_.begin(), order_.end(), 0);
    source_ = std::move(source);
    endResetModel();
}

QString ReportModel::cellText(int at, int column) const {
    if (at < 0 || at >= rowCount() || column < 0)
        return {};
    if (source_)
        return column < headers_.size() ? source_->text(order_[size_t(at)], column) : QString();
    const QStringList& cells = rows_.at(at).cells;
    return column < cells.size() ? cells.at(column) : QString();
}

QString ReportModel::rowKey(int at) const {
    if (at < 0 || at >= rowCount())
        return {};
    return source_ ? source_->key(order_[size_t(at)]) : rows_.at(at).key;
}

// Is const so that const readers such as row() and rows() can call it; it changes only the mutable
// members and emits no signal because the shown contents stay the same.
void ReportModel::materialize() const {
    if (!source_)
        return;
    QList<ReportRow> rows;
    rows.reserve(qsizetype(order_.size()));
    const int columns = int(headers_.size());
    for (const int at : order_) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells.append(source_->text(at, c));
        // Rows built here carry only the whole-row colour; cellColors and cellBackgrounds stay
        // empty.
        rows.append(ReportRow(source_->key(at), std::move(cells), source_->color(at)));
    }
    rows_ = std::move(rows);
    source_.reset();
    order_ = {};
}

void ReportModel::clear() {
    // An empty list skips the reset, so views are not told of a change that did not happen.
    if (rowCount() == 0)
        return;
    beginResetModel();
    source_.reset();
    order_ = {};
    rows_.clear();
    endResetModel();
}

void ReportModel::insertRowAt(int at, ReportRow row) {
    // Must come before the clamp so that rows_.size() counts every shown row.
    materialize();
    // Out-of-range positions go to the nearest end: -3 inserts at the top.
    at = std::clamp(at, 0, int(rows_.size()));
    beginInsertRows({}, at, at);
    rows_.insert(at, std::move(row));
    endInsertRows();
}

void ReportModel::appendRows(QList<ReportRow> rows) {
    if (rows.isEmpty())
        return;
    materialize();
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.append(std::move(rows));
    endInsertRows();
}

void ReportModel::removeRowAt(int at) {
    if (at < 0 || at >= rowCount())
        return;
    beginRemoveRows({}, at, at);
    // A source row is only hidden by dropping its entry from the mapping, so removing does not
    // turn the source into ReportRows.
    if (source_)
        order_.erase(order_.begin() + at);
    else
        rows_.removeAt(at);
    endRemoveRows();
}

void ReportModel::replaceRow(int at, ReportRow row) {
    if (at < 0 || at >= rowCount())
        return;
    materialize();
    rows_[at] = std::move(row);
    // std::max keeps the right edge at column 0 when there are no headers.
    emit dataChanged(index(at, 0), index(at, std::max(0, int(headers_.size()) - 1)));
}

void ReportModel::setCell(int at, int column, const QString& text) {
    if (at < 0 || at >= rowCount() || column < 0)
        return;
    materialize();
    QStringList& cells = rows_[at].cells;
    // Pads a short row with empty cells: two cells and column 4 appends three, then sets the last.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(at, column), index(at, column));
}

void ReportModel::setKey(int at, const QString& key) {
    if (at < 0 || at >= rowCount())
        return;
    materialize();
    rows_[at].key = key;
    // The key is reported as UserRole data of column 0, the role data() answers it with.
    emit dataChanged(index(at, 0), index(at, 0), {Qt::UserRole});
}

int ReportModel::findKey(const QString& key) const {
    const int n = rowCount();
    for (int i = 0; i < n; ++i) {
        // rowKey() reads a source's keys directly, so searching does not materialize.
        if (rowKey(i) == key)
            return i;
    }
    return -1;
}

ReportList::ReportList(const QStringList& headers, QWidget* parent)
    : QTreeView(parent), model_(new ReportModel(headers, this)) {
    setModel(model_);
    setItemDelegate(new CellPainter(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ReportList::headerClicked);
}

void ReportList::setColumnWidths(const QList<int>& widths) {
    // Widths laid out for a smaller font would cut the column's own caption.
    for (qsizetype i = 0; i < widths.size(); ++i)
        setColumnWidth(int(i), std::max(widths.at(i), header()->sectionSizeHint(int(i))));
}

void ReportList::setRows(QList<ReportRow> rows) {
    model_->setRows(std::move(rows));
    filled();
}

void ReportList::setSource(std::shared_ptr<const ReportSource> source) {
    model_->setSource(std::move(source));
    filled();
}

void ReportList::filled() {
    // New rows are in their given order, so no column counts as sorted any more.
    sortColumn_ = -1;
    if (selectFirst_ && count() > 0)
        setCurrentRow(0);
}

void ReportList::clear() {
    model_->clear();
}

int ReportList::addRow(ReportRow row, int at) {
    // Any position outside 0 to count(), -1 included, means the end.
    if (at < 0 || at > count())
        at = count();
    model_->insertRowAt(at, std::move(row));
    return at;
}

void ReportList::removeRow(int at) {
    model_->removeRowAt(at);
}

int ReportList::currentRow() const {
    const QModelIndex i = currentIndex();
    // A current index alone is not enough: its row must also be selected, so a cleared selection
    // reads as -1.
    if (!i.isValid() || !selectionModel() || !selectionModel()->isRowSelected(i.row(), {}))
        return -1;
    return i.row();
}

void ReportList::setCurrentRow(int at) {
    // A position out of range clears both the selection and the current index.
    if (at < 0 || at >= count()) {
        selectionModel()->clearSelection();
        setCurrentIndex({});
        return;
    }
    const QModelIndex i = model_->index(at, 0);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

QString ReportList::text(int at, int column) const {
    return model_->cellText(at, column);
}

QString ReportList::key(int at) const {
    return model_->rowKey(at);
}

QString ReportList::currentKey() const {
    return key(currentRow());
}

std::optional<int> ReportList::id(int at) const {
    if (at < 0 || at >= count())
        return std::nullopt;
    // Parsing the key is left to parseRowKey.
    return parseRowKey(model_->rowKey(at));
}

std::optional<int> ReportList::currentId() const {
    return id(currentRow());
}

void ReportList::sortByColumn(int column, Qt::SortOrder order) {
    // The column and order are recorded even when the model leaves the rows as they are, so the
    // next click toggles from them.
    sortColumn_ = column;
    sortOrder_ = order;
    model_->sort(column, order);
}

void ReportList::headerClicked(int column) {
    if (!sortOnClick_)
        return;
    Qt::SortOrder order = Qt::AscendingOrder;
    // Descending only on a repeat click of the column last sorted ascending; any other click sorts
    // ascending.
    if (sortToggles_ && column == sortColumn_ && sortOrder_ == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    sortByColumn(column, order);
}

} // namespace qf

#include "moc_reportlist.cpp"
