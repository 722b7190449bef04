/*
 * Chains controls into Tab order pair by pair, and blocks the signals of a window and all its
 * descendant objects.
 */
#include "widgets.h"

namespace qf {

void setTabChain(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void silenceForTeardown(QWidget* window) {
    window->blockSignals(true);
    for (QObject* o : window->findChildren<QObject*>())
        o->blockSignals(true);
}

} // namespace qf
