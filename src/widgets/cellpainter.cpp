#include "cellpainter.h"

#include <optional>

#include <QApplication>
#include <QCache>
#include <QPainter>
#include <QTextLayout>

namespace qf {

namespace {

// A cell's text as it is drawn: laid out on one line in the cell's room, cut short with
// the style's ellipsis when it does not fit. Empty when the style must draw the cell
// (the text takes more than one line).
struct CellText {
    std::optional<QTextLayout> layout;
};

struct CellTextKey {
    QString text;
    QFont font;
    int room = 0;
    int elide = 0;
    int alignment = 0;
    int direction = 0;

    bool operator==(const CellTextKey& o) const {
        return room == o.room && elide == o.elide && alignment == o.alignment && direction == o.direction &&
               text == o.text && font == o.font;
    }
};

size_t qHash(const CellTextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.room, k.alignment);
}

// Lists paint the same cells again and again (a window opened again, a selection moved,
// a scroll back): the texts laid out last are kept, a few screens of every list.
// Never destroyed: the layouts hold fonts, which cannot be let go of once the
// application is gone.
QCache<CellTextKey, CellText>& keptCellTexts() {
    static auto* const kept = new QCache<CellTextKey, CellText>(4000);
    return *kept;
}

const CellText& cellText(const QStyleOptionViewItem& opt, int room) {
    CellTextKey key{opt.text,
                    opt.font,
                    room,
                    int(opt.textElideMode),
                    int(QStyle::visualAlignment(opt.direction, opt.displayAlignment)),
                    int(opt.direction)};
    auto& kept = keptCellTexts();
    if (const CellText* found = kept.object(key))
        return *found;

    auto* cell = new CellText;
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(Qt::Alignment(key.alignment));
    auto layOut = [&](const QString& text) {
        cell->layout.emplace(text, opt.font);
        // The shaped glyphs are kept with the lines, or every paint would shape the text again.
        cell->layout->setCacheEnabled(true);
        cell->layout->setTextOption(textOption);
        cell->layout->beginLayout();
        QTextLine line = cell->layout->createLine();
        line.setLineWidth(room);
        line.setPosition(QPointF(0, 0));
        const bool oneLine = !cell->layout->createLine().isValid();
        cell->layout->endLayout();
        if (!oneLine)
            cell->layout.reset();
        return oneLine ? line.naturalTextWidth() : -1.0;
    };
    // A text too wide for its room is cut short as the style cuts it, and the shortened
    // text laid out.
    if (const qreal width = layOut(opt.text); width > room)
        layOut(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, room));
    const CellText& made = *cell;
    kept.insert(std::move(key), cell);
    return made;
}

} // namespace

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    // An empty cell that is neither selected nor coloured, with no check box or icon,
    // shows the row under it: the style would draw nothing there (a day grid is mostly
    // such cells).
    if (!(option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) &&
        index.data(Qt::DisplayRole).toString().isEmpty() && !index.data(Qt::BackgroundRole).isValid() &&
        !index.data(Qt::CheckStateRole).isValid() && !index.data(Qt::DecorationRole).isValid())
        return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    constexpr auto extras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                            QStyleOptionViewItem::WrapText;
    if ((opt.features & extras) || (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
        opt.text.contains(QChar::LineFeed) || opt.text.contains(QChar::LineSeparator)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // The text's own room: the cell less the style's margin either side.
    const QTextLayout* layout = nullptr;
    QRect room;
    if (!opt.text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        room = opt.rect.adjusted(margin, 0, -margin, 0);
        const CellText& text = cellText(opt, room.width());
        if (!text.layout) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        layout = &*text.layout;
    }
    // The background and selection as the style draws them, then the text.
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (layout) {
        QPalette::ColorGroup group =
            (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const QRect placed =
            QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment & Qt::AlignVertical_Mask,
                                layout->boundingRect().size().toSize(), room);
        painter->setPen(opt.palette.color(
            group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        layout->draw(painter, QPointF(room.x(), placed.top()));
    }
    painter->restore();
}

} // namespace qf
