/*
 * Shared helpers for the asset windows: grid rows, button rows, column widths, focus-loss checks,
 * numbered error messages, the modal list base and the supplier box. PickerDialog runs each fill
 * through guarded with the session's prompter and the opener's report, so a fill that meets an
 * error returns false. SupplierPicker keeps the supplier rows it was filled with and looks up an
 * activated index among them to show that supplier's lines. showStored puts a stored supplier's
 * name in the box without choosing an entry and remembers that name, so chosenId can tell a stored
 * supplier left untouched from a new choice.
 */
#include "assetwidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "errors.h"
#include "guard.h"
#include "lookupcombo.h"
#include "recorddialog.h"
#include "seams.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

// Calls its action when the watched object loses the focus, except when the focus goes to a popup
// such as a combo's dropdown list, whose opening is no real leave.
class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // The filter only watches: it returns false, so the control still gets every event, the
    // focus-out included.
    bool eventFilter(QObject*, QEvent* event) override {
        // A FocusOut event is a QFocusEvent in Qt, so the cast can read the reason.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

// Integer division truncates: the computer list's 1764, 2540, 3528 and 2999 twips give 117, 169,
// 235 and 199 pixels.
QList<int> twips(std::initializer_list<int> widths) {
    QList<int> out;
    for (int w : widths)
        out.append(w / 15);
    return out;
}

QLineEdit* addBoxRow(QWidget* page, QGridLayout* grid, int row, const char* labelName, const QString& caption,
                     const char* boxName, int maxLength) {
    grid->addWidget(make<QLabel>(page, labelName, caption), row, 0);
    auto* box = make<QLineEdit>(page, boxName);
    limitLength(box, maxLength);
    grid->addWidget(box, row, 1);
    return box;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : left)
        row->addWidget(w);
    // The stretch between the groups pushes the right group to the right edge, however wide the
    // row is.
    row->addStretch();
    for (QWidget* w : right)
        row->addWidget(w);
    return row;
}

void onLostFocus(QWidget* control, std::function<void()> action) {
    // The filter is a child of the control, so it is deleted with it and needs no other owner.
    control->installEventFilter(new LostFocusFilter(control, std::move(action)));
}

void informNumbered(Prompter& prompter, const AppError& error, const QString& separator) {
    // With number 5 and separator " " the message is "5 " followed by the description; an empty
    // separator joins them directly.
    prompter.inform(QString::number(error.number()) + separator + error.description());
}

PickerDialog::PickerDialog(Session& session, const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
}

// guarded gets the report set by setErrorReport, so the opener's style applies to errors of every
// fill.
bool PickerDialog::fill(const std::function<void()>& body) {
    return guarded(session_.prompter(), body, report_);
}

void PickerDialog::makeFixed(const QSize& size) {
    // setWindowFlags replaces all the flags, so only a title and a close button are left.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size);
}

SupplierPicker::SupplierPicker(QComboBox* box, SupplierLines lines) : QObject(box), box_(box), lines_(lines) {
    // The index is checked against the stored rows, so -1 or an entry with no row in rows_ is
    // ignored.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= rows_.size())
            return;
        // Marks a real choice, so chosenId stops hiding a supplier whose name equals the stored
        // one.
        picked_ = true;
        showLines(rows_.at(index));
        emit chosen(rows_.at(index).id);
    });
}

void SupplierPicker::fill(QList<SupplierRow> rows) {
    QList<LookupRow> entries;
    entries.reserve(rows.size());
    for (const SupplierRow& r : rows)
        entries.append({r.id, r.name});
    // The rows are moved only after the entries are built from them. picked_ and storedName_ are
    // kept as they were.
    rows_ = std::move(rows);
    fillLookupCombo(box_, entries);
}

void SupplierPicker::showStored(const SupplierRow& row) {
    // Blocks the box's signals while the text is set, so listeners see no change the user did not
    // make.
    const QSignalBlocker block(box_);
    box_->setCurrentIndex(-1);
    box_->setEditText(row.name);
    storedName_ = row.name;
    picked_ = false;
    showLines(row);
}

std::optional<int> SupplierPicker::chosenId() const {
    // The stored supplier is hidden only while nothing was picked and the box text still equals
    // the stored name; a typed or picked name goes to lookupComboId.
    if (!picked_ && !storedName_.isEmpty() && box_->currentText() == storedName_)
        return std::nullopt;
    return lookupComboId(box_);
}

void SupplierPicker::showLines(const SupplierRow& row) {
    // Each null label is skipped, so a window may give only some of the lines.
    const std::pair<QLabel*, const QString*> lines[] = {{lines_.address1, &row.address1},
                                                        {lines_.address2, &row.address2},
                                                        {lines_.address3, &row.address3},
                                                        {lines_.pcode, &row.pcode},
                                                        {lines_.phone, &row.phone}};
    for (const auto& [label, text] : lines) {
        if (label)
            label->setText(*text);
    }
}

} // namespace qf
