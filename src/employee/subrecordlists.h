#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"
#include "jobhistory.h"
#include "leaverules.h"
#include "subrecordstore.h"

namespace qf {
class ReportList;
}

// Reading the rows of the employee window's sub-record lists (report lists whose row
// key is rowKey(id), see rowkey.h) as the leave rules take them.
namespace qf::subrecords {

QStringList columnTexts(const ReportList* list, int column);
// Column 0 read as dates in the short-date format (invalid for a blank or non-date cell).
QList<QDate> rowDates(const ReportList* list, const ShortDate& sd);
// Start in column 0, end in column 1 (the holiday and absence lists).
QList<leave::Period> rowPeriods(const ReportList* list, const ShortDate& sd);
// The absence list: dates, days and reason text.
QList<leave::AbsenceListRow> absenceRows(const ReportList* list, const ShortDate& sd);

// The JobHistory row that files a job the list shows as ended, which the employee's save
// stores: ended by a change on the Job Details page, or by a job-history Add of a newer
// current job. Position and note are trimmed and never NULL (a current job that has no
// note files ""); a blank salary files NULL. Nothing when the listed salary cannot be
// stored as listed (readSalary).
std::optional<JobHistoryRow> filedJob(const jobhistory::Row& listed, int personId);
// The same for a job as the job-history dialog gives it, ending on `to`.
std::optional<JobHistoryRow> filedJob(const jobhistory::Entry& typed, const QDate& to, int personId);

} // namespace qf::subrecords
