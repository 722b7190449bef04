#pragma once

#include <optional>

#include <QString>

#include "picklink.h"

namespace qf {

class ShortDate;

// The checks and the arithmetic of the asset register's windows, free of widgets and
// of the database.
namespace assets {

// A warranty length: a whole number of months from 0 to 99, blanks around it allowed.
// The help desk adds it to the invoice date, so nothing else counts as a length.
// None for a blank box and for anything else.
std::optional<int> warrantyMonths(const QString& text);

// The texts of the computer window that OK checks.
struct ComputerChecks {
    QString warranty;
    QString invoiceDate;
    QString price;
    QString computerName;
    bool isNew = false;
};

// Which of OK's checks run: those of the boxes whose text cannot be read as a value (a
// save's first step, before it meets what someone else stored), or all of them (on the
// row the save would write).
enum class CheckScope { Boxes, All };

// The first of OK's checks that fails, in the order OK runs them.
enum class ComputerCheck {
    Passed,
    InvoiceDateForWarranty, // a warranty length needs an invoice date; the box is empty
    WarrantyNotNumber,
    PriceNotNumber,
    NameMissing,       // new computers only
    InvoiceDateFormat, // a date box holding what is no date
};
ComputerCheck checkComputer(const ComputerChecks& boxes, const ShortDate& shortdate,
                            CheckScope scope = CheckScope::All);

// The texts of the software window that OK checks.
struct SoftwareChecks {
    QString manufacturer;
    QString product;
    QString licenses;
    QString invoiceDate;
    QString price;
    // The count the Licenses box showed as stored, if any: a count below zero stored by
    // another road passes while the box is left at it.
    std::optional<int> storedLicenses = std::nullopt;
};

enum class SoftwareCheck {
    Passed,
    NameMissing, // manufacturer or product blank
    LicensesNotNumber,
    LicensesNotWhole,  // a number with a fraction: a part of a licence cannot be bought
    LicensesBelowZero, // no product has fewer than no licences
    InvoiceDateNotDate,
    PriceNotNumber,
};
// A box holding anything at all (blanks too) must hold what it is for; only an empty
// box passes unchecked. The Licenses box is read as licencesBox() reads it.
SoftwareCheck checkSoftware(const SoftwareChecks& boxes, const ShortDate& shortdate);

// Licence counts are 16-bit signed whole numbers; a product's total is never below zero,
// while a top-up may be (it lowers the total).
inline constexpr int kLicenceMin = -32768;
inline constexpr int kLicenceMax = 32767;
bool fitsLicenceCount(qint64 n);

// The top-up's reading of a typed number of licences to add: rounded to a whole number,
// a half to the even neighbour (2.5 gives 2, 3.5 gives 4). None when the text is no number
// (the program's test, blanks around it allowed) or its size is beyond any count. A
// licence count typed in the software window is read by licencesBox(), which never
// rounds.
std::optional<qint64> roundLicences(const QString& text);

// "Licenses left" of the summary and the picker: "Unlicensed" for a product without a
// licence count, else purchased minus installed (0 or below when none are left).
QString licencesLeft(std::optional<int> licenses, int used);
// The picker warns about a row whose licences left is a number below 1; "Unlicensed"
// holds no number and passes without the warning.
bool warnNoLicencesLeft(const QString& licencesLeftCell);

// The top-up window's "Total Licenses" and "Available Licenses": an unlicensed product
// counts 0 purchased and 0 available.
struct LicenceTotals {
    QString total;
    QString available;
};
LicenceTotals licenceTotals(std::optional<int> licenses, int used);

enum class TopUpCheck { Passed, NoProduct, NotNumber, OutOfRange };
struct TopUp {
    TopUpCheck check = TopUpCheck::Passed;
    int add = 0;
};
// OK of the top-up: a product must be chosen, and the number to add must be a number
// that rounds to a licence count. Whether the new total fits is the store's to check,
// against the stored total.
TopUp checkTopUp(bool productChosen, const QString& typed);

// A person as the computer lists show a computer's user: "Surname, FirstNames", each
// trimmed.
QString personName(const QString& surname, const QString& firstNames);

// The Licenses box of the software window at OK. Empty: no count, an unlicensed product.
// A whole number (blanks around it and zeros after a point allowed) is the count. Blanks
// alone, text and a number beyond any count are no number; a number with a fraction is
// refused on its own, since a part of a licence cannot be bought and rounding it would
// store a count the user never typed.
enum class LicencesEntry { Empty, Count, NotNumber, NotWhole };
struct LicencesBox {
    LicencesEntry entry = LicencesEntry::Empty;
    int count = 0;
};
LicencesBox licencesBox(const QString& text);

} // namespace assets
} // namespace qf
