/*
 * Makes the printer, scanner and monitor windows' decisions from plain texts: which printer boxes
 * open, whether the IP address is written, and OK's checks. checkPeripheral returns the first
 * failing check in a fixed order, so the window reports one problem and focuses one box.
 */
#include "peripheralrules.h"

#include "assetrules.h"
#include "dates.h"
#include "shared.h"

namespace qf::assets {

// The stored type is trimmed but compared case-sensitively, so "local" or "NETWORK" opens neither
// box.
PrinterBoxes boxesForStoredType(const QString& printerType) {
    const QString t = printerType.trimmed();
    return {t == u"Local", t == u"Network"};
}

// The entry is not trimmed, and anything not exactly "Local" opens the IP box. Example: "Network"
// gives {false, true}, "Local" gives {true, false}.
PrinterBoxes boxesForChosenType(const QString& entry) {
    const bool local = entry == u"Local";
    return {local, !local};
}

bool writesIpAddress(const QString& printerType) {
    return printerType.trimmed() == u"Network";
}

PeripheralCheck checkPeripheral(const PeripheralChecks& b, const ShortDate& shortdate, CheckScope scope) {
    const auto blank = [](const QString& t) { return t.trimmed().isEmpty(); };
    // Under a narrower scope the name check and the warranty-needs-date check are skipped; the
    // format checks below run in every scope.
    const bool all = scope == CheckScope::All;
    if (all && (blank(b.manufacturer) || blank(b.model)))
        return PeripheralCheck::NameMissing;
    if (all && !blank(b.warranty) && blank(b.invoiceDate))
        return PeripheralCheck::WarrantyNeedsInvoiceDate;
    if (!isdateorblank(shortdate, b.invoiceDate))
        return PeripheralCheck::InvoiceDateNotDate;
    if (!blank(b.price) && !isnumeric(b.price))
        return PeripheralCheck::PriceNotNumber;
    if (!blank(b.warranty) && !warrantyMonths(b.warranty))
        return PeripheralCheck::WarrantyNotNumber;
    if (!isdateorblank(shortdate, b.dateReceived))
        return PeripheralCheck::DateReceivedNotDate;
    // Only the monitor window passes a size, so printers and scanners never hit this check.
    if (b.size && !blank(*b.size) && !monitorSize(*b.size))
        return PeripheralCheck::SizeNotNumber;
    if (pickedLink(b.assignedTo).refused)
        return PeripheralCheck::ComputerNotListed;
    if (pickedLink(b.supplier).refused)
        return PeripheralCheck::SupplierNotListed;
    return PeripheralCheck::Passed;
}

// A text that is a number comes back trimmed, so surrounding blanks are never stored; a blank box
// yields none here.
std::optional<QString> monitorSize(const QString& text) {
    if (!isnumeric(text))
        return std::nullopt;
    return text.trimmed();
}

} // namespace qf::assets
