#pragma once

#include <functional>

#include <QString>

#include "rowversion.h"

namespace qf {

class Prompter;

// The save of a record window over a stored row, as users of a shared database need it.
// save(version) writes the window's content over the row as it was loaded (version: the
// one loaded with it) and returns what came of that. When someone else changed the row
// meanwhile, asks "This <thing> has been changed by someone else since you opened it. "
// followed by what Yes does: yesDoes where the caller says it (an action added to a
// call, a booking made on a programme), else "Save your changes over theirs?". Yes saves
// again over whatever is stored then, No (the default) writes nothing. A row deleted
// meanwhile is told: "This <thing> has been deleted by someone else since you opened it.
// Your changes cannot be saved."
//
// thing names the record as its users do ("computer", "call", "branch office"). Returns
// true once saved; false leaves the window open with its edits. Errors that save()
// throws pass through to the caller's guard.
bool saveOverStored(Prompter& prompter, const QString& thing, const RowVersion& loaded,
                    const std::function<SaveOutcome(const RowVersion&)>& save, const QString& yesDoes = {});

} // namespace qf
