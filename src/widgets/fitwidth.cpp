#include "fitwidth.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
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
    const int text = std::max(fm.horizontalAdvance(QString(characters, QLatin1Char('0'))),
                              fm.averageCharWidth() * characters);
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
    const int text = list->fontMetrics().horizontalAdvance(widest);
    // The cell's own margins, as the style draws them.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 4);
    list->setColumnWidth(column, std::max(list->columnWidth(column), text + margin));
}

namespace {

// The width of the combo's widest entry in that font. Measuring every entry of a long
// list (every employee) costs more than it shows; the entries longest in characters are
// the widest ones in practice.
int widestEntry(const QComboBox* combo, const QFontMetrics& fm) {
    const int rows = combo->count();
    int longest = 0;
    for (int i = 0; i < rows; ++i)
        longest = std::max(longest, int(combo->itemText(i).size()));
    int widest = 0;
    for (int i = 0; i < rows; ++i) {
        const QString text = combo->itemText(i);
        if (text.size() + 3 >= longest)
            widest = std::max(widest, fm.horizontalAdvance(text));
    }
    return widest;
}

} // namespace

void fitDropDown(QComboBox* combo) {
    const int widest = widestEntry(combo, combo->view()->fontMetrics());
    const int scrollBar = combo->view()->verticalScrollBar()->sizeHint().width();
    combo->view()->setMinimumWidth(widest + scrollBar + 16);
}

void fitComboBox(QComboBox* combo, int characters) {
    const QFontMetrics fm = combo->fontMetrics();
    const int cap = fm.horizontalAdvance(QString(std::min(characters, kWidestBox), QLatin1Char('0')));
    const int text = std::min(widestEntry(combo, fm), cap);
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
