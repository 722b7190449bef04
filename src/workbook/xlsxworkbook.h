#pragma once

#include <functional>

#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include "sheetcells.h"

namespace qf {

class Paths;

// A workbook of one sheet, written with libxlsxwriter. The cells are collected first
// (libxlsxwriter wants a cell's whole format when the cell is written) and the file is
// written in one go by save().
class XlsxWorkbook : public SheetCells {
public:
    // Starts from the cells of a workbook's first sheet (readSheet). Throws SheetError.
    void loadTemplate(const QString& path);

    // Writes the workbook to path, creating or truncating the file. Throws SheetError.
    void save(const QString& path) const;
};

// Saves the workbook into folder, complete under a temporary name and with the given
// permissions, then names it name(1), name(2), ... (file names inside folder), taking the
// first that is free: an existing file is never replaced. Returns the path, or an empty
// text when all `attempts` names were taken. Throws SheetError; no file is left behind
// unless the path is returned.
QString saveAsNewFile(const XlsxWorkbook& book, const QString& folder, QFileDevice::Permissions permissions,
                      int attempts, const std::function<QString(int)>& name);

// Writes a new workbook file into folder: the template's cells (none for an empty
// templatePath), then fill's. The file is complete before it gets its name
// "<reportName>-<yyyy-MM-dd-HHmmss>.xlsx" (with "-2", "-3", ... where that name is taken);
// it is readable and writable by its owner only. Returns the path. Throws SheetError,
// leaving no file behind.
QString writeWorkbookFile(const QString& folder, const QString& templatePath, const QString& reportName,
                          const QDateTime& now, const std::function<void(SheetWriter&)>& fill);

} // namespace qf
