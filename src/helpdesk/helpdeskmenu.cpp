/*
 * Opens the HelpDesk menu's windows. A new call window is marked as new, the call search runs
 * modal, and a call list loads its rows before it joins the main window's children.
 */
#include "helpdeskmenu.h"

#include "frmCallUpdate.h"
#include "frmListCall.h"
#include "frmaddcall.h"
#include "session.h"

namespace qf::helpdesk {

namespace {

void showList(Session& session, const QString& caption, const QString& value) {
    auto* list = new frmListCall(session);
    list->setWindowTitle(caption);
    // A list that could not be read is not shown; the error has been.
    if (!list->load(value)) {
        delete list;
        return;
    }
    session.navigator().addChild(list);
}

} // namespace

void addCall(Session& session) {
    auto* call = new frmaddcall(session);
    // NewCall is set before addChild, since the window must know it is a new call before it shows.
    call->NewCall(true);
    session.navigator().addChild(call);
}

void updateCall(Session& session) {
    frmCallUpdate search(session);
    session.dialogs().run(search);
}

void allOpenCalls(Session& session) {
    showList(session, QStringLiteral("All Open Calls"), QStringLiteral("Open"));
}

void allCalls(Session& session) {
    showList(session, QStringLiteral("All Calls"), QStringLiteral("All"));
}

} // namespace qf::helpdesk
