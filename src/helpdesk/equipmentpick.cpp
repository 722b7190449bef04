#include "equipmentpick.h"

#include "computerList.h"
#include "frmSoftwareSel.h"
#include "session.h"

namespace qf::helpdesk {

std::optional<int> pickComputer(Session& session, int personId) {
    computerList picker(session);
    // A list that could not be filled has said so and offers nothing to pick.
    if (!picker.load(personId))
        return std::nullopt;
    session.dialogs().run(picker);
    return picker.ok() ? picker.chosenId() : std::nullopt;
}

std::optional<int> pickPeripheral(Session& session, Picker kind, int personId) {
    frmSoftwareSel list(session);
    // The caption first: it decides what the list's Show All lists.
    list.setWindowTitle(pickerCaption(kind));
    bool filled = false;
    switch (kind) {
    case Picker::Printer:
        filled = list.loadPrinters(personId);
        break;
    case Picker::Scanner:
        filled = list.loadScanners(personId);
        break;
    case Picker::Monitor:
        filled = list.loadmonitors(personId);
        break;
    case Picker::Computer:
    case Picker::None:
        return std::nullopt;
    }
    if (!filled)
        return std::nullopt;
    session.dialogs().run(list);
    return list.chosenId();
}

} // namespace qf::helpdesk
