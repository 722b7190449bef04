/*
 * Helpers for help-desk forms: a boxed, white, mouse-selectable value label, and the entry that an
 * editable combo box still shows.
 */
#include "helpdeskwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>

#include "widgets.h"

namespace qf::helpdesk {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* label = make<QLabel>(parent, name);
    label->setFrameShape(QFrame::Box);
    // Without auto-fill the Window colour set below would not be painted behind the text.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(120);
    return label;
}

int pickedEntry(const QComboBox* combo) {
    const int i = combo->currentIndex();
    // Entry 2 still showing its own text gives 2; once the user types over it the two texts differ
    // and the result is -1.
    return i >= 0 && combo->itemText(i) == combo->currentText() ? i : -1;
}

} // namespace qf::helpdesk
