#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "callstore.h"
#include "dates.h"
#include "reportlist.h"

namespace qf::helpdesk {

// The texts the program itself tests for. They are compared exactly after trimming,
// whatever letter case the database ignores.
inline const QString kClosed = QStringLiteral("Closed");
inline const QString kOpen = QStringLiteral("Open");
inline const QString kComputerSoftware = QStringLiteral("Computer/Software");
inline const QString kNoteOnly = QStringLiteral("Note/Comment only");

// A call is closed when its status is exactly "Closed" (blanks around it aside).
bool isClosedStatus(const QString& status);

// The two ways the equipment panel is filled: choosing a fault type (with a picker), or
// loading a stored call. They differ on purpose in several points.
enum class FillPath { Pick, Load };
enum class EquipmentPage { Computer, Software, Peripherals };
enum class Picker { None, Computer, Printer, Scanner, Monitor };

// The picker a fault type opens.
Picker pickerFor(const QString& faultType);
// "Select Printer", "Select Scanner" or "Select Monitor"; empty for the others.
QString pickerCaption(Picker picker);
// The panel page shown for a fault type: after a pick every type but the printer,
// scanner and monitor shows "Computer"; a loaded call shows "Computer" only for
// "Computer/Software".
EquipmentPage pageFor(FillPath path, const QString& faultType);

// Invoice date plus the warranty length in calendar months; "N/A" after a pick and
// empty after a load when either is missing.
QString computerExpiry(FillPath path, const QDate& invoiceDate, std::optional<int> months,
                       const ShortDate& format);
// A printer's, scanner's or monitor's expiry: only with an invoice (id not 0) that has a
// date, and a warranty length in whole months; empty otherwise.
QString peripheralExpiry(const PeripheralInfo& p, const ShortDate& format);
// A printer's, scanner's or monitor's value label: trimmed after a pick, as stored and
// followed by one blank after a load.
QString peripheralLabel(FillPath path, const QString& value);

// An installed product as the software list shows it: "manufacturer product version".
QString softwareRowText(const QString& manufacturer, const QString& product, const QString& version);
// The installed product (one of installed, trimmed) a problem text starts with: its full
// name followed by "-" (with or without a blank), a hyphen in the name included, the
// longest such name; empty for none.
QString problemSoftware(const QString& problem, const QStringList& installed);
// The problem text once the user picks an installed product (rowText): the product and
// "- " take the place of the installed product the text starts with, or go in front of
// the text. What the user typed after it stays.
QString problemWithSoftware(const QString& problem, const QString& rowText, const QStringList& installed);

// A history entry's moment as the windows show it: the short date, a blank and the
// 24-hour time to the second (also at midnight).
QString historyDateText(const QDateTime& moment, const ShortDate& format);
// The history list's row of an entry: keyed by its id, red when it says "Closed".
ReportRow historyRow(const HistoryEntry& entry, const ShortDate& format);
// A cell of the call lists' rows ("Call Ref", "Originator", "Status", "Logged",
// "Required", "Description"), and the row's colour: red when closed. The rows carry no
// key.
QString callListCell(const CallListRow& call, int column, const ShortDate& format);
QColor callListColor(const CallListRow& call);

// What the call search makes of a Job Number: a number is ASCII digits only (blanks
// around them aside); id is the call id it can stand for, none when it is beyond any.
struct JobNumber {
    bool isNumber = false;
    std::optional<int> id;
};
JobNumber parseJobNumber(const QString& text);

// The call window's date boxes as a save reads them.
struct CallBoxes {
    QString dateLogged;
    QString dateRequired;
};
// The first date box, in the window's order, whose text cannot be read as a date at all.
// An empty box reads as no date: no date required, or a call without the date it was
// logged, which checkCallRow() refuses.
enum class CallCheck { Passed, DateLoggedNotDate, DateRequiredNotDate };
CallCheck checkCallBoxes(const CallBoxes& boxes, const ShortDate& format);

// What a call must hold to be stored, checked on the call a save would store once that
// has met what someone else stored meanwhile: a fault type and a problem, a status (a
// call stored without one may keep that: mayHaveNoStatus) and the date it was logged.
// The first that is missing, in the window's order.
enum class CallRowCheck { Passed, FaultOrProblemMissing, StatusMissing, DateLoggedMissing };
CallRowCheck checkCallRow(const CallWrite& call, bool mayHaveNoStatus);

// A warranty contact line: "Not Known" for a missing or blank value.
QString contactText(const QString& value);
// What the note box starts with for an action: nothing for a bare note, else the
// action followed by " - ".
QString noteStartText(const QString& action);

} // namespace qf::helpdesk
