#pragma once

#include <optional>

#include <QString>

#include "assetrules.h"

namespace qf {

class ShortDate;

// The checks and decisions of the printer, scanner and monitor windows, free of widgets
// and of the database.
namespace assets {

// Which of the printer window's IP Address/Server and Assigned To boxes (with their
// labels) are open for input.
struct PrinterBoxes {
    bool assignedTo = false;
    bool ipAddress = false;
    bool operator==(const PrinterBoxes&) const = default;
};
// A loaded printer, by its stored printer type (trimmed, letter case as stored): "Local"
// opens Assigned To, "Network" the IP box, anything else (an empty type too) neither.
PrinterBoxes boxesForStoredType(const QString& printerType);
// An entry chosen in the Printer Type box: "Local" opens Assigned To, any other entry the
// IP box. The window empties the box that closes.
PrinterBoxes boxesForChosenType(const QString& entry);
// OK writes the IP box only for a network printer; a printer switched to "Local" keeps
// its stored address.
bool writesIpAddress(const QString& printerType);

// The texts of a printer, scanner or monitor window that OK checks.
struct PeripheralChecks {
    QString manufacturer;
    QString model;
    QString warranty;
    QString invoiceDate;
    QString price;
    QString dateReceived;
    std::optional<QString> size; // the monitor window's size box; none elsewhere
    // The Assigned To box: the stored computer's name as the load shows it ends in a
    // blank, so that it names no entry of the list.
    PickBox assignedTo;
    PickBox supplier;
};

// OK's checks, in the order they run.
enum class PeripheralCheck {
    Passed,
    NameMissing, // manufacturer or model blank
    WarrantyNeedsInvoiceDate,
    InvoiceDateNotDate,
    PriceNotNumber,
    WarrantyNotNumber, // a length is a whole number of months, 0 to 99
    DateReceivedNotDate,
    SizeNotNumber,
    ComputerNotListed,
    SupplierNotListed,
};
// The first check of the scope that fails.
PeripheralCheck checkPeripheral(const PeripheralChecks& boxes, const ShortDate& shortdate,
                                CheckScope scope = CheckScope::All);

// A monitor size as a number: the trimmed text when it is one; none for a blank box and
// for anything else.
std::optional<QString> monitorSize(const QString& text);

} // namespace assets
} // namespace qf
