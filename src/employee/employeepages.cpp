#include "employeepages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include "dateorder.h"
#include "employeerules.h"
#include "employeestate.h"
#include "fitwidth.h"
#include "formrows.h"
#include "lookupcombo.h"
#include "lookupstore.h"
#include "picklink.h"
#include "popupcalendar.h"
#include "recorddialog.h"
#include "reportlist.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf::employee {

namespace {

int captionCounter = 0;

// A plain caption label; only the program's own labels carry documented names.
QLabel* caption(QWidget* parent, const QString& text) {
    QLabel* l = makeIndexed<QLabel>(parent, "lblCaption", ++captionCounter);
    l->setText(text);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0) {
    auto* e = make<QLineEdit>(parent, name);
    if (maxLength > 0)
        limitLength(e, maxLength);
    return e;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items = {}) {
    QComboBox* c = makeLookupCombo(parent, name);
    if (!items.isEmpty())
        fillLookupCombo(c, items);
    return c;
}

// The "..." button of a date box, whose calendar pops up on first use.
QPushButton* dateButton(Session& session, QWidget* parent, const char* name, const char* calendarName,
                        QLineEdit* field, DatePickerOptions options = {}) {
    QPushButton* b = make<QPushButton>(parent, name, QStringLiteral("..."));
    b->setMaximumWidth(30);
    attachDatePicker(session, b, field, calendarName, std::move(options));
    return b;
}

// Label and control side by side in a grid row.
void row(QGridLayout* g, int r, QWidget* parent, const QString& text, QWidget* w, QWidget* extra = nullptr,
         QWidget* extra2 = nullptr) {
    g->addWidget(caption(parent, text), r, 0);
    g->addWidget(w, r, 1);
    if (extra)
        g->addWidget(extra, r, 2);
    if (extra2)
        g->addWidget(extra2, r, 3);
}

// The sub-record lists keep their rows in the order they are given, and a row is
// selected only by a click.
ReportList* list(QWidget* parent, const char* name, const QStringList& headers) {
    auto* l = make<ReportList>(parent, name, headers);
    l->setSortOnClick(false);
    l->setSelectFirstOnFill(false);
    return l;
}

// Date columns show a whole date.
const QString kDateWidth = QStringLiteral("00/00/0000");

// ---- Filling and reading back --------------------------------------------------------

// The lengths of the boxes that the window reads before their page is made.
constexpr int kStartDateLength = 10, kSalaryLength = 10;
// A pension percentage may have a fraction ("5.5") and the employee's may be 100: cut to
// two characters, "5.5" would be stored as "5." and 100 could not be typed at all.
constexpr int kPercentLength = 5;
// Days holiday are whole days, but the box takes a fraction typed after two digits
// ("22.5") whole: cut to "22." it would pass for 22 days, and OK is to refuse it.
constexpr int kDaysHolidayLength = 5;

// NULL text leaves the control as the new window has it.
void setText(QLineEdit* e, const QString& v) {
    if (!v.isNull())
        e->setText(v.trimmed());
}

// A stored value stays as stored while its box is left alone, listed or not.
void setEditText(QComboBox* c, const QString& v) {
    if (!v.isNull())
        showStoredText(c, v.trimmed());
}

QDate dateOf(const std::optional<QDate>& d) {
    return d.value_or(QDate());
}

// A missing date shows as one blank, which the save turns into NULL again. (A date
// fills the ten characters the box holds.)
void setDateOrBlank(QLineEdit* e, const std::optional<QDate>& d, const ShortDate& sd) {
    e->setText(dateOf(d).isValid() ? sd.format(*d) : QStringLiteral(" "));
}

// Blank stores NULL, a date stores the date, anything else leaves the column alone.
std::optional<QDate> typedDate(const QString& t, const ShortDate& sd) {
    const DateReading read = readDate(t, sd);
    if (read.isNotDate())
        return std::nullopt;
    return read.date;
}

// A date stored when it is one; otherwise the column stays as it is.
std::optional<QDate> validDate(const QString& t, const ShortDate& sd) {
    if (const QDate d = sd.parse(t); d.isValid())
        return d;
    return std::nullopt;
}

QString trimmed(const QLineEdit* e) {
    return e->text().trimmed();
}

QString trimmed(const QComboBox* c) {
    return c->currentText().trimmed();
}

} // namespace

