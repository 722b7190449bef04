#include "programstyle.h"

#include <cmath>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <QStyleOptionTabWidgetFrame>
#include <QThreadPool>

namespace qf {

ProgramStyle::ProgramStyle() : QProxyStyle(QApplication::style()->name()) {
    keepPanels_ = baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (keepPanels_ && drawKept(element, option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

// What, beyond the option's size, state, palette and direction, a kept drawing of the
// element depends on; empty where it is not kept.
QString keptFeatures(QStyle::PrimitiveElement element, const QStyleOption* option, const QWidget* widget) {
    switch (element) {
    case QStyle::PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // Only a line edit of its own: inside a combo or spin box its parent draws the panel.
        if (!frame || !qobject_cast<const QLineEdit*>(widget))
            return {};
        const QWidget* parent = widget->parentWidget();
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            return {};
        return QStringLiteral("edit-%1-%2-%3").arg(frame->lineWidth).arg(frame->midLineWidth).arg(uint(frame->features));
    }
    case QStyle::PE_FrameTabWidget: {
        // The pane under a tab widget's pages: filled and framed, as large as the pages.
        const auto* pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (!pane)
            return {};
        auto rect = [](const QRect& r) {
            return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        return QStringLiteral("pane-%1-%2-%3-%4-%5-%6x%7-%8x%9")
            .arg(int(pane->shape))
            .arg(pane->lineWidth)
            .arg(pane->midLineWidth)
            .arg(rect(pane->tabBarRect), rect(pane->selectedTabRect))
            .arg(pane->leftCornerWidgetSize.width())
            .arg(pane->leftCornerWidgetSize.height())
            .arg(pane->rightCornerWidgetSize.width())
            .arg(pane->rightCornerWidgetSize.height());
    }
    default:
        return {};
    }
}

} // namespace

bool ProgramStyle::drawKept(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const QString features = keptFeatures(element, option, widget);
    if (features.isEmpty())
        return false;
    // A copy is the same drawing only where nothing but a shift lies between the drawing
    // and the screen, and the colours are plain (a pattern would be placed differently).
    const QRect rect = option->rect;
    const QSize size = rect.size();
    if (size.isEmpty() || size.width() > 4000 || size.height() > 3000 ||
        qint64(size.width()) * size.height() > 2'000'000 ||
        painter->transform().type() > QTransform::TxTranslate ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0 ||
        option->palette.base().style() != Qt::SolidPattern || option->palette.window().style() != Qt::SolidPattern)
        return false;

    // At a fractional scale a copy would land between device pixels and blur.
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (ratio != std::floor(ratio))
        return false;
    const QString key = QStringLiteral("qf-kept-%1-%2x%3-%4-%5-%6-%7-%8")
                            .arg(int(element))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(uint(option->state))
                            .arg(option->palette.cacheKey())
                            .arg(int(option->direction))
                            .arg(ratio)
                            .arg(features);
    QPixmap kept;
    if (!QPixmapCache::find(key, &kept)) {
        kept = QPixmap((QSizeF(size) * ratio).toSize());
        kept.setDevicePixelRatio(ratio);
        kept.fill(Qt::transparent);
        QPainter p(&kept);
        p.translate(-rect.topLeft());
        QProxyStyle::drawPrimitive(element, option, &p, widget);
        p.end();
        QPixmapCache::insert(key, kept);
    }
    painter->drawPixmap(rect.topLeft(), kept);
    return true;
}

void setUpPainting() {
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
    // The raster engine hands every fill taller than about a hundred lines out in slices
    // to Qt's global thread pool and waits for them. With a thread for each core, waking
    // them all took longer than the fills of one of our windows (a tenth of showing the
    // new call window went on handing out and waiting); one pool thread takes the slices
    // in turn. Nothing else of the program uses that pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace qf
