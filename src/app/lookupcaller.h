#pragma once

#include <QString>

namespace qf {

// What a lookup editor (company, department, location, position) calls back on the
// employee window that opened it, once it has stored a new entry.
class LookupCaller {
public:
    virtual ~LookupCaller() = default;
    // Refills the window's lookup lists, keeping what the user had picked.
    virtual void loadcombos() = 0;
    // Selects the new entry by its id, whatever its text (the lists show names trimmed, and
    // two entries may share one): kind is "Company", "Department", "Location" or "Position".
    virtual void setnew(const QString& kind, int id) = 0;
};

} // namespace qf