std::optional<int> selectedId(const QComboBox* combo) {
    const int index = combo->currentIndex();
    if (index < 0 || combo->itemText(index) != combo->currentText())
        return std::nullopt;
    bool ok = false;
    const int id = combo->itemData(index).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

PickBox jobPickBox(const QComboBox* combo, const QString& loadedText, int loadedId) {
    PickBox box = pickBoxOf(combo, loadedText, loadedId);
    box.text = box.text.trimmed();
    return box;
}

// ---- General ----------------------------------------------------------------------------

GeneralPage::GeneralPage(Session& session) : session_(session) {
    setObjectName(QStringLiteral("FrameGeneral"));
    QWidget* page = this;
    auto* g = new QGridLayout(page);
    Text3 = valueLabel(page, "Text3", 60);
    Combo1 = combo(page, "Combo1", {"Mr", "Miss", "Mrs", "Ms", "Doctor", "Prof"});
    txtFname = edit(page, "txtFname", 25);
    txtSurname = edit(page, "txtSurname", 25);
    txtDOB = edit(page, "txtDOB", 10);
    Command19 = dateButton(session, page, "Command19", "MonthView1", txtDOB);
    Label32 = make<QLabel>(page, "Label32");
    followDateHint(session, Label32);
    txtMaritalstatus =
        combo(page, "txtMaritalstatus", {"Single", "Married", "Seperated", "Divorced", "Widowed"});
    txtDependents = combo(page, "txtDependents", {"0", "1", "2", "3", "4", "5"});
    txtNI = edit(page, "txtNI");
    txtNI->setInputMask(QStringLiteral("aa-00-00-00-a"));
    fitToLength(txtNI, 13);
    txtAddress1 = edit(page, "txtAddress1", 25);
    txtAddress2 = edit(page, "txtAddress2", 25);
    txtAddress3 = edit(page, "txtAddress3", 25);
    Label36 = make<QLabel>(page, "Label36");
    txtPCode = edit(page, "txtPCode", 10);
    Text36 = edit(page, "Text36", 20);
    txtNationality = edit(page, "txtNationality", 20);
    txtethorigin = combo(page, "txtethorigin");
    Check4 = make<QCheckBox>(page, "Check4");
    Check4->setText(QStringLiteral("First Aider"));
    Text35 = edit(page, "Text35", 10);
    Command32 = dateButton(session, page, "Command32", "MonthView8", Text35);
    Text35->setEnabled(false);
    Command32->setEnabled(false);

    int r = 0;
    row(g, r++, page, QStringLiteral("Personnel Number"), Text3);
    row(g, r++, page, QStringLiteral("Title"), Combo1);
    row(g, r++, page, QStringLiteral("First Name(s)"), txtFname);
    row(g, r++, page, QStringLiteral("Surname"), txtSurname);
    row(g, r++, page, QStringLiteral("DOB"), txtDOB, Command19, Label32);
    row(g, r++, page, QStringLiteral("Marital Status"), txtMaritalstatus);
    row(g, r++, page, QStringLiteral("Dependants"), txtDependents);
    row(g, r++, page, QStringLiteral("NI Number"), txtNI);
    row(g, r++, page, QStringLiteral("Address"), txtAddress1);
    g->addWidget(txtAddress2, r++, 1);
    g->addWidget(txtAddress3, r++, 1);
    g->addWidget(Label36, r, 0);
    g->addWidget(txtPCode, r++, 1);
    row(g, r++, page, QStringLiteral("Phone No"), Text36);
    row(g, r++, page, QStringLiteral("Nationality"), txtNationality);
    row(g, r++, page, QStringLiteral("Ethnic origin"), txtethorigin);
    g->addWidget(Check4, r++, 1);
    row(g, r++, page, QStringLiteral("Date Qualified"), Text35, Command32);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);

    connect(Check4, &QCheckBox::toggled, this, &GeneralPage::Check4_Click);
}

void GeneralPage::applyRegionalTexts(const RegionalTexts& t) {
    Label32->setText(t.dateHint);
    Label36->setText(t.postcodeCaption);
}

void GeneralPage::Check4_Click(bool ticked) {
    Text35->setEnabled(ticked);
    Command32->setEnabled(ticked);
}

void GeneralPage::fill(const PersonLoad& row) {
    const ShortDate& sd = session_.shortdate;
    const Person& p = row.person;
    if (!p.phone.isNull())
        Text36->setText(p.phone);
    Text3->setText(QString::number(row.personId));
    setText(txtFname, p.firstNames);
    setText(txtSurname, p.surname);
    setDateOrBlank(txtDOB, p.dob, sd);
    setEditText(txtMaritalstatus, p.maritalStatus);
    setEditText(txtDependents, p.dependents);
    if (const QString ni = p.niNumber.trimmed(); !ni.isEmpty())
        txtNI->setText(ni);
    setText(txtAddress1, p.address1);
    setText(txtAddress2, p.address2);
    setText(txtAddress3, p.address3);
    setText(txtPCode, p.postCode);
    setEditText(txtethorigin, p.ethOrigin);
    setText(txtNationality, p.nationality);
    setEditText(Combo1, p.title);
    if (p.firstAider) {
        Check4->setChecked(true);
        if (const QDate d = dateOf(p.firstAiderDate); d.isValid())
            Text35->setText(sd.format(d));
    }
}

void GeneralPage::readBack(Person& p) const {
    const ShortDate& sd = session_.shortdate;
    p.title = Combo1->currentText();
    p.firstNames = trimmed(txtFname);
    p.surname = trimmed(txtSurname);
    p.dob = typedDate(txtDOB->text(), sd);
    p.maritalStatus = trimmed(txtMaritalstatus);
    p.dependents = trimmed(txtDependents);
    // The mask's hyphens alone are no number.
    const QString ni = txtNI->text();
    bool anyTyped = false;
    for (const QChar c : ni)
        anyTyped = anyTyped || c.isLetterOrNumber();
    p.niNumber = anyTyped ? ni : QString();
    p.address1 = trimmed(txtAddress1);
    p.address2 = trimmed(txtAddress2);
    p.address3 = trimmed(txtAddress3);
    p.postCode = trimmed(txtPCode);
    p.phone = Text36->text();
    p.nationality = trimmed(txtNationality);
    p.ethOrigin = trimmed(txtethorigin);
    p.firstAider = Check4->isChecked();
    p.firstAiderDate = Check4->isChecked() ? validDate(Text35->text().trimmed(), sd) : QDate();
}

// ---- Job Details ------------------------------------------------------------------------

