#pragma once

#include <vector>

#include <QString>

#include "sheetwriter.h"

namespace qf {

// The largest sheet a workbook holds.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// One cell of a sheet.
struct SheetCell {
    int row = 0; // from 1
    int column = 0;
    bool isNumber = false;
    QString text; // the value of a text cell
    double number = 0;
    bool bold = false;
    bool redFill = false;
    bool redFont = false;
};

// A sheet's cells kept in memory by row and column: what the workbook writer saves, and
// what a test looks at. They are held in one array in row and column order: a sheet is
// filled mostly in that order, so a new cell goes at or near the end, and a sheet of ten
// thousand rows costs no allocation per cell.
class SheetCells : public SheetWriter {
public:
    void writeText(int row, int column, const QString& text) override;
    void writeNumber(int row, int column, double value) override;
    void setBold(int row, int column) override;
    void setRedFill(int row, int column) override;
    void setRedFont(int row, int column) override;
    void setTitle(const QString& title) override { title_ = title; }
    void expectCells(qsizetype count) override;

    const QString& title() const { return title_; }
    // The cell at row and column, or nullptr when nothing was written there.
    const SheetCell* cell(int row, int column) const;
    // Every cell, by row and then column.
    const std::vector<SheetCell>& cells() const { return cells_; }
    qsizetype cellCount() const { return qsizetype(cells_.size()); }

protected:
    // The cell, made empty where there is none yet. Throws SheetError outside the sheet.
    SheetCell& at(int row, int column);

private:
    std::vector<SheetCell> cells_;
    QString title_;
};

} // namespace qf
