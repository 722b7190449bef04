#pragma once

#include <optional>

#include "childwindow.h"
#include "personliststore.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qf {

class Session;
class LazyPages;
class ReportList;

// The employee search: by personnel number and surname, by start or leaving date, by
// position and location, or by line manager and department. OK opens the selected
// employee and closes the search.
class frmesearch : public ChildWindow {
    Q_OBJECT
public:
    explicit frmesearch(Session& session, QWidget* parent = nullptr);

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_DblClick();

private:
    // A search combo's choice: nothing typed, an entry's id, or a text that is no entry.
    struct Choice {
        bool empty = true;
        std::optional<int> id;
    };
    Choice chosen(QComboBox* combo) const;
    void loadcombos();
    void showRows(const PersonRows& rows);
    void searchButton(QPushButton* button, void (frmesearch::*search)());

    // The two tabs of lookup boxes are made when first shown (their controls are null until
    // then).
    enum LazyTab { kPositionLocationTab = 2, kManagerDeptTab = 3 };
    LazyPages* lazy_ = nullptr;

    Session& session_;
    QTabWidget* SSTab1;
    QLineEdit* Text4;
    QLineEdit* Text1;
    QCheckBox* Check2;
    QPushButton* Command1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QCheckBox* Check1;
    QPushButton* Command2;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* Command5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* Command6 = nullptr;
    ReportList* ListView1;
    QPushButton* Command3;
    QPushButton* Command4;
};

} // namespace qf
