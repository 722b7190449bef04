#pragma once

#include <optional>

#include "childwindow.h"
#include "options.h"
#include "rowmerge.h"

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
// while the window is open: it shows the row as stored when it opened, and OK writes
// only the boxes changed here (see RowMerge).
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
    void addFields();
    // The row as stored now, read as the session reads it, with its version; a table
    // without its row is what the session works with, at the version "".
    Versioned<Options> storedOptions() const;
    // The regional setting the language box shows for the options: a setting that is
    // none of the two (blank, as a country window closed with its close box leaves it)
    // shows as the date order the session works in, so that OK keeps it.
    QString shownLanguage(const Options& o) const;
    // The boxes as OK stores them; none when a box is refused (its message shown).
    std::optional<OptionsWrite> typedOptions();
    // The box a refusal names.
    QWidget* box(admin::OptionsBox which) const;

    Session& session_;
    // The row as loaded, box by box.
    RowMerge<Options, OptionsWrite> merge_{QStringLiteral("set of options"),
                                           QStringLiteral("These options'")};
    // The regional setting of the row the language box last took, trimmed, and how the
    // box showed it.
    QString storedLanguage_;
    QString shownStoredLanguage_;
};

} // namespace qf
