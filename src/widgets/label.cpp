#include "label.h"

#include <QHash>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QTextDocument>

#include "widgets.h"

namespace qf {

namespace {

// Everything Qt's own measuring of a plain-text label reads.
struct LabelKey {
    QString text;
    QFont font;
    int dpi = 0;
    int alignment = 0;
    int indent = 0;
    int margin = 0;
    int frameWidth = 0;
    QMargins contents;
    QSize minimum;
    int maximumWidth = 0;
    int policy = 0;
    bool wordWrap = false;
    bool buddy = false;
    bool rightToLeft = false;
    const QStyle* style = nullptr;

    bool operator==(const LabelKey& o) const {
        return text == o.text && font == o.font && dpi == o.dpi && alignment == o.alignment &&
               indent == o.indent && margin == o.margin && frameWidth == o.frameWidth && contents == o.contents &&
               minimum == o.minimum && maximumWidth == o.maximumWidth && policy == o.policy &&
               wordWrap == o.wordWrap && buddy == o.buddy && rightToLeft == o.rightToLeft && style == o.style;
    }
};

size_t qHash(const LabelKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.font, k.alignment, k.indent, k.frameWidth, k.minimum.width(),
                      k.wordWrap, k.buddy);
}

// Captions are few; texts that change (totals, figures) could grow the table without
// end, so it starts again once it is this large.
constexpr qsizetype kRemembered = 4096;

// The size hint, then the minimum size hint.
using Measured = std::pair<QSize, QSize>;

// Never destroyed: the fonts held could not be let go of once the application is gone.
QHash<LabelKey, Measured>& remembered() {
    static auto* const sizes = new QHash<LabelKey, Measured>;
    return *sizes;
}

} // namespace

QLabel* newLabel(QWidget* parent) {
    return new Label(parent);
}

QLabel* newLabel(const QString& text, QWidget* parent) {
    return new Label(text, parent);
}

QSize Label::sizeHint() const {
    return hints().hint;
}

QSize Label::minimumSizeHint() const {
    return hints().minimum;
}

Label::Hints Label::hints() const {
    // Polishing may set the font, so it comes before the font is read.
    ensurePolished();
    const QString shown = text();
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
    if (!plain || movie() || !pixmap().isNull() || !picture().isNull())
        return {QLabel::sizeHint(), QLabel::minimumSizeHint()};

    const QSizePolicy sp = sizePolicy();
    LabelKey key{shown,
                 font(),
                 logicalDpiY(),
                 int(alignment()),
                 indent(),
                 margin(),
                 frameWidth(),
                 contentsMargins(),
                 minimumSize(),
                 maximumWidth(),
                 int(sp.horizontalPolicy()) << 8 | int(sp.verticalPolicy()) | (sp.hasHeightForWidth() ? 1 << 16 : 0),
                 wordWrap(),
                 buddy() != nullptr,
                 layoutDirection() == Qt::RightToLeft,
                 style()};
    auto& sizes = remembered();
    if (auto it = sizes.constFind(key); it != sizes.cend())
        return {it->first, it->second};
    const Hints measured{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    if (sizes.size() >= kRemembered)
        sizes.clear();
    sizes.insert(std::move(key), {measured.hint, measured.minimum});
    return measured;
}

ValueLabel::ValueLabel(QWidget* parent) : Label(parent) {}

bool ValueLabel::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        if (!(textInteractionFlags() & Qt::TextSelectableByMouse)) {
            // This also gives it the focus policy of a selectable label (a click).
            setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Pressed before the mouse was seen to come in, it takes the focus that
            // the press would have given it.
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
                setFocus(Qt::MouseFocusReason);
        }
        break;
    default:
        break;
    }
    return Label::event(e);
}

} // namespace qf
