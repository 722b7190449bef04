/*
 * Builds a company window from one table of sixteen box descriptions: each box gets its object
 * name and length limit and is registered with merge_ under its caption. The boxes are then laid
 * out in an info frame and a contacts frame. load() reads a stored company through
 * OrganisationStore, shows it in the boxes and gives merge_ the loaded record and version. Until
 * load() succeeds the window stands for a new company. cmdOK_Click checks the name, then inserts
 * or updates through merge_.saveOver. After a save it tells an employee window that opened this
 * one about the company, and closes.
 */
#include "frmCompany.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "guard.h"
#include "lookupcaller.h"
#include "recorddialog.h"
#include "rowmergefields.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

// The boxes, each with the text of the company it shows and its caption as a question
// about it names it.
struct BoxRow {
    const char* name;
    // Passed to limitLength for the box, so the stored column never receives longer text.
    int maxLength;
    // A pointer to the CompanyRecord field this box shows; entry() writes through it and merge_
    // reads and compares through it.
    QString CompanyRecord::*text;
    // The caption merge_ uses for this box, which names the field when that field is reported.
    const char* label;
};
// The order is relied on elsewhere. Index 0 is the name box (txtCompany), 1 to 3 the address
// lines, 4 the telephone and 5 the fax. From 6 on come pairs of contact name and contact phone,
// which the contacts grid reads as 6 + 2r and 7 + 2r.
constexpr std::array<BoxRow, frmCompany::kBoxCount> kBoxes{{
    {"txtCompany", 45, &CompanyRecord::name, "Company Name"},
    {"txtAddress1", 30, &CompanyRecord::address1, "Company Address line 1"},
    {"txtAddress2", 30, &CompanyRecord::address2, "Company Address line 2"},
    {"txtAddress3", 30, &CompanyRecord::address3, "Company Address line 3"},
    {"txtTelNo", 15, &CompanyRecord::telNo, "Tel No"},
    {"Text1", 15, &CompanyRecord::fax, "Fax"},
    {"txtMDName", 25, &CompanyRecord::mdName, "Manging Director"},
    {"txtMDPh", 15, &CompanyRecord::mdPhone, "Manging Director Tel"},
    {"txtPAName", 25, &CompanyRecord::paName, "PA to MD"},
    {"txtPAPh", 15, &CompanyRecord::paPhone, "PA to MD Tel"},
    {"txtComplianceName", 25, &CompanyRecord::complianceName, "Compliance"},
    {"txtCompliancePh", 15, &CompanyRecord::compliancePhone, "Compliance Tel"},
    {"txtITName", 25, &CompanyRecord::itName, "IT"},
    {"txtITPh", 15, &CompanyRecord::itPhone, "IT Tel"},
    {"txtFinanceName", 25, &CompanyRecord::financeName, "Finance"},
    {"txtFinancePh", 15, &CompanyRecord::financePhone, "Finance Tel"},
}};

} // namespace

frmCompany::frmCompany(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompany"));
    setWindowTitle(QStringLiteral("Company"));
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        boxes_[i] = make<QLineEdit>(this, kBoxes[i].name);
        limitLength(boxes_[i], kBoxes[i].maxLength);
        addTrimmedText(merge_, QString::fromLatin1(kBoxes[i].label), boxes_[i], kBoxes[i].text);
    }
    // Kept under its own name because the focus, the empty-name check and the first-focus setting
    // all address the name box.
    txtCompany = boxes_[0];

    auto* info = make<QGroupBox>(this, "Frame1", QStringLiteral("Company Info"));
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(make<QLabel>(info, "Label1", QStringLiteral("Company Name")), 0, 0);
    infoGrid->addWidget(txtCompany, 0, 1);
    infoGrid->addWidget(make<QLabel>(info, "Label2", QStringLiteral("Company Address")), 1, 0);
    infoGrid->addWidget(boxes_[1], 1, 1);
    infoGrid->addWidget(boxes_[2], 2, 1);
    infoGrid->addWidget(boxes_[3], 3, 1);
    infoGrid->addWidget(make<QLabel>(info, "Label3", QStringLiteral("Tel No")), 4, 0);
    infoGrid->addWidget(boxes_[4], 4, 1);
    infoGrid->addWidget(make<QLabel>(info, "Label4", QStringLiteral("Fax")), 5, 0);
    infoGrid->addWidget(boxes_[5], 5, 1);

    auto* contacts = make<QGroupBox>(this, "Frame2", QStringLiteral("Useful Contact Info"));
    auto* contactGrid = new QGridLayout(contacts);
    const char* roles[] = {"Manging Director", "PA to MD", "Compliance", "IT", "Finance"};
    // Row r of the contacts grid takes the name box 6 + 2r and the phone box 7 + 2r. For example,
    // r = 4 (Finance) takes boxes 14 and 15, the last two of the sixteen.
    for (int r = 0; r < 5; ++r) {
        contactGrid->addWidget(makeIndexed<QLabel>(contacts, "lblContact", r, QString::fromLatin1(roles[r])),
                               r, 0);
        contactGrid->addWidget(boxes_[size_t(6 + 2 * r)], r, 1);
        contactGrid->addWidget(makeIndexed<QLabel>(contacts, "lblTel", r, QStringLiteral("Tel")), r, 2);
        contactGrid->addWidget(boxes_[size_t(7 + 2 * r)], r, 3);
    }

    cmdOK = make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = make<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    setDefaultButton(cmdOK);
    setFirstFocus(txtCompany);
    connect(cmdOK, &QPushButton::clicked, this, &frmCompany::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCompany::cmdCancel_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(contacts);
    layout->addLayout(buttons);
}

