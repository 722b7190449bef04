#include "lookupcombo.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include "fitwidth.h"
#include "formrows.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

void comboautocomplete(int& keyAscii, QComboBox* combo) {
    if (keyAscii < 32 || keyAscii > 127 || !combo)
        return;
    QLineEdit* edit = combo->lineEdit();
    const QString text = edit ? edit->text() : combo->currentText();
    QString prefix;
    if (edit && edit->hasSelectedText())
        prefix = text.left(edit->selectionStart());
    else
        prefix = text;
    prefix += QChar(keyAscii);

    const int index = combo->findText(prefix, Qt::MatchStartsWith);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        // A typed match counts as the user's choice, so the window reacts to it.
        emit combo->activated(index);
        if (edit) {
            const QString shown = edit->text();
            edit->setSelection(int(prefix.size()), int(shown.size() - prefix.size()));
        }
    }
    keyAscii = 0;
}

namespace {
class AutocompleteFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* combo = qobject_cast<QComboBox*>(parent());
        const auto* ke = static_cast<QKeyEvent*>(event);
        const QString t = ke->text();
        if (!combo || t.size() != 1 || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        int key = t.at(0).unicode();
        comboautocomplete(key, combo);
        Q_UNUSED(watched);
        return key == 0;
    }
};

// Leaving an editable box, or pressing Enter in it, makes Qt select the first entry whose
// text equals the box's, as if the user had picked it. A name is no pick: where two
// entries share it, the box that stood for the second would be taken for the first. The
// box keeps the entry it had, or none, and no one hears of Qt's choice; what the text
// names is decided when it is read (pickBoxOf, lookupComboId).
class NoPickByName : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || !matchesByName(event))
            return false;
        const int before = combo->currentIndex();
        const QString text = combo->currentText();
        const QSignalBlocker block(combo);
        static_cast<QObject*>(combo)->event(event);
        if (combo->currentIndex() != before) {
            combo->setCurrentIndex(before);
            combo->setEditText(text);
        }
        // Handled here; an Enter the box does not take still goes on to the window's
        // default button, since the event stays unaccepted.
        return true;
    }

private:
    static bool matchesByName(const QEvent* event) {
        if (event->type() == QEvent::FocusOut)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};
} // namespace

void installComboAutocomplete(QComboBox* combo) {
    auto* filter = new AutocompleteFilter(combo);
    combo->installEventFilter(filter);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

namespace {
// Selects the entry as a pick of the user's, so that the window reacts to it.
void selectAsPicked(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
} // namespace

QString comboselecttext(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0)
        return QString();
    selectAsPicked(combo, index);
    return index == 0 ? QStringLiteral("0.5") : QString::number(index);
}

bool comboselectid(QComboBox* combo, int id) {
    const int index = combo->findData(id);
    if (index < 0)
        return false;
    selectAsPicked(combo, index);
    return true;
}

namespace {

// The entries of one lookup combo: ids and texts in lists, or rows of a query's result
// whose texts are made as they are asked for. Every text is made at once, and kept, the
// first time the box searches its entries by text (type-ahead, findText) or measures
// them for its drop-down list.
class LookupModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= count_)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text(index.row());
        if (role == Qt::UserRole)
            return inPlace_ ? rows_.id(index.row()) : ids_.at(index.row());
        return {};
    }
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        // A search by text reads every entry: made once, not once per search.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            texts();
        return QAbstractListModel::match(start, role, value, hits, flags);
    }

    void setRows(const QList<LookupRow>& rows) {
        beginResetModel();
        inPlace_ = false;
        rows_ = LookupRows();
        ids_.clear();
        texts_.clear();
        ids_.reserve(rows.size());
        texts_.reserve(rows.size());
        for (const LookupRow& r : rows) {
            ids_.append(r.id);
            texts_.append(r.name);
        }
        count_ = int(rows.size());
        haveTexts_ = true;
        endResetModel();
    }
    void setRows(const LookupRows& rows) {
        beginResetModel();
        inPlace_ = true;
        rows_ = rows;
        ids_.clear();
        texts_.clear();
        count_ = rows.size();
        haveTexts_ = false;
        endResetModel();
    }

    QString text(int row) const { return haveTexts_ ? texts_.at(row) : rows_.name(row); }
    // The rows in place, while their texts are not made; null otherwise.
    const LookupRows* rowsInPlace() const { return haveTexts_ ? nullptr : &rows_; }
    const QStringList& texts() const {
        if (!haveTexts_) {
            texts_ = rows_.names();
            haveTexts_ = true;
        }
        return texts_;
    }

