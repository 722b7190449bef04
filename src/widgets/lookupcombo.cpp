#include "lookupcombo.h"

#include <QAbstractListModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "fitwidth.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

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
    auto* combo = make<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Sized without measuring every entry: lists of thousands open quickly.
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
    const int widest = widestText(names, combo->view()->fontMetrics());
    fitDropDown(combo, widest);
    fitComboBoxTo(combo,
                  combo->view()->font() == combo->font() ? widest : widestText(names, combo->fontMetrics()));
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

} // namespace qf
