#include "fitwidth.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeView>

namespace qf {

void fitToLength(QLineEdit* box, int characters) {
    if (characters <= 0)
        return;
    characters = std::min(characters, kWidestBox);
    const QFontMetrics fm = box->fontMetrics();
    // Digits are as wide as an average letter of ordinary text; a sample of them measures
    // the box better than the font's average character width, which the narrow letters
    // pull down.
    const int text =
        std::max(textWidth(fm, QString(characters, QLatin1Char('0'))), fm.averageCharWidth() * characters);
    const QMargins margins = box->textMargins();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // The line edit keeps a few pixels of its own on either side of the text.
    const QSize contents(text + margins.left() + margins.right() + 6, fm.height());
    const QSize size = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box);
    box->setMinimumWidth(std::max(box->minimumWidth(), size.width()));
}

void fitColumn(QTreeView* list, int column, const QString& widest) {
    const int text = textWidth(list->fontMetrics(), widest);
    // The cell's own margins, as the style draws them.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 4);
    list->setColumnWidth(column, std::max(list->columnWidth(column), text + margin));
}

int textWidth(const QFontMetrics& fm, const QString& text) {
    // Windows fill the same boxes from the same lookup lists every time they open, and
    // laying a text out costs tens of thousands of instructions: the widths measured in
    // the font last asked about are kept (the metrics held keep that font alive, so an
    // equal comparison means the same font).
    // Never destroyed: a font let go of after the application is gone could not be.
    struct Kept {
        std::optional<QFontMetrics> font;
        QHash<QString, int> widths;
    };
    static Kept* const kept = new Kept;
    constexpr qsizetype kMost = 20000;
    if (!kept->font || !(*kept->font == fm) || kept->widths.size() >= kMost) {
        kept->font = fm;
        kept->widths.clear();
    }
    auto it = kept->widths.constFind(text);
    if (it == kept->widths.cend())
        it = kept->widths.insert(text, fm.horizontalAdvance(text));
    return *it;
}

int widestText(const QStringList& texts, const QFontMetrics& fm, int enough) {
    if (texts.isEmpty())
        return 0;
    // The advance of each character met, looked up once: the sum of a text's advances
    // is its width but for kerning, which makes a text a few pixels narrower at most.
    QHash<char16_t, int> advances;
    int latin[256];
    std::fill(std::begin(latin), std::end(latin), -1);
    auto advance = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < 256) {
            if (latin[u] < 0)
                latin[u] = fm.horizontalAdvance(c);
            return latin[u];
        }
        auto it = advances.find(u);
        if (it == advances.end())
            it = advances.insert(u, fm.horizontalAdvance(c));
        return *it;
    };
    struct Estimate {
        int width;
        qsizetype index;
    };
    std::vector<Estimate> estimates;
    estimates.reserve(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        int width = 0;
        for (const QChar c : texts.at(i))
            width += advance(c);
        estimates.push_back({width, i});
    }
    // The texts whose estimates come within a few pixels of the widest are measured
    // exactly, the widest estimates first, a few dozen at most.
    const size_t candidates = std::min(size_t(kWidestMeasured), estimates.size());
    std::partial_sort(estimates.begin(), estimates.begin() + qsizetype(candidates), estimates.end(),
                      [](const Estimate& a, const Estimate& b) { return a.width > b.width; });
    const int slack = textWidth(fm, QStringLiteral("MM"));
    // A text is never narrower than its estimate by more than the slack.
    if (estimates[0].width - slack >= enough)
        return estimates[0].width - slack;
    int widest = 0;
    for (size_t i = 0; i < candidates && estimates[i].width + slack >= estimates[0].width && widest < enough;
         ++i)
        widest = std::max(widest, textWidth(fm, texts.at(estimates[i].index)));
    return widest;
}

bool linesInFont(const QStringList& texts, const QFont& font) {
    // QFontMetrics::inFont answers for the fallback fonts too; the font the list asks for
    // first is the one whose glyphs keep a row at its height.
    const QRawFont own = QRawFont::fromFont(font);
    // What is known of each character met: 0 not yet asked, 1 the font draws it, 2 not
    // (or it breaks the line, or is half of a pair).
    std::vector<unsigned char> known(0x10000, 0);
    for (const QString& text : texts) {
        for (const QChar c : text) {
            unsigned char& k = known[c.unicode()];
            if (!k) {
                const bool breaks =
                    c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
                k = !breaks && !c.isSurrogate() && own.supportsCharacter(c) ? 1 : 2;
            }
            if (k == 2)
                return false;
        }
    }
    return true;
}

namespace {

QStringList entries(const QComboBox* combo) {
    QStringList texts;
    texts.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

void fitDropDown(QComboBox* combo) {
    fitDropDown(combo, widestText(entries(combo), combo->view()->fontMetrics()));
}

void fitDropDown(QComboBox* combo, int widest) {
    const int scrollBar = combo->view()->verticalScrollBar()->sizeHint().width();
    combo->view()->setMinimumWidth(widest + scrollBar + 16);
}

void fitComboBox(QComboBox* combo, int characters) {
    fitComboBoxTo(combo, widestText(entries(combo), combo->fontMetrics()), characters);
}

void fitComboBoxTo(QComboBox* combo, int widest, int characters) {
    const QFontMetrics fm = combo->fontMetrics();
    const int cap = textWidth(fm, QString(std::min(characters, kWidestBox), QLatin1Char('0')));
    const int text = std::min(widest, cap);
    if (text <= 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    // The box keeps a few pixels of its own on either side of the text, as a line edit does.
    const QSize contents(text + 6, fm.height());
    const QSize size = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo);
    combo->setMinimumWidth(std::max(combo->minimumWidth(), size.width()));
}

} // namespace qf