private:
    int count_ = 0;
    bool inPlace_ = false;
    QList<int> ids_;  // of rows from a list
    LookupRows rows_; // rows in place
    mutable QStringList texts_;
    mutable bool haveTexts_ = true;
};

// The texts of a box's entries, in order.
QStringList entryTexts(const QComboBox* combo) {
    if (const auto* model = dynamic_cast<const LookupModel*>(combo->model()))
        return model->texts();
    QStringList texts;
    texts.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// An editable combo whose drop-down list is made when it first drops down, not when
// the box is made: QComboBox::setEditable() makes the list at once, which made most of
// the time a window with twenty lookup boxes took to open.
class LookupComboBox : public QComboBox {
public:
    explicit LookupComboBox(QWidget* parent) : QComboBox(parent) {
        // What setEditable(true) does, but for making the list.
        auto* edit = new QLineEdit(this);
        edit->setPalette(palette());
        // A line edit without a completer gets one over the box's model, which the box
        // does without (makeEditableCombo). It is handed one that stands in for it
        // instead and takes it away again; making a completer costs about as much as
        // the rest of the box, so every box borrows the same one.
        edit->setCompleter(standIn());
        setLineEdit(edit);
        setCompleter(nullptr);
    }
    // The entries were replaced: the list is measured again when it next drops down.
    // A list open while its entries are replaced lays each new entry out; its next drop-down
    // decides again.
    void entriesChanged() {
        widest_ = -1;
        if (dropped_)
            dropped_->setUniformItemSizes(false);
    }
    // The size of a box that does not grow with its entries
    // (AdjustToMinimumContentsLengthWithIcon), worked out as QComboBox does it: setting
    // that policy would make the drop-down list at once.
    QSize sizeHint() const override { return fixedHint(); }
    QSize minimumSizeHint() const override { return fixedHint(); }
    void showPopup() override {
        const QStringList texts = entryTexts(this);
        if (view()->font() == font()) {
            if (widest_ < 0)
                widest_ = widestText(texts, fontMetrics());
            fitDropDown(this, widest_);
        } else {
            fitDropDown(this, widestText(texts, view()->fontMetrics()));
        }
        // Entries that are lines of the list's font are as high as each other: the list
        // measures one and places the others alike. Asked for the size of each entry, the
        // style laid every text out, a tenth of a second for 20,000 names.
        dropped_ = qobject_cast<QListView*>(view());
        if (dropped_)
            dropped_->setUniformItemSizes(linesInFont(texts, dropped_->font()));
        QComboBox::showPopup();
    }

private:
    // Lent to one box at a time while it takes its line edit, and deleted with the
    // application.
    static QCompleter* standIn() {
        static QPointer<QCompleter> completer;
        if (!completer)
            completer = new QCompleter(QCoreApplication::instance());
        return completer;
    }

    QSize fixedHint() const {
        const QFontMetrics fm = fontMetrics();
        // No width of its own for the text; the height of a line or of an icon.
        QSize hint(-1, std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
        hint.setHeight(std::max(hint.height(), iconSize().height() + 2));
        if (minimumContentsLength() > 0)
            hint.setWidth(minimumContentsLength() * fm.horizontalAdvance(u'X') + iconSize().width() + 4);
        if (!placeholderText().isEmpty())
            hint.setWidth(std::max(hint.width(), fm.boundingRect(placeholderText()).width()));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, hint, this);
    }

    int widest_ = -1;             // of the entries in the box's font; -1 until measured
    QPointer<QListView> dropped_; // the list, once it has dropped down
};

bool listMadeWhenDropped() {
    // Styles whose editable boxes drop a popup list want it set up when the box turns
    // editable, as setEditable() does.
    QComboBox probe;
    QStyleOptionComboBox option;
    option.initFrom(&probe);
    option.editable = true;
    return !probe.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &probe);
}

