#include "programstyle.h"

#include <algorithm>
#include <cmath>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCache>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QStyleOptionTabWidgetFrame>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QThreadPool>

namespace qf {

namespace {

// Lays out what is waiting to be laid out before anything is painted. Building a window
// posts requests to polish its controls and lay out its parts, and Qt answers them one
// round of the event loop at a time, each layout that changes asking its parent to lay
// out again; the window meanwhile is exposed and painted. A window with pages in a tab
// widget was painted, laid out afresh and painted again over four rounds. Answered just
// before a window is exposed or repainted, they leave it to be painted once, as it stands.
class SettleBeforePainting : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::PolishRequest:
        case QEvent::LayoutRequest:
            ++answered_;
            break;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
            if (!settling_)
                settle();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void settle() {
        settling_ = true;
        // Each round answers what the one before posted; a chain is as long as a window is
        // deep (page, stack, tab widget, window, frame, work area).
        for (int round = 0; round < 16; ++round) {
            const quint64 before = answered_;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (answered_ == before)
                break;
        }
        settling_ = false;
    }

    quint64 answered_ = 0;
    bool settling_ = false;
};

} // namespace

namespace {

// Copies a kept drawing so that the raster engine copies it itself. A copy of more than
// about a hundred spans (lines, or pieces of lines where what is painted has holes: the
// controls in front of it) is handed out in slices to a pool thread and waited for
// (setUpPainting); the copy is made in bands of lines that come to fewer spans, each
// band as few spans as fit.
void copyKept(QPainter* painter, const QRect& target, const QPixmap& kept) {
    const QTransform toDevice = painter->deviceTransform();
    const QRect deviceTarget = toDevice.mapRect(QRectF(target)).toAlignedRect();
    QRegion painted(deviceTarget);
    // A clip of the painter's own may be a path: then the bands are counted as whole lines.
    const QPaintEngine* engine = painter->paintEngine();
    if (engine && !painter->hasClipping() && !engine->systemClip().isEmpty())
        painted &= engine->systemClip();
    const QTransform toLogical = toDevice.inverted();
    auto copy = [&](int top, int end) { // device lines [top, end)
        const QRect device(deviceTarget.left(), top, deviceTarget.width(), end - top);
        painter->drawPixmap(toLogical.map(QPointF(device.topLeft())), kept,
                            QRectF(device.translated(-deviceTarget.topLeft())));
    };
    constexpr int kSpans = 90;
    int start = -1; // the first line of the band being gathered
    int spans = 0;  // the spans gathered in it
    int line = 0;
    // A region's rectangles come in rows of the same lines, left to right.
    const auto rects = painted.begin();
    const qsizetype count = painted.rectCount();
    for (qsizetype k = 0; k < count;) {
        const int top = rects[k].top();
        const int bottom = rects[k].bottom();
        int across = 0;
        while (k < count && rects[k].top() == top) {
            ++across;
            ++k;
        }
        for (line = top; line <= bottom;) {
            int fit = (kSpans - spans) / across;
            if (fit == 0 && start >= 0) {
                copy(start, line);
                start = -1;
            }
            if (start < 0) {
                start = line;
                spans = 0;
                fit = std::max(1, kSpans / across);
            }
            const int lines = std::min(fit, bottom + 1 - line);
            spans += lines * across;
            line += lines;
        }
    }
    if (start >= 0)
        copy(start, line);
}

// Whether the style draws nothing for the panel of a list's row or cell. Fusion leaves
// both to the common style, which fills only a selected or alternate row and a selected
// or coloured cell, but works out its own colours first: some thousands of instructions
// for each row and each cell painted.
bool emptyViewPanel(QStyle::PrimitiveElement element, const QStyleOption* option) {
    if (element != QStyle::PE_PanelItemViewRow && element != QStyle::PE_PanelItemViewItem)
        return false;
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (!item || (item->state & QStyle::State_Selected))
        return false;
    if (element == QStyle::PE_PanelItemViewRow)
        return !(item->features & QStyleOptionViewItem::Alternate);
    return item->backgroundBrush.style() == Qt::NoBrush;
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QApplication::style()->name()) {
    fusion_ = baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (fusion_) {
        if (emptyViewPanel(element, option))
            return;
        const QString features = keptFeatures(element, option, widget);
        if (!features.isEmpty() && drawKept(features, option, painter, [&](QPainter* p) {
                QProxyStyle::drawPrimitive(element, option, p, widget);
            }))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (fusion_ && control == CC_ScrollBar) {
        const QString features = scrollBarFeatures(option, widget);
        if (!features.isEmpty() && drawKept(features, option, painter, [&](QPainter* p) {
                QProxyStyle::drawComplexControl(control, option, p, widget);
            }))
            return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// What, beyond the option's size, state, palette and direction, a kept drawing of the
// element depends on; empty where it is not kept.
QString ProgramStyle::keptFeatures(PrimitiveElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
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
    case QStyle::PE_FrameGroupBox: {
        // A group box's frame and shaded inside, placed below its title: the style asks
        // the box whether it has a title or a check box, and the font how high a title is.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame)
            return {};
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        return QStringLiteral("group-%1-%2-%3-%4-%5-%6")
            .arg(box ? int(box->isCheckable()) : -1)
            .arg(box ? int(box->title().isEmpty()) : -1)
            .arg(frame->fontMetrics.height())
            .arg(frame->lineWidth)
            .arg(frame->midLineWidth)
            .arg(uint(frame->features));
    }
    case QStyle::PE_FrameFocusRect: {
        // The frame round a list's current row, as wide as the list: a gradient and a
        // rounded outline, both see-through. The style draws nothing without a keyboard
        // focus change.
        const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        if (!focus || !(focus->state & QStyle::State_KeyboardFocusChange))
            return {};
        return QStringLiteral("focus-%1").arg(focus->backgroundColor.rgba());
    }
    default:
        return {};
    }
}

// A scroll bar is drawn from its range, its slider's place and what of it is pressed or
// under the mouse; Fusion also shades it by the base colour of the list it scrolls. A bar
// that fades in and out is animated, and drawn each time.
QString ProgramStyle::scrollBarFeatures(const QStyleOptionComplex* option, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || styleHint(SH_ScrollBar_Transient, option, widget))
        return {};
    QRgb under = 0;
    if (widget && widget->parentWidget() && widget->parentWidget()->parentWidget())
        under = widget->parentWidget()->parentWidget()->palette().color(QPalette::Base).rgba();
    return QStringLiteral("scroll-%1-%2-%3-%4-%5-%6-%7-%8-%9")
        .arg(uint(bar->subControls))
        .arg(uint(bar->activeSubControls))
        .arg(bar->minimum)
        .arg(bar->maximum)
        .arg(bar->sliderPosition)
        .arg(bar->pageStep)
        .arg(int(bar->orientation))
        .arg(int(bar->upsideDown))
        .arg(under);
}

bool ProgramStyle::drawKept(const QString& features, const QStyleOption* option, QPainter* painter,
                            const std::function<void(QPainter*)>& draw) const {
    // A copy is the same drawing only where nothing but a shift lies between the drawing
    // and the screen, and the colours are plain (a pattern would be placed differently).
    const QRect rect = option->rect;
    const QSize size = rect.size();
    if (size.isEmpty() || size.width() > 4000 || size.height() > 3000 ||
        painter->transform().type() > QTransform::TxTranslate ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0 ||
        option->palette.base().style() != Qt::SolidPattern || option->palette.window().style() != Qt::SolidPattern)
        return false;

    // At a fractional scale a copy would land between device pixels and blur.
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (ratio != std::floor(ratio))
        return false;
    // At most 8 MB a copy, counted in device pixels (four times the area at twice the scale).
    if (qint64(size.width()) * size.height() * ratio * ratio > 2'000'000)
        return false;
    const QString key = QStringLiteral("qf-kept-%1x%2-%3-%4-%5-%6-%7")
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
        draw(&p);
        p.end();
        QPixmapCache::insert(key, kept);
    }
    copyKept(painter, rect, kept);
    return true;
}

namespace {

// A one-line text laid out as QPainter::drawText lays out a text that needs no wrapping:
// on one unbounded line at the origin, placed in its rectangle by its width and height.
struct KeptText {
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

struct KeptTextKey {
    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;

