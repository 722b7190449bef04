#pragma once

#include <QList>

class QTreeView;

namespace qf {

// Gives a list's columns the proportions of their design widths, scaled to fill the
// list's width whenever it is laid out or resized, so that every column shows without
// scrolling sideways. A column is never narrower than its caption. Once the user drags
// a column's edge the widths are theirs. Called again, it takes the new design widths.
void spreadColumns(QTreeView* list, const QList<int>& designWidths);

} // namespace qf