LookupModel* modelOf(QComboBox* combo) {
    auto* model = dynamic_cast<LookupModel*>(combo->model());
    if (!model) {
        model = new LookupModel(combo);
        combo->setModel(model);
    }
    return model;
}

} // namespace

QComboBox* makeLookupCombo(QWidget* parent, const char* name) {
    auto* combo = makeEditableCombo(parent, name);
    installComboAutocomplete(combo);
    return combo;
}

QComboBox* makeEditableCombo(QWidget* parent, const char* name) {
    static const bool lazyList = listMadeWhenDropped();
    QComboBox* combo = nullptr;
    if (lazyList) {
        combo = make<LookupComboBox>(parent, name);
    } else {
        combo = make<QComboBox>(parent, name);
        combo->setEditable(true);
    }
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->installEventFilter(new NoPickByName(combo));
    // Sized without measuring every entry: lists of thousands open quickly. (The lazy
    // box sizes itself that way.)
    if (!lazyList)
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

namespace {

// fitComboBoxTo's default: a closed box shows entries of up to 20 characters whole.
constexpr int kShownCharacters = 20;

// The widest of entries that are a column's text trimmed, as widestText finds it, without
// making every entry's text: the width of an ASCII entry is estimated from the column as
// the result holds it, and only the widest few of those, with any others, are made into
// texts for widestText to measure.
int widestInPlace(const LookupRows& rows, const QFontMetrics& fm, int enough) {
    // The advance of each ASCII character, looked up when first met; a byte of a
    // character beyond ASCII is marked, and its entry made into a text and measured.
    constexpr int kUnknown = -1;
    constexpr int kBeyondAscii = -2;
    int advance[256];
    std::fill(advance, advance + 128, kUnknown);
    std::fill(advance + 128, advance + 256, kBeyondAscii);
    // The blanks that trimming takes off an ASCII text.
    auto isBlank = [](uchar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    QStringList measured;
    std::vector<std::pair<int, int>> estimates; // width, row
    estimates.reserve(size_t(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto* c = reinterpret_cast<const uchar*>(rows.nameChars(r));
        while (isBlank(*c))
            ++c;
        // One pass to the NUL, then the blanks at the end are taken off again.
        const uchar* const first = c;
        int width = 0;
        bool ascii = true;
        for (; *c; ++c) {
            int a = advance[*c];
            if (a < 0) {
                if (a == kBeyondAscii) {
                    ascii = false;
                    break;
                }
                a = advance[*c] = fm.horizontalAdvance(QLatin1Char(char(*c)));
            }
            width += a;
        }
        if (!ascii) {
            measured.append(rows.name(r));
            continue;
        }
        while (c > first && isBlank(c[-1]))
            width -= advance[*--c];
        estimates.emplace_back(width, r);
    }
    const size_t candidates = std::min(size_t(kWidestMeasured), estimates.size());
    std::partial_sort(estimates.begin(), estimates.begin() + qsizetype(candidates), estimates.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < candidates; ++i)
        measured.append(rows.name(estimates[i].second));
    return widestText(measured, fm, enough);
}

// The width the closed box is made for: its widest entry's, or at least the width of
// kShownCharacters, beyond which fitComboBoxTo does not widen it. Entries made from
// several columns are made into texts only when the first few are all narrower than that
// (a list of every employee reaches it in its first entries).
int closedBoxWidth(const LookupModel& model, const QFontMetrics& fm) {
    const int cap = textWidth(fm, QString(kShownCharacters, QLatin1Char('0')));
    if (const LookupRows* rows = model.rowsInPlace()) {
        if (rows->namedByColumn())
            return widestInPlace(*rows, fm, cap);
        QStringList first;
        for (int i = 0; i < std::min(rows->size(), 64); ++i)
            first.append(rows->name(i));
        const int widest = widestText(first, fm, cap);
        if (widest >= cap)
            return widest;
    }
    return widestText(model.texts(), fm, cap);
}

// Fills the box in one batch through its model, keeping its text and selecting nothing,
// and makes the box and its drop-down list wide enough for the entries.
template <class Rows> void fillThroughModel(QComboBox* combo, const Rows& rows) {
    const QString text = combo->currentText();
    const QSignalBlocker block(combo);
    LookupModel* model = modelOf(combo);
    model->setRows(rows);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(text);
    if (auto* lazy = dynamic_cast<LookupComboBox*>(combo)) {
        // Its list is measured when it drops down.
        lazy->entriesChanged();
        fitComboBoxTo(combo, closedBoxWidth(*model, combo->fontMetrics()), kShownCharacters);
        return;
    }
    // The entries are measured once for the list and the box.
    const int widest = widestText(model->texts(), combo->fontMetrics());
    fitDropDown(combo, combo->view()->font() == combo->font()
                           ? widest
                           : widestText(model->texts(), combo->view()->fontMetrics()));
    fitComboBoxTo(combo, widest, kShownCharacters);
}

} // namespace

void fillLookupCombo(QComboBox* combo, const QList<LookupRow>& rows) {
    fillThroughModel(combo, rows);
}

void fillLookupCombo(QComboBox* combo, const LookupRows& rows) {
    fillThroughModel(combo, rows);
}

void fillLookupCombo(QComboBox* combo, const QStringList& names) {
    QList<LookupRow> rows;
    rows.reserve(names.size());
    for (const QString& n : names)
        rows.append({0, n});
    fillLookupCombo(combo, rows);
}

int lookupComboIndex(const QComboBox* combo) {
    const QString text = combo->currentText();
    if (text.isEmpty())
        return -1;
    const int current = combo->currentIndex();
    if (current >= 0 && combo->itemText(current) == text)
        return current;
    return combo->findText(text, Qt::MatchFixedString);
}

std::optional<int> lookupComboId(const QComboBox* combo) {
    const int i = lookupComboIndex(combo);
    if (i < 0)
        return std::nullopt;
    return combo->itemData(i).toInt();
}

int pickedEntry(const QComboBox* combo) {
    const int i = combo->currentIndex();
    return i >= 0 && combo->itemText(i) == combo->currentText() ? i : -1;
}

namespace {
// The property under which a list box keeps the stored value it showed.
constexpr char kStoredText[] = "qfStoredText";
} // namespace

void showStoredText(QComboBox* combo, const QString& text) {
    combo->setProperty(kStoredText, text);
    combo->setEditText(text);
}

ListBox listBoxOf(const QComboBox* combo) {
    const QString text = combo->currentText();
    const QString wanted = text.trimmed();
    const bool entry = !wanted.isEmpty() && combo->findText(wanted, Qt::MatchFixedString) >= 0;
    return {text, entry, combo->property(kStoredText).toString()};
}

bool listBoxPasses(Prompter& prompter, QComboBox* combo, const QString& things, const QString& caption,
                   bool mayBeEmpty) {
    if (storableListText(listBoxOf(combo)))
        return true;
    refuseBox(prompter, combo, notAnEntryMessage(combo->currentText(), things, caption, mayBeEmpty));
    return false;
}

PickBox pickBoxOf(const QComboBox* combo, const QString& loadedText, int loadedId) {
    const QString text = combo->currentText();
    // The text the load showed, with no entry picked since, stands for the stored link:
    // never for the first entry of that name, which may be another one.
    const bool untouched = pickedEntry(combo) < 0 && !loadedText.isEmpty() && text == loadedText;
    return {text, untouched ? std::nullopt : lookupComboId(combo), loadedText, loadedId};
}

} // namespace qf
