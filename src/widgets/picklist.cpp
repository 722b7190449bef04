#include "picklist.h"

#include "childwindow.h"
#include "guard.h"
#include "reportlist.h"
#include "session.h"
#include "widgets.h"

namespace qf {

PickList::PickList(Session& session, const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
}

ReportList* PickList::makeList(const char* name, const QStringList& headers, bool doubleClickChooses) {
    list_ = make<ReportList>(this, name, headers);
    if (doubleClickChooses)
        onListDoubleClick(list_, [this] { choose(); });
    return list_;
}

bool PickList::choose() {
    chosenId_ = list_ ? list_->currentId() : std::nullopt;
    if (!chosenId_)
        return false;
    accept();
    return true;
}

void PickList::reject() {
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

} // namespace qf
