/*
 * Reads back the cells that a report wrote into SheetCells. A missing cell reads as empty text,
 * and each of its flags reads as false.
 */
#include "recordingsheet.h"

namespace qf::test {

QString RecordingSheetWriter::text(int row, int column) const {
    const SheetCell* c = cell(row, column);
    if (!c)
        return QString();
    // With format 'g' and precision 15, 3.0 gives "3" and 2.5 gives "2.5".
    return c->isNumber ? QString::number(c->number, 'g', 15) : c->text;
}

bool RecordingSheetWriter::isNumber(int row, int column) const {
    const SheetCell* c = cell(row, column);
    return c && c->isNumber;
}

bool RecordingSheetWriter::redFill(int row, int column) const {
    const SheetCell* c = cell(row, column);
    return c && c->redFill;
}

bool RecordingSheetWriter::redFont(int row, int column) const {
    const SheetCell* c = cell(row, column);
    return c && c->redFont;
}

int RecordingSheetWriter::lastRow() const {
    // This takes the row of the last cell held.
    return cells().empty() ? 0 : cells().back().row;
}

} // namespace qf::test
