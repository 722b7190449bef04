/*
 * Builds each supplier window on the session and hands it to the navigator to place in the main
 * window; two of them turn the directory before it is placed.
 */
#include "suppliersmenu.h"

#include "frmTelDir.h"
#include "frmaddsupplier.h"
#include "session.h"

namespace qf::suppliers {

void telephoneDirectory(Session& session) {
    auto* w = new frmTelDir(session);
    w->frontAddContact();
    session.navigator().addChild(w);
}

void telephoneDirectoryButton(Session& session) {
    session.navigator().addChild(new frmTelDir(session));
}

void findSupplier(Session& session) {
    auto* w = new frmTelDir(session);
    w->startOnSuppliers();
    session.navigator().addChild(w);
}

void addSupplier(Session& session) {
    session.navigator().addChild(new frmaddsupplier(session));
}

} // namespace qf::suppliers
