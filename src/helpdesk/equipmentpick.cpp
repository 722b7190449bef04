#include "equipmentpick.h"

namespace qf::helpdesk {

// TEMPORARY until the asset pickers land.
std::optional<int> pickComputer(Session&, int) {
    return std::nullopt;
}

std::optional<int> pickPeripheral(Session&, Picker, int) {
    return std::nullopt;
}

} // namespace qf::helpdesk
