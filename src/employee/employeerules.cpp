/*
 * Holds the employee window's rules without widgets: the caption, the texts chosen by the language
 * setting, the reading of typed numbers and salaries, the checks OK runs before storing, and the
 * pension figures. Every number is read through numberValue into Money counted in ten-thousandths;
 * readSalary, checkStoredBoxes, wholePercent and both contribution functions build on it.
 * checkStoredBoxes returns the first refused box in page order, so the order of its checks decides
 * which message is shown.
 */
#include "employeerules.h"

#include <algorithm>

#include <QRegularExpression>

#include "shared.h"

namespace qf::employee {

QString employeeCaption(const QString& surname, const QString& firstNames, const QString& personId) {
    // Each part is trimmed, so padded database text does not widen the caption.
    return QStringLiteral("Employee : ") + surname.trimmed() + QStringLiteral(" , ") + firstNames.trimmed() +
           QStringLiteral(" : ") + personId.trimmed();
}

RegionalTexts regionalTexts(const QString& optlanguage) {
    RegionalTexts t;
    // Only an exact "English (US)" after trimming counts as US; any other setting, blank included,
    // gets the UK texts, the pound sign and the pension calculations.
    const bool us = optlanguage.trimmed() == u"English (US)";
    const QString sign = us ? QStringLiteral("$") : QStringLiteral("\u00a3");
    t.dateHint = us ? QStringLiteral("MM/DD/YYYY") : QStringLiteral("DD/MM/YYYY");
    t.postcodeCaption = us ? QStringLiteral("Zip Code") : QStringLiteral("Postcode");
    t.salaryCaption = QStringLiteral("Salary") + QString(25, u' ') + sign;
    t.currency = sign;
    t.pensionCalculations = !us;
    return t;
}

QString capitaliseFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    // An empty text is returned untouched above, because left(1) of it would give nothing to
    // capitalise.
    return text.left(1).toUpper() + text.mid(1);
}

std::optional<ServiceLength> lengthOfService(const QDate& start, const QDate& today) {
    if (!start.isValid() || !today.isValid())
        return std::nullopt;
    // An employee who has not started yet has served nothing: no negative months.
    const int months = std::max(0, (today.year() * 12 + today.month()) - (start.year() * 12 + start.month()));
    // Exactly twelve months stays as 0 years 12 months, because the test is strictly greater.
    if (months > 12)
        return ServiceLength{months / 12, months % 12};
    return ServiceLength{0, months};
}

std::optional<Money> numberValue(const QString& text) {
    if (!isnumeric(text))
        return std::nullopt;
    if (const auto exact = Money::parse(text))
        return exact;
    // More decimals than an amount keeps is still a number (a salary typed to the tenth
    // of a penny must not be dropped as "not a number"): round the rest half away from zero.
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    // No fifth decimal means the text failed Money::parse for another reason, so it is no number.
    if (dot < 0 || t.size() <= dot + 5)
        return std::nullopt;
    const auto kept = Money::parse(t.left(dot + 5));
    if (!kept)
        return std::nullopt;
    // Only the fifth decimal decides the rounding: "12.34565" keeps 123456 units, the '5' makes it
    // 123457; "-1.00005" gives -10001.
    if (t.at(dot + 5) < u'5')
        return kept;
    const qint64 u = kept->units();
    return Money::fromUnits(t.startsWith(u'-') ? u - 1 : u + 1);
}

SalaryReading readSalary(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    // A text refused here is no number at all; one that passes but fails the exact parse below was
    // accepted only by rounding, so it has too many decimals.
    if (!numberValue(text))
        return {SalaryReading::NotNumber, std::nullopt};
    const auto exact = Money::parse(text);
    if (!exact)
        return {SalaryReading::TooManyDecimals, std::nullopt};
    return {SalaryReading::Amount, exact};
}

QString salaryRefusal(const SalaryReading& reading, const QString& text) {
    // Any kind other than TooManyDecimals gets the not-a-number wording.
    if (reading.kind == SalaryReading::TooManyDecimals)
        return QStringLiteral("The salary \"") + text +
               QStringLiteral("\" has more than four decimals, which cannot be stored. Please enter it with "
                              "at most four, for example 25000.50");
    // A salary that is no number would be left unsaved without a word ("£25,000", "1e5").
    return QStringLiteral("The salary \"") + text +
           QStringLiteral("\" is not a number. Please enter it in figures only, for example 25000.50");
}

bool needsOptOutWarning(const QString& optlanguage, const QString& hoursText) {
    if (optlanguage.trimmed() != u"English (UK)")
        return false;
    const auto hours = numberValue(hoursText);
    // Hours that are no number never warn, and exactly 48 does not warn.
    return hours && *hours > Money::fromUnits(48 * 10000);
}

