#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"
#include "leaverules.h"

class QTreeWidget;
class QTreeWidgetItem;

// Reading and changing the rows of the employee window's sub-record lists (report-view
// trees whose row key, the id followed by " k", sits in Qt::UserRole of column 0), so
// the page handlers only pass their list to the rules and the store.
namespace qf::subrecords {

QString rowKey(int id);
// The id of a key: the text before the first " k"; nothing for a row without a key.
std::optional<int> keyId(const QString& key);
QString itemKey(const QTreeWidgetItem* item);
std::optional<int> itemId(const QTreeWidgetItem* item);
void setItemKey(QTreeWidgetItem* item, const QString& key);

// Inserts a row at index pos (clamped to the list) with the key and the cells.
QTreeWidgetItem* insertListRow(QTreeWidget* list, int pos, const QString& key, const QStringList& cells);

QStringList columnTexts(const QTreeWidget* list, int column);
// Column 0 read as dates in the short-date format (invalid for a blank or non-date cell).
QList<QDate> rowDates(const QTreeWidget* list, const ShortDate& sd);
// Start in column 0, end in column 1 (the holiday and absence lists).
QList<leave::Period> rowPeriods(const QTreeWidget* list, const ShortDate& sd);
// The job-history list: "from-to" in column 0.
QList<leave::Period> jobRowPeriods(const QTreeWidget* list, const ShortDate& sd);
// The absence list: dates, days and reason text.
QList<leave::AbsenceListRow> absenceRows(const QTreeWidget* list, const ShortDate& sd);

} // namespace qf::subrecords
