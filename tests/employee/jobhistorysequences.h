#pragma once

// The Job History page's operations drawn at random, for the tests that run many sequences
// of them: the model's invariants after every step (test_jobhistoryrules) and what OK stores
// of the list (test_jobhistorysequences). The dates are drawn near those that matter, so
// that each rule about equal and neighbouring dates meets a sequence that breaks it.
#include <functional>

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include "employeerules.h"
#include "jobhistory.h"

namespace jobhistorysequences {

using namespace qf::jobhistory;

inline const QStringList kPositions = {"Clerk", "Manager", "Director"};

// One operation of the page, as a user makes it.
struct Step {
    enum Kind { Sync, Add, Edit, Delete, Start };
    Kind kind = Sync;
    JobDetails in; // Sync, Start: the Job Details page as the page is shown
    Entry entry;   // Add, Edit: the dialog's job
    int row = 0;   // Edit, Delete

    QString said() const {
        auto day = [](const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString("-"); };
        switch (kind) {
        case Sync:
            return "sync " + in.position + " " + in.salary + (in.positionChanged ? " p" : "") +
                   (in.salaryChanged ? " s" : "");
        case Add:
            return "add " + day(entry.from) + " " + day(entry.to) + " " + entry.position + " " + entry.salary;
        case Edit:
            return "edit " + QString::number(row) + " " + day(entry.from) + " " + day(entry.to);
        case Delete:
            return "delete " + QString::number(row);
        case Start:
            return "start " + day(in.start.date);
        }
        return {};
    }
};

// A day near those that matter: a row's own start or end, today or the employee's start,
// each also a day either side; now and then any day in the years around today.
inline QDate someDay(QRandomGenerator& random, const History& h, const QDate& today, const QDate& start) {
    if (random.bounded(4) == 0)
        return today.addDays(random.bounded(-2400, 400));
    QList<QDate> near = {today, start};
    for (const Row& r : h.rows()) {
        if (r.from.isValid())
            near << r.from;
        if (r.to.isValid())
            near << r.to;
    }
    return near.at(random.bounded(int(near.size()))).addDays(random.bounded(-1, 2));
}

// An end for a job from `from`: none now and then, else a day near those that matter
// (which may be before `from` or on it) or a few days to years after it.
inline QDate someEnd(QRandomGenerator& random, const History& h, const QDate& from, const QDate& today,
                     const QDate& start) {
    switch (random.bounded(4)) {
    case 0:
        return QDate();
    case 1:
        return from.addDays(random.bounded(-1, 900));
    default:
        return someDay(random, h, today, start);
    }
}

// The page's operations on a history: the Job Details page shown with a position and a
// salary of these (either flag set or not; now and then the salary box holds the typo,
// when one is given), an Add, an Edit of any row (its dates kept or new ones), a Delete
// of any row; with startMoves, now and then the start date box corrected to a day near
// those that matter, then the page shown.
inline Step drawStep(QRandomGenerator& random, const History& h, const QStringList& salaries,
                     bool storedAtOpen, const EmployeeStart& start, const QDate& today,
                     const QString& typo = {}, bool startMoves = false) {
    Step s;
    s.kind = startMoves && random.bounded(8) == 0 ? Step::Start : Step::Kind(random.bounded(4));
    const QString position = kPositions.at(random.bounded(int(kPositions.size())));
    const QString salary = salaries.at(random.bounded(int(salaries.size())));
    switch (s.kind) {
    case Step::Sync:
        s.in.storedAtOpen = storedAtOpen;
        s.in.position = position;
        s.in.salary = !typo.isEmpty() && random.bounded(8) == 0 ? typo : salary;
        s.in.positionChanged = random.bounded(2);
        s.in.salaryChanged = random.bounded(2);
        s.in.start = start;
        break;
    case Step::Add:
        s.entry = {someDay(random, h, today, start.date), QDate(), position, salary, "n"};
        s.entry.to = someEnd(random, h, s.entry.from, today, start.date);
        break;
    case Step::Edit: {
        s.row = random.bounded(h.count());
        const Row& r = h.at(s.row);
        // The dialog takes no salary that cannot be stored: the user mends it first.
        s.entry = {r.from, r.to, r.position, qf::employee::readSalary(r.salary).refused() ? salary : r.salary,
                   "edited"};
        if (random.bounded(2)) {
            s.entry.from = someDay(random, h, today, start.date);
            s.entry.to = s.row == 0 && random.bounded(4)
                             ? QDate()
                             : someEnd(random, h, s.entry.from, today, start.date);
        }
        break;
    }
    case Step::Delete:
        s.row = random.bounded(h.count());
        break;
    case Step::Start: {
        const QDate day = someDay(random, h, today, start.date);
        s.in.storedAtOpen = storedAtOpen;
        s.in.position = h.at(0).position;
        s.in.salary = h.at(0).salary;
        s.in.start = {day, day.toString("dd/MM/yyyy")};
        break;
    }
    }
    return s;
}

// What the page writes at once, for a test that stores it; left empty, nothing is stored
// and filed periods get made-up ids.
struct Writes {
    std::function<int(const Entry& e, const QDate& filedTo)> file; // an earlier job: its id
    std::function<void(int id, const Entry& e)> update;            // a filed period edited
    std::function<void(int id)> remove;                            // a filed period deleted
};

// What a step did to the list.
struct Done {
    Refusal refusal = Refusal::None;
    bool applied = false;
    int serial = 0;        // the job the Add made or the Edit changed
    bool datesSet = false; // the Add or Edit gave that job its dates
    QSet<int> mayGo;       // the jobs the step may take off the list
};

// Runs a step as the page does: the model's plan, the write at once, then the model's change.
inline Done apply(History& h, const Step& s, const QDate& employeeStart, const QDate& today,
                  const Writes& writes = {}) {
    static int madeUpIds = 1000;
    Done done;
    switch (s.kind) {
    case Step::Sync:
    case Step::Start:
        if (h.at(0).origin == Origin::SyncCurrent)
            done.mayGo.insert(h.at(0).serial);
        done.applied = h.sync(s.in, today);
        break;
    case Step::Add: {
        const auto plan = h.planAdd(s.entry, employeeStart);
        done.refusal = plan.refusal;
        if (plan.refusal != Refusal::None)
            break;
        if (plan.replaces)
            done.mayGo.insert(h.at(0).serial);
        int id = 0;
        if (!plan.newCurrent)
            id = writes.file ? writes.file(s.entry, plan.filedTo) : ++madeUpIds;
        QSet<int> before;
        for (const Row& r : h.rows())
            before.insert(r.serial);
        h.applyAdd(plan, s.entry, id);
        for (const Row& r : h.rows())
            if (!before.contains(r.serial))
                done.serial = r.serial;
        done.applied = true;
        done.datesSet = true;
        break;
    }
    case Step::Edit: {
        const Row& r = h.at(s.row);
        const auto plan = h.planEdit(s.row, s.entry, employeeStart);
        done.refusal = plan.refusal;
        if (plan.refusal != Refusal::None)
            break;
        if (plan.stores && writes.update)
            writes.update(r.id, s.entry);
        done.serial = r.serial;
        done.datesSet = s.entry.from != r.from || (s.row > 0 && s.entry.to != r.to);
        h.applyEdit(s.row, s.entry);
        done.applied = true;
        break;
    }
    case Step::Delete:
        if (!h.canDelete(s.row))
            break;
        done.mayGo.insert(h.at(s.row).serial);
        if (h.at(s.row).origin == Origin::Stored && writes.remove)
            writes.remove(h.at(s.row).id);
        h.remove(s.row);
        done.applied = true;
        break;
    }
    return done;
}

} // namespace jobhistorysequences
