#pragma once

#include <QTabWidget>

namespace qf {

// A tab widget that takes its tabs without laying its tab bar out after each one. Qt's
// tab bar measures and places every tab it holds each time a tab is added (to find the
// tab under the mouse): a window of fourteen tabs measured tabs 105 times while it was
// made. Between beginAdding() and endAdding() no tab is measured; endAdding() has the
// bar laid out afresh, every tab measured once, as a bar whose tabs were added one by
// one would be.
//
//     MultiPage1 = make<TabWidget>(this, "MultiPage1");
//     MultiPage1->beginAdding();
//     MultiPage1->addTab(general, QStringLiteral("General")); ...
//     MultiPage1->endAdding();
class TabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);

    void beginAdding();
    void endAdding();
};

} // namespace qf
