#pragma once

#include <QString>

#include "sheetcells.h"

namespace qf::test {

// A SheetWriter that keeps what it was given, for tests of what a report writes where.
// Cells outside the sheet are refused as the workbook writer refuses them.
class RecordingSheetWriter : public SheetCells {
public:
    bool has(int row, int column) const { return cell(row, column) != nullptr; }
    // The value as text: a number's shortest decimal form ("3", "2.5"), "" for no cell.
    QString text(int row, int column) const;
    bool isNumber(int row, int column) const;
    bool redFill(int row, int column) const;
    bool redFont(int row, int column) const;
    // The last row holding any cell, 0 for none.
    int lastRow() const;
};

} // namespace qf::test
