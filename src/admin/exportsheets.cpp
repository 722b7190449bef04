#include "exportsheets.h"

#include <QStringList>

#include "sheetwriter.h"

namespace qf::admin {

namespace {

void writeHeader(SheetWriter& sheet, const QStringList& headers) {
    for (int c = 0; c < headers.size(); ++c)
        sheet.writeText(1, c + 1, headers.at(c));
    for (int c = 0; c < headers.size(); ++c)
        sheet.setBold(1, c + 1);
}

void writeTexts(SheetWriter& sheet, int row, int firstColumn, std::initializer_list<const QString*> texts) {
    int column = firstColumn;
    for (const QString* text : texts)
        sheet.writeText(row, column++, text->trimmed());
}

void writeSalary(SheetWriter& sheet, int row, int column, const QString& stored) {
    if (stored.isEmpty())
        return;
    if (const auto amount = Money::fromVariant(stored)) {
        if (const auto number = exactCellNumber(*amount))
            sheet.writeNumber(row, column, *number);
        else
            sheet.writeText(row, column, amount->toPlainString());
    } else {
        // Beyond what an amount holds: the server's own figure rather than none.
        sheet.writeText(row, column, stored.trimmed());
    }
}

} // namespace

void writeAddressSheet(SheetWriter& sheet, const QList<AddressRow>& rows) {
    sheet.expectCells(7 * (rows.size() + 1));
    writeHeader(sheet, {QStringLiteral("Title"), QStringLiteral("First Names"), QStringLiteral("Last Name"),
                        QStringLiteral("Address1"), QStringLiteral("Address2"), QStringLiteral("Address3"),
                        QStringLiteral("Post Code")});
    int row = 2;
    for (const AddressRow& r : rows)
        writeTexts(sheet, row++, 1,
                   {&r.title, &r.firstNames, &r.surname, &r.address1, &r.address2, &r.address3, &r.postCode});
}

void writeSalarySheet(SheetWriter& sheet, const QList<SalaryRow>& rows) {
    sheet.expectCells(5 * (rows.size() + 1));
    writeHeader(sheet, {QStringLiteral("Employee ID"), QStringLiteral("Title"), QStringLiteral("First Names"),
                        QStringLiteral("Last Name"), QStringLiteral("Salary")});
    int row = 2;
    for (const SalaryRow& r : rows) {
        sheet.writeNumber(row, 1, r.personId);
        writeTexts(sheet, row, 2, {&r.title, &r.firstNames, &r.surname});
        writeSalary(sheet, row, 5, r.salary);
        ++row;
    }
}

std::optional<double> exactCellNumber(const Money& amount) {
    // Up to 15 digits of ten-thousandths the figure has at most 15 significant digits,
    // which a double shows exactly; the division rounds correctly, so it gives the same
    // double as reading the figure's text (and spares the text round trip per cell).
    constexpr qint64 kExact = 1'000'000'000'000'000;
    if (amount.units() > -kExact && amount.units() < kExact)
        return double(amount.units()) / 10000.0;
    const QString plain = amount.toPlainString();
    bool ok = false;
    const double number = plain.toDouble(&ok);
    // An amount has at most 15 integer digits and four decimals, so the 'g' form has no
    // exponent and no trailing zeros: it matches the plain text exactly when the number
    // shows the amount itself.
    if (!ok || QString::number(number, 'g', 15) != plain)
        return std::nullopt;
    return number;
}

} // namespace qf::admin
