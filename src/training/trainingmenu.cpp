/*
 * Opens the windows of the Training menu in the main window's navigator: a blank programme window
 * for New, and the same programme list under a different caption for Edit and Delete.
 */
#include "trainingmenu.h"

#include <memory>

#include <QString>

#include "TrainingList.h"
#include "frmtraining.h"
#include "session.h"
#include "trainingstore.h"

namespace qf::training {

namespace {

void openList(Session& session, const QString& caption) {
    // The server reads the list while the window is made.
    TrainingStore(session.db()).sendProgrammeListAhead();
    auto list = std::make_unique<TrainingList>(session);
    list->setWindowTitle(caption);
    list->load();
    // The navigator gets the window only after load returns, so if load throws, the unique_ptr
    // destroys the window and nothing is added.
    session.navigator().addChild(list.release());
}

} // namespace

void newProgramme(Session& session) {
    session.navigator().addChild(new frmtraining(session));
}

void editProgramme(Session& session) {
    openList(session, QStringLiteral("Edit Training Programme"));
}

void deleteProgramme(Session& session) {
    openList(session, QStringLiteral("Delete Training Programme"));
}

} // namespace qf::training
