#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"

// The employee's job history as the Job History page lists it: the current job first,
// then the periods that ended, newest first. Each row knows where it came from, so that
// what the page does with it never depends on how it reads. The page's Add, Edit and
// Delete, the sync with the Job Details page and the plan of what OK files are the
// operations of one model; the window shows its rows and asks the user, the stores write
// what it says. No widgets and no database here.
namespace qf::jobhistory {

enum class Origin {
    Stored,       // a period filed in the database (it has an id)
    Current,      // the current job as the employee's row holds it
    PageCurrent,  // the current job the Job Details page gives: a new employee's first job,
                  // or one filled into a current job that was none; it ends nothing
    AddedCurrent, // a current job the user made on this page (an Add, or an Edit of it)
    SyncCurrent,  // the current job a change on the Job Details page started today
    EndedBySync,  // the job such a change ended today: OK files it
    EndedByAdd,   // the job an Add of a newer current job ended: OK files it
};

struct Row {
    Origin origin = Origin::Stored;
    int id = 0; // a stored period's JobHistory_ID
    QDate from;
    QDate to; // periods only; a stored one may have none
    // The current job's start as shown when it is no date (a start date box left so).
    QString fromText;
    QString position;
    // A current job's position entry: its id, 0 for none; nothing while its name is no
    // entry of the list (which OK refuses). The employee's row stores the link.
    std::optional<int> link = 0;
    QString salary; // as listed
    QString notes;
    // What an ended row was while it was current, for the sync to take back its own change.
    Origin wasOrigin = Origin::Current;
    bool edited = false; // changed by an Edit since it was made
    // The current job as loaded, changed in place by the sync (a job not yet begun).
    bool changedInPlace = false;
    int serial = 0; // the job this row stands for, the same while it moves from current to ended
    // The job began with the employee: its start is the employee's start date, and the
    // employee's row holds no start of its own for it (JHDate NULL). It moves with the
    // start date box.
    bool withEmployee = false;
    // Its start was given in this window (an Add, an Edit of its dates, the sync's job of
    // today): OK files or stores none before the employee's start.
    bool datedHere = false;

    bool isCurrent() const {
        return origin == Origin::Current || origin == Origin::PageCurrent || origin == Origin::AddedCurrent ||
               origin == Origin::SyncCurrent;
    }
    // A current job with neither position nor salary (an employee stored with names and a
    // start date only) is no job: there is nothing to end when one is given.
    bool isNoJob() const { return position.trimmed().isEmpty() && salary.trimmed().isEmpty(); }
    bool waitsForOk() const { return origin == Origin::EndedBySync || origin == Origin::EndedByAdd; }
};

// A job as the dialog gives it: dates read, the rest as typed.
struct Entry {
    QDate from;
    QDate to;
    QString position;
    QString salary;
    QString notes;
    // For a current job, the position entry the dialog picked or named; none keeps the
    // current job's link (its position left as it was, or empty).
    std::optional<int> link = std::nullopt;
};

// The employee's start date box: the date it holds (none while it holds no date) and
// its text.
struct EmployeeStart {
    QDate date;
    QString text;
};

// Why an Add or an Edit is refused.
enum class Refusal {
    None,
    EndBeforeStart, // the job ends before it starts
    BeforeEmployee, // the job starts before the employee did
    CurrentHasEnd,  // the current job has no end date
    NoEnd,          // an ended job without its end date
    NoDays,         // a job that ends on the day it starts
    Clash,          // over another period, or over the current job
    EndedSalary,    // the salary of the job an Add ends cannot be filed as listed
};

// The Job Details page as the sync reads it, each time its position, salary or start date
// box changes: which of the first two changed, and what the boxes hold.
struct JobDetails {
    bool storedAtOpen = false; // the employee had a row when the window opened
    bool salaryChanged = false;
    bool positionChanged = false;
    QString position;
    // The entry the position box links (Row::link).
    std::optional<int> positionLink = 0;
    QString salary;
    // A job that began with the employee starts then.
    EmployeeStart start;
};

// What became of a job the user made on this page (or through the Job Details page) when
// another user's save changed the employee's current job meanwhile (History::rebase).
enum class PutBack {
    Done,    // put back on the job history as stored, as an Add would put it
    SameDay, // another user's job as stored begins that day (or fills the job that was none):
             // an Add would replace it
    Earlier, // it begins before the current job as stored: it would be no current job
    Refused, // Add's checks refuse it (the refusal says why)
    Lost,    // a change of the job that was current, which is no longer the current job
};
struct Rebased {
    Row row; // as the window had it
    PutBack putBack = PutBack::Done;
    Refusal refusal = Refusal::None;
    Row met; // the current job it met on the job history as stored
};

class History {
public:
    // The current job as the employee's row holds it and the filed periods, newest first.
    // A current job without a start (JHDate NULL) began with the employee: it starts on
    // the employee's start date (shown as the box's text while that is no date).
    void load(Row current, const QList<Row>& stored, const EmployeeStart& employee = {});
    void clear() { rows_.clear(); }