    bool operator==(const KeptTextKey& o) const {
        return dpiX == o.dpiX && dpiY == o.dpiY && text == o.text && font == o.font;
    }
};

size_t qHash(const KeptTextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.dpiY);
}

// A few windows' worth of captions. Never destroyed: the layouts hold fonts, which
// cannot be let go of once the application is gone.
QCache<KeptTextKey, KeptText>& keptTexts() {
    static auto* const kept = new QCache<KeptTextKey, KeptText>(2000);
    return *kept;
}

// Whether drawText would lay the text out on one line with nothing of its own to do:
// no mnemonic, tab, line break or length variants, no blank at either end, no wrapping
// or justifying.
bool plainOneLine(const QString& text, int flags) {
    constexpr int handled = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine |
                            Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextForceLeftToRight |
                            Qt::TextExpandTabs | Qt::TextDontClip;
    if (text.isEmpty() || (flags & ~handled) || (flags & Qt::AlignJustify) || text.front().isSpace() ||
        text.back().isSpace())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\x9c' || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

} // namespace

void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    // Left to right only: the text's own direction, or else the painter's.
    const bool leftToRight = (flags & Qt::TextForceLeftToRight) || painter->layoutDirection() == Qt::LeftToRight;
    if (!fusion_ || !painter->isActive() || !leftToRight || painter->pen().style() == Qt::NoPen ||
        !plainOneLine(text, flags)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QFont font = painter->font();
    // drawText draws the lines of an underlined or struck-out font after the text.
    if (font.underline() || font.overline() || font.strikeOut()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPaintDevice* device = painter->device();
    KeptTextKey key{text, font, device->logicalDpiX(), device->logicalDpiY()};
    auto& kept = keptTexts();
    const KeptText* laid = kept.object(key);
    if (!laid) {
        auto* made = new KeptText;
        made->layout.setText(text);
        made->layout.setFont(font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        made->layout.setTextOption(option);
        made->layout.setCacheEnabled(true);
        made->layout.beginLayout();
        QTextLine line = made->layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        const bool oneLine = !made->layout.createLine().isValid();
        made->layout.endLayout();
        made->width = line.naturalTextWidth();
        made->height = line.ascent() + line.descent();
        if (!oneLine || line.horizontalAdvance() != made->width) {
            delete made;
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        laid = made;
        kept.insert(std::move(key), made);
    }
    // Placed as drawText places it; where it does not fit, drawText clips it, and so it
    // is drawn by drawText.
    const int aligned = int(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags)));
    const QRectF r(rect);
    qreal x = 0;
    qreal y = 0;
    if (aligned & Qt::AlignBottom)
        y = r.height() - laid->height;
    else if (aligned & Qt::AlignVCenter)
        y = (r.height() - laid->height) / 2;
    if (aligned & Qt::AlignRight)
        x = r.width() - laid->width;
    else if (aligned & Qt::AlignHCenter)
        x = (r.width() - laid->width) / 2;
    if (!r.contains(QRectF(r.x() + x, r.y() + y, laid->width, laid->height))) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPen saved = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), saved.widthF()));
    laid->layout.lineAt(0).draw(painter, QPointF(r.x() + x, r.y() + y));
    painter->setPen(saved);
}