JobDetailsPage::JobDetailsPage(Session& session) : session_(session) {
    setObjectName(QStringLiteral("FrameJD"));
    QWidget* page = this;
    auto* g = new QGridLayout(page);
    txtCompany = combo(page, "txtCompany");
    txtCompPos = combo(page, "txtCompPos");
    txtDepartment = combo(page, "txtDepartment");
    txtLocation = combo(page, "txtLocation");
    Command31 = make<QPushButton>(page, "Command31", QStringLiteral("New.."));
    Command26 = make<QPushButton>(page, "Command26", QStringLiteral("New.."));
    Command27 = make<QPushButton>(page, "Command27", QStringLiteral("New.."));
    Command28 = make<QPushButton>(page, "Command28", QStringLiteral("New.."));
    Text1 = edit(page, "Text1", 5);
    Label37 = make<QLabel>(page, "Label37");
    Check1 = edit(page, "Check1", kSalaryLength);
    txtEmployment = combo(page, "txtEmployment", {"Temporary", "Permanent", "Contract"});
    Combo3 = combo(page, "Combo3", {"Full Time", "Part Time"});
    Check2 = make<QCheckBox>(page, "Check2");
    Check2->setText(QStringLiteral("Line Manager"));
    Text8 = edit(page, "Text8", 5);
    txtLineManager = combo(page, "txtLineManager");
    txtRecruitment = combo(page, "txtRecruitment", {"Direct", "Agency", "Advertisment"});
    txtStartDate = edit(page, "txtStartDate", kStartDateLength);
    DatePickerOptions afterStart;
    afterStart.afterPick = [this](const QDate&) { lengthofservice(); };
    Command20 = dateButton(session, page, "Command20", "MonthView2", txtStartDate, afterStart);
    Text10 = valueLabel(page, "Text10", 60);
    Text2 = valueLabel(page, "Text2", 60);
    Text4 = edit(page, "Text4", kDaysHolidayLength);

    int r = 0;
    row(g, r++, page, QStringLiteral("Company"), txtCompany, Command31);
    row(g, r++, page, QStringLiteral("Position"), txtCompPos, Command26);
    row(g, r++, page, QStringLiteral("Department"), txtDepartment, Command27);
    row(g, r++, page, QStringLiteral("Location"), txtLocation, Command28);
    row(g, r++, page, QStringLiteral("Extension Number"), Text1);
    g->addWidget(Label37, r, 0);
    g->addWidget(Check1, r++, 1);
    row(g, r++, page, QStringLiteral("Employment type"), txtEmployment);
    row(g, r++, page, QStringLiteral("Full/Part time"), Combo3);
    g->addWidget(Check2, r++, 1);
    row(g, r++, page, QStringLiteral("Employee hours"), Text8);
    row(g, r++, page, QStringLiteral("Line manager"), txtLineManager);
    row(g, r++, page, QStringLiteral("Recruitment"), txtRecruitment);
    row(g, r++, page, QStringLiteral("Start Date"), txtStartDate, Command20);
    auto* service = new QHBoxLayout;
    service->addWidget(Text10);
    service->addWidget(caption(page, QStringLiteral(" Years")));
    service->addWidget(Text2);
    service->addWidget(caption(page, QStringLiteral(" Months")));
    service->addStretch();
    g->addWidget(caption(page, QStringLiteral("Length of service")), r, 0);
    g->addLayout(service, r++, 1, 1, 3);
    row(g, r++, page, QStringLiteral("Days Holiday"), Text4);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
}

void JobDetailsPage::applyRegionalTexts(const RegionalTexts& t) {
    Label37->setText(t.salaryCaption);
}

void JobDetailsPage::lengthofservice() {
    const auto service =
        lengthOfService(session_.shortdate.parse(txtStartDate->text()), session_.clock().today());
    if (!service)
        return;
    Text10->setText(QString::number(service->years));
    Text2->setText(QString::number(service->months));
}

LoadedJob JobDetailsPage::shownOf(const PersonLoad& row, const ShortDate& sd) {
    const Person& p = row.person;
    LoadedJob s;
    s.startDate = dateOf(p.startDate).isValid() ? sd.format(*p.startDate) : QStringLiteral(" ");
    s.company = row.companyName.trimmed();
    s.department = row.departmentName.trimmed();
    s.location = row.locationName.trimmed();
    s.companyId = p.companyId.value_or(0);
    s.departmentId = p.departmentId.value_or(0);
    s.locationId = p.locationId.value_or(0);
    s.daysHoliday = p.daysHoliday.trimmed();
    return s;
}

QString salaryShownOf(const Person& p) {
    // A salary that was never entered loads as an empty box.
    return p.salary ? plainNumber(p.salary->toString(4)) : QString();
}

void JobDetailsPage::fill(const PersonLoad& row) {
    const Person& p = row.person;
    const LoadedJob shown = shownOf(row, session_.shortdate);
    txtStartDate->setText(shown.startDate);
    setEditText(txtEmployment, p.employmentType);
    setEditText(txtRecruitment, p.recruitment);
    setEditText(txtLocation, row.locationName);
    setEditText(txtDepartment, row.departmentName);
    setEditText(txtCompany, row.companyName);
    setEditText(txtCompPos, row.positionName);
    if (p.salary)
        Check1->setText(salaryShownOf(p));
    if (p.isManager)
        Check2->setChecked(true);
    setEditText(txtLineManager, p.lineManager);
    setEditText(Combo3, p.fullTime);
    setText(Text8, p.empHours);
    setText(Text4, p.daysHoliday);
    setText(Text1, p.extNo);
}