bool frmCompany::load(int value, const std::function<void()>& gone) {
    // From here on OK updates, even when the read fails: a window opened on a stored
    // company must never store a second one. Until a company is read the id stays 0,
    // and OK then reports that there is nothing to update.
    isNew_ = false;
    // openStored runs the read and reports a failure; when the company is gone it runs gone. In
    // both cases load() returns false and companyId_ stays 0.
    CompanyLoad stored;
    if (!openStored(
            session_.prompter(), [&] { stored = OrganisationStore(session_.db()).loadCompany(value); }, gone))
        return false;
    // A column that holds no value reports itself and the other boxes are still filled.
    for (const QString& column : stored.nullColumns)
        showErrorCode(session_.prompter(),
                      AppError(kInvalidUseOfNull, QStringLiteral("No value is stored in ") + column));
    // The boxes are filled first. merge_ is then given the record and its version as the baseline
    // that saveOver compares against and claims.
    merge_.showAll(stored.record);
    merge_.loaded(stored.record, stored.version);
    // Set only after a successful read, so a failed read leaves 0. OK then throws NotFound instead
    // of writing.
    companyId_ = value;
    return true;
}

// Copies each box's text into the field its kBoxes row points to, as typed. This record is what
// check and write receive from saveOver.
CompanyRecord frmCompany::entry() const {
    CompanyRecord company;
    for (size_t i = 0; i < boxes_.size(); ++i)
        company.*kBoxes[i].text = boxes_[i]->text();
    return company;
}

void frmCompany::cmdOK_Click() {
    // A company is stored whole or not at all, and on failure the window stays open with
    // what was typed. Over a stored company only the boxes changed here are written, and the
    // name is checked as it would be stored.
    using Merge = decltype(merge_);
    // The only rule checked: a name made only of spaces counts as empty. The user is told and
    // focus returns to the name box.
    const auto check = [this](const CompanyRecord& company) {
        if (!company.name.trimmed().isEmpty())
            return true;
        session_.prompter().inform(QStringLiteral("Please enter company name"));
        txtCompany->setFocus();
        return false;
    };
    // Starts as the loaded id. An insert replaces it with the new row's id, and that is the id the
    // employee window receives through setnew.
    int stored = companyId_;
    // For a stored company, claim is the version merge_ holds and writeRow is passed on to
    // updateCompany. The outcome and the new version go back to merge_.
    const auto write = [&](const CompanyRecord& company, const RowVersion& claim, bool writeRow) {
        const OrganisationStore store(session_.db());
        if (isNew_) {
            stored = store.insertCompany(company);
            // The window closes once stored: the new row's version is never claimed.
            return Merge::Written{SaveOutcome::Saved, QString()};
        }
        const RowWritten w = store.updateCompany(companyId_, company, claim, writeRow);
        return Merge::Written{w.outcome, w.version};
    };
    // nullopt when the company's row no longer exists; otherwise the row as now stored with its
    // version, for merge_ to compare with.
    const auto readStored = [&]() -> std::optional<Versioned<CompanyRecord>> {
        std::optional<CompanyLoad> now = OrganisationStore(session_.db()).findCompany(companyId_);
        if (!now)
            return std::nullopt;
        return Versioned<CompanyRecord>{std::move(now->record), now->version};
    };
    // Anything but SaveEnd::Saved returns here, so the window and what was typed stay as they
    // were.
    if (saveRecord(session_.prompter(), [&] {
            if (!isNew_ && companyId_ == 0)
                throw AppError(errnum::NotFound, QStringLiteral("This company has been deleted"));
            return merge_.saveOver(
                session_.prompter(), [this] { return std::optional(entry()); }, check, write, readStored);
        }) != SaveEnd::Saved)
        return;
    // frmemployee is a QPointer, so an employee window closed meanwhile is null and is skipped.
    if (ischild_ && frmemployee) {
        if (auto* caller = dynamic_cast<LookupCaller*>(frmemployee.data())) {
            // A failure while refreshing the employee window is reported, but the company is
            // already stored and the window still closes.
            guarded(session_.prompter(), [&] {
                caller->loadcombos();
                caller->setnew(QStringLiteral("Company"), stored);
            });
        }
    }
    unload();
}

void frmCompany::cmdCancel_Click() {
    // Closes without saving; nothing is written.
    unload();
}

} // namespace qf

#include "moc_frmCompany.cpp"
