#include "subrecordlists.h"

#include "reportlist.h"

namespace qf::subrecords {

namespace {

// One value per row, read by f from the row's cells.
template <class T, class F> QList<T> perRow(const ReportList* list, F&& f) {
    QList<T> out;
    out.reserve(list->count());
    for (const ReportRow& r : list->rows()->rows())
        out.append(f(r.cells));
    return out;
}

} // namespace

QStringList columnTexts(const ReportList* list, int column) {
    return perRow<QString>(list, [column](const QStringList& c) { return c.value(column); });
}

QList<QDate> rowDates(const ReportList* list, const ShortDate& sd) {
    return perRow<QDate>(list, [&sd](const QStringList& c) { return sd.parse(c.value(0)); });
}

QList<leave::Period> rowPeriods(const ReportList* list, const ShortDate& sd) {
    return perRow<leave::Period>(list, [&sd](const QStringList& c) {
        return leave::Period{sd.parse(c.value(0)), sd.parse(c.value(1))};
    });
}

QList<leave::Period> jobRowPeriods(const ReportList* list, const ShortDate& sd) {
    return perRow<leave::Period>(list,
                                 [&sd](const QStringList& c) { return leave::jobRowPeriod(c.value(0), sd); });
}

QList<leave::AbsenceListRow> absenceRows(const ReportList* list, const ShortDate& sd) {
    return perRow<leave::AbsenceListRow>(list, [&sd](const QStringList& c) {
        return leave::AbsenceListRow{sd.parse(c.value(0)), sd.parse(c.value(1)), c.value(2), c.value(3)};
    });
}

} // namespace qf::subrecords
