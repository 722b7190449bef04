#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QStringList>

class QSize;

namespace qf {

class AppError;
class ReportList;
class Session;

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

} // namespace qf
