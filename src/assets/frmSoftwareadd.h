#pragma once

#include <optional>

#include "picklist.h"

class QPushButton;

namespace qf {

class ReportList;

// The row chosen in the software picker.
struct SoftwareChoice {
    int softwareId = 0;
    QString manufacturer;
    QString product;
    QString version;
    QString licencesLeft; // a number, or "Unlicensed"
};

// Every software product with its licences left. The caption chooses the mode: "License
// Summary" only shows the list (OK and Close close it); any other caption makes it the
// picker of the computer window's Add Software, where OK or a click on a row chooses
// that row (warning first when no licences are left) and Close chooses nothing.
//
//     frmSoftwareadd picker(session);
//     if (picker.loadall()) {
//         picker.setWindowTitle("Add Software");
//         session.dialogs().run(picker);
//         if (auto c = picker.chosen()) ...
//     }
class frmSoftwareadd : public PickList {
    Q_OBJECT
public:
    explicit frmSoftwareadd(Session& session, QWidget* parent = nullptr);

    // Fills the list, by manufacturer and product. False after a reported error.
    bool loadall();
    // The row the user chose in picker mode; none after Close, the close box or an
    // empty list.
    const std::optional<SoftwareChoice>& chosen() const { return chosen_; }

protected:
    // The selected row, in picker mode: OK or a click on a row.
    bool choose() override;

private slots:
    void Command2_Click();
    void Command1_Click();
    void ListView1_Click();

private:
    bool summary() const;

    ReportList* ListView1;
    QPushButton* Command2;
    QPushButton* Command1;
    std::optional<SoftwareChoice> chosen_;
};

} // namespace qf
