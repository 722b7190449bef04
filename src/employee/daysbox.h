#pragma once

class QLineEdit;

namespace qf {

class Session;

// The holiday and absence days box: whole and half days pass ("0.5" written out),
// anything else is refused with its message.
bool checkDaysBox(Session& session, QLineEdit* days);

} // namespace qf
