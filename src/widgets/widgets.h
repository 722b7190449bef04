#pragma once

#include <initializer_list>
#include <type_traits>

#include <QString>
#include <QWidget>

class QLabel;

namespace qf {

// The program's labels (label.h), which remember their measured sizes.
QLabel* newLabel(QWidget* parent);
QLabel* newLabel(const QString& text, QWidget* parent);

template <class W, class... Args> W* construct(QWidget* parent, Args&&... args) {
    if constexpr (std::is_same_v<W, QLabel>)
        return newLabel(std::forward<Args>(args)..., parent);
    else
        return new W(std::forward<Args>(args)..., parent);
}

// Creates a control with its documented name, so that no control is nameless:
//     auto* txtSurname = make<QLineEdit>(this, "txtSurname");
template <class W, class... Args> W* make(QWidget* parent, const char* name, Args&&... args) {
    W* w = construct<W>(parent, std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The same for a control of an array: make<QLabel>(this, "lblLabels", 3) is lblLabels_3.
template <class W, class... Args>
W* makeIndexed(QWidget* parent, const char* name, int index, Args&&... args) {
    W* w = construct<W>(parent, std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name) + u'_' + QString::number(index));
    return w;
}

// Sets the Tab key's order: each control, then the next.
void setTabChain(std::initializer_list<QWidget*> controls);

// For the destructor of a window's base class. By the time it runs, the window's own
// members are gone, but Qt has still to hide the window, and a window deleted while shown
// then hands the focus away from the box that has it: the box would signal the handlers
// of the window (a course picked, a date left), which work on those members. Everything
// inside the window stops signalling from here on, and its lost-focus checks stand still.
void silenceForTeardown(QWidget* window);

} // namespace qf
