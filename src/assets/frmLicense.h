#pragma once

#include "assetrules.h"
#include "childwindow.h"
#include "softwarestore.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class Session;

// "Add Licenses": the user picks a product, sees its total and available licences and
// types how many to add; OK adds them to the stored count and closes the window.
class frmLicense : public ChildWindow {
    Q_OBJECT
public:
    explicit frmLicense(Session& session, QWidget* parent = nullptr);

private slots:
    void Combo1_Click(int index);
    void Command1_Click();
    void Command2_Click();

private:
    Session& session_;
    QComboBox* Combo1;
    QLabel* lblTotal;
    QLabel* lblAvailable;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    // At each entry's position: the product and its counts as read when the window opened.
    SoftwareRows products_;
};

} // namespace qf
