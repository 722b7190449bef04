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

namespace qf {

ProgramStyle::ProgramStyle() : QProxyStyle(QApplication::style()->name()) {
    keepPanels_ = baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element == PE_PanelLineEdit && keepPanels_ && drawKeptPanel(option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ProgramStyle::drawKeptPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only a line edit of its own: inside a combo or spin box its parent draws the panel.
    if (!frame || !qobject_cast<const QLineEdit*>(widget))
        return false;
    const QWidget* parent = widget->parentWidget();
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return false;
    // A copy is the same drawing only where nothing but a shift lies between the panel
    // and the screen, and the base is one colour (a pattern would be placed differently).
    const QSize size = frame->rect.size();
    if (size.isEmpty() || size.width() > 4000 || size.height() > 400 ||
        painter->transform().type() > QTransform::TxTranslate ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0 ||
        frame->palette.base().style() != Qt::SolidPattern)
        return false;

    // At a fractional scale a copy would land between device pixels and blur.
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (ratio != std::floor(ratio))
        return false;
    const QString key = QStringLiteral("qf-lineedit-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(uint(frame->state))
                            .arg(frame->palette.cacheKey())
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(uint(frame->features))
                            .arg(int(frame->direction))
                            .arg(ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap((QSizeF(size) * ratio).toSize());
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), size);
        QPainter p(&panel);
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(frame->rect.topLeft(), panel);
    return true;
}

void useProgramStyle() {
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}

} // namespace qf