StoredBoxCheck checkStoredBoxes(const StoredBoxes& b, const ShortDate& sd, CheckScope scope) {
    // With CheckScope::Boxes the checks of the row's rules (position or salary emptied, allocation
    // before start) are skipped and only readability is checked.
    const bool rows = scope == CheckScope::All;
    auto notDate = [&](const QString& text) { return !isdateorblank(sd, text); };
    auto notNumber = [](const QString& text) { return !text.trimmed().isEmpty() && !numberValue(text); };
    if (notDate(b.dob))
        return StoredBoxCheck::DobNotDate;
    if (pickedLink(b.company).refused)
        return StoredBoxCheck::CompanyNotInList;
    if (pickedLink(b.position).refused)
        return StoredBoxCheck::PositionNotInList;
    if (rows && b.positionStored && b.position.text.trimmed().isEmpty())
        return StoredBoxCheck::PositionEmptied;
    if (pickedLink(b.department).refused)
        return StoredBoxCheck::DepartmentNotInList;
    if (pickedLink(b.location).refused)
        return StoredBoxCheck::LocationNotInList;
    switch (readSalary(b.salary).kind) {
    case SalaryReading::Blank:
        if (rows && b.salaryStored)
            return StoredBoxCheck::SalaryEmptied;
        break;
    case SalaryReading::NotNumber:
        return StoredBoxCheck::SalaryNotNumber;
    case SalaryReading::TooManyDecimals:
        return StoredBoxCheck::SalaryTooManyDecimals;
    case SalaryReading::Amount:
        break;
    }
    if (!b.daysHoliday.trimmed().isEmpty()) {
        // A negative or fractional count is refused; a blank box is allowed.
        const WholeNumber days = readWholeNumber(b.daysHoliday);
        if (!days.isWhole() || days.value < 0)
            return StoredBoxCheck::DaysHolidayNotWhole;
    }
    if (notDate(b.allocationDate))
        return StoredBoxCheck::AllocationNotDate;
    const QDate allocated = sd.parse(b.allocationDate);
    const QDate start = sd.parse(b.startDate);
    // The same day as the start passes; only a start after the allocation is refused.
    if (rows && allocated.isValid() && start.isValid() && start > allocated)
        return StoredBoxCheck::AllocationBeforeStart;
    if (notDate(b.deallocationDate))
        return StoredBoxCheck::DeallocationNotDate;
    if (notDate(b.pensionFrom))
        return StoredBoxCheck::PensionFromNotDate;
    if (notNumber(b.companyPercent))
        return StoredBoxCheck::CompanyPercentNotNumber;
    if (notNumber(b.employeePercent))
        return StoredBoxCheck::EmployeePercentNotNumber;
    // While Leaver is unticked, the leaver's dates are not checked at all.
    if (b.leaver && notDate(b.dateLeft))
        return StoredBoxCheck::DateLeftNotDate;
    if (b.leaver && notDate(b.exitInterviewDate))
        return StoredBoxCheck::ExitInterviewNotDate;
    return StoredBoxCheck::Passed;
}

std::optional<int> wholePercent(const QString& text) {
    const auto value = numberValue(text);
    if (!value)
        return std::nullopt;
    const qint64 u = value->units();
    const qint64 mag = u < 0 ? -u : u;
    qint64 whole = mag / 10000;
    const qint64 rest = mag % 10000;
    // Halves go to the even whole number: 2.5 (25000 units) gives 2, 3.5 gives 4; the sign is
    // restored afterwards so -2.5 gives -2.
    if (rest > 5000 || (rest == 5000 && whole % 2 == 1))
        ++whole;
    return int(u < 0 ? -whole : whole);
}

bool percentInRange(const QString& text, int maxPercent) {
    const auto p = wholePercent(text);
    // Zero, a negative, or text that is no number is out of range.
    return p && *p > 0 && *p <= maxPercent;
}

namespace {
// units x factor / divisor, rounded half away from zero, without overflow.
Money scaled(const Money& a, const Money& b, qint64 factor, qint64 divisor) {
    // The product of two unit values and the factor can exceed 64 bits, hence the 128-bit
    // arithmetic.
    const __int128 p = static_cast<__int128>(a.units()) * b.units() * factor;
    const __int128 mag = p < 0 ? -p : p;
    // Adding half the divisor before dividing rounds the magnitude half up, so the result rounds
    // half away from zero.
    const __int128 q = (mag * 2 + divisor) / (2 * static_cast<__int128>(divisor));
    return Money::fromUnits(static_cast<qint64>(p < 0 ? -q : q));
}
} // namespace

std::optional<Money> companyContribution(const QString& salary, const QString& percent) {
    const auto s = numberValue(salary);
    const auto p = numberValue(percent);
    if (!s || !p)
        return std::nullopt;
    // Both are in ten-thousandths: divide one factor 10000 away, then / 100 / 12.
    return scaled(*s, *p, 1, qint64(10000) * 100 * 12);
}

std::optional<Money> employeeContribution(const QString& salary, const QString& percent, int baseRate) {
    const auto s = numberValue(salary);
    const auto p = numberValue(percent);
    if (!s || !p)
        return std::nullopt;
    // The factor 100 - baseRate keeps the share after tax and the extra 100 divides it back out:
    // 30000 at 5 with rate 20 gives 1000000 units, that is 100 a month.
    return scaled(*s, *p, 100 - baseRate, qint64(10000) * 100 * 100 * 12);
}

QString plainAmount(const Money& amount) {
    // Rounded to pence first, so 97.5 shows as "97.5" and 125 as "125".
    return plainNumber(roundcurrency(amount).toString(2));
}

QString plainNumber(const QString& numericText) {
    QString s = numericText.trimmed();
    // Zeros are stripped only after a decimal point, so "100" stays "100".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString companyQuestion(const QString& salary, const QString& percent) {
    return QStringLiteral(
               "The calculation used to show the monthly amount contributed by the company is\n(") +
           salary.trimmed() + QStringLiteral("/100 * ") + percent.trimmed() +
           QStringLiteral(") / 12\nWould you like to use this calculation?");
}

// The question repeats the percentage and salary as typed (trimmed), not the rounded figures.
QString employeeQuestion(const QString& salary, const QString& percent, int baseRate) {
    const QString p = percent.trimmed();
    const QString s = salary.trimmed();
    return QStringLiteral(
               "The calculation used to show the monthly amount contributed by the employee is\n(") +
           p + QStringLiteral(" / 100 * ") + s + QStringLiteral(") - ( ") + QString::number(baseRate) +
           QStringLiteral(" / 100 * (") + p + QStringLiteral(" / 100 * ") + s +
           QStringLiteral("))\nWould you like to use this calculation?");
}

} // namespace qf::employee
