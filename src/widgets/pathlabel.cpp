/*
 * Shows a path cut in the middle to fit whatever width the layout gives it. textRect() is the one
 * area that both painting and shownText() measure against, so the tooltip's test for cut text
 * matches what is drawn.
 */
#include "pathlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace qf {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QSize PathLabel::sizeHint() const {
    // The width is the minimum width, never the text's, so a long path cannot push the layout
    // wider.
    return {minimumWidth(), QLabel::sizeHint().height()};
}

QSize PathLabel::minimumSizeHint() const {
    return {minimumWidth(), QLabel::minimumSizeHint().height()};
}

QRect PathLabel::textRect() const {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // As QLabel indents the text of a framed label.
    const int indent = this->indent() >= 0 ? this->indent()
                       : frameWidth() > 0  ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                           : 0;
    return r.adjusted(indent, 0, -indent, 0);
}

QString PathLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

bool PathLabel::event(QEvent* event) {
    // This only applies when no tooltip of its own was set; the event is consumed whether the tip
    // is shown or hidden.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void PathLabel::paintEvent(QPaintEvent* event) {
    // The frame as any label draws it, then the text, cut in the middle where it must be.
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shownText(), foregroundRole());
}

} // namespace qf

#include "moc_pathlabel.cpp"
