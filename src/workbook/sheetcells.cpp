#include "sheetcells.h"

#include <cmath>

namespace qf {

namespace {

qint64 cellKey(int row, int column) {
    return (qint64(row) << 16) | column;
}

} // namespace

SheetCell& SheetCells::at(int row, int column) {
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw SheetError(QStringLiteral("row %1, column %2 lies outside the sheet").arg(row).arg(column));
    SheetCell& cell = cells_[cellKey(row, column)];
    cell.row = row;
    cell.column = column;
    return cell;
}

const SheetCell* SheetCells::cell(int row, int column) const {
    const auto it = cells_.find(cellKey(row, column));
    return it == cells_.end() ? nullptr : &it->second;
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