namespace {

struct CaptionKey {
    QString caption;
    QFont font;
    int sortIndicator = 0;
    int orientation = 0;
    QSize size;

    bool operator==(const CaptionKey& o) const {
        return sortIndicator == o.sortIndicator && orientation == o.orientation && size == o.size &&
               caption == o.caption && font == o.font;
    }
};

size_t qHash(const CaptionKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.caption, k.sortIndicator);
}

// Never destroyed: the keys hold fonts.
QCache<CaptionKey, QSize>& keptCaptionSizes() {
    static auto* const kept = new QCache<CaptionKey, QSize>(2000);
    return *kept;
}

} // namespace

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
    // A header measures a caption in a bold copy of its own font, unless the model gives
    // the section a font of its own; a caption with an icon is measured by Qt.
    const auto* caption = qstyleoption_cast<const QStyleOptionHeader*>(option);
    const auto* header = qobject_cast<const QHeaderView*>(widget);
    if (type != CT_HeaderSection || !caption || !header || !header->model() || !caption->icon.isNull() ||
        header->model()->headerData(caption->section, caption->orientation, Qt::FontRole).isValid())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    CaptionKey key{caption->text, widget->font(), int(caption->sortIndicator), int(caption->orientation), size};
    auto& kept = keptCaptionSizes();
    if (const QSize* found = kept.object(key))
        return *found;
    const QSize measured = QProxyStyle::sizeFromContents(type, option, size, widget);
    kept.insert(std::move(key), new QSize(measured));
    return measured;
}

void setUpPainting() {
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
    static QPointer<SettleBeforePainting> settler;
    if (!settler) {
        settler = new SettleBeforePainting(qApp);
        qApp->installEventFilter(settler);
    }
    // The raster engine hands every fill taller than about a hundred lines out in slices
    // to Qt's global thread pool and waits for them. With a thread for each core, waking
    // them all took longer than the fills of one of our windows (a tenth of showing the
    // new call window went on handing out and waiting); one pool thread takes the slices
    // in turn. Nothing else of the program uses that pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // A kept tab pane takes one to two megabytes; Qt's 10 MB would hold the panes of
    // only a few windows, and each window drawn anew would push out the small kept
    // drawings (boxes, buttons) of the others.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 48 * 1024));
}

} // namespace qf
