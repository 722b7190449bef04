#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"
#include "leaverules.h"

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
// The job-history list: "from-to" in column 0.
QList<leave::Period> jobRowPeriods(const ReportList* list, const ShortDate& sd);
// The absence list: dates, days and reason text.
QList<leave::AbsenceListRow> absenceRows(const ReportList* list, const ShortDate& sd);

} // namespace qf::subrecords
