#pragma once

#include <array>
#include <functional>

#include <QPointer>

#include "childwindow.h"
#include "organisationstore.h"
#include "rowmerge.h"

class QLineEdit;
class QPushButton;

namespace qf {

class Session;

// One company: name, address, telephone and fax, and five contacts. A new company
// until load() reads one. Opened from an employee window (ischild, addpos) it hands
// the new name back to that window.
class frmCompany : public ChildWindow {
    Q_OBJECT
public:
    explicit frmCompany(Session& session, QWidget* parent = nullptr);

    // Reads the company into the window for editing. False when it could not be read (the
    // error shown); a company someone else deleted is told once, and gone runs (its list
    // drops the row).
    bool load(int value, const std::function<void()>& gone = {});
    void addpos(QWidget* frmemp) { frmemployee = frmemp; }
    // Write-only: true when an employee window opened this one.
    void ischild(bool value) { ischild_ = value; }

    // The employee window to call back (through LookupCaller); null once it is closed.
    QPointer<QWidget> frmemployee;

    // The company's sixteen texts, one box each.
    static constexpr size_t kBoxCount = 16;

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    CompanyRecord entry() const;

    Session& session_;
    std::array<QLineEdit*, kBoxCount> boxes_{};
    QLineEdit* txtCompany = nullptr;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool isNew_ = true;
    int companyId_ = 0;
    // The stored company as loaded, box by box.
    RowMerge<CompanyRecord> merge_{QStringLiteral("company")};
    bool ischild_ = false;
};

} // namespace qf
