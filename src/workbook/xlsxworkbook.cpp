#include "xlsxworkbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryFile>

#include "errors.h"
#include "seams.h"
#include "session.h"
#include "shared.h"
#include "sheetreader.h"

namespace qf {

namespace {

SheetError lxwError(const char* what, lxw_error err) {
    return SheetError(QString::fromLatin1(what) + QStringLiteral(": ") +
                      QString::fromLatin1(lxw_strerror(err)));
}

} // namespace

void XlsxWorkbook::loadTemplate(const QString& path) {
    // In row and column order, so that each cell goes at the end; a cell given twice keeps
    // its last value.
    QList<SheetCell> cells = readSheet(path).cells;
    std::stable_sort(cells.begin(), cells.end(), [](const SheetCell& x, const SheetCell& y) {
        return x.row != y.row ? x.row < y.row : x.column < y.column;
    });
    for (const SheetCell& c : std::as_const(cells))
        at(c.row, c.column) = c;
}

void XlsxWorkbook::save(const QString& path) const {
    const QByteArray file = QFile::encodeName(path);
    // The cells go out row by row as they are written (they are kept in row order), each
    // text inline in its cell: libxlsxwriter then builds neither a tree of every cell
    // nor a table of every distinct text, which was most of the time a workbook of ten
    // thousand rows took.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        throw SheetError(QStringLiteral("cannot start a workbook at ") + path);
    lxw_error err = LXW_NO_ERROR;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws)
        err = LXW_ERROR_MEMORY_MALLOC_FAILED;

    // One format per combination in use; a cell's format goes with the cell when it is written.
    lxw_format* formats[8] = {};
    auto formatOf = [&](const SheetCell& c) -> lxw_format* {
        const int k = (c.bold ? 1 : 0) | (c.redFill ? 2 : 0) | (c.redFont ? 4 : 0);
        if (k == 0)
            return nullptr;
        if (!formats[k]) {
            lxw_format* f = workbook_add_format(wb);
            if (c.bold)
                format_set_bold(f);
            if (c.redFill) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, LXW_COLOR_RED);
            }
            if (c.redFont)
                format_set_font_color(f, LXW_COLOR_RED);
            formats[k] = f;
        }
        return formats[k];
    };

    // Each text as UTF-8 in one buffer that grows to the longest text, not a copy per cell.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    std::vector<char> utf8;
    for (auto it = cells().begin(); it != cells().end() && err == LXW_NO_ERROR; ++it) {
        const SheetCell& c = *it;
        const lxw_row_t row = lxw_row_t(c.row - 1);
        const lxw_col_t col = lxw_col_t(c.column - 1);
        lxw_format* format = formatOf(c);
        if (c.isNumber) {
            err = worksheet_write_number(ws, row, col, c.number, format);
        } else if (c.text.isEmpty()) {
            if (format)
                err = worksheet_write_blank(ws, row, col, format);
        } else {
            // Always a string cell: libxlsxwriter's string writer never makes a formula.
            utf8.resize(std::max(utf8.size(), size_t(toUtf8.requiredSpace(c.text.size())) + 1));
            *toUtf8.appendToBuffer(utf8.data(), c.text) = '\0';
            err = worksheet_write_string(ws, row, col, utf8.data(), format);
        }
    }
    const QByteArray titleText = title().toUtf8();
    if (err == LXW_NO_ERROR && !title().isEmpty()) {
        lxw_doc_properties props{};
        props.title = const_cast<char*>(titleText.constData());
        err = workbook_set_properties(wb, &props);
    }
    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error closed = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw lxwError("cannot write a cell", err);
    if (closed != LXW_NO_ERROR)
        throw lxwError("cannot write the workbook", closed);
}

QString saveAsNewFile(const XlsxWorkbook& book, const QString& folder, QFileDevice::Permissions permissions,
                      int attempts, const std::function<QString(int)>& name) {
    const QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw SheetError(QStringLiteral("cannot create the folder ") + folder);
    // A temporary file is created readable by its owner only; the workbook is written
    // into it and only then given the permissions asked for.
    QString tmpPath;
    {
        QTemporaryFile tmp(dir.filePath(QStringLiteral(".workbook-XXXXXX.part")));
        tmp.setAutoRemove(false);
        if (!tmp.open())
            throw SheetError(QStringLiteral("cannot create a file in ") + folder);
        tmpPath = tmp.fileName();
    }
    struct RemoveUnlessKept {
        QString path;
        bool keep = false;
        ~RemoveUnlessKept() {
            if (!keep)
                QFile::remove(path);
        }
    } partial{tmpPath};

    book.save(tmpPath);
    if (!QFile::setPermissions(tmpPath, permissions))
        throw SheetError(QStringLiteral("cannot set the permissions of ") + tmpPath);
    for (int n = 1; n <= attempts; ++n) {
        const QString path = dir.filePath(name(n));
        if (QFile::exists(path))
            continue;
        // rename never replaces a file; a name taken meanwhile moves on to the next.
        if (QFile::rename(tmpPath, path)) {
            partial.keep = true;
            return path;
        }
        if (!QFile::exists(path))
            throw SheetError(QStringLiteral("cannot name the workbook ") + path);
    }
    return QString();
}

QString writeWorkbookFile(const QString& folder, const QString& templatePath, const QString& reportName,
                          const QDateTime& now, const std::function<void(SheetWriter&)>& fill) {
    XlsxWorkbook book;
    if (!templatePath.isEmpty())
        book.loadTemplate(templatePath);
    fill(book);
    const QString base = reportName + u'-' + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString path =
        saveAsNewFile(book, folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner, 1000, [&](int n) {
            return n == 1 ? base + QStringLiteral(".xlsx") : base + QStringLiteral("-%1.xlsx").arg(n);
        });
    if (path.isEmpty())
        throw SheetError(QStringLiteral("no free name for the workbook in ") + folder);
    return path;
}

bool exportSheet(Session& session, const SheetExport& what, const std::function<void(SheetWriter&)>& fill) {
    QString path;
    try {
        const QString templatePath =
            what.templateName.isEmpty() ? QString() : session.paths().config() + u'/' + what.templateName;
        path = writeWorkbookFile(session.paths().exports(), templatePath, what.reportName,
                                 session.clock().now(), fill);
    } catch (const std::exception& e) {
        // The user gets the report's own message; the cause goes to the error log.
        logerror(session, errnum::CommandFailed, QString::fromLocal8Bit(e.what()), what.reportName);
        session.prompter().inform(what.failureMessage);
        return false;
    }
    // The workbook is written either way: without a program to show it the user learns where it is.
    openOrTell(session, path,
               QStringLiteral(
                   "No spreadsheet program is set up on this computer. The workbook has been saved as ") +
                   QDir::toNativeSeparators(path));
    return true;
}

} // namespace qf
