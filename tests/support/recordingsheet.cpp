#include "recordingsheet.h"

namespace qf::test {

RecordingSheetWriter::Cell& RecordingSheetWriter::at(int row, int column) {
    if (row < 1 || row > 1048576 || column < 1 || column > 16384)
        throw SheetError(QStringLiteral("row %1, column %2 lies outside the sheet").arg(row).arg(column));
    return cells_[{row, column}];
}

void RecordingSheetWriter::writeText(int row, int column, const QString& text) {
    Cell& c = at(row, column);
    c.isNumber = false;
    c.text = text;
}

void RecordingSheetWriter::writeNumber(int row, int column, double value) {
    Cell& c = at(row, column);
    c.isNumber = true;
    c.text.clear();
    c.number = value;
}

void RecordingSheetWriter::setBold(int row, int column) {
    at(row, column).bold = true;
}

void RecordingSheetWriter::setRedFill(int row, int column) {
    at(row, column).redFill = true;
}

void RecordingSheetWriter::setRedFont(int row, int column) {
    at(row, column).redFont = true;
}

QString RecordingSheetWriter::text(int row, int column) const {
    const auto it = cells_.constFind({row, column});
    if (it == cells_.constEnd())
        return QString();
    return it->isNumber ? QString::number(it->number, 'g', 15) : it->text;
}

int RecordingSheetWriter::lastRow() const {
    return cells_.isEmpty() ? 0 : cells_.lastKey().first;
}

} // namespace qf::test
