/*
 * Builds the parts of a record window's form: labels with length-limited line edits on grids,
 * read-only value labels, sunken display lines and button rows. It also hooks focus-out actions
 * and refuses a box by bringing its page forward. FormRows keeps a running row on a grid that it
 * installs as its parent's layout. label() places at the current row without moving on, and box()
 * places and then moves to the next row, so a row's label must be added before its box.
 */
#include "formrows.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>
#include <QTabWidget>

#include "label.h"
#include "recorddialog.h"
#include "seams.h"
#include "widgets.h"

namespace qf {

namespace {

class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // Always returns false, so the control still gets its focus-out. Losing focus to a popup of
    // the control's own does not count as leaving it.
    bool eventFilter(QObject*, QEvent* event) override {
        // Blocked with everything else of a window that is being torn down
        // (silenceForTeardown): the action works on the window.
        if (event->type() == QEvent::FocusOut && !signalsBlocked() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

QLineEdit* limitedBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = make<QLineEdit>(parent, name);
    limitLength(box, maxLength);
    return box;
}

} // namespace

QLineEdit* addBoxRow(QWidget* page, QGridLayout* grid, int row, const char* labelName, const QString& caption,
                     const char* boxName, int maxLength) {
    grid->addWidget(make<QLabel>(page, labelName, caption), row, 0);
    QLineEdit* box = limitedBox(page, boxName, maxLength);
    grid->addWidget(box, row, 1);
    return box;
}

// The grid becomes parent's layout, so the parent should have no layout of its own yet.
FormRows::FormRows(QWidget* parent) : parent_(parent), grid_(new QGridLayout(parent)) {}

QLabel* FormRows::label(const char* name, const QString& text) {
    auto* l = make<QLabel>(parent_, name, text);
    grid_->addWidget(l, row_, 0);
    return l;
}

// Advances the row: label then box both go to row 0 and row_ becomes 1, and a box added with no
// label goes to row 1, column 1.
QLineEdit* FormRows::box(const char* name, int limit) {
    QLineEdit* b = limitedBox(parent_, name, limit);
    grid_->addWidget(b, row_++, 1);
    return b;
}

QLabel* valueLabel(QWidget* parent, const char* name, int minimumWidth) {
    auto* label = make<ValueLabel>(parent, name);
    label->setFrameShape(QFrame::Box);
    // Without auto-fill the white Window colour set below would not be painted.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
    label->setMinimumWidth(minimumWidth);
    return label;
}

QLabel* addLine(QWidget* page, QGridLayout* grid, int row, const char* name) {
    auto* line = make<QLabel>(page, name);
    line->setFrameShape(QFrame::Panel);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumWidth(200);
    grid->addWidget(line, row, 1);
    return line;
}

// The stretch between the groups pushes them to opposite edges. The layout has no parent, so the
// caller adds it to one.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : left)
        row->addWidget(w);
    row->addStretch();
    for (QWidget* w : right)
        row->addWidget(w);
    return row;
}

void onLostFocus(QWidget* control, std::function<void()> action) {
    // The filter is a child of the control and is deleted with it.
    control->installEventFilter(new LostFocusFilter(control, std::move(action)));
}

void refuseBox(Prompter& prompter, QWidget* box, const QString& message) {
    // A tab widget's pages stand in a stack of its own; turning the tab, not the stack,
    // keeps the tab bar in step.
    for (QWidget* page = box; page; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    // The box takes the focus before the message is shown.
    box->setFocus();
    prompter.inform(message);
}

} // namespace qf
