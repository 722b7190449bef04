#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>

#include "supplierstore.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qf {

class AppError;
class Prompter;
class Session;

// Column widths given in twips, the lists' design unit, as pixels (15 twips a pixel on
// the usual screen).
QList<int> twips(std::initializer_list<int> widths);

// A row of a record window's grid: the label in column 0 and a one-line box taking at
// most maxLength characters in column 1.
QLineEdit* addBoxRow(QWidget* page, QGridLayout* grid, int row, const char* labelName, const QString& caption,
                     const char* boxName, int maxLength);

// A row of buttons: those of left at the left edge, those of right at the right edge.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

// Runs the action whenever the control loses the focus to anything but a popup of its
// own (a combo's list, a menu): the windows' LostFocus checks.
void onLostFocus(QWidget* control, std::function<void()> action);

// An error as some asset windows and openers report it: the error number, the
// separator and the description, OK only, under the application's title.
void informNumbered(Prompter& prompter, const AppError& error, const QString& separator);

// A modal list of the asset register (the pickers, the licence summary). Its fills
// report a database error as "Error Code : N" with the description, unless the opener
// asked for another style; the list then stays empty, so nothing can be chosen.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerDialog(Session& session, const char* name, const QString& caption, QWidget* parent);

    void setErrorReport(std::function<void(const AppError&)> report) { report_ = std::move(report); }

protected:
    // Runs a fill; false after a reported error.
    bool fill(const std::function<void()>& body);
    // A fixed-size dialog without minimise and maximise buttons, centred on the screen.
    void makeFixed(const QSize& size);

    Session& session_;

private:
    std::function<void(const AppError&)> report_;
};

// The labels a supplier picker fills with the chosen supplier's details; any may be null.
struct SupplierLines {
    QLabel* address1 = nullptr;
    QLabel* address2 = nullptr;
    QLabel* address3 = nullptr;
    QLabel* pcode = nullptr;
    QLabel* phone = nullptr;
};

// The supplier box of the asset windows: one entry per supplier (its trimmed name, with
// its Supplier_ID), type-ahead, and, where the window has them, labels that show the
// chosen supplier's address lines, post code and phone.
//
//     SupplierPicker* suppliers = new SupplierPicker(makeLookupCombo(tab, "Combo1"), lines);
//     suppliers->fill(SupplierStore(db).pickList());
//     if (auto id = suppliers->chosenId()) ...
class SupplierPicker : public QObject {
    Q_OBJECT
public:
    // The picker belongs to the box (made with makeLookupCombo).
    explicit SupplierPicker(QComboBox* box, SupplierLines lines = SupplierLines());

    QComboBox* box() const { return box_; }
    // Fills the list in one batch; nothing is chosen and the box text is kept.
    void fill(QList<SupplierRow> rows);
    // Shows a stored supplier: its name in the box and its lines, without choosing an
    // entry, so that a save leaves the stored link as it is.
    void showStored(const SupplierRow& row);
    // The supplier the user chose: the entry the box text names, once the user has
    // picked or typed it. None when the box is empty, names no entry, or still shows
    // the stored supplier untouched.
    std::optional<int> chosenId() const;

signals:
    // An entry was picked (a click in the list or type-ahead).
    void chosen(int supplierId);

private:
    void showLines(const SupplierRow& row);

    QComboBox* box_;
    SupplierLines lines_;
    QList<SupplierRow> rows_;
    QString storedName_;
    bool picked_ = false;
};

} // namespace qf
