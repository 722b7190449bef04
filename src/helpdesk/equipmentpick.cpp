#include "equipmentpick.h"

#include "computerList.h"
#include "computerstore.h"
#include "frmSoftwareSel.h"
#include "peripheralstore.h"
#include "session.h"

namespace qf::helpdesk {

std::optional<int> pickComputer(Session& session, int personId) {
    // The server reads the person's computers while the list is made.
    if (personId != 0)
        ComputerStore(session.db()).sendOfPersonAhead(personId);
    computerList picker(session);
    // A list that could not be filled has said so and offers nothing to pick.
    if (!picker.load(personId))
        return std::nullopt;
    session.dialogs().run(picker);
    return picker.ok() ? picker.chosenId() : std::nullopt;
}

std::optional<int> pickPeripheral(Session& session, Picker kind, int personId) {
    EquipmentKind equipment = EquipmentKind::Printer;
    bool (frmSoftwareSel::*load)(int) = nullptr;
    switch (kind) {
    case Picker::Printer:
        equipment = EquipmentKind::Printer;
        load = &frmSoftwareSel::loadPrinters;
        break;
    case Picker::Scanner:
        equipment = EquipmentKind::Scanner;
        load = &frmSoftwareSel::loadScanners;
        break;
    case Picker::Monitor:
        equipment = EquipmentKind::Monitor;
        load = &frmSoftwareSel::loadmonitors;
        break;
    case Picker::Computer:
    case Picker::None:
        return std::nullopt;
    }
    // The server reads the first list while the window is made.
    PeripheralStore(session.db()).sendPickListAhead(equipment, personId);
    frmSoftwareSel list(session);
    // The caption first: it decides what the list's Show All lists.
    list.setWindowTitle(pickerCaption(kind));
    if (!(list.*load)(personId))
        return std::nullopt;
    session.dialogs().run(list);
    return list.chosenId();
}

} // namespace qf::helpdesk
