#pragma once

#include <QStyledItemDelegate>

namespace qf {

// Paints the cells of a list (a report list or a list of plain entries) as the style's
// own item delegate does, but lays each text out once: the style measures, elides and
// lays out a cell's text three times over, which was most of what showing a list cost
// beyond its query. A cell the quick road cannot paint the same (more than one line, a
// check box or an icon, the focus) is painted by the style as before. An empty cell is
// only its background.
//
//     List1->setItemDelegate(new CellPainter(List1));
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace qf
