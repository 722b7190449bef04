#include "childwindow.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include "guard.h"
#include "rowmerge.h"
#include "widgets.h"

namespace qf {

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // Taken here, so the view does not go on to select the row that moved under the
        // mouse when the action removed the one that was clicked.
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
}

ChildWindow::~ChildWindow() {
    silenceForTeardown(this);
}

SaveEnd ChildWindow::saveRecord(Prompter& prompter, const std::function<SaveEnd()>& save) {
    SaveEnd end = SaveEnd::Kept;
    if (!guarded(prompter, [&] { end = save(); }))
        return SaveEnd::Kept;
    if (end == SaveEnd::Gone)
        unload();
    return end;
}

void ChildWindow::unload() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted() || closingFrame_)
        return;
    // Closed through its own close path (OK, Cancel): the frame goes too, rather than
    // standing empty in the main window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        closingFrame_ = true;
        frame->close();
    }
}

void ChildWindow::setDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    button->setDefault(true);
}

void ChildWindow::setCancelButton(QPushButton* button) {
    cancelButton_ = button;
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
    // Line edits and combo boxes pass Enter on to their window, as in a dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
        defaultButton_->isEnabled()) {
        event->accept();
        defaultButton_->click();
        return;
    }
    if (event->matches(QKeySequence::Cancel) && cancelButton_ && cancelButton_->isVisible() &&
        cancelButton_->isEnabled()) {
        event->accept();
        cancelButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChildWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(0, 0);
    if (firstFocus_)
        firstFocus_->setFocus(Qt::OtherFocusReason);
}

void onListDoubleClick(QAbstractItemView* list, std::function<void()> action) {
    list->viewport()->installEventFilter(new DoubleClickFilter(list, std::move(action)));
}

} // namespace qf

#include "moc_childwindow.cpp"
