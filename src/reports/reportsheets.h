#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qf {
class SheetWriter;
}

namespace qf::reports {

// What each report's Export to Excel writes where (rows and columns from 1); every value
// is written as the text the list shows.

// Holiday and absence reports: one sheet row per list row from row 3 on, the list's
// columns from column 2 on.
void writeLeaveSheet(SheetWriter& sheet, const QList<QStringList>& rows);

// One row of the attendance grid: the employee's name and the code of each day.
struct GridSheetRow {
    QString name;
    QStringList codes;
};

// The attendance grid: the day numbers in row 1 from column 2, the names in column 1 from
// row 2, the codes beside them; a weekend ("W") cell gets no text but a red background,
// and so does its day number. The caption ("March : 2003") becomes the title.
void writeGridSheet(SheetWriter& sheet, const QString& caption, int days, const QList<GridSheetRow>& rows);

// The petty-cash report (columns Date, Purpose, Cash In, Cash Out, Balance): from row 3
// on, Date in column B to Balance in column F; of the last (closing) row only its date
// and its balance, in red.
void writePettyCashSheet(SheetWriter& sheet, const QList<QStringList>& rows);

} // namespace qf::reports
