#pragma once

#include "childwindow.h"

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
// with the salary-increase run beside them.
class frmOptions : public ChildWindow {
    Q_OBJECT
public:
    explicit frmOptions(Session& session, QWidget* parent = nullptr);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    // The box a refusal names.
    QWidget* box(admin::OptionsBox which) const;

    Session& session_;
};

} // namespace qf
