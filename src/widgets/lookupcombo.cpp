#include "lookupcombo.h"

#include <algorithm>
#include <deque>

#include <QAbstractListModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include "fitwidth.h"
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
} // namespace

void installComboAutocomplete(QComboBox* combo) {
    auto* filter = new AutocompleteFilter(combo);
    combo->installEventFilter(filter);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

QString comboselecttext(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0)
        return QString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return index == 0 ? QStringLiteral("0.5") : QString::number(index);
}

namespace {

// The entries of one lookup combo.
class LookupModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_.size())
            return {};
        const LookupRow& r = rows_.at(index.row());
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return r.name;
        if (role == Qt::UserRole)
            return r.id;
        return {};
    }
    void setRows(QList<LookupRow> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

private:
    QList<LookupRow> rows_;
};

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
    // The width of the widest entry in the box's font (0: measure when the list drops).
    void setWidestEntry(int width) { widest_ = width; }
    // The size of a box that does not grow with its entries
    // (AdjustToMinimumContentsLengthWithIcon), worked out as QComboBox does it: setting
    // that policy would make the drop-down list at once.
    QSize sizeHint() const override { return fixedHint(); }
    QSize minimumSizeHint() const override { return fixedHint(); }
    void showPopup() override {
        if (view()->font() == font() && widest_ > 0)
            fitDropDown(this, widest_);
        else
            fitDropDown(this);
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

    int widest_ = 0;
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

// The widest of a box's entries in its font. Windows fill their boxes with the same lists
// each time they open (titles, the departments), so the last few lists measured are
// remembered with their widths.
int widestEntry(const QStringList& names, const QFont& font) {
    struct Measured {
        QString font;
        QStringList names;
        int widest;
    };
    static std::deque<Measured> measured;
    constexpr size_t kRemembered = 48;
    const QString key = font.key();
    for (const Measured& m : measured)
        if (m.names == names && m.font == key)
            return m.widest;
    const int widest = widestText(names, QFontMetrics(font));
    if (measured.size() == kRemembered)
        measured.pop_back();
    measured.push_front({key, names, widest});
    return widest;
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
    // Sized without measuring every entry: lists of thousands open quickly. (The lazy
    // box sizes itself that way.)
    if (!lazyList)
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

void fillLookupCombo(QComboBox* combo, const QList<LookupRow>& rows) {
    const QString text = combo->currentText();
    const QSignalBlocker block(combo);
    modelOf(combo)->setRows(rows);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(text);
    // The entries are measured once, from the rows themselves, for the list and the box.
    QStringList names;
    names.reserve(rows.size());
    for (const LookupRow& r : rows)
        names.append(r.name);
    const int widest = widestEntry(names, combo->font());
    if (auto* lazy = dynamic_cast<LookupComboBox*>(combo))
        lazy->setWidestEntry(widest);
    else
        fitDropDown(combo, combo->view()->font() == combo->font() ? widest
                                                                  : widestText(names, combo->view()->fontMetrics()));
    fitComboBoxTo(combo, widest);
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

} // namespace qf
