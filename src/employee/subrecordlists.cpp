#include "subrecordlists.h"

#include "employeerules.h"
#include "reportlist.h"

namespace qf::subrecords {

namespace {

// A row's cells, read where the list keeps them: a list shown in place makes no rows
// for being read.
class Cells {
public:
    Cells(const ReportList* list, int row) : list_(list), row_(row) {}
    QString value(int column) const { return list_->text(row_, column); }

private:
    const ReportList* list_;
    int row_;
};

// One value per row, read by f from the row's cells.
template <class T, class F> QList<T> perRow(const ReportList* list, F&& f) {
    QList<T> out;
    const int n = list->count();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(f(Cells(list, i)));
    return out;
}

} // namespace

QStringList columnTexts(const ReportList* list, int column) {
    return perRow<QString>(list, [column](const Cells& c) { return c.value(column); });
}

QList<QDate> rowDates(const ReportList* list, const ShortDate& sd) {
    return perRow<QDate>(list, [&sd](const Cells& c) { return sd.parse(c.value(0)); });
}

QList<leave::Period> rowPeriods(const ReportList* list, const ShortDate& sd) {
    return perRow<leave::Period>(list, [&sd](const Cells& c) {
        return leave::Period{sd.parse(c.value(0)), sd.parse(c.value(1))};
    });
}

QList<leave::AbsenceListRow> absenceRows(const ReportList* list, const ShortDate& sd) {
    return perRow<leave::AbsenceListRow>(list, [&sd](const Cells& c) {
        return leave::AbsenceListRow{sd.parse(c.value(0)), sd.parse(c.value(1)), c.value(2), c.value(3)};
    });
}

std::optional<JobHistoryRow> filedJob(const jobhistory::Row& listed, int personId) {
    JobHistoryRow r;
    r.personId = personId;
    r.dateFrom = listed.from;
    r.dateTo = listed.to;
    const employee::SalaryReading salary = employee::readSalary(listed.salary);
    if (salary.refused())
        return std::nullopt;
    r.salary = salary.amount;
    // A cell that was never filled reads as a null text, which would bind NULL.
    auto text = [](const QString& t) {
        const QString v = t.trimmed();
        return v.isNull() ? QStringLiteral("") : v;
    };
    r.position = text(listed.position);
    r.notes = text(listed.notes);
    return r;
}

std::optional<JobHistoryRow> filedJob(const jobhistory::Entry& typed, const QDate& to, int personId) {
    jobhistory::Row r;
    r.from = typed.from;
    r.to = to;
    r.position = typed.position;
    r.salary = typed.salary;
    r.notes = typed.notes;
    return filedJob(r, personId);
}

} // namespace qf::subrecords
