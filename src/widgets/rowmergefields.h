#pragma once

#include <QLineEdit>
#include <QString>

#include "rowmerge.h"

namespace qf {

// A text of the row in a one-line box that shows it trimmed, as most record windows load
// their texts. The text compares trimmed in either form, so that a box left alone gives
// the value loaded whatever blanks the column holds; the box shows the stored text trimmed.
template <class Row>
void addTrimmedText(RowMerge<Row>& merge, const QString& label, QLineEdit* box, QString Row::*text) {
    merge.add(
        label, [text](const Row& r) { return fieldValue((r.*text).trimmed()); },
        [box, text](const Row& r) { box->setText((r.*text).trimmed()); });
}

} // namespace qf
