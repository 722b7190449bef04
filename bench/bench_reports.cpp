// The reports over the benchmark data (ten years of holidays and absences for 2,000 of
// 20,000 employees, 2,000 programmes, 50,000 petty-cash movements at 20,000 employees):
// each report window opened and run as the user does it, until it is shown and painted,
// and a workbook of 10,000 report rows written.
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "RptPettyCash.h"
#include "benchkit.h"
#include "frmTrainRep.h"
#include "frmsickness.h"
#include "leavereport.h"
#include "reportlist.h"
#include "reportsheets.h"
#include "reportsmenu.h"
#include "reporttemplates.h"
#include "testsession.h"
#include "xlsxworkbook.h"

using namespace qf;
using namespace qf::reports;

namespace {

// A button pressed in an open report window: timed until what it changed is painted.
bench::Outcome painted(QWidget* w, qsizetype rows) {
    bench::repaintChanged(w);
    return {rows, {}};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    Session& s = ts.session();
    writeMissingTemplates(ts->paths());

    // ---- Holiday and absence reports, June 2025, all employees ----
    for (const bool absence : {false, true}) {
        const QString name = absence ? QStringLiteral("absence") : QStringLiteral("holiday");
        timer->time(name + " report window (opened)", [&] {
            return bench::dialogOf(ts, absence ? "frmAbsenceReport" : "frmHolidayReport", [&] {
                absence ? reports::absenceReport(s) : reports::holidayReport(s);
            });
        });
        std::unique_ptr<LeaveReport> w(absence ? static_cast<LeaveReport*>(new frmAbsenceReport(s))
                                               : new frmHolidayReport(s));
        bench::showOnScreen(w.get());
        w->Text1->setText("01/06/2025");
        w->Text2->setText("30/06/2025");
        w->Combo1->setCurrentIndex(w->Combo1->findText("All Employees"));
        emit w->Combo1->activated(w->Combo1->currentIndex());
        timer->time(name + " report: Run, all employees, June 2025", [&] {
            w->Command1->click();
            return painted(w.get(), w->ListView1->count());
        });
        // A workbook of 10,000 rows of the list, the file complete.
        QList<QStringList> rows;
        for (int i = 0; i < 10000 && w->ListView1->count() > 0; ++i)
            rows.append(w->ListView1->rows()->row(i % w->ListView1->count()).cells);
        timer->time(name + " export of 10,000 rows (workbook written)", [&] {
            const QString path = writeWorkbookFile(
                ts->paths().exports(), ts->paths().config() + "/" + kHolidayTemplate, name,
                QDateTime::currentDateTime(), [&](SheetWriter& sheet) { writeLeaveSheet(sheet, rows); });
            QFile::remove(path);
            return bench::Outcome{rows.size(), {}};
        });
    }

    // ---- Training report ----
    timer->time("training report window (opened: courses, people)",
                [&] { return bench::childOf(ts, [&] { reports::trainingReport(s); }, "Combo2"); });
    {
        frmTrainRep w(s);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.loadall();
        bench::showOnScreen(&w);
        w.Combo1->setCurrentIndex(w.Combo1->findText("All"));
        timer->time("training report: Search All", [&] {
            w.Command1->click();
            return painted(&w, w.ListView1->count());
        });
    }

    // ---- Petty cash, March 2021 ----
    {
        RptPettyCash w(s);
        bench::showOnScreen(&w);
        w.Combo1->setEditText("March");
        w.Combo2->setEditText("2021");
        timer->time("petty-cash report: Run Report, March 2021", [&] {
            w.Command1->click();
            return painted(&w, w.ListView1->count());
        });
    }

    // ---- Attendance grid ----
    timer->time("attendance grid window (current employees)",
                [&] { return bench::childOf(ts, [&] { reports::attendanceReport(s); }); });
    {
        frmsickness w(s);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.loadall(ts.clock.today(), false);
        bench::showOnScreen(&w);
        const QList<ReportRow> everyone = w.ListView1->rows()->rows();
        w.ListView1->rows()->setRows(everyone.mid(0, 1000));
        w.Label1->setText("June : 2025");
        timer->time("attendance grid GO, 1,000 employees, June 2025", [&] {
            ts.dialogs.expect("frmprogress2", [](QDialog&) {});
            w.Command1->click();
            return painted(&w, w.ListView1->count());
        });
    }
    return 0;
}
