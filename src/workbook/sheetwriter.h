#pragma once

#include <functional>
#include <stdexcept>

#include <QString>

namespace qf {

class Session;

// A workbook that could not be read or written: a missing or malformed template, a cell
// outside the sheet, a file the disk refused.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The cells of a workbook's first sheet as the reports and exports fill them. Rows and
// columns count from 1, as the spreadsheet shows them (A1 is row 1, column 1). Text is
// always kept as text: a value that looks like a number or a formula ("=1+1") is never
// read as one. Writing a value keeps the cell's formatting. A cell outside the sheet
// (row 1..1048576, column 1..16384) throws SheetError.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    virtual void writeText(int row, int column, const QString& text) = 0;
    virtual void writeNumber(int row, int column, double value) = 0;
    virtual void setBold(int row, int column) = 0;
    virtual void setRedFill(int row, int column) = 0;
    virtual void setRedFont(int row, int column) = 0;
    // The workbook's title (what the spreadsheet program shows as the document's title).
    virtual void setTitle(const QString& title) = 0;
    // About how many more cells the caller is going to write, where it knows: a writer
    // that keeps its cells makes room for them at once rather than moving the cells it
    // holds again and again as they come. What is written is the same either way.
    virtual void expectCells(qsizetype count) { Q_UNUSED(count) }
};

// One workbook a report or an export makes.
struct SheetExport {
    // A workbook in the program folder's config/ whose first sheet the new one starts
    // from ("holiday.xlsx"); empty for a blank workbook.
    QString templateName;
    // The beginning of the file name: "holiday" gives exports/holiday-2026-03-10-093000.xlsx.
    QString reportName;
    // Shown (OK only, the application's title) when the workbook cannot be made.
    QString failureMessage;
};

// Makes a new workbook in the program folder's exports/: the template's cells, then what
// fill writes over them. The file is written complete under a temporary name, readable by
// its owner only, and renamed to a name of its own (never an earlier export's), then
// opened with the desktop's spreadsheet program. Any failure shows failureMessage and
// leaves no file; without a spreadsheet program the user is told where the workbook is.
// Returns true when the workbook was written.
bool exportSheet(Session& session, const SheetExport& what, const std::function<void(SheetWriter&)>& fill);

} // namespace qf
