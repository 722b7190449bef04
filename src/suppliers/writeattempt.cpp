/*
 * Runs a write under guarded; an AppError is shown, then read as Gone when its number is NotFound
 * and as Failed otherwise.
 */
#include "writeattempt.h"

#include "guard.h"

namespace qf {

WriteResult tryWrite(Prompter& prompter, const std::function<void()>& write) {
    WriteResult result = WriteResult::Written;
    guarded(prompter, write, [&](const AppError& e) {
        showErrorCode(prompter, e);
        result = e.number() == errnum::NotFound ? WriteResult::Gone : WriteResult::Failed;
    });
    return result;
}

} // namespace qf
