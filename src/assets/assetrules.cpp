/*
 * Validation and arithmetic for the asset windows: warranty months, the checks run before a
 * computer or software record is saved, licence counts read and rounded from text, and the licence
 * figures shown in lists. Each function works from its arguments alone. The checks return the
 * first rule that fails as an enum value, leaving the caller to pick the message.
 */
#include "assetrules.h"

#include "dates.h"
#include "shared.h"

namespace qf::assets {

std::optional<int> warrantyMonths(const QString& text) {
    const QString t = text.trimmed();
    // Only one or two ASCII digits pass: "6" and "24" do, while "", "100", "-1" and "1.5" give
    // none, so toInt cannot fail afterwards.
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return t.toInt();
}

ComputerCheck checkComputer(const ComputerChecks& b, const ShortDate& shortdate, CheckScope scope) {
    const bool all = scope == CheckScope::All;
    // A warranty counts as given only when warrantyMonths reads it, so "abc" does not demand an
    // invoice date; it is refused next as WarrantyNotNumber.
    const bool warrantyGiven = warrantyMonths(b.warranty).has_value();
    // A date typed wrong is refused for its format below, where the message says how to
    // type it; here the box is empty.
    if (all && warrantyGiven && b.invoiceDate.trimmed().isEmpty())
        return ComputerCheck::InvoiceDateForWarranty;
    if (!b.warranty.trimmed().isEmpty() && !warrantyGiven)
        return ComputerCheck::WarrantyNotNumber;
    if (!b.price.trimmed().isEmpty() && !isnumeric(b.price))
        return ComputerCheck::PriceNotNumber;
    // A scope other than All skips the two completeness rules (an invoice date for a warranty, a
    // name for a new computer) but keeps the format rules.
    if (all && b.isNew && b.computerName.trimmed().isEmpty())
        return ComputerCheck::NameMissing;
    if (!isdateorblank(shortdate, b.invoiceDate))
        return ComputerCheck::InvoiceDateFormat;
    return ComputerCheck::Passed;
}

SoftwareCheck checkSoftware(const SoftwareChecks& b, const ShortDate& shortdate) {
    if (b.manufacturer.trimmed().isEmpty() || b.product.trimmed().isEmpty())
        return SoftwareCheck::NameMissing;
    const LicencesBox licences = licencesBox(b.licenses);
    switch (licences.entry) {
    case LicencesEntry::Empty:
        break;
    case LicencesEntry::Count:
        // A negative count is refused unless it equals the stored count, so a record already below
        // zero can be saved without touching its licences.
        if (licences.count < 0 && licences.count != b.storedLicenses)
            return SoftwareCheck::LicensesBelowZero;
        break;
    case LicencesEntry::NotNumber:
        return SoftwareCheck::LicensesNotNumber;
    case LicencesEntry::NotWhole:
        return SoftwareCheck::LicensesNotWhole;
    }
    if (!isdateorblank(shortdate, b.invoiceDate))
        return SoftwareCheck::InvoiceDateNotDate;
    // Unlike checkComputer, the emptiness test is made on the untrimmed price.
    if (!b.price.isEmpty() && !isnumeric(b.price))
        return SoftwareCheck::PriceNotNumber;
    return SoftwareCheck::Passed;
}

bool fitsLicenceCount(qint64 n) {
    return n >= kLicenceMin && n <= kLicenceMax;
}

std::optional<qint64> roundLicences(const QString& text) {
    // The decimal text is rounded half to even from its digits rather than through a double: "2.5"
    // gives 2, "3.5" gives 4, "2.51" gives 3 and "-2.5" gives -2.
    if (!isnumeric(text))
        return std::nullopt;
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    // Leading zeros are dropped first, so "000000000000042" is not counted as 15 digits.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Far beyond any licence count; the caller reports it as out of range.
    if (whole.size() > 12)
        return std::nullopt;
    qint64 n = whole.isEmpty() ? 0 : whole.toLongLong();
    if (!fraction.isEmpty()) {
        const QChar first = fraction.at(0);
        // True when every fraction digit after the first is 0, so only an exact half is rounded to
        // even.
        const bool restZero = fraction.mid(1).count(u'0') == fraction.size() - 1;
        if (first > u'5' || (first == u'5' && (!restZero || n % 2 == 1)))
            ++n;
    }
    return negative ? -n : n;
}

QString licencesLeft(std::optional<int> licenses, int used) {
    if (!licenses)
        return QStringLiteral("Unlicensed");
    // The subtraction is done in 64 bits, so no pair of int values can overflow it.
    return QString::number(qint64(*licenses) - used);
}

bool warnNoLicencesLeft(const QString& cell) {
    bool isNumber = false;
    const qint64 left = cell.trimmed().toLongLong(&isNumber);
    // Text that is not a whole number, such as "Unlicensed", never warns; "0" and "-3" do.
    return isNumber && left < 1;
}

LicenceTotals licenceTotals(std::optional<int> licenses, int used) {
    if (!licenses)
        return {QStringLiteral("0"), QStringLiteral("0")};
    return {QString::number(*licenses), QString::number(qint64(*licenses) - used)};
}

TopUp checkTopUp(bool productChosen, const QString& typed) {
    if (!productChosen)
        return {TopUpCheck::NoProduct, 0};
    if (!isnumeric(typed))
        return {TopUpCheck::NotNumber, 0};
    const std::optional<qint64> n = roundLicences(typed);
    // Text with more than 12 whole digits comes back as none and is refused as out of range, like
    // any count outside kLicenceMin to kLicenceMax.
    if (!n || !fitsLicenceCount(*n))
        return {TopUpCheck::OutOfRange, 0};
    return {TopUpCheck::Passed, int(*n)};
}

QString personName(const QString& surname, const QString& firstNames) {
    return surname.trimmed() + QStringLiteral(", ") + firstNames.trimmed();
}

LicencesBox licencesBox(const QString& text) {
    if (text.isEmpty())
        return {LicencesEntry::Empty, 0};
    const WholeNumber n = readWholeNumber(text);
    // Only readWholeNumber's Fraction reading becomes NotWhole. Anything else unreadable, or
    // outside the licence range, is reported as NotNumber, including a whole count that is too
    // large.
    if (n.reading == WholeNumber::Fraction)
        return {LicencesEntry::NotWhole, 0};
    if (!n.isWhole() || !fitsLicenceCount(n.value))
        return {LicencesEntry::NotNumber, 0};
    return {LicencesEntry::Count, int(n.value)};
}

} // namespace qf::assets
