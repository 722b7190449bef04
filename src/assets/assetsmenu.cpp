#include "assetsmenu.h"

#include "assetwidgets.h"
#include "errors.h"
#include "frmCompSrch.h"
#include "frmLicense.h"
#include "frmSoftwareSel.h"
#include "frmSoftwareadd.h"
#include "frmaddcomputer.h"
#include "frmsoftware.h"
#include "session.h"

namespace qf::assets {

namespace {

// Runs an opener body, reporting its errors in the item's own style.
template <class F> void withReport(Session& session, const QString& separator, F&& body) {
    try {
        body();
    } catch (const AppError& e) {
        informNumbered(session.prompter(), e, separator);
    }
}

} // namespace

void computerAdd(Session& session) {
    auto* w = new frmaddcomputer(session);
    w->NewComp(true);
    session.navigator().addChild(w);
}

void computerEdit(Session& session) {
    auto* w = new frmCompSrch(session);
    w->load();
    session.navigator().addChild(w);
}

void softwareAdd(Session& session) {
    session.navigator().addChild(new frmsoftware(session));
}

void softwareEdit(Session& session) {
    const QString blank = QStringLiteral(" ");
    withReport(session, blank, [&] {
        frmSoftwareSel picker(session);
        picker.setErrorReport([&](const AppError& e) { informNumbered(session.prompter(), e, blank); });
        if (!picker.loadall())
            return;
        picker.setWindowTitle(QStringLiteral("Edit Software"));
        session.dialogs().run(picker);
        const std::optional<int> id = picker.chosenId();
        if (!id)
            return;
        auto* w = new frmsoftware(session);
        if (!w->load(*id)) {
            delete w;
            return;
        }
        w->setWindowTitle(QStringLiteral("Edit Software"));
        session.navigator().addChild(w);
    });
}

void addLicences(Session& session) {
    session.navigator().addChild(new frmLicense(session));
}

void licenseSummary(Session& session) {
    withReport(session, QString(), [&] {
        frmSoftwareadd summary(session);
        summary.setWindowTitle(QStringLiteral("License Summary"));
        summary.setErrorReport([&](const AppError& e) { informNumbered(session.prompter(), e, QString()); });
        if (!summary.loadall())
            return;
        session.dialogs().run(summary);
    });
}

} // namespace qf::assets
