#pragma once

#include "callstore.h"
#include "picklist.h"

class QPushButton;

namespace qf {

class ReportList;
class Session;

// A list of help-desk calls: every call, the open ones, or one caller's. OK or a
// double-click opens the selected call and closes the list; a call deleted since it was
// listed is told, and its row leaves the list.
class frmListCall : public PickWindow {
    Q_OBJECT
public:
    enum class ListResult { Listed, NoCalls, Failed };

    explicit frmListCall(Session& session, QWidget* parent = nullptr);

    // "All" lists every call, any other value the calls not closed. False when the list
    // could not be read (the error has been shown).
    bool load(const QString& value);
    // The caller's calls, newest first. NoCalls is the program's error 446.
    ListResult LoadInd(int personId);

    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    bool event(QEvent* event) override;
    void choose() override;

private:
    void listCalls(const CallRows& calls);
    void listCalls(QList<CallListRow> calls);
};

// Opens the list of the caller's calls in the main window; a caller with none is told
// so and nothing opens.
void showCallerCalls(Session& session, int personId);

} // namespace qf
