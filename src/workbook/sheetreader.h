#pragma once

#include <QList>
#include <QString>

#include "sheetcells.h"

namespace qf {

struct SheetContents {
    QString title; // the workbook's title property, empty when it has none
    QList<SheetCell> cells;

    // The cell at row and column, or nullptr when the sheet has none there.
    const SheetCell* cell(int row, int column) const;
};

// How much a template may hold. A template is a file anyone who can write to config/
// can replace: what is unpacked is capped instead of trusted.
struct SheetReadLimits {
    qint64 maxPartBytes = 16 * 1024 * 1024; // each XML part, unpacked
    int maxCells = 200000;
};

// Reads the cells of an .xlsx workbook's first sheet: texts (shared and inline strings,
// the cached result of a formula), numbers, and whether each cell is bold, filled red or
// written in red. Formulas themselves, other sheets and anything else are passed over;
// no DTD or external entity is ever resolved. Throws SheetError for a file that is
// missing, is not such a workbook, or exceeds the limits.
SheetContents readSheet(const QString& path, const SheetReadLimits& limits = {});

} // namespace qf
