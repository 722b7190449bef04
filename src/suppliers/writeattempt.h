#pragma once

#include <functional>

namespace qf {

class Prompter;

// What became of one attempt to store what a dialog holds.
enum class WriteResult {
    Written,
    Failed, // the error was shown; the dialog shows again with what was typed
    Gone,   // the record was deleted meanwhile (shown as such); nothing to retry
};

// Runs a write, showing a failure in the usual "Error Code : N" box.
WriteResult tryWrite(Prompter& prompter, const std::function<void()>& write);

} // namespace qf