namespace {

// What a job combo links to: nothing for an emptied box, the entry kept for it (useKept)
// or the entry it names, or the stored link while it shows the stored name. A text that
// names nothing leaves the column as stored (OK refuses it; the early insert stores none).
std::optional<int> jobLink(const QComboBox* c, const QString& loadedText, int loadedId,
                           const std::optional<int>& kept, bool useKept) {
    if (c->currentText().trimmed().isEmpty())
        return kNoId;
    if (useKept && kept)
        return kept;
    const PickLink link = pickedLink(jobPickBox(c, loadedText, loadedId));
    if (link.refused)
        return std::nullopt;
    return link.id.value_or(kNoId);
}

} // namespace

void JobDetailsPage::readBack(Person& p, const EmployeeState& state, bool earlyInsert) const {
    const LoadedJob& l = state.loadedJob;
    const auto id = jobLink;
    p.companyId = id(txtCompany, l.company, l.companyId, state.keptCompany, !earlyInsert);
    p.departmentId = id(txtDepartment, l.department, l.departmentId, state.keptDepartment, true);
    p.locationId = id(txtLocation, l.location, l.locationId, state.keptLocation, true);
    p.extNo = trimmed(Text1);
    p.employmentType = trimmed(txtEmployment);
    p.fullTime = trimmed(Combo3);
    p.isManager = Check2->isChecked();
    p.lineManager = trimmed(txtLineManager);
    p.recruitment = trimmed(txtRecruitment);
    p.startDate = typedDate(txtStartDate->text(), session_.shortdate);
    p.empHours = trimmed(Text8);
    p.daysHoliday = trimmed(Text4);
}

// ---- Next Of Kin ------------------------------------------------------------------------

NextOfKinPage::NextOfKinPage() {
    setObjectName(QStringLiteral("FrameNOK"));
    QWidget* page = this;
    auto* v = new QVBoxLayout(page);
    auto kin = [&](const char* frame, const QString& title, QLineEdit*& name, QLineEdit*& rel,
                   QLineEdit*& add, QLineEdit*& home, QLineEdit*& mobile, const char* n1, const char* n2,
                   const char* n3, const char* n4, const char* n5) {
        auto* box = make<QGroupBox>(page, frame);
        box->setTitle(title);
        auto* g = new QGridLayout(box);
        name = edit(box, n1, 25);
        rel = edit(box, n2, 15);
        add = edit(box, n3, 50);
        home = edit(box, n4, 15);
        mobile = edit(box, n5, 15);
        row(g, 0, box, QStringLiteral("Name"), name);
        row(g, 1, box, QStringLiteral("Relationship"), rel);
        row(g, 2, box, QStringLiteral("Address"), add);
        row(g, 3, box, QStringLiteral("Home phone"), home);
        row(g, 4, box, QStringLiteral("Mobile phone"), mobile);
        v->addWidget(box);
    };
    kin("fraNOK1", QStringLiteral("1st Next of Kin"), txtNOK1Name, txtNOK1Rel, txtNOK1add, txtNOK1HoPh,
        txtNOK1MoPh, "txtNOK1Name", "txtNOK1Rel", "txtNOK1add", "txtNOK1HoPh", "txtNOK1MoPh");
    kin("fraNOK2", QStringLiteral("2nd Next of Kin"), txtNOK2Name, txtNOK2Rel, txtNOK2add, txtNOK2HoPh,
        txtNOK2MoPh, "txtNOK2Name", "txtNOK2Rel", "txtNOK2add", "txtNOK2HoPh", "txtNOK2MoPh");
    v->addStretch();
}

void NextOfKinPage::fill(const Person& p) {
    setText(txtNOK1Name, p.nok1.name);
    setText(txtNOK1Rel, p.nok1.relationship);
    setText(txtNOK1add, p.nok1.address);
    setText(txtNOK1HoPh, p.nok1.homePhone);
    setText(txtNOK1MoPh, p.nok1.mobilePhone);
    setText(txtNOK2Name, p.nok2.name);
    setText(txtNOK2Rel, p.nok2.relationship);
    setText(txtNOK2add, p.nok2.address);
    setText(txtNOK2HoPh, p.nok2.homePhone);
    setText(txtNOK2MoPh, p.nok2.mobilePhone);
}

void NextOfKinPage::readBack(Person& p) const {
    p.nok1 = {trimmed(txtNOK1Name), trimmed(txtNOK1Rel), trimmed(txtNOK1add), trimmed(txtNOK1HoPh),
              trimmed(txtNOK1MoPh)};
    p.nok2 = {trimmed(txtNOK2Name), trimmed(txtNOK2Rel), trimmed(txtNOK2add), trimmed(txtNOK2HoPh),
              trimmed(txtNOK2MoPh)};
}

// ---- Sub-record lists -------------------------------------------------------------------

RecordListPage::RecordListPage(const char* frame, const char* listName, const QStringList& headers,
                               const QList<QPair<const char*, QString>>& buttons, int leftButtons,
                               bool editWaitsForRow) {
    setObjectName(QString::fromLatin1(frame));
    auto* v = new QVBoxLayout(this);
    list_ = qf::employee::list(this, listName, headers);
    fitColumn(list_, 0, kDateWidth);
    v->addWidget(list_);
    auto* h = new QHBoxLayout;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (i == leftButtons)
            h->addStretch();
        QPushButton* b = make<QPushButton>(this, buttons[i].first, buttons[i].second);
        // Edit and Delete are the last two buttons.
        b->setEnabled(!editWaitsForRow || i < buttons.size() - 2);
        h->addWidget(b);
    }
    v->addLayout(h);
}

