#include "frmListCall.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "callstore.h"
#include "frmaddcall.h"
#include "guard.h"
#include "helpdeskrules.h"
#include "listcolumns.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmListCall::frmListCall(Session& session, QWidget* parent)
    : PickWindow(session, "frmListCall", QStringLiteral("Select call"), parent) {
    ListView1 = makeList("ListView1", QStringList{QStringLiteral("Call Ref"), QStringLiteral("Originator"),
                                                  QStringLiteral("Status"), QStringLiteral("Logged"),
                                                  QStringLiteral("Required"), QStringLiteral("Description")});
    spreadColumns(ListView1, twips({1588, 3528, 2893, 1764, 1764, 5557}));
    makeButtons("Command1", "Command2");
    Command1 = okButton();
    Command2 = cancelButton();
    layOut();
    setFixedSize(1000, 420);
    setFirstFocus(ListView1);
}

bool frmListCall::event(QEvent* event) {
    // No close box: the list ends through OK or Cancel. The main window's frame is
    // told so as soon as it takes the list in, before it shows.
    if (event->type() == QEvent::ParentChange) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    return PickWindow::event(event);
}

bool frmListCall::load(const QString& value) {
    const bool openOnly = value != u"All";
    return guarded(session_.prompter(), [&] { listCalls(CallStore(session_.db()).calls(openOnly)); });
}

frmListCall::ListResult frmListCall::LoadInd(int personId) {
    ListResult result = ListResult::Failed;
    guarded(session_.prompter(), [&] {
        QList<CallListRow> calls = CallStore(session_.db()).callerCalls(personId);
        if (calls.isEmpty()) {
            result = ListResult::NoCalls;
            return;
        }
        listCalls(std::move(calls));
        result = ListResult::Listed;
    });
    return result;
}

void showCallerCalls(Session& session, int personId) {
    // The server reads the calls while the list is made.
    CallStore(session.db()).sendCallerCallsAhead(personId);
    auto* list = new frmListCall(session);
    const frmListCall::ListResult listed = list->LoadInd(personId);
    if (listed != frmListCall::ListResult::Listed) {
        delete list;
        if (listed == frmListCall::ListResult::NoCalls)
            session.prompter().inform(QStringLiteral("There are no calls for that user"));
        return;
    }
    session.navigator().addChild(list);
}

void frmListCall::listCalls(const CallRows& calls) {
    // Rows are formatted as they come into view: a list of every call fills at once.
    ListView1->showIndexed(
        calls.size(), [](int) { return QString(); },
        [calls, format = session_.shortdate](int i, int column) {
            return helpdesk::callListCell(calls.at(i, column), column, format);
        },
        [calls](int i) { return helpdesk::callListColor(calls.at(i)); });
}

void frmListCall::listCalls(QList<CallListRow> calls) {
    // Rows are formatted as they come into view: a list of every call fills at once.
    ListView1->showRows(
        std::move(calls), [](const CallListRow&) { return QString(); },
        [format = session_.shortdate](const CallListRow& c, int column) {
            return helpdesk::callListCell(c, column, format);
        },
        [](const CallListRow& c) { return helpdesk::callListColor(c); });
}

void frmListCall::choose() {
    if (ListView1->isEmpty()) {
        unload();
        return;
    }
    // The call number is the row's text; the rows carry no key.
    const int at = ListView1->currentRow();
    const std::optional<int> id = parseId(ListView1->text(at, 0));
    if (!id)
        return;
    // A call that cannot be shown leaves the list open, without the row of a call someone
    // else deleted.
    if (showListedCall(session_, *id, [&] { ListView1->removeRow(at); }))
        unload();
}

} // namespace qf

#include "moc_frmListCall.cpp"
