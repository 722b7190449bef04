#include "tabwidget.h"

#include <QTabBar>

namespace qf {

namespace {

// A tab bar whose tabs take no room while they are being added.
class AddingTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    bool adding = false;

protected:
    QSize tabSizeHint(int index) const override { return adding ? QSize() : QTabBar::tabSizeHint(index); }
    QSize minimumTabSizeHint(int index) const override {
        return adding ? QSize() : QTabBar::minimumTabSizeHint(index);
    }
};

} // namespace

TabWidget::TabWidget(QWidget* parent) : QTabWidget(parent) {
    // The bar QTabWidget would make for itself, with its name.
    auto* bar = new AddingTabBar(this);
    bar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    bar->setDrawBase(false);
    setTabBar(bar);
}

void TabWidget::beginAdding() {
    static_cast<AddingTabBar*>(tabBar())->adding = true;
}

void TabWidget::endAdding() {
    auto* bar = static_cast<AddingTabBar*>(tabBar());
    bar->adding = false;
    // Setting a tab's text has the bar laid out again (at once if it is shown, else when
    // it is next needed); nothing measured meanwhile is kept.
    if (const int last = bar->count() - 1; last >= 0)
        bar->setTabText(last, bar->tabText(last));
    bar->updateGeometry();
    updateGeometry();
}

} // namespace qf

#include "moc_tabwidget.cpp"
