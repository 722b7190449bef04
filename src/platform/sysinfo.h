#pragma once

#include <QString>

namespace qf::platform {

// The desktop's system-information program, looked up on the search path among the
// ones common desktops ship; empty when there is none.
QString systemInfoProgram();

} // namespace qf::platform
