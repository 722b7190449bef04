#include "lazypages.h"

#include <utility>

#include <QTabWidget>
#include <QVBoxLayout>

namespace qf {

LazyPages::LazyPages(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {
    // The stack has turned to the holder already; the page is made and shown in it before
    // anything is painted.
    connect(tabs, &QTabWidget::currentChanged, this, &LazyPages::build);
}

int LazyPages::addTab(std::function<QWidget*()> make, const QString& label) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int index = tabs_->addTab(holder, label);
    Page page;
    page.holder = holder;
    page.make = std::move(make);
    pages_.emplace_back(index, std::move(page));
    return index;
}

LazyPages::Page* LazyPages::pageAt(int index) {
    for (auto& [at, page] : pages_)
        if (at == index)
            return &page;
    return nullptr;
}

const LazyPages::Page* LazyPages::pageAt(int index) const {
    return const_cast<LazyPages*>(this)->pageAt(index);
}

bool LazyPages::isBuilt(int index) const {
    const Page* page = pageAt(index);
    return !page || !page->make;
}

void LazyPages::build(int index) {
    Page* page = pageAt(index);
    if (!page || !page->make)
        return;
    const auto make = std::exchange(page->make, {});
    QWidget* made = make();
    page->holder->layout()->addWidget(made);
    // A widget put into a shown holder would show only once the event loop comes round.
    if (page->holder->isVisible())
        made->show();
    // An op may make other pages; this page's ops are taken out first.
    auto waiting = std::exchange(page->waiting, {});
    for (auto& op : waiting)
        op();
}

void LazyPages::buildAll() {
    for (size_t i = 0; i < pages_.size(); ++i)
        build(pages_[i].first);
}

void LazyPages::whenBuilt(int index, std::function<void()> op) {
    Page* page = pageAt(index);
    if (!page || !page->make) {
        op();
        return;
    }
    page->waiting.push_back(std::move(op));
}

void buildAllPages(const QObject* root) {
    if (!root)
        return;
    if (auto* lazy = qobject_cast<LazyPages*>(const_cast<QObject*>(root)))
        lazy->buildAll();
    for (LazyPages* lazy : root->findChildren<LazyPages*>())
        lazy->buildAll();
}

} // namespace qf
