#pragma once

#include <optional>

#include <QList>

#include "exportstore.h"
#include "money.h"

namespace qf {

class SheetWriter;

namespace admin {

// The workbooks of Tools > Export: the headers in row 1 in bold, then one employee a row
// from row 2. Texts are written trimmed; an empty one leaves its cell empty.
void writeAddressSheet(SheetWriter& sheet, const QList<AddressRow>& rows);
// The id is a number cell. The salary is a number cell showing the plain figure of the
// employee window, or that figure as text when a spreadsheet number cannot show it exactly.
void writeSalarySheet(SheetWriter& sheet, const QList<SalaryRow>& rows);

// The spreadsheet number (a double, shown to 15 significant digits) that shows exactly
// this amount; nothing when the amount has more digits than that.
std::optional<double> exactCellNumber(const Money& amount);

} // namespace admin
} // namespace qf
