#include "jobhistorypage.h"

#include "employeerules.h"
#include "guard.h"
#include "picklink.h"
#include "reportlist.h"
#include "rowkey.h"
#include "seams.h"
#include "session.h"
#include "subrecordlists.h"

namespace qf::pages {

using namespace subrecords;

namespace {

// A filed salary as its list shows it: with pence, and with the further decimals the
// column keeps where it has them, so that an Edit starts from the salary as stored.
QString filedSalaryText(const Money& salary) {
    QString text = salary.toString(4);
    while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') > 3)
        text.chop(1);
    return text;
}

} // namespace

// A filed period as the page's model holds it.
jobhistory::Row jobModelRow(const JobHistoryRow& r) {
    jobhistory::Row row;
    row.id = r.id;
    row.from = r.dateFrom;
    row.to = r.dateTo;
    row.position = r.position.trimmed();
    row.salary = r.salary ? filedSalaryText(*r.salary) : QString();
    row.notes = r.notes.trimmed();
    return row;
}

namespace {

using jobhistory::Refusal;

jobhistory::Entry jobEntryOf(const JobEntry& e, const ShortDate& sd) {
    return {sd.parse(e.from), sd.parse(e.to), e.position, e.salary, e.notes};
}

// A refused Add or Edit is told; the dialog comes back as typed.
void tellJobRefusal(const PageContext& ctx, Refusal why, const jobhistory::History& jobs, bool add) {
    switch (why) {
    case Refusal::None:
        return;
    case Refusal::EndBeforeStart:
        inform(ctx, QStringLiteral("Start date must come before end date"));
        return;
    case Refusal::BeforeEmployee:
        inform(ctx, QStringLiteral("You cannot enter a history where the startdate of this position comes "
                                   "before the employees startdate."));
        return;
    case Refusal::CurrentHasEnd:
        if (add)
            inform(ctx, QStringLiteral("This job starts on or after the current job's start date, so it "
                                       "becomes the current job, which has no end date. Leave the end date "
                                       "empty, or give dates that end on or before ") +
                            jobs.cells(0, ctx.session.shortdate).first() + u'.');
        else
            inform(ctx, QStringLiteral("This is the current job, which has no end date. Leave the end date "
                                       "empty; to end this job, add the job that follows it."));
        return;
    case Refusal::NoEnd:
        inform(ctx, QStringLiteral("Please enter the date this job ended"));
        return;
    case Refusal::NoDays:
        inform(ctx,
               QStringLiteral("A job ends on the day the next one begins, so it cannot end on the day it "
                              "begins. Please enter a later end date"));
        return;
    case Refusal::Clash:
        inform(ctx, datesClashMessage());
        return;
    case Refusal::EndedSalary: {
        // The job this Add ends is filed with the salary it shows, which came from the
        // Job Details page: that is where it is mended.
        const QString salary = jobs.at(0).salary;
        inform(ctx,
               QStringLiteral("The job this one ends is filed with the Salary on the Job Details page. ") +
                   employee::salaryRefusal(employee::readSalary(salary), salary));
        return;
    }
    }
}

// A job of the dialog as the page files it. The dialog takes no salary that cannot be
// stored; should one come, it is told and the dialog comes back as typed.
std::optional<JobHistoryRow> filedJobOf(const PageContext& ctx, const jobhistory::Entry& e, const QDate& to) {
    const std::optional<JobHistoryRow> r = filedJob(e, to, ctx.personId);
    if (!r)
        inform(ctx, employee::salaryRefusal(employee::readSalary(e.salary), e.salary));
    return r;
}

// The link a current job's position takes from the dialog, by the rule of every lookup
// box (pickedLink): the entry picked, or named in full, by its id (relink); the position
// the current job has, left as it was, keeps its link (no relink), and so does a box left
// empty, which keeps the job's position. A name that is no entry is refused (false): said,
// the dialog as typed.
bool currentPosition(frmJobHistory& dlg, const jobhistory::Row& current, std::optional<int>& relink) {
    const PickBox box = dlg.positionBox(current.position, current.link.value_or(0));
    relink.reset();
    if (box.text.isEmpty())
        return true;
    if (pickedLink(box).refused) {
        dlg.refusePosition(notListedMessage(
            box.text, QStringLiteral("positions"), QStringLiteral("position"),
            QStringLiteral("add it with the New.. button beside the Position box on the Job Details page")));
        return false;
    }
    relink = box.entryId;
    return true;
}

// Reads a filed period again and lists it as stored (a period deleted meanwhile leaves
// the list). Nothing when it cannot be read (said, unless quiet).
std::optional<Versioned<JobHistoryRow>> showStoredJob(const PageContext& ctx, jobhistory::History& jobs,
                                                      int& row, bool quiet = false) {
    std::optional<Versioned<JobHistoryRow>> stored;
    bool gone = false;
    const int id = jobs.at(row).id;
    guarded(
        ctx.session.prompter(), [&] { stored = ctx.store().job(id); },
        [&](const AppError& error) {
            gone = error.number() == errnum::NotFound;
            if (!quiet)
                showErrorCode(ctx.session.prompter(), error);
        });
    if (gone) {
        jobs.remove(row);
    } else if (stored) {
        row = jobs.relist(row, jobModelRow(stored->row));
    }
    return stored;
}

// A period refused at its write for one someone else filed since the list was read: said,
// and the list shows the periods as stored now (relisted runs for the window to show them).
void clashedMeanwhile(const PageContext& ctx, jobhistory::History& jobs,
                      const std::function<void()>& relisted) {
    inform(ctx, datesClashMessage());
    guarded(ctx.session.prompter(),
            [&] { jobs.relistStored(jobModelRows(ctx.store().jobHistory(ctx.personId))); });
    if (relisted)
        relisted();
}

// The Edit of a filed period (row), read again when Edit is pressed: OK writes what its
// user changed (editFiledPeriod). Its checks run on the row as the save writes it, so that a
// date someone else changed meanwhile, and the user left alone, is checked with the
// user's own. True once saved.
bool editFiledJob(const PageContext& ctx, jobhistory::History& jobs, int& row, const QDate& employeeStart,
                  const std::function<void()>& relisted) {
    const std::optional<Versioned<JobHistoryRow>> read = showStoredJob(ctx, jobs, row);
    if (!read)
        return false;
    const ShortDate& sd = ctx.session.shortdate;
    const FiledPeriodEdit end = editFiledPeriod(
        ctx, *read,
        [&](const JobEntry& typed, int id) -> std::optional<JobHistoryRow> {
            const jobhistory::Entry e = jobEntryOf(typed, sd);
            const Refusal refusal = jobs.planEdit(row, e, employeeStart).refusal;
            if (refusal != Refusal::None) {
                tellJobRefusal(ctx, refusal, jobs, false);
                return std::nullopt;
            }
            std::optional<JobHistoryRow> r = filedJobOf(ctx, e, e.to);
            if (r)
                r->id = id;
            return r;
        },
        [&](const JobEntry& typed) { row = jobs.applyEdit(row, jobEntryOf(typed, sd)); },
        [&] {
            // Someone else filed a period there since the list was read; the dialog comes
            // back as typed while this period is still stored.
            clashedMeanwhile(ctx, jobs, relisted);
            const int id = read->row.id;
            row = -1;
            for (int i = 1; i < jobs.count(); ++i) {
                if (jobs.at(i).origin == jobhistory::Origin::Stored && jobs.at(i).id == id)
                    row = i;
            }
            return row > 0;
        });
    if (row < 0)
        return false;
    if (!end.saved && end.contested)
        showStoredJob(ctx, jobs, row, true);
    return end.saved;
}

} // namespace

QList<jobhistory::Row> jobModelRows(const QList<JobHistoryRow>& rows) {
    QList<jobhistory::Row> out;
    out.reserve(rows.size());
    for (const JobHistoryRow& r : rows)
        out.append(jobModelRow(r));
    return out;
}

void showJobHistory(const jobhistory::History& jobs, ReportList* list, const ShortDate& sd) {
    QList<ReportRow> out;
    out.reserve(jobs.count());
    for (int i = 0; i < jobs.count(); ++i) {
        const jobhistory::Row& r = jobs.at(i);
        out.append({r.origin == jobhistory::Origin::Stored ? rowKey(r.id) : QString(), jobs.cells(i, sd)});
    }
    // The row the user was on stays chosen, for the next Edit or Delete.
    const int chosen = list->currentRow();
    list->setRows(std::move(out));
    if (chosen >= 0 && chosen < list->count())
        list->setCurrentRow(chosen);
}

JobDetailsChange addJob(const PageContext& ctx, jobhistory::History& jobs, const QDate& employeeStart,
                        const std::function<void()>& relisted) {
    JobDetailsChange out;
    frmJobHistory dlg(ctx.session);
    dlg.runUntilStored([&] {
        const JobEntry typed = dlg.entry();
        jobhistory::Entry e = jobEntryOf(typed, ctx.session.shortdate);
        const jobhistory::History::AddPlan plan = jobs.planAdd(e, employeeStart);
        out.jobDetailsSalaryRefused = plan.refusal == Refusal::EndedSalary;
        if (plan.refusal != Refusal::None) {
            tellJobRefusal(ctx, plan.refusal, jobs, true);
            return false;
        }
        if (plan.newCurrent) {
            // The new current job lives in the employee's own row; it and the job it ends
            // wait for the employee's OK, which stores them together or not at all.
            if (!currentPosition(dlg, jobs.at(0), e.link))
                return false;
            jobs.applyAdd(plan, e);
            out.done = true;
            out.currentJob = true;
            return true;
        }
        const std::optional<JobHistoryRow> r = filedJobOf(ctx, e, plan.filedTo);
        if (!r)
            return false;
        bool clash = false;
        const auto file = [&] {
            const std::optional<int> id = ctx.store().fileEarlierJob(*r);
            clash = !id;
            if (clash)
                return;
            jobs.applyAdd(plan, e, *id);
            out.done = true;
        };
        const StoreTry tried = tryStore(ctx.session.prompter(), file, true);
        if (!clash)
            return tried != StoreTry::Refused;
        // Someone else filed a period there since the list was read.
        clashedMeanwhile(ctx, jobs, relisted);
        return false;
    });
    return out;
}

JobDetailsChange editJob(const PageContext& ctx, jobhistory::History& jobs, int row,
                         const QDate& employeeStart, const std::function<void()>& relisted) {
    JobDetailsChange out;
    if (row < 0 || row >= jobs.count())
        return out;
    // A filed period is edited as stored now; the current job lives in the employee's row,
    // which the employee's OK saves.
    if (jobs.at(row).origin == jobhistory::Origin::Stored) {
        out.done = editFiledJob(ctx, jobs, row, employeeStart, relisted);
        return out;
    }
    const ShortDate& sd = ctx.session.shortdate;
    const jobhistory::Row& shown = jobs.at(row);
    frmJobHistory dlg(ctx.session);
    dlg.setEntry({shown.from.isValid() ? sd.format(shown.from) : shown.fromText,
                  row == 0 || !shown.to.isValid() ? QString() : sd.format(shown.to), shown.position,
                  shown.salary, shown.notes});
    dlg.runUntilStored([&] {
        jobhistory::Entry e = jobEntryOf(dlg.entry(), sd);
        const jobhistory::History::EditPlan plan = jobs.planEdit(row, e, employeeStart);
        if (plan.refusal != Refusal::None) {
            tellJobRefusal(ctx, plan.refusal, jobs, false);
            return false;
        }
        // The current job reaches the database with the employee's save, a job that waits
        // for OK is filed by it as listed.
        if (row == 0 && !currentPosition(dlg, jobs.at(0), e.link))
            return false;
        row = jobs.applyEdit(row, e);
        out.done = true;
        out.currentJob = row == 0;
        return true;
    });
    return out;
}

bool deleteJob(const PageContext& ctx, jobhistory::History& jobs, int row) {
    if (!jobs.canDelete(row))
        return false;
    const jobhistory::Row& r = jobs.at(row);
    const bool ok = guarded(ctx.session.prompter(), [&] {
        if (r.origin == jobhistory::Origin::Stored)
            ctx.store().deleterecord(Table::JobHistory, r.id);
    });
    if (ok)
        jobs.remove(row);
    return ok;
}

} // namespace qf::pages
