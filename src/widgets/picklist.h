#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QStringList>

#include "childwindow.h"

class QPushButton;
class QSize;

namespace qf {

class AppError;
class ReportList;
class Session;

// The list a pick window chooses from, named name, with these headers; a double-click
// runs choose. Both the modal PickList and the child-window PickWindow make theirs here.
ReportList* makePickList(QWidget* window, const char* name, const QStringList& headers,
                         std::function<void()> choose);

// A modal list to choose one row from. The window makes its list with makeList and its
// buttons with names of its own; its OK (and a double-click on a row, which
// makeList wires to choose()) calls choose(), which takes the selected row and closes
// the window; Cancel calls cancel(). Esc and the close box close it choosing nothing.
// The caller reads chosenId() once the window is closed.
//
//     computerList picker(session, this);
//     picker.load(personId);
//     session.dialogs().run(picker);
//     if (std::optional<int> computerId = picker.chosenId()) ...
//
// Fills report a database error as "Error Code : N" with the description, unless the
// opener asked for another style (setErrorReport); the list then stays empty, so
// nothing can be chosen.
class PickList : public QDialog {
    Q_OBJECT
public:
    PickList(Session& session, const char* name, const QString& caption, QWidget* parent);
    ~PickList() override;

    void setErrorReport(std::function<void(const AppError&)> report) { report_ = std::move(report); }

    // True once a row was chosen.
    bool ok() const { return chosenId_.has_value(); }
    // The chosen row's id; none unless a row was chosen.
    std::optional<int> chosenId() const { return chosenId_; }

protected:
    // The window's list, named name, with these headers; a double-click calls choose()
    // unless the window chooses otherwise (on a single click, say).
    ReportList* makeList(const char* name, const QStringList& headers, bool doubleClickChooses = true);
    ReportList* list() const { return list_; }

    // Takes the selected row's id as the choice and closes the window. False, with
    // nothing chosen and the window left open, when no row is selected or the selected
    // row names no stored record.
    virtual bool choose();
    // Closes the window choosing nothing, as Esc and the close box do.
    void cancel() { reject(); }
    void reject() override;

    // Runs a fill; false after a reported error.
    bool fill(const std::function<void()>& body);
    // A fixed-size dialog without minimise and maximise buttons, centred on the screen.
    void makeFixed(const QSize& size);

    Session& session_;

private:
    ReportList* list_ = nullptr;
    std::optional<int> chosenId_;
    std::function<void(const AppError&)> report_;
};

// A child window of the main window listing rows to act on: its list, OK and Cancel.
// OK and a double-click on the list call choose(), which does the window's own work with
// the selected row (open it, delete it); Cancel calls cancel(), which closes the window.
// Esc presses Cancel only where the window asks for it; Enter presses OK.
//
//     frmCompSrch::frmCompSrch(Session& session, QWidget* parent)
//         : PickWindow(session, "frmCompSrch", QStringLiteral("Select Computer"), parent) {
//         ListView1 = makeList("ListView1", headers);
//         makeButtons("Command1", "Command2");
//         layOut();
//     }
class PickWindow : public ChildWindow {
    Q_OBJECT
public:
    enum class Esc { Ignored, Cancels };

protected:
    PickWindow(Session& session, const char* name, const QString& caption, QWidget* parent);

    // The window's list; a double-click calls choose().
    ReportList* makeList(const char* name, const QStringList& headers);
    // OK, the default button, calling choose(), and Cancel calling cancel(), with these
    // names and the captions "OK" and "Cancel".
    void makeButtons(const char* okName, const char* cancelName, Esc esc = Esc::Ignored);
    // The list above the buttons, which sit at the right.
    void layOut();

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Acts on the selected row.
    virtual void choose() = 0;
    // Closes the window.
    virtual void cancel() { unload(); }

    Session& session_;

private:
    ReportList* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qf
