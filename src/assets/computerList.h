#pragma once

#include <optional>

#include "assetwidgets.h"

class QPushButton;

namespace qf {

class ReportList;
struct ComputerRow;

// The computer picker of the help-desk call window: the caller's computers, or every
// computer, by asset number. Select or a double-click chooses the selected row; Cancel,
// the close box and an empty list choose nothing.
//
//     computerList picker(session, this);
//     picker.load(personId);  // 0: every computer
//     session.dialogs().run(picker);
//     if (std::optional<int> computerId = picker.chosenId()) ...
class computerList : public PickerDialog {
    Q_OBJECT
public:
    explicit computerList(Session& session, QWidget* parent = nullptr);

    // The person's computers; every computer when the person has none (or personID is
    // 0). False after a reported error (the list is then empty).
    bool load(int personID);
    // Every computer, whoever uses it (Show all).
    bool showall();

    // True once Select or a double-click chose a row.
    bool ok() const { return ok_; }
    // The chosen computer's id; none unless a row was chosen.
    std::optional<int> chosenId() const;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void show(const QList<ComputerRow>& rows);

    ReportList* ListView1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command1;
    bool ok_ = false;
};

} // namespace qf
