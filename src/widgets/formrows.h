#pragma once

#include <functional>
#include <initializer_list>

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qf {

class Prompter;

// The rows of a record window's form.

// A row of a grid: the label in column 0 and a one-line box taking at most maxLength
// characters in column 1.
QLineEdit* addBoxRow(QWidget* page, QGridLayout* grid, int row, const char* labelName, const QString& caption,
                     const char* boxName, int maxLength);

// One-line boxes under one another on a grid of their own, each with the label added
// before it to its left (a box added without a label of its own stands under the one
// before).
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

// A value the program fills and the user only reads: white, with a single border, its
// text selectable with the mouse for copying.
QLabel* valueLabel(QWidget* parent, const char* name, int minimumWidth = 120);

// A read-only line of a grid (an address line, a post code, a phone), sunken, in
// column 1.
QLabel* addLine(QWidget* page, QGridLayout* grid, int row, const char* name);

// A row of buttons: those of left at the left edge, those of right at the right edge.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

// Runs the action whenever the control loses the focus to anything but a popup of its
// own (a combo's list, a menu): the windows' LostFocus checks.
void onLostFocus(QWidget* control, std::function<void()> action);

// Refuses what a box holds at OK: the page the box stands on comes forward in every tab
// widget around it, the box takes the focus and the message says what to type. Nothing
// else changes: the window stays open as typed.
void refuseBox(Prompter& prompter, QWidget* box, const QString& message);

} // namespace qf
