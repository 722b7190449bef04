#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class QAbstractItemView;
class QPushButton;

namespace qf {

class Prompter;
enum class SaveEnd;

// What every child window of the main window has in common: Enter anywhere presses
// the window's default button and Esc its Cancel, Close or Exit button where it names
// one, the window deletes itself when it closes and takes the main window's frame
// around it along, it opens at the top-left corner of the main window's work area, and
// its first box has the focus.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);
    ~ChildWindow() override;

    // Closes the window, and the frame the main window may have put around it.
    void unload();

    // Runs OK's save of a record window (RowMerge::saveOver) under the usual guard, an error
    // shown and the save ended Kept. A record someone else deleted meanwhile has been told:
    // the window closes. Returns how the save ended.
    SaveEnd saveRecord(Prompter& prompter, const std::function<SaveEnd()>& save);

protected:
    void setDefaultButton(QPushButton* button);
    // The button that gives up (Cancel, Close, Exit): Esc presses it, as in a dialog,
    // wherever the control with the focus leaves Esc alone. Windows that name none
    // ignore Esc.
    void setCancelButton(QPushButton* button);
    // The control that has the focus when the window first shows.
    void setFirstFocus(QWidget* control) { firstFocus_ = control; }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Subclasses that handle closing themselves call this once they accept the close.
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
    QPointer<QWidget> firstFocus_;
    bool placed_ = false;
    bool closingFrame_ = false;
};

// Runs the action on every left double-click on the list: on a row, on the space below
// the rows, and on an empty list, where the employee list closes itself. The action
// works on the selected row, which the first click of a double-click on a row selects.
void onListDoubleClick(QAbstractItemView* list, std::function<void()> action);

} // namespace qf
