/*
 * Copies report rows, already formatted as text, into a sheet through SheetWriter, each report at
 * its own fixed rows and columns. Each writer first tells the sheet how many cells to expect and
 * then writes them cell by cell.
 */
#include "reportsheets.h"

#include "sheetwriter.h"

namespace qf::reports {

void writeLeaveSheet(SheetWriter& sheet, const QList<QStringList>& rows) {
    // The count assumes every row is as wide as the first; an empty list announces nothing.
    if (!rows.isEmpty())
        sheet.expectCells(rows.size() * rows.first().size());
    // List row r goes to sheet row r + 3 and column c to column c + 2, so the first cell lands in
    // B3.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        for (qsizetype c = 0; c < cells.size(); ++c)
            sheet.writeText(int(r) + 3, int(c) + 2, cells.at(c));
    }
}

void writeGridSheet(SheetWriter& sheet, const QString& caption, int days, const QList<GridSheetRow>& rows) {
    sheet.setTitle(QStringLiteral("Attendance for the month of ") + caption.trimmed());
    // One header row of day numbers, plus each employee's codes and name: two employees in a
    // 30-day month give 30 + 2 × 31 = 92.
    sheet.expectCells(qsizetype(days) + rows.size() * (qsizetype(days) + 1));
    for (int d = 1; d <= days; ++d)
        sheet.writeNumber(1, d + 1, d);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int row = int(r) + 2;
        const QStringList& codes = rows.at(r).codes;
        for (int d = 1; d <= days; ++d) {
            // A row with fewer codes than days gets empty text for the remaining days.
            const QString code = d <= codes.size() ? codes.at(d - 1) : QString();
            // A weekend cell gets no text; its day-number cell is filled again for each row.
            if (code == u"W") {
                sheet.setRedFill(1, d + 1);
                sheet.setRedFill(row, d + 1);
            } else {
                sheet.writeText(row, d + 1, code);
            }
        }
        sheet.writeText(row, 1, rows.at(r).name);
    }
}

void writePettyCashSheet(SheetWriter& sheet, const QList<QStringList>& rows) {
    enum { Date, Purpose, CashIn, CashOut, Balance };
    // A row shorter than five columns reads empty text for the missing ones.
    auto cell = [](const QStringList& cells, int c) { return c < cells.size() ? cells.at(c) : QString(); };
    sheet.expectCells(5 * rows.size());
    int row = 3;
    // Every row except the last is written in full: with three rows, sheet rows 3 and 4 get all
    // five columns and row 5 gets only the closing date and balance.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i, ++row) {
        const QStringList& cells = rows.at(i);
        sheet.writeText(row, 4, cell(cells, CashIn));
        sheet.writeText(row, 3, cell(cells, Purpose));
        sheet.writeText(row, 5, cell(cells, CashOut));
        sheet.writeText(row, 6, cell(cells, Balance));
        sheet.writeText(row, 2, cell(cells, Date));
    }
    // An empty list gets no closing row.
    if (rows.isEmpty())
        return;
    sheet.writeText(row, 2, cell(rows.last(), Date));
    sheet.setRedFont(row, 6);
    sheet.writeText(row, 6, cell(rows.last(), Balance));
}

} // namespace qf::reports
