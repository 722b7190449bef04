#include "reportsmenu.h"

#include "RptPettyCash.h"
#include "frmTrainRep.h"
#include "frmsickness.h"
#include "leavereport.h"
#include "reportstore.h"
#include "session.h"

namespace qf::reports {

namespace {

template <class W> void runModal(Session& session) {
    W window(session);
    session.dialogs().run(window);
}

} // namespace

void holidayReport(Session& session) {
    runModal<frmHolidayReport>(session);
}

void absenceReport(Session& session) {
    runModal<frmAbsenceReport>(session);
}

void attendanceReport(Session& session) {
    const QDate today = session.clock().today();
    // The server reads the employees while the window is made; no month is chosen yet.
    AttendanceStore(session.db()).sendPeopleAhead(today, false, QDate());
    auto* grid = new frmsickness(session);
    grid->loadall(today, false);
    session.navigator().addChild(grid);
}

void trainingReport(Session& session) {
    // The server reads the people while the window is made.
    TrainingReportStore(session.db()).sendEveryoneAhead();
    auto* report = new frmTrainRep(session);
    report->loadall();
    session.navigator().addChild(report);
}

void pettyCashReport(Session& session) {
    runModal<RptPettyCash>(session);
}

} // namespace qf::reports
