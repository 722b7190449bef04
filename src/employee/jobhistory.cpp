#include "jobhistory.h"

#include <algorithm>

#include "employeerules.h"

namespace qf::jobhistory {

namespace {

// The job a row shows is the one on the Job Details page: the same position (names are
// compared as the database compares them, ignoring letter case) and the same salary (as
// an amount: "22000.00" is the salary 22000).
bool sameJob(const Row& row, const JobDetails& in) {
    if (row.position.trimmed().compare(in.position.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    const auto listed = employee::numberValue(row.salary);
    const auto typed = employee::numberValue(in.salary);
    if (listed && typed)
        return *listed == *typed;
    return row.salary.trimmed() == in.salary.trimmed();
}

// Rows without a date count as older than any date.
bool startsOnOrBefore(const Row& row, const QDate& date) {
    return !row.from.isValid() || row.from <= date;
}

} // namespace

Row History::make(Origin origin) {
    Row r;
    r.origin = origin;
    r.serial = ++serials_;
    return r;
}

void History::load(Row current, const QList<Row>& stored, const EmployeeStart& employee) {
    rows_.clear();
    current.origin = Origin::Current;
    current.to = QDate();
    current.withEmployee = !current.from.isValid();
    if (current.withEmployee) {
        current.from = employee.date;
        current.fromText = employee.text;
    }
    current.serial = ++serials_;
    rows_.append(current);
    for (Row r : stored) {
        r.origin = Origin::Stored;
        r.serial = ++serials_;
        rows_.append(r);
    }
}

QStringList History::cells(int row, const ShortDate& sd) const {
    const Row& r = rows_.at(row);
    QString period = r.from.isValid() ? sd.format(r.from) : r.fromText;
    if (!r.isCurrent() && r.to.isValid())
        period += u'-' + sd.format(r.to);
    return {period, r.position, r.salary, r.notes};
}

QDate History::jobDate() const {
    if (rows_.isEmpty() || rows_.first().withEmployee)
        return QDate();
    return rows_.first().from;
}

bool History::sync(const JobDetails& in, const QDate& today) {
    bool moved = false;
    for (Row& r : rows_) {
        if (!r.withEmployee || (r.from == in.start.date && r.fromText == in.start.text))
            continue;
        r.from = in.start.date;
        r.fromText = in.start.text;
        moved = true;
    }
    if (rows_.isEmpty()) {
        // A new employee's list starts once the page is shown with a position.
        if (in.position.isEmpty())
            return false;
        Row r = make(Origin::PageCurrent);
        r.withEmployee = true;
        r.from = in.start.date;
        r.fromText = in.start.text;
        r.position = in.position;
        r.link = in.positionLink;
        r.salary = in.salary;
        rows_.append(r);
        return true;
    }
    Row& current = rows_.first();
    const bool filled = current.origin == Origin::Current && current.isNoJob() &&
                        !(in.position.trimmed().isEmpty() && in.salary.trimmed().isEmpty());
    // A job filled in later starts when the current job did: with the employee (JHDate
    // NULL) as a new employee's first job, or on the start an Edit gave it.
    if (filled)
        current.origin = Origin::PageCurrent;
    if (!in.storedAtOpen || current.origin == Origin::PageCurrent) {
        // A job that ends nothing (an employee that was not stored when the window opened
        // has no earlier job to end) is the one the Job Details page shows, which OK stores.
        if (current.position == in.position && current.link == in.positionLink && current.salary == in.salary)
            return filled || moved;
        current.position = in.position;
        current.link = in.positionLink;
        current.salary = in.salary;
        return true;
    }
    bool changed = moved;
    if ((in.salaryChanged || in.positionChanged) && !sameJob(current, in)) {
        changed = true;
        const bool ownChange = current.origin == Origin::SyncCurrent && !current.edited && rows_.size() > 1 &&
                               rows_.at(1).origin == Origin::EndedBySync && !rows_.at(1).edited;
        if (ownChange && sameJob(rows_.at(1), in)) {
            // Back to the job it ended: nothing has changed after all.
            rows_.removeFirst();
            Row& back = rows_.first();
            back.origin = back.wasOrigin;
            back.to = QDate();
        } else if (current.from.isValid() && current.from >= today) {
            // A job that began today, or has not begun, has ended nothing: it changes.
            current.position = in.position;
            current.link = in.positionLink;
            current.salary = in.salary;
            if (current.origin == Origin::Current)
                current.changedInPlace = true;
        } else {
            Row now = make(Origin::SyncCurrent);
            now.from = today;
            now.datedHere = true;
            now.position = in.position;
            now.link = in.positionLink;
            now.salary = in.salary;
            current.wasOrigin = current.origin;
            current.origin = Origin::EndedBySync;
            current.to = today;
            rows_.prepend(now);
        }
    }
    Row& top = rows_.first();
    // The same position under another entry of its name (a namesake picked).
    if (in.positionChanged && top.link != in.positionLink &&
        top.position.trimmed().compare(in.position.trimmed(), Qt::CaseInsensitive) == 0) {
        top.link = in.positionLink;
        if (top.origin == Origin::Current)
            top.changedInPlace = true;
        changed = true;
    }
    if (!in.position.isEmpty()) {
        if (top.position.trimmed().isEmpty()) {
            top.position = in.position;
            top.link = in.positionLink;
            changed = true;
        }
        if (top.salary.trimmed().isEmpty() && !in.salary.isEmpty()) {
            top.salary = in.salary;
            changed = true;
        }
    }
    return changed;
}

QDate History::endOf(int i) const {
    if (rows_.at(i).to.isValid())
        return rows_.at(i).to;
    const QDate next = rows_.at(i - 1).from;
    return next.isValid() ? next : rows_.at(i).from;
}

bool History::clashes(const QDate& start, const QDate& end, int skip) const {
    // Periods that only touch (one ends on the day the next begins) do not clash.
    if (skip != 0 && rows_.first().from.isValid() && end > rows_.first().from)
        return true;
    for (int i = 1; i < count(); ++i) {
        const QDate from = rows_.at(i).from;
        if (i == skip || !from.isValid())
            continue;
        if (start < from ? end > from : start < endOf(i))
            return true;
    }
    return false;
}

History::AddPlan History::planAdd(const Entry& e, const QDate& employeeStart) const {
    AddPlan plan;
    if (e.to.isValid() && e.to < e.from) {
        plan.refusal = Refusal::EndBeforeStart;
        return plan;
    }
    if (employeeStart.isValid() && e.from < employeeStart) {
        plan.refusal = Refusal::BeforeEmployee;
        return plan;
    }
    const Row& current = rows_.first();
    plan.newCurrent = startsOnOrBefore(current, e.from);
    if (plan.newCurrent) {
        plan.replaces = (current.from.isValid() && current.from == e.from) || current.isNoJob();
        if (e.to.isValid())
            plan.refusal = Refusal::CurrentHasEnd;
        else if (!plan.replaces && employee::readSalary(current.salary).refused())
            plan.refusal = Refusal::EndedSalary;
        return plan;
    }
    plan.insertAt = placeOf(e.from);
    // Without an end it runs until the next newer job begins, which is what is filed.
    plan.filedTo = e.to.isValid() ? e.to : rows_.at(plan.insertAt - 1).from;
    if (plan.filedTo == e.from)
        plan.refusal = Refusal::NoDays;
    else if (clashes(e.from, plan.filedTo, -1))
        plan.refusal = Refusal::Clash;
    return plan;
}

void History::applyAdd(const AddPlan& plan, const Entry& e, int id) {
    Row r = make(plan.newCurrent ? Origin::AddedCurrent : Origin::Stored);
    r.id = id;
    r.datedHere = true;
    r.from = e.from;
    r.position = e.position.trimmed();
    r.salary = e.salary.trimmed();
    r.notes = e.notes.trimmed();
    if (!plan.newCurrent) {
        r.to = plan.filedTo;
        rows_.insert(plan.insertAt, r);
        return;
    }
    Row& current = rows_.first();
    // Left empty, the new job keeps the position and salary the current job shows, which
    // are those of the Job Details page; a position left as it was keeps its link.
    if (r.position.isEmpty())
        r.position = current.position;
    r.link = e.link ? e.link : current.link;
    if (r.salary.isEmpty())
        r.salary = current.salary;
    if (plan.replaces) {
        current = r;
        return;
    }
    current.wasOrigin = current.origin;
    current.origin = Origin::EndedByAdd;
    current.to = e.from;
    rows_.prepend(r);
}

History::EditPlan History::planEdit(int row, const Entry& e, const QDate& employeeStart) const {
    EditPlan plan;
    const Row& r = rows_.at(row);
    plan.stores = r.origin == Origin::Stored;
    const bool first = row == 0;
    // Add's date checks, on the dates the Edit changes: a period left as it is filed stays
    // editable whatever its dates.
    const bool datesChanged = e.from != r.from || (!first && e.to != r.to);
    auto refuse = [&](Refusal why) {
        plan.refusal = why;
        return plan;
    };
    if (first && e.to.isValid())
        return refuse(Refusal::CurrentHasEnd);
    if (!datesChanged)
        return plan;
    if (e.to.isValid() && e.to < e.from)
        return refuse(Refusal::EndBeforeStart);
    if (employeeStart.isValid() && e.from < employeeStart)
        return refuse(Refusal::BeforeEmployee);
    // The current job has no end: it clashes with every period that ends after its start.
    if (first)
        return overPeriods(e.from) ? refuse(Refusal::Clash) : plan;
    if (!e.to.isValid())
        return refuse(Refusal::NoEnd);
    if (e.to == e.from)
        return refuse(Refusal::NoDays);
    if (clashes(e.from, e.to, row))
        return refuse(Refusal::Clash);
    return plan;
}

int History::placeOf(const QDate& from) const {
    for (int i = 1; i < count(); ++i) {
        if (startsOnOrBefore(rows_.at(i), from))
            return i;
    }
    return count();
}

int History::applyEdit(int row, const Entry& e) {
    Row r = rows_.at(row);
    if (e.from != r.from || (row > 0 && e.to != r.to))
        r.datedHere = true;
    // A job that began with the employee does so until the Edit gives it a start of its own.
    if (e.from != r.from)
        r.withEmployee = false;
    r.from = e.from;
    if (e.from.isValid())
        r.fromText.clear();
    if (row > 0)
        r.to = e.to;
    r.position = e.position.trimmed();
    if (row == 0 && e.link)
        r.link = e.link;
    r.salary = e.salary.trimmed();
    r.notes = e.notes.trimmed();
    r.edited = true;
    // A current job the user edited is the user's: the sync no longer takes it back.
    if (r.origin == Origin::SyncCurrent)
        r.origin = Origin::AddedCurrent;
    if (row == 0) {
        rows_[0] = r;
        return 0;
    }
    rows_.removeAt(row);
    const int at = placeOf(r.from);
    rows_.insert(at, r);
    return at;
}

int History::relist(int row, const Row& stored) {
    Row r = rows_.at(row);
    r.from = stored.from;
    r.to = stored.to;
    r.position = stored.position;
    r.salary = stored.salary;
    r.notes = stored.notes;
    rows_.removeAt(row);
    const int at = placeOf(r.from);
    rows_.insert(at, r);
    return at;
}

void History::relistStored(const QList<Row>& stored) {
    QList<Row> listed = rows_;
    rows_.erase(std::remove_if(rows_.begin() + 1, rows_.end(),
                               [](const Row& r) { return r.origin == Origin::Stored; }),
                rows_.end());
    for (Row r : stored) {
        // A period listed before stays the same job, with what this window knows of it.
        const auto before = std::find_if(listed.cbegin(), listed.cend(), [&](const Row& l) {
            return l.origin == Origin::Stored && l.id == r.id;
        });
        r.origin = Origin::Stored;
        r.serial = before != listed.cend() ? before->serial : ++serials_;
        r.datedHere = before != listed.cend() && before->datedHere;
        rows_.insert(placeOf(r.from), r);
    }
}

bool History::changesCurrentJob() const {
    return std::any_of(rows_.cbegin(), rows_.cend(), [](const Row& r) {
        return r.waitsForOk() ||
               (r.isCurrent() && (r.origin != Origin::Current || r.edited || r.changedInPlace));
    });
}

bool History::hasPageChanges() const {
    return std::any_of(rows_.cbegin(), rows_.cend(), [](const Row& r) {
        const Origin made = r.waitsForOk() ? r.wasOrigin : r.origin;
        return r.origin != Origin::Stored &&
               (r.edited || r.origin == Origin::EndedByAdd || made == Origin::AddedCurrent);
    });
}

bool History::currentFromJobDetails() const {
    if (rows_.isEmpty() || rows_.first().edited)
        return false;
    const Row& current = rows_.first();
    return current.origin == Origin::SyncCurrent || current.origin == Origin::PageCurrent ||
           (current.origin == Origin::Current && current.changedInPlace);
}

namespace {

bool madeHere(Origin origin) {
    return origin == Origin::AddedCurrent || origin == Origin::SyncCurrent || origin == Origin::PageCurrent;
}

} // namespace

QList<Rebased> History::rebase(Row current, const QList<Row>& stored, const EmployeeStart& employee,
                               const QDate& employeeStart) {
    QList<Rebased> out;
    QList<Row> own;
    // Oldest first, as they were made.
    for (auto r = rows_.crbegin(); r != rows_.crend(); ++r) {
        const Origin was = r->waitsForOk() ? r->wasOrigin : r->origin;
        if (r->origin != Origin::Stored && madeHere(was))
            own.append(*r);
        else if (r->origin != Origin::Stored && (r->edited || r->changedInPlace))
            out.append({*r, PutBack::Lost, Refusal::None, {}});
    }
    load(std::move(current), stored, employee);
    for (const Row& r : own) {
        Rebased b{r, PutBack::Done, Refusal::None, rows_.first()};
        const Row& now = rows_.first();
        const bool nowMine = madeHere(now.origin);
        const bool wasFill = (r.waitsForOk() ? r.wasOrigin : r.origin) == Origin::PageCurrent;
        if (wasFill) {
            // A current job that was none, filled in on the Job Details page: only one that
            // is still none takes it.
            if (now.isNoJob() || nowMine) {
                rows_.first().position = r.position;
                rows_.first().link = r.link;
                rows_.first().salary = r.salary;
                rows_.first().origin = Origin::PageCurrent;
            } else {
                b.putBack = PutBack::SameDay;
            }
            out.append(b);
            continue;
        }
        const Entry e{r.from, {}, r.position, r.salary, r.notes, r.link};
        const AddPlan plan = planAdd(e, employeeStart);
        if (!startsOnOrBefore(now, e.from)) {
            b.putBack = PutBack::Earlier;
        } else if (plan.refusal != Refusal::None) {
            b.putBack = PutBack::Refused;
            b.refusal = plan.refusal;
        } else if (plan.replaces && !now.isNoJob() && !nowMine) {
            b.putBack = PutBack::SameDay;
        } else {
            applyAdd(plan, e);
            rows_.first().edited = r.edited;
        }
        out.append(b);
    }
    return out;
}

void History::remove(int row) {
    if (canDelete(row))
        rows_.removeAt(row);
}

bool History::overPeriods(const QDate& start) const {
    for (int i = 1; i < count(); ++i) {
        if (rows_.at(i).from.isValid() && start < endOf(i))
            return true;
    }
    return false;
}

History::SavePlan History::planSave(const QDate& employeeStart) const {
    SavePlan plan;
    auto refuse = [&](Refusal why, int row) {
        plan.refusal = why;
        plan.row = row;
        plan.filing.clear();
        return plan;
    };
    for (int i = 0; i < count(); ++i) {
        const Row& r = rows_.at(i);
        if (r.datedHere && employeeStart.isValid() && r.from.isValid() && r.from < employeeStart)
            return refuse(Refusal::BeforeEmployee, i);
    }
    // The jobs that moved with the start date box were not checked as their dates came.
    for (int i = 0; i < count(); ++i) {
        const Row& r = rows_.at(i);
        if (!r.withEmployee || !r.from.isValid())
            continue;
        if (i == 0 ? overPeriods(r.from) : r.from < r.to && clashes(r.from, r.to, i))
            return refuse(Refusal::Clash, i);
        if (i > 0 && r.from >= r.to)
            return refuse(Refusal::NoDays, i);
    }
    for (int i = 1; i < count(); ++i) {
        if (rows_.at(i).waitsForOk())
            plan.filing.append(rows_.at(i));
    }
    return plan;
}

} // namespace qf::jobhistory