QPushButton* RecordListPage::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

NotesPage::NotesPage()
    : RecordListPage("FrameNotes", "ListView1", {"Date", "Notes"},
                     {{"Command7", "Add"}, {"Command8", "Edit"}, {"Command9", "Delete"}}),
      ListView1(list()), Command7(button("Command7")), Command8(button("Command8")),
      Command9(button("Command9")) {}

ReprimandsPage::ReprimandsPage()
    : RecordListPage("FrameR", "ListView3", {"Date", "Action", "Reason", "Notes"},
                     {{"Command4", "Add"}, {"Command5", "Edit"}, {"Command6", "Delete"}}),
      ListView3(list()), Command4(button("Command4")), Command5(button("Command5")),
      Command6(button("Command6")) {}

AppraisalPage::AppraisalPage()
    : RecordListPage("FrameA", "ListView5", {"Date", "Manager", "Rating", "Notes"},
                     {{"Command15", "Add"}, {"Command14", "Edit"}, {"Command13", "Delete"}}),
      ListView5(list()), Command15(button("Command15")), Command14(button("Command14")),
      Command13(button("Command13")) {}

AbsencePage::AbsencePage()
    : RecordListPage(
          "frmA", "ListView6", {"Date From", "Date To", "Days", "Reason", "Notes"},
          {{"Command42", "Absent"}, {"Command16", "Add"}, {"Command18", "Edit"}, {"Command17", "Delete"}}, 1),
      ListView6(list()), Command42(button("Command42")), Command16(button("Command16")),
      Command18(button("Command18")), Command17(button("Command17")) {
    fitColumn(ListView6, 1, kDateWidth);
}

DocumentsPage::DocumentsPage()
    : RecordListPage("frmdocs", "ListView7", {"Date", "Title", "Notes", "location"},
                     {{"Command25", "Attach"}, {"Command43", "Edit"}, {"Command24", "Detach"}}, 0, false),
      ListView7(list()), Command25(button("Command25")), Command43(button("Command43")),
      Command24(button("Command24")) {
    // Files dropped on the list are attached (the window runs Attach for each).
    ListView7->setAcceptDrops(true);
    ListView7->viewport()->setAcceptDrops(true);
    ListView7->setDragDropMode(QAbstractItemView::DropOnly);
    ListView7->viewport()->installEventFilter(this);
}

namespace {
// The files a drop carries: local files only, by their full paths.
QStringList droppedFiles(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << QFileInfo(url.toLocalFile()).absoluteFilePath();
    }
    return paths;
}
} // namespace

