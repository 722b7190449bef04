#include "sheetcells.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qf {

namespace {

bool cellBefore(const SheetCell& c, int row, int column) {
    return c.row != row ? c.row < row : c.column < column;
}

} // namespace

SheetCell& SheetCells::at(int row, int column) {
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw SheetError(QStringLiteral("row %1, column %2 lies outside the sheet").arg(row).arg(column));
    auto it = cells_.end();
    if (!cells_.empty() && !cellBefore(cells_.back(), row, column))
        it = std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column),
                              [](const SheetCell& c, std::pair<int, int> rc) {
                                  return cellBefore(c, rc.first, rc.second);
                              });
    if (it != cells_.end() && it->row == row && it->column == column)
        return *it;
    SheetCell cell;
    cell.row = row;
    cell.column = column;
    return *cells_.insert(it, std::move(cell));
}

const SheetCell* SheetCells::cell(int row, int column) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column),
                                     [](const SheetCell& c, std::pair<int, int> rc) {
                                         return cellBefore(c, rc.first, rc.second);
                                     });
    return it != cells_.end() && it->row == row && it->column == column ? &*it : nullptr;
}

void SheetCells::writeText(int row, int column, const QString& text) {
    SheetCell& cell = at(row, column);
    cell.isNumber = false;
    cell.text = text;
}

void SheetCells::writeNumber(int row, int column, double value) {
    if (!std::isfinite(value))
        throw SheetError(QStringLiteral("row %1, column %2: not a number").arg(row).arg(column));
    SheetCell& cell = at(row, column);
    cell.isNumber = true;
    cell.text.clear();
    cell.number = value;
}

void SheetCells::expectCells(qsizetype count) {
    // Room for at most a few million cells at once (some hundreds of megabytes); beyond
    // that the array grows as it fills, as it does without a count. A count asked for
    // again and again still grows the array by at least half, never a cell at a time.
    constexpr qsizetype kMostAtOnce = qsizetype(1) << 22;
    if (count <= 0)
        return;
    const size_t wanted = cells_.size() + size_t(std::min(count, kMostAtOnce));
    if (wanted > cells_.capacity())
        cells_.reserve(std::max(wanted, cells_.capacity() + cells_.capacity() / 2));
}

void SheetCells::setBold(int row, int column) {
    at(row, column).bold = true;
}

void SheetCells::setRedFill(int row, int column) {
    at(row, column).redFill = true;
}

void SheetCells::setRedFont(int row, int column) {
    at(row, column).redFont = true;
}

} // namespace qf
