#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qf {

class Session;

// One-line boxes under one another on a grid, each with the label added before it to
// its left (a box added without a label of its own stands under the one before).
class FormRows {
public:
    explicit FormRows(QWidget* parent);

    QLabel* label(const char* name, const QString& text);
    // A box taking at most limit characters.
    QLineEdit* box(const char* name, int limit);
    QGridLayout* grid() const { return grid_; }
    // The first row below the boxes.
    int row() const { return row_; }

private:
    QWidget* parent_;
    QGridLayout* grid_;
    int row_ = 0;
};

// "Post Code", or "Zip Code" under the regional setting "English (US)".
QString postCodeCaption(const Session& session);

} // namespace qf
