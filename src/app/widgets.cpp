/*
 * Widget-building helpers: one chains the tab order through a list of controls, the other creates
 * a flat, single-selection tree list for reports that can optionally be sorted by clicking a
 * header.
 */
#include "widgets.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace qf {

void setTabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        // Each control is linked to the one before it, so {a, b, c} sets a then b, then b then c;
        // an empty or one-element list sets nothing.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QTreeWidget* makeReportList(QWidget* parent, const char* name, const QStringList& headers, bool sortOnClick) {
    auto* list = make<QTreeWidget>(parent, name);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    if (sortOnClick) {
        list->header()->setSectionsClickable(true);
        QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                         [list](int column) { list->sortItems(column, Qt::AscendingOrder); });
    }
    return list;
}

} // namespace qf
