/*
 * Builds pick windows around a ReportList, and makePickList makes that list and ties a
 * double-click to a callback. PickList is a modal dialog: choose() records the list's current id
 * and accepts, and reject() clears that id, so chosenId() holds a value only after a successful
 * choice. PickWindow is a child window whose OK button and double-click call the subclass's
 * choose(), and whose Cancel calls cancel(). makeList and makeButtons must run before layOut(),
 * which places list_, ok_ and cancel_.
 */
#include "picklist.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "formrows.h"
#include "guard.h"
#include "reportlist.h"
#include "session.h"
#include "widgets.h"

namespace qf {

ReportList* makePickList(QWidget* window, const char* name, const QStringList& headers,
                         std::function<void()> choose) {
    auto* list = make<ReportList>(window, name, headers);
    // An empty function connects nothing, so a list can be made that no double-click acts on.
    if (choose)
        onListDoubleClick(list, std::move(choose));
    return list;
}

PickList::PickList(Session& session, const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
}

ReportList* PickList::makeList(const char* name, const QStringList& headers, bool doubleClickChooses) {
    list_ = makePickList(this, name, headers,
                         doubleClickChooses ? std::function<void()>([this] { choose(); }) : nullptr);
    return list_;
}

bool PickList::choose() {
    // With no list made yet, or no current row, the choice is cleared and the dialog stays open.
    chosenId_ = list_ ? list_->currentId() : std::nullopt;
    if (!chosenId_)
        return false;
    accept();
    return true;
}

void PickList::reject() {
    // Cleared so that a choice made earlier does not survive a cancel.
    chosenId_.reset();
    QDialog::reject();
}

bool PickList::fill(const std::function<void()>& body) {
    return guarded(session_.prompter(), body, report_);
}

void PickList::makeFixed(const QSize& size) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size);
}

PickWindow::PickWindow(Session& session, const char* name, const QString& caption, QWidget* parent)
    : ChildWindow(parent), session_(session) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
}

ReportList* PickWindow::makeList(const char* name, const QStringList& headers) {
    list_ = makePickList(this, name, headers, [this] { choose(); });
    return list_;
}

void PickWindow::makeButtons(const char* okName, const char* cancelName, Esc esc) {
    ok_ = make<QPushButton>(this, okName, QStringLiteral("OK"));
    cancel_ = make<QPushButton>(this, cancelName, QStringLiteral("Cancel"));
    setDefaultButton(ok_);
    // Cancel becomes the Esc button only with Esc::Cancels.
    if (esc == Esc::Cancels)
        setCancelButton(cancel_);
    connect(ok_, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
}

void PickWindow::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttonRow({}, {ok_, cancel_}));
}

PickList::~PickList() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_picklist.cpp"
