#pragma once

#include <QStringList>

namespace qf {

class Paths;

namespace reports {

// The workbooks in the program folder's config/ that the reports start from.
inline constexpr char kHolidayTemplate[] = "holiday.xlsx";
inline constexpr char kAbsenceTemplate[] = "absence.xlsx";
inline constexpr char kSicknessTemplate[] = "sickness.xlsx";
inline constexpr char kPettyCashTemplate[] = "pettycash.xlsx";

// Writes each of the templates above into config/ where it is missing (a template the
// user has edited is left alone): a title and bold headings over the columns each report
// fills, "Name/Day" alone for the attendance grid, whose first row holds the day numbers.
// Returns the names of those that could not be written.
QStringList writeMissingTemplates(const Paths& paths);

} // namespace reports
} // namespace qf
