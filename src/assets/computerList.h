#pragma once

#include <optional>

#include "picklist.h"

class QPushButton;

namespace qf {

class ReportList;
class ComputerRows;

// The computer picker of the help-desk call window: the caller's computers, or every
// computer, by asset number. Select or a double-click chooses the selected row; Cancel,
// the close box and an empty list choose nothing.
//
//     computerList picker(session, this);
//     picker.load(personId);  // 0: every computer
//     session.dialogs().run(picker);
//     if (std::optional<int> computerId = picker.chosenId()) ...
class computerList : public PickList {
    Q_OBJECT
public:
    explicit computerList(Session& session, QWidget* parent = nullptr);

    // The person's computers; every computer when the person has none (or personID is
    // 0). False after a reported error (the list is then empty).
    bool load(int personID);
    // Every computer, whoever uses it (Show all).
    bool showall();

protected:
    // Select and a double-click: with no row selected they close the list all the same.
    bool choose() override;

private slots:
    void Command1_Click();

private:
    void show(const ComputerRows& rows);

    ReportList* ListView1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command1;
};

} // namespace qf
