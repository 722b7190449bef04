#pragma once

#include <QMap>
#include <QPair>
#include <QString>

#include "sheetwriter.h"

namespace qf::test {

// A SheetWriter that keeps what it was given, for tests of what a report writes where.
// Cells outside the sheet are refused as the real writer refuses them.
class RecordingSheetWriter : public SheetWriter {
public:
    struct Cell {
        bool isNumber = false;
        QString text;
        double number = 0;
        bool bold = false;
        bool redFill = false;
        bool redFont = false;
    };

    void writeText(int row, int column, const QString& text) override;
    void writeNumber(int row, int column, double value) override;
    void setBold(int row, int column) override;
    void setRedFill(int row, int column) override;
    void setRedFont(int row, int column) override;
    void setTitle(const QString& title) override { title_ = title; }

    const QString& title() const { return title_; }
    // By (row, column), from 1.
    const QMap<QPair<int, int>, Cell>& cells() const { return cells_; }
    bool has(int row, int column) const { return cells_.contains({row, column}); }
    Cell cell(int row, int column) const { return cells_.value({row, column}); }
    // The value as text: a number's shortest decimal form ("3", "2.5"), "" for no cell.
    QString text(int row, int column) const;
    // The last row holding any cell, 0 for none.
    int lastRow() const;

private:
    Cell& at(int row, int column);

    QMap<QPair<int, int>, Cell> cells_;
    QString title_;
};

} // namespace qf::test
