/*
 * Writes the starting workbooks of the reports into the config folder, each only where no file of
 * its name exists yet. writeMissingTemplates holds the table of templates and skips each one
 * already present. For the others, writeTemplate fills a new workbook through fillTemplate and
 * saves it. A SheetError does not stop the others; that template's name goes into the returned
 * list instead.
 */
#include "reporttemplates.h"

#include <QDir>
#include <QFile>

#include "paths.h"
#include "xlsxworkbook.h"

namespace qf::reports {

namespace {

// name is the file name in the config folder; title goes in row 1, column 1.
struct Template {
    const char* name;
    const char* title;
    QStringList headings; // from column 2 on, in row 2
};

// Heading i goes in column i + 2 of row 2. The five leave headings fill columns 2 to 6, and the
// absence template's "Reason" lands in column 7. A template without headings gets only its bold
// title.
void fillTemplate(XlsxWorkbook& book, const Template& t) {
    book.writeText(1, 1, QString::fromLatin1(t.title));
    book.setBold(1, 1);
    for (qsizetype i = 0; i < t.headings.size(); ++i) {
        book.writeText(2, int(i) + 2, t.headings.at(i));
        book.setBold(2, int(i) + 2);
    }
}

// Owner may read and write; group and others may only read. Only a SheetError turns into false;
// any other exception reaches the caller.
bool writeTemplate(const QString& folder, const Template& t) {
    try {
        XlsxWorkbook book;
        fillTemplate(book, t);
        // A template that appeared meanwhile is kept as it is.
        saveAsNewFile(book, folder,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther,
                      1, [&](int) { return QString::fromLatin1(t.name); });
        return true;
    } catch (const SheetError&) {
        return false;
    }
}

} // namespace

QStringList writeMissingTemplates(const Paths& paths) {
    const QStringList leave = {QStringLiteral("Emp ID"), QStringLiteral("Name"), QStringLiteral("Date From"),
                               QStringLiteral("Date To"), QStringLiteral("Days")};
    const Template templates[] = {
        {kHolidayTemplate, "Holiday Report", leave},
        {kAbsenceTemplate, "Absence Report", leave + QStringList{QStringLiteral("Reason")}},
        {kSicknessTemplate, "Name/Day", {}},
        {kPettyCashTemplate,
         "Petty Cash Report",
         {QStringLiteral("Date"), QStringLiteral("Purpose"), QStringLiteral("Cash In"),
          QStringLiteral("Cash Out"), QStringLiteral("Balance")}},
    };
    QStringList failed;
    const QString folder = paths.config();
    // The folder is made first, so a first run has somewhere to write the templates.
    QDir().mkpath(folder);
    for (const Template& t : templates) {
        // This check is what leaves a template the user has edited untouched.
        if (QFile::exists(folder + u'/' + QString::fromLatin1(t.name)))
            continue;
        if (!writeTemplate(folder, t))
            failed << QString::fromLatin1(t.name);
    }
    return failed;
}

} // namespace qf::reports
