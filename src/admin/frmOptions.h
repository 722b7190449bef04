#pragma once

#include "childwindow.h"
#include "rowversion.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class Session;
namespace admin {
enum class OptionsBox;
}

// The user settings of the installation (the options row): the sickness warning, the
// basic rate of tax, the safety tests, the backup reminder and the regional setting,
// with the salary-increase run beside them. Another administrator may change the row
// while the window is open: it shows the row as stored when it opened, and OK saves
// over that row only, or asks.
class frmOptions : public ChildWindow {
    Q_OBJECT
public:
    explicit frmOptions(Session& session, QWidget* parent = nullptr);

    // Fills the boxes from the row as stored now. Throws DbError.
    void load();

    QGroupBox* Frame1;
    QLineEdit* Text1;
    QGroupBox* Frame2;
    QLineEdit* Text4;
    QGroupBox* Frame3;
    QLineEdit* Text2;
    QPushButton* Command3;
    QGroupBox* Frame4;
    QLineEdit* Text5;
    QComboBox* Combo1;
    QLineEdit* Text6;
    QComboBox* Combo2;
    QLabel* Label9;
    QGroupBox* Frame5;
    QLineEdit* Text3;
    QGroupBox* Frame6;
    QComboBox* Combo3;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text2_Change();

private:
    // The box a refusal names.
    QWidget* box(admin::OptionsBox which) const;

    Session& session_;
    RowVersion version_;     // of the row as loaded; "" for a table without it
    QString storedLanguage_; // the regional setting as loaded, trimmed
};

} // namespace qf