bool DocumentsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ListView7->viewport())
        return RecordListPage::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (droppedFiles(e->mimeData()).isEmpty()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList paths = droppedFiles(e->mimeData());
        if (paths.isEmpty()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        // The drop ends before the Attach dialog opens.
        QMetaObject::invokeMethod(
            this, [this, paths] { emit filesDropped(paths); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return RecordListPage::eventFilter(watched, event);
    }
}

JobHistoryPage::JobHistoryPage(Session& session)
    : RecordListPage("FrameJH", "ListView2", {"Date From", "Job Title", "Salary", "Notes"},
                     {{"Command1", "Add"}, {"Command2", "Delete"}, {"Command3", "Edit"}}),
      ListView2(list()), Command1(button("Command1")), Command2(button("Command2")),
      Command3(button("Command3")) {
    // The first column holds a whole period.
    fitColumn(ListView2, 0, kDateWidth + u'-' + kDateWidth);
    Text5 = edit(this, "Text5");
    Text5->hide();
    followDateOrder(session, Text5);
    Text12 = make<QPlainTextEdit>(this, "Text12");
    Text12->hide();
}

// ---- Holiday ----------------------------------------------------------------------------

HolidaysPage::HolidaysPage() {
    setObjectName(QStringLiteral("FrameH"));
    QWidget* page = this;
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    combo11 = combo(page, "combo11");
    top->addWidget(caption(page, QStringLiteral("Holiday year")));
    top->addWidget(combo11);
    top->addStretch();
    v->addLayout(top);
    ListView8 = list(page, "ListView8", {"StartDate", "EndDate", "Taken", "Notes"});
    fitColumn(ListView8, 0, kDateWidth);
    fitColumn(ListView8, 1, kDateWidth);
    v->addWidget(ListView8);
    auto* h = new QHBoxLayout;
    text41 = valueLabel(page, "text41", 60);
    text43 = valueLabel(page, "text43", 60);
    h->addWidget(caption(page, QStringLiteral("Total days")));
    h->addWidget(text41);
    h->addWidget(caption(page, QStringLiteral("Days taken so far")));
    h->addWidget(text43);
    h->addStretch();
    Command10 = make<QPushButton>(page, "Command10", QStringLiteral("Add"));
    Command11 = make<QPushButton>(page, "Command11", QStringLiteral("Edit"));
    Command12 = make<QPushButton>(page, "Command12", QStringLiteral("Delete"));
    h->addWidget(Command10);
    h->addWidget(Command11);
    h->addWidget(Command12);
    v->addLayout(h);
    Command11->setEnabled(false);
    Command12->setEnabled(false);
}

// ---- Bank Details -----------------------------------------------------------------------

BankPage::BankPage() {
    setObjectName(QStringLiteral("frmBD"));
    QWidget* page = this;
    auto* v = new QVBoxLayout(page);
    auto* bank = make<QGroupBox>(page, "fraBank");
    bank->setTitle(QStringLiteral("Bank"));
    auto* g = new QGridLayout(bank);
    Text17 = edit(bank, "Text17", 25);
    Text18 = edit(bank, "Text18", 25);
    Text19 = edit(bank, "Text19", 25);
    Text20 = edit(bank, "Text20", 25);
    Label67 = make<QLabel>(bank, "Label67");
    Text31 = edit(bank, "Text31", 10);
    row(g, 0, bank, QStringLiteral("Bank"), Text17);
    row(g, 1, bank, QStringLiteral("Address"), Text18);
    g->addWidget(Text19, 2, 1);
    g->addWidget(Text20, 3, 1);
    g->addWidget(Label67, 4, 0);
    g->addWidget(Text31, 4, 1);
    v->addWidget(bank);
    auto* acc = make<QGroupBox>(page, "fraAccount");
    acc->setTitle(QStringLiteral("Account Info"));
    auto* g2 = new QGridLayout(acc);
    Text21 = edit(acc, "Text21", 40);
    Text22 = edit(acc, "Text22", 10);
    Text23 = edit(acc, "Text23", 10);
    row(g2, 0, acc, QStringLiteral("Account Name"), Text21);
    row(g2, 1, acc, QStringLiteral("Account No"), Text22);
    row(g2, 2, acc, QStringLiteral("Sort Code"), Text23);
    v->addWidget(acc);
    v->addStretch();
}

void BankPage::applyRegionalTexts(const RegionalTexts& t) {
    Label67->setText(t.postcodeCaption);
}

void BankPage::fill(const Person& p) {
    setText(Text17, p.bankName);
    setText(Text18, p.bankAddress1);
    setText(Text19, p.bankAddress2);
    setText(Text20, p.bankAddress3);
    setText(Text31, p.bankPostCode);
    setText(Text21, p.accountName);
    setText(Text22, p.accountNo);
    setText(Text23, p.sortCode);
}

void BankPage::readBack(Person& p) const {
    p.bankName = trimmed(Text17);
    p.bankAddress1 = trimmed(Text18);
    p.bankAddress2 = trimmed(Text19);
    p.bankAddress3 = trimmed(Text20);
    p.bankPostCode = trimmed(Text31);
    p.accountName = trimmed(Text21);
    p.accountNo = trimmed(Text22);
    p.sortCode = trimmed(Text23);
}

// ---- Car Details ------------------------------------------------------------------------

CarPage::CarPage(Session& session) : session_(session) {
    setObjectName(QStringLiteral("frameCD"));
    QWidget* page = this;
    auto* v = new QVBoxLayout(page);
    auto* gen = make<QGroupBox>(page, "fraCarGeneral");
    gen->setTitle(QStringLiteral("General"));
    auto* g = new QGridLayout(gen);
    Text13 = edit(gen, "Text13", 10);
    // The allocation date's calendar hands the day to the window, which checks it
    // against the start date before it takes it.
    Command21 = make<QPushButton>(gen, "Command21", QStringLiteral("..."));
    Command21->setMaximumWidth(30);
    QPointer<PopupCalendar> popup;
    connect(Command21, &QPushButton::clicked, this, [this, popup]() mutable {
        if (!popup) {
            popup = new PopupCalendar(Text13, "MonthView3");
            connect(popup, &PopupCalendar::picked, this, &CarPage::MonthView3_DateClick);
        }
        const QDate day = session_.shortdate.parse(Text13->text());
        popup->popupBeside(Text13, day.isValid() ? day : session_.clock().today());
    });
    followDateOrder(session, Text13);
    blankMeansNoDate(Text13);
    Text14 = edit(gen, "Text14", 10);
    Command22 = dateButton(session, gen, "Command22", "MonthView4", Text14);
    Text15 = edit(gen, "Text15", 10);
    Text16 = edit(gen, "Text16", 10);
    row(g, 0, gen, QStringLiteral("Allocation Date"), Text13, Command21);
    row(g, 1, gen, QStringLiteral("Deallocation Date"), Text14, Command22);
    row(g, 2, gen, QStringLiteral("Registration No"), Text15);
    row(g, 3, gen, QStringLiteral("Grade of Car"), Text16);
    v->addWidget(gen);
    auto* allow = make<QGroupBox>(page, "fraAllowance");
    allow->setTitle(QStringLiteral("Allowance info"));
    auto* g2 = new QGridLayout(allow);
    combo9 = combo(allow, "combo9", {"Business Need", "Benefit Car"});
    combo10 = combo(allow, "combo10", {"UP", "DOWN", "NONE"});
    Label69 = make<QLabel>(allow, "Label69");
    Text32 = edit(allow, "Text32", 8);
    Label72 = make<QLabel>(allow, "Label72");
    Text33 = edit(allow, "Text33", 6);
    Label74 = make<QLabel>(allow, "Label74");
    Text34 = edit(allow, "Text34", 6);
    row(g2, 0, allow, QStringLiteral("Category"), combo9);
    row(g2, 1, allow, QStringLiteral("Car Trade"), combo10, Label69, Text32);
    row(g2, 2, allow, QStringLiteral("Petrol Allowance"), Label72, Text33);
    row(g2, 3, allow, QStringLiteral("Car Allowance"), Label74, Text34);
    v->addWidget(allow);
    v->addStretch();
}

void CarPage::applyRegionalTexts(const RegionalTexts& t) {
    for (QLabel* l : {Label69, Label72, Label74})
        l->setText(t.currency);
}

void CarPage::fill(const Person& p) {
    setDateOrBlank(Text13, p.allocationDate, session_.shortdate);
    setDateOrBlank(Text14, p.deallocationDate, session_.shortdate);
    setText(Text15, p.regNo);
    setText(Text16, p.carGrade);
    setEditText(combo9, p.carCategory);
    setEditText(combo10, p.carTrade);
    setText(Text32, p.carTradeMoney);
    setText(Text33, p.petrolAllowance);
    setText(Text34, p.carAllowance);
}

void CarPage::readBack(Person& p) const {
    p.allocationDate = typedDate(Text13->text(), session_.shortdate);
    p.deallocationDate = typedDate(Text14->text(), session_.shortdate);
    p.regNo = trimmed(Text15);
    p.carGrade = trimmed(Text16);
    p.carCategory = trimmed(combo9);
    p.carTrade = trimmed(combo10);
    p.carTradeMoney = trimmed(Text32);
    p.petrolAllowance = trimmed(Text33);
    p.carAllowance = trimmed(Text34);
}

// ---- Benefits ---------------------------------------------------------------------------

BenefitsPage::BenefitsPage(Session& session) : session_(session) {
    setObjectName(QStringLiteral("frameB"));
    QWidget* page = this;
    auto* v = new QVBoxLayout(page);
    auto* med = make<QGroupBox>(page, "fraMedical");
    med->setTitle(QStringLiteral("Medical"));
    auto* g = new QGridLayout(med);
    Combo4 = combo(med, "Combo4", {"None - refused", "Employee", "Emp + Partner", "Emp + family"});
    Text29 = edit(med, "Text29", 7);
    Text30 = edit(med, "Text30", 7);
    row(g, 0, med, QStringLiteral("Cover"), Combo4);
    row(g, 1, med, QStringLiteral("Co Cost"), Text29);
    row(g, 2, med, QStringLiteral("Emp Cost"), Text30);
    v->addWidget(med);

    auto* pen = make<QGroupBox>(page, "fraPension");
    pen->setTitle(QStringLiteral("Pension"));
    auto* p = new QGridLayout(pen);
    Text28 = edit(pen, "Text28", 10);
    Command23 = dateButton(session, pen, "Command23", "MonthView5", Text28);
    Text25 = edit(pen, "Text25", kPercentLength);
    Label58 = make<QLabel>(pen, "Label58");
    text24 = valueLabel(pen, "text24", 60);
    Text27 = edit(pen, "Text27", kPercentLength);
    Label59 = make<QLabel>(pen, "Label59");
    text26 = valueLabel(pen, "text26", 60);
    chkComp = make<QCheckBox>(pen, "chkComp");
    chkEmp = make<QCheckBox>(pen, "chkEmp");
    Label39_0 = makeIndexed<QLabel>(pen, "Label39", 0);
    Label39_0->setText(QStringLiteral("Use Company Contribution Calculation"));
    Label39_1 = makeIndexed<QLabel>(pen, "Label39", 1);
    Label39_1->setText(QStringLiteral("Use Employee Contribution Calculation"));
    row(p, 0, pen, QStringLiteral("Effective From"), Text28, Command23);
    row(p, 1, pen, QStringLiteral("Co Cont (Gross)"), Text25, Label58, text24);
    row(p, 2, pen, QStringLiteral("Emp Cont (Net)"), Text27, Label59, text26);
    p->addWidget(chkComp, 3, 0);
    p->addWidget(Label39_0, 3, 1, 1, 3);
    p->addWidget(chkEmp, 4, 0);
    p->addWidget(Label39_1, 4, 1, 1, 3);
    p->addWidget(caption(pen, QStringLiteral("Based On monthly figures")), 5, 1, 1, 3);
    v->addWidget(pen);

    auto* life = make<QGroupBox>(page, "fraLife");
    life->setTitle(QStringLiteral("Life"));
    auto* l = new QGridLayout(life);
    Combo6 = combo(life, "Combo6", {"Yes", "Refused"});
    Combo5 = combo(life, "Combo5", {"2*", "3*", "4*"});
    row(l, 0, life, QStringLiteral("Cover"), Combo6);
    row(l, 1, life, QStringLiteral("Level"), Combo5);
    auto* phi = make<QGroupBox>(page, "fraPHI");
    phi->setTitle(QStringLiteral("PHI"));
    auto* ph = new QGridLayout(phi);
    Combo7 = combo(phi, "Combo7", {"Yes", "Refused"});
    Combo8 = combo(phi, "Combo8", {"50 %", "75 %"});
    row(ph, 0, phi, QStringLiteral("Cover"), Combo7);
    row(ph, 1, phi, QStringLiteral("Level"), Combo8);
    auto* h = new QHBoxLayout;
    h->addWidget(life);
    h->addWidget(phi);
    v->addLayout(h);
    v->addStretch();
}

void BenefitsPage::applyRegionalTexts(const RegionalTexts& t) {
    for (QLabel* l : {Label58, Label59})
        l->setText(t.currency);
    for (QWidget* w : {static_cast<QWidget*>(chkComp), static_cast<QWidget*>(chkEmp),
                       static_cast<QWidget*>(Label39_0), static_cast<QWidget*>(Label39_1)})
        w->setEnabled(t.pensionCalculations);
    if (!t.pensionCalculations) {
        // The figures can only come from a stored tick; shade them as read-only.
        for (QLabel* l : {text24, text26}) {
            QPalette p = l->palette();
            p.setColor(QPalette::Window, palette().color(QPalette::Button));
            l->setPalette(p);
        }
    }
}

QString BenefitsPage::percentShown(const QString& stored) {
    return stored.trimmed();
}

void BenefitsPage::fill(const Person& p, const Figure& company, const Figure& employee) {
    setEditText(Combo4, p.medCover);
    setText(Text29, p.medCoCost);
    setText(Text30, p.medEmpCost);
    setDateOrBlank(Text28, p.pensionFrom, session_.shortdate);
    setText(Text25, p.compCon);
    setText(Text27, p.empCon);
    {
        const QSignalBlocker blockCompany(chkComp), blockEmployee(chkEmp);
        chkComp->setChecked(company.ticked);
        chkEmp->setChecked(employee.ticked);
    }
    text24->setText(company.text);
    text26->setText(employee.text);
    setEditText(Combo6, p.lifeCover);
    setEditText(Combo5, p.lifeLevel);
    setEditText(Combo7, p.phiCover);
    setEditText(Combo8, p.phiLevel);
}

void BenefitsPage::readBack(Person& p, bool earlyInsert) const {
    p.medCover = trimmed(Combo4);
    p.medCoCost = trimmed(Text29);
    p.medEmpCost = trimmed(Text30);
    p.pensionFrom = typedDate(Text28->text(), session_.shortdate);
    p.compCon = trimmed(Text25);
    p.empCon = trimmed(Text27);
    p.companyFigure = !earlyInsert && chkComp->isChecked();
    p.employeeFigure = !earlyInsert && chkEmp->isChecked();
    p.lifeCover = trimmed(Combo6);
    p.lifeLevel = trimmed(Combo5);
    p.phiCover = trimmed(Combo7);
    p.phiLevel = trimmed(Combo8);
}

// ---- Leaver -----------------------------------------------------------------------------

LeaverPage::LeaverPage(Session& session) : session_(session) {
    setObjectName(QStringLiteral("frmleaver"));
    QWidget* page = this;
    auto* g = new QGridLayout(page);
    Check3 = make<QCheckBox>(page, "Check3");
    Check3->setText(QStringLiteral("Leaver"));
    // The leaver's dates start from today.
    DatePickerOptions fromToday;
    fromToday.startDay = [this] { return session_.clock().today(); };
    Text6 = edit(page, "Text6", 10);
    Command40 = dateButton(session, page, "Command40", "MonthView6", Text6, fromToday);
    Text7 = edit(page, "Text7", 25);
    Text9 = edit(page, "Text9", 10);
    Command41 = dateButton(session, page, "Command41", "MonthView7", Text9, fromToday);
    Combo2 = combo(page, "Combo2");
    Text11 = make<QPlainTextEdit>(page, "Text11");
    Text11->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box holds at most 400 characters, as the column's users expect.
    limitLength(Text11, 400);
    g->addWidget(Check3, 0, 1);
    row(g, 1, page, QStringLiteral("Date Left"), Text6, Command40);
    row(g, 2, page, QStringLiteral("Reason"), Text7);
    row(g, 3, page, QStringLiteral("Exit Interview date"), Text9, Command41);
    row(g, 4, page, QStringLiteral("Interviewed by"), Combo2);
    row(g, 5, page, QStringLiteral("Notes"), Text11);
    g->setColumnStretch(1, 1);
    enableLeaverFields(false);
}

void LeaverPage::enableLeaverFields(bool on) {
    // The disabled palette stands for the leaver colours.
    for (QWidget* w :
         {static_cast<QWidget*>(Text6), static_cast<QWidget*>(Text7), static_cast<QWidget*>(Text9),
          static_cast<QWidget*>(Text11), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Command40),
          static_cast<QWidget*>(Command41)})
        w->setEnabled(on);
}

void LeaverPage::fillInterviewers() {
    fillLookupCombo(Combo2, LookupStore(session_.db()).peopleByName());
}

void LeaverPage::fill(const Person& p) {
    if (!p.hasLeft)
        return;
    const ShortDate& sd = session_.shortdate;
    Check3->setChecked(true);
    const QDate left = dateOf(p.finishDate);
    Text6->setText(left.isValid() ? sd.format(left) : QString());
    setText(Text7, p.finReason);
    if (const QDate interview = dateOf(p.exitIntDate); interview.isValid())
        Text9->setText(sd.format(interview));
    if (p.exitInterviewer)
        setEditText(Combo2, *p.exitInterviewer);
    if (!p.exitNotes.isNull())
        Text11->setPlainText(p.exitNotes.trimmed());
}

void LeaverPage::readBack(Person& p) const {
    const ShortDate& sd = session_.shortdate;
    p.hasLeft = Check3->isChecked();
    if (p.hasLeft) {
        p.finishDate = typedDate(Text6->text(), sd);
        p.finReason = Text7->text();
        p.exitIntDate = typedDate(Text9->text(), sd);
        p.exitInterviewer = Combo2->currentText();
        p.exitNotes = Text11->toPlainText();
    } else {
        // No leaver: no leaving date, reason, interview or notes.
        p.finishDate = QDate();
        p.finReason = QString();
        p.exitIntDate = QDate();
        p.exitInterviewer.reset();
        p.exitNotes = QString();
    }
}

} // namespace qf::employee

#include "moc_employeepages.cpp"
