#pragma once

namespace qf {

class Session;

// What the main window's report items open. The holiday, absence and petty-cash reports
// are modal; the attendance grid and the training report are child windows.
namespace reports {

// Reports > Personnel > Holiday and Absence.
void holidayReport(Session& session);
void absenceReport(Session& session);
// Personnel > Employee > Attendance/Sickness Report: today's month, without leavers.
void attendanceReport(Session& session);
// Reports > Training.
void trainingReport(Session& session);
// Reports > Petty Cash.
void pettyCashReport(Session& session);

} // namespace reports
} // namespace qf
