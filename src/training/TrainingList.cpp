/*
 * Lists training programmes for picking and acts on the pick. The list is filled from
 * TrainingStore's programme list, each row keyed by its programme id. choose reads the window's
 * caption to decide between opening the programme in a programme window and deleting it after a
 * yes. A row leaves the list only once the store has deleted the programme, or once the programme
 * window has reported it gone.
 */
#include "TrainingList.h"

#include <memory>

#include <QPushButton>

#include "frmtraining.h"
#include "guard.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "trainingstore.h"
#include "widgets.h"

namespace qf {

TrainingList::TrainingList(Session& session, QWidget* parent)
    : PickWindow(session, "TrainingList", QStringLiteral("Select training programme"), parent) {
    ListView1 = makeList("ListView1", QStringList{QStringLiteral("Course Title"), QStringLiteral("Date"),
                                                  QStringLiteral("Time"), QStringLiteral("Location"),
                                                  QStringLiteral("Instructor")});
    ListView1->setFont(QFont(QStringLiteral("Arial")));
    ListView1->setColumnWidths({180, 80, 60, 120});
    makeButtons("Command1", "Command2", Esc::Cancels);
    Command1 = okButton();
    Command2 = cancelButton();
    layOut();
    resize(600, 400);
    setFirstFocus(ListView1);
}

void TrainingList::load() {
    const ProgrammeRows stored = TrainingStore(session_.db()).programmeList();
    // The lambdas hold their own copy of the rows, so they stay valid if the list calls them after
    // load returns.
    ListView1->showIndexed(
        stored.size(), [stored](int i) { return rowKey(stored.id(i)); },
        [stored, date = session_.shortdate](int i, int column) -> QString {
            // Column 0 is the title trimmed, column 1 the start date in the session's short date
            // format, the rest as stored; any column past 3 reads the instructor.
            switch (column) {
            case 0:
                return stored.title(i).trimmed();
            case 1:
                return date.format(stored.start(i));
            case 2:
                return stored.time(i);
            case 3:
                return stored.location(i);
            default:
                return stored.instructor(i);
            }
        });
}

void TrainingList::choose() {
    const auto id = ListView1->currentId();
    // With no current id nothing is chosen and nothing happens.
    if (!id)
        return;
    // The caption is compared exactly; any other caption takes the delete path.
    if (windowTitle() == u"Edit Training Programme")
        editProgramme(ListView1->currentRow(), *id);
    else
        deleteProgramme(*id, ListView1->currentKey(), ListView1->text(ListView1->currentRow(), 0));
}

void TrainingList::editProgramme(int at, int id) {
    auto w = std::make_unique<frmtraining>(session_);
    // A programme someone else deleted is told once and leaves the list, which stays for
    // another choice; no window opens on it.
    if (!w->load(id, [&] { ListView1->removeRow(at); }))
        return;
    // Ownership passes to the navigator only after a successful load; otherwise the unique_ptr
    // deletes the unopened window.
    session_.navigator().addChild(w.release());
    // The list closes only once the programme window has been placed.
    unload();
}

void TrainingList::deleteProgramme(int id, const QString& key, const QString& title) {
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + title,
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes, QString(),
                                Prompter::Icon::None) != Prompter::Answer::Yes)
        return;
    // When markDeleted throws, guarded returns false and the row stays listed.
    if (!guarded(session_.prompter(), [&] { TrainingStore(session_.db()).markDeleted(id); }))
        return;
    // The row is found again by the key taken in choose rather than by the current row.
    ListView1->removeRow(ListView1->findKey(key));
}

} // namespace qf

#include "moc_TrainingList.cpp"