    const QList<Row>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.isEmpty(); }
    int count() const { return int(rows_.size()); }
    const Row& at(int row) const { return rows_.at(row); }
    // The list's cells of a row: period, position, salary, notes.
    QStringList cells(int row, const ShortDate& sd) const;
    // The current job's start as the employee's row stores it (JHDate): none for a job
    // that began with the employee.
    QDate jobDate() const;

    // Brings the list in line with the Job Details page, each time one of its boxes
    // changes: the current job is the one the position and salary boxes show. A job that
    // began with the employee moves with the start date box. For an employee stored when
    // the window opened, a change of position or salary ends the current job today under a
    // new one, or overwrites a current job that began today or has not begun; changed back,
    // the sync takes back the rows it made itself. Another entry of the same name picked
    // for the position changes the current job's link only. A new employee's current job
    // follows the page; so does a stored current job that was no job, which the first
    // position or salary fills, from when it began (with the employee, for one whose row
    // holds no start of its own). True when a row changed.
    bool sync(const JobDetails& in, const QDate& today);

    // Add: the job goes to the top as the new current job (ending the one that was
    // current, or replacing it when it began that same day or was no job), or it is an
    // earlier job, which the page files at once (filedTo: its end, or the start of the next
    // newer job).
    struct AddPlan {
        Refusal refusal = Refusal::None;
        bool newCurrent = false;
        bool replaces = false; // the new current job replaces one that began the same day, or no job
        int insertAt = 0;
        QDate filedTo; // an earlier job's end as filed and listed
    };
    AddPlan planAdd(const Entry& e, const QDate& employeeStart) const;
    // After the page filed an earlier job (its id) or for a new current job (id 0).
    void applyAdd(const AddPlan& plan, const Entry& e, int id = 0);

    // Edit: Add's date checks when the dates change; a filed period is written by the page
    // (stores), any other row changes in the list only, for OK.
    struct EditPlan {
        Refusal refusal = Refusal::None;
        bool stores = false;
    };
    EditPlan planEdit(int row, const Entry& e, const QDate& employeeStart) const;
    // The row takes the entry; the periods stay newest first. Returns the row's new place.
    int applyEdit(int row, const Entry& e);
    // A filed period as it is stored now (someone else may have changed it since it was
    // read): listed at its date's place, as a load lists it. Returns the row's new place.
    int relist(int row, const Row& stored);

    // Whether a period from start to end (the day the next job began) runs over a listed
    // period or the current job (one without a start takes no part): Add's clash rule.
    bool runsOver(const QDate& start, const QDate& end) const { return clashes(start, end, -1); }
    // The filed periods as stored now, in place of those listed; the current job and the
    // jobs that wait for OK stay as they are.
    void relistStored(const QList<Row>& stored);

    // Whether OK changes the current job that was loaded: the user made or edited the
    // current job, or the list ends it.
    bool changesCurrentJob() const;
    // Whether the user changed the job history on its page (an Add or Edit of a job that
    // waits for OK, the current job among them), beyond what the Job Details page's boxes
    // changed through the sync.
    bool hasPageChanges() const;
    // Whether the current job is the one the Job Details page's boxes made: changed
    // through the sync (a job started today, one changed in place, or one filled into a
    // job that was none), not on the Job History page.
    bool currentFromJobDetails() const;
    // Someone else changed the current job since this list was read: the list becomes the
    // job history as stored now (load), and the jobs the user made here (by Add, Edit of
    // such a job, or the Job Details sync) are put back on it, oldest first, as Adds with
    // their checks. One that cannot be put back is left off, and so is a change of the
    // job that was current; none of them changes another user's job but as an Add ends
    // the current job. Says what became of each.
    QList<Rebased> rebase(Row current, const QList<Row>& stored, const EmployeeStart& employee,
                          const QDate& employeeStart);

    // Delete: never the current job; a filed period the page deletes from the database.
    bool canDelete(int row) const { return row > 0 && row < count(); }
    void remove(int row);

    // What OK files with the employee's row: every job the list shows as ended that no save
    // has filed, as listed, top to bottom. Refused while the employee's start (the box moved
    // since the jobs were given) leaves a job dated here starting before it, a job that
    // began with the employee ending on the day it begins, or running over another.
    struct SavePlan {
        Refusal refusal = Refusal::None;
        int row = -1; // the job refused
        QList<Row> filing;
    };
    SavePlan planSave(const QDate& employeeStart) const;

private:
    // A period's end; one filed without an end ran until the next newer job began.
    QDate endOf(int row) const;
    bool clashes(const QDate& start, const QDate& end, int skip) const;
    // The current job, starting then, would run over a period.
    bool overPeriods(const QDate& start) const;
    // A period's place by its start: newest first, before rows of the same start.
    int placeOf(const QDate& from) const;
    Row make(Origin origin);

    QList<Row> rows_;
    int serials_ = 0;
};

} // namespace qf::jobhistory
