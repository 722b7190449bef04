#include "reportlist.h"

#include <algorithm>
#include <numeric>

#include <QBrush>
#include <QHeaderView>

#include "rowkey.h"

namespace qf {

ReportModel::ReportModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(headers) {}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const ReportRow& r = rows_.at(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return c < r.cells.size() ? r.cells.at(c) : QString();
    case Qt::ForegroundRole:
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
    case Qt::TextAlignmentRole:
        if (alignments_.contains(c))
            return QVariant::fromValue(alignments_.value(c));
        return {};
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
    if (column < 0 || column >= headers_.size() || rows_.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Folding each text once and comparing the folded texts gives the order of a
    // case-insensitive comparison at a fraction of its cost on long lists.
    const qsizetype n = rows_.size();
    QList<QString> folded(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QStringList& cells = rows_.at(i).cells;
        folded[i] = column < cells.size() ? cells.at(column).toCaseFolded() : QString();
    }
    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return folded[a] < folded[b]; });
    else
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return folded[b] < folded[a]; });

    QList<ReportRow> sorted;
    sorted.reserve(n);
    std::vector<int> newPos(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        sorted.append(std::move(rows_[perm[size_t(i)]]));
        newPos[size_t(perm[size_t(i)])] = int(i);
    }
    rows_ = std::move(sorted);

    // The selection follows its row.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newPos[size_t(i.row())], i.column()));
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
    if (!rows_.isEmpty())
        emit dataChanged(index(0, column), index(int(rows_.size()) - 1, column), {Qt::TextAlignmentRole});
}

void ReportModel::setRows(QList<ReportRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ReportModel::clear() {
    if (rows_.isEmpty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ReportModel::insertRowAt(int at, ReportRow row) {
    at = std::clamp(at, 0, int(rows_.size()));
    beginInsertRows({}, at, at);
    rows_.insert(at, std::move(row));
    endInsertRows();
}

void ReportModel::appendRows(QList<ReportRow> rows) {
    if (rows.isEmpty())
        return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.append(std::move(rows));
    endInsertRows();
}

void ReportModel::removeRowAt(int at) {
    if (at < 0 || at >= rows_.size())
        return;
    beginRemoveRows({}, at, at);
    rows_.removeAt(at);
    endRemoveRows();
}

void ReportModel::replaceRow(int at, ReportRow row) {
    if (at < 0 || at >= rows_.size())
        return;
    rows_[at] = std::move(row);
    emit dataChanged(index(at, 0), index(at, std::max(0, int(headers_.size()) - 1)));
}

void ReportModel::setCell(int at, int column, const QString& text) {
    if (at < 0 || at >= rows_.size() || column < 0)
        return;
    QStringList& cells = rows_[at].cells;
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(at, column), index(at, column));
}

void ReportModel::setKey(int at, const QString& key) {
    if (at < 0 || at >= rows_.size())
        return;
    rows_[at].key = key;
    emit dataChanged(index(at, 0), index(at, 0), {Qt::UserRole});
}

int ReportModel::findKey(const QString& key) const {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).key == key)
            return int(i);
    }
    return -1;
}

ReportList::ReportList(const QStringList& headers, QWidget* parent)
    : QTreeView(parent), model_(new ReportModel(headers, this)) {
    setModel(model_);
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
    sortColumn_ = -1;
    if (selectFirst_ && count() > 0)
        setCurrentRow(0);
}

void ReportList::clear() {
    model_->clear();
}

int ReportList::addRow(ReportRow row, int at) {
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
    if (!i.isValid() || !selectionModel() || !selectionModel()->isRowSelected(i.row(), {}))
        return -1;
    return i.row();
}

void ReportList::setCurrentRow(int at) {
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
    if (at < 0 || at >= count())
        return {};
    const QStringList& cells = model_->row(at).cells;
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

QString ReportList::key(int at) const {
    return at >= 0 && at < count() ? model_->row(at).key : QString();
}

QString ReportList::currentKey() const {
    return key(currentRow());
}

std::optional<int> ReportList::currentId() const {
    const int at = currentRow();
    if (at < 0)
        return std::nullopt;
    return parseRowKey(model_->row(at).key);
}

void ReportList::sortByColumn(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    model_->sort(column, order);
}

void ReportList::headerClicked(int column) {
    if (!sortOnClick_)
        return;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (sortToggles_ && column == sortColumn_ && sortOrder_ == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    sortByColumn(column, order);
}

} // namespace qf
