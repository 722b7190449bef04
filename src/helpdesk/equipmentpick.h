#pragma once

#include <optional>

#include "helpdeskrules.h"

namespace qf {

class Session;

namespace helpdesk {

// Runs the computer picker on the person's computers (every computer for 0, or when the
// person has none); the chosen Computer_ID, none when the user chose nothing.
std::optional<int> pickComputer(Session& session, int personId);
// Runs the equipment list of the printers, scanners or monitors on the person's computers
// (every one of the kind for 0, or when the person has none); the chosen peripheral_ID.
std::optional<int> pickPeripheral(Session& session, Picker kind, int personId);

} // namespace helpdesk
} // namespace qf
