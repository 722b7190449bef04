#pragma once

#include <initializer_list>

#include <QString>
#include <QWidget>

namespace qf {

// Creates a control with its documented name, so that no control is nameless:
//     auto* txtSurname = make<QLineEdit>(this, "txtSurname");
template <class W, class... Args> W* make(QWidget* parent, const char* name, Args&&... args) {
    W* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The same for a control of an array: make<QLabel>(this, "lblLabels", 3) is lblLabels_3.
template <class W, class... Args>
W* makeIndexed(QWidget* parent, const char* name, int index, Args&&... args) {
    W* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name) + u'_' + QString::number(index));
    return w;
}

// Sets the Tab key's order: each control, then the next.
void setTabChain(std::initializer_list<QWidget*> controls);

} // namespace qf
