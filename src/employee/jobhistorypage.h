#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>

#include "frmJobHistory.h"
#include "jobhistory.h"
#include "subrecordpages.h"

namespace qf {
class ReportList;
}

// The Job History page's operations on its model (jobhistory.h): each runs the dialog,
// tells a refusal and brings the dialog back as typed, writes a filed period at once and
// changes the model only once that is stored. The window shows the model again afterwards.
namespace qf::pages {

// A filed period as the page's model holds it, and the model's rows of the filed periods.
jobhistory::Row jobModelRow(const subrecords::JobHistoryRow& row);
QList<jobhistory::Row> jobModelRows(const QList<subrecords::JobHistoryRow>& rows);
// The list shows the model.
void showJobHistory(const jobhistory::History& jobs, ReportList* ListView2, const ShortDate& sd);

// What a job-history Add or Edit tells the window, which shows the current job on the Job
// Details page.
struct JobDetailsChange {
    bool done = false;       // the operation stored its change (or, for the current job, listed it)
    bool currentJob = false; // it changed the current job
    // The Add was last refused for the salary of the Job Details page, which the job it
    // ends is filed with: the page's salary box is where to mend it.
    bool jobDetailsSalaryRefused = false;
};
// Add after the window's checks (non-empty list, loadcombos, names, insertperson).
// employeeStart: the employee's start date (none when the box holds no date). An earlier
// job is stored at once; a new current job, and the job it ends, wait for the employee's
// OK. The current job's position is a link, as every lookup box's: an entry picked (or
// named in full) is linked by its id, a position left as it was keeps the current job's
// link, even where another entry has its name, and a name that is no entry is refused. An
// earlier job that clashes with a period someone else filed meanwhile is refused with the
// clash message; the model then lists the periods as stored now (relisted runs, for the
// window to show them) and the dialog comes back as typed.
JobDetailsChange addJob(const PageContext& ctx, jobhistory::History& jobs, const QDate& employeeStart,
                        const std::function<void()>& relisted = {});
// Edit runs Add's date checks when it changes the dates; a filed period is read again at
// the Edit and its OK writes what its user changed over it, as the other records' Edits
// do (the checks then run on the period as written, with what someone else changed
// meanwhile); any other row changes in the list only, for OK. A filed period moved over
// one someone else filed meanwhile is refused as an Add is (relisted runs once the model
// lists the periods as stored now).
JobDetailsChange editJob(const PageContext& ctx, jobhistory::History& jobs, int row,
                         const QDate& employeeStart, const std::function<void()>& relisted = {});
// The first row (the current job) is never deleted; a job that waits for OK is taken off
// the list only.
bool deleteJob(const PageContext& ctx, jobhistory::History& jobs, int row);

// The Edit of a filed period over the period as read, as every sub-record's Edit runs
// (with those, in subrecordpages.cpp): rowOf gives the period to write from the dialog's
// entry, or refuses it (said; the dialog comes back as it stands); listSaved runs once OK's
// save is done; datesClashed tells a write refused for a period someone else filed
// meanwhile and says whether the dialog comes back as typed.
struct FiledPeriodEdit {
    bool saved = false;     // OK's save is done, whether or not it had anything to write
    bool contested = false; // a save found the period changed or deleted by someone else
};
FiledPeriodEdit editFiledPeriod(
    const PageContext& ctx, const Versioned<subrecords::JobHistoryRow>& read,
    const std::function<std::optional<subrecords::JobHistoryRow>(const JobEntry& typed, int id)>& rowOf,
    const std::function<void(const JobEntry&)>& listSaved, const std::function<bool()>& datesClashed);

} // namespace qf::pages
