#include "letterstrip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

#include "supplierrules.h"
#include "widgets.h"

namespace qf {

LetterStrip::LetterStrip(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)), current_(suppliers::kAllTab) {
    group_->setExclusive(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // Three rows of nine tabs, standing side by side along the strip; the row of A to
    // I goes first, so that the letters read in order from the top left.
    constexpr int kColumnOfRow[] = {1, 0, 2};
    for (int i = 0; i < suppliers::kLetterTabs; ++i) {
        auto* b = makeIndexed<QToolButton>(this, "SSTab1", i);
        b->setText(suppliers::letterCaption(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        group_->addButton(b, i);
        grid->addWidget(b, i % 9, kColumnOfRow[i / 9]);
    }
    // Every tab as wide as the widest ("ALL"), so that the strip's columns are even
    // whichever captions they hold; the rows share the strip's height.
    QSize widest;
    for (QAbstractButton* b : group_->buttons())
        widest = widest.expandedTo(b->sizeHint());
    for (QAbstractButton* b : group_->buttons()) {
        b->setFixedWidth(widest.width());
        b->setMinimumHeight(widest.height());
    }
    group_->button(current_)->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == current_)
            return;
        current_ = id;
        emit currentChanged(id);
    });
}

void LetterStrip::setCurrentIndex(int tab) {
    if (tab == current_ || !group_->button(tab))
        return;
    selectSilently(tab);
    emit currentChanged(tab);
}

void LetterStrip::selectSilently(int tab) {
    if (!group_->button(tab))
        return;
    group_->button(tab)->setChecked(true);
    current_ = tab;
}

QAbstractButton* LetterStrip::tab(int index) const {
    return group_->button(index);
}

} // namespace qf

#include "moc_letterstrip.cpp"
