/*
 * Keeps a tree view's columns in the proportions of a set of design widths, scaled to the list's
 * viewport width. A ColumnSpreader is a child of the list and filters two viewports. When the
 * list's viewport is resized or shown, the columns are spread again. Mouse presses and releases on
 * the header's viewport mark a drag, so that only a section resize during a drag, or a handle
 * double-click, counts as the user's. After that the spreader never spreads again, even when given
 * new widths.
 */
#include "listcolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

namespace qf {

namespace {

class ColumnSpreader : public QObject {
public:
    ColumnSpreader(QTreeView* list, QList<int> widths)
        : QObject(list), list_(list), widths_(std::move(widths)) {
        setObjectName(QStringLiteral("qf_columnSpreader"));
        list->viewport()->installEventFilter(this);
        list->header()->viewport()->installEventFilter(this);
        // Only a drag on the header is the user's: the list resizes its last column itself.
        connect(list->header(), &QHeaderView::sectionResized, this, [this] {
            if (dragging_)
                userSized_ = true;
        });
        connect(list->header(), &QHeaderView::sectionHandleDoubleClicked, this,
                [this] { userSized_ = true; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_->viewport()) {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                spread();
        } else if (event->type() == QEvent::MouseButtonPress) {
            dragging_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

    void setWidths(QList<int> widths) {
        widths_ = std::move(widths);
        spread();
    }

private:
    void spread() {
        const int room = list_->viewport()->width();
        // A hidden list is skipped; the Show event spreads it once it appears.
        if (userSized_ || room <= 0 || !list_->isVisible())
            return;
        int total = 0;
        for (int w : widths_)
            total += w;
        if (total <= 0)
            return;
        int left = room;
        const int columns = int(widths_.size());
        for (int c = 0; c < columns; ++c) {
            // The last column takes what is left, so that rounding leaves no gap or overhang.
            const int wanted = c + 1 < columns ? widths_.at(c) * room / total : left;
            // The caption's size hint wins, so the columns together may exceed the room.
            const int width = std::max(wanted, list_->header()->sectionSizeHint(c));
            list_->setColumnWidth(c, width);
            left -= width;
        }
    }

    QTreeView* list_;
    QList<int> widths_;
    bool dragging_ = false;
    bool userSized_ = false;
};

} // namespace

void spreadColumns(QTreeView* list, const QList<int>& designWidths) {
    for (QObject* child : list->children()) {
        // The spreader has no Q_OBJECT, so qobject_cast cannot find it; dynamic_cast can.
        if (auto* spreader = dynamic_cast<ColumnSpreader*>(child)) {
            spreader->setWidths(designWidths);
            return;
        }
    }
    new ColumnSpreader(list, designWidths);
}

} // namespace qf
