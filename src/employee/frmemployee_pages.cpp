// The employee window's pages and controls.
#include "frmemployee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "fitwidth.h"
#include "formrows.h"
#include "lookupcombo.h"
#include "popupcalendar.h"
#include "recorddialog.h"
#include "reportlist.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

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

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = make<QPushButton>(parent, name);
    b->setText(text);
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

} // namespace

QPushButton* frmemployee::calendarButton(QWidget* parent, const char* name, const char* calendarName,
                                         QLineEdit* field) {
    QPushButton* b = button(parent, name, QStringLiteral("..."));
    b->setMaximumWidth(30);
    if (field == Text13) {
        // The allocation date's calendar checks the day against the start date before
        // it takes it.
        QPointer<PopupCalendar> popup;
        connect(b, &QPushButton::clicked, this, [this, popup, field]() mutable {
            if (!popup) {
                popup = new PopupCalendar(field, "MonthView3");
                connect(popup, &PopupCalendar::picked, this, &frmemployee::MonthView3_DateClick);
            }
            const QDate day = session_.shortdate.parse(field->text());
            popup->popupBeside(field, day.isValid() ? day : session_.clock().today());
        });
        return b;
    }
    DatePickerOptions options;
    if (field == Text6 || field == Text9) {
        // The leaver's dates start from today.
        options.startDay = [this] { return session_.clock().today(); };
    } else if (field == txtStartDate) {
        options.afterPick = [this](const QDate&) { lengthofservice(); };
    }
    attachDatePicker(session_, b, field, calendarName, options);
    return b;
}

QWidget* frmemployee::buildGeneral() {
    auto* page = make<QWidget>(nullptr, "FrameGeneral");
    FrameGeneral = page;
    auto* g = new QGridLayout(page);
    Text3 = valueLabel(page, "Text3", 60);
    Combo1 = combo(page, "Combo1", {"Mr", "Miss", "Mrs", "Ms", "Doctor", "Prof"});
    txtFname = edit(page, "txtFname", 25);
    txtSurname = edit(page, "txtSurname", 25);
    txtDOB = edit(page, "txtDOB", 10);
    Command19 = calendarButton(page, "Command19", "MonthView1", txtDOB);
    Label32 = make<QLabel>(page, "Label32");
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
    Command32 = calendarButton(page, "Command32", "MonthView8", Text35);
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
    return page;
}

QWidget* frmemployee::buildJobDetails() {
    auto* page = make<QWidget>(nullptr, "FrameJD");
    FrameJD = page;
    auto* g = new QGridLayout(page);
    txtCompany = combo(page, "txtCompany");
    txtCompPos = combo(page, "txtCompPos");
    txtDepartment = combo(page, "txtDepartment");
    txtLocation = combo(page, "txtLocation");
    Command31 = button(page, "Command31", QStringLiteral("New.."));
    Command26 = button(page, "Command26", QStringLiteral("New.."));
    Command27 = button(page, "Command27", QStringLiteral("New.."));
    Command28 = button(page, "Command28", QStringLiteral("New.."));
    Text1 = edit(page, "Text1", 5);
    Label37 = make<QLabel>(page, "Label37");
    Check1 = edit(page, "Check1", 10);
    txtEmployment = combo(page, "txtEmployment", {"Temporary", "Permanent", "Contract"});
    Combo3 = combo(page, "Combo3", {"Full Time", "Part Time"});
    Check2 = make<QCheckBox>(page, "Check2");
    Check2->setText(QStringLiteral("Line Manager"));
    Text8 = edit(page, "Text8", 5);
    txtLineManager = combo(page, "txtLineManager");
    txtRecruitment = combo(page, "txtRecruitment", {"Direct", "Agency", "Advertisment"});
    txtStartDate = edit(page, "txtStartDate", 10);
    Command20 = calendarButton(page, "Command20", "MonthView2", txtStartDate);
    Text10 = valueLabel(page, "Text10", 60);
    Text2 = valueLabel(page, "Text2", 60);
    Text4 = edit(page, "Text4", 2);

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
    return page;
}

QWidget* frmemployee::buildNextOfKin() {
    auto* page = make<QWidget>(nullptr, "FrameNOK");
    FrameNOK = page;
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
    return page;
}

QWidget* frmemployee::buildListPage(const char* frame, ReportList*& lst, const char* listName,
                                    const QStringList& headers,
                                    const QList<QPair<const char*, QString>>& buttons, int leftButtons) {
    auto* page = make<QWidget>(nullptr, frame);
    auto* v = new QVBoxLayout(page);
    lst = list(page, listName, headers);
    v->addWidget(lst);
    // The first leftButtons buttons stand at the left, the others at the right.
    auto* h = new QHBoxLayout;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (i == leftButtons)
            h->addStretch();
        h->addWidget(button(page, buttons[i].first, buttons[i].second));
    }
    v->addLayout(h);
    return page;
}

QWidget* frmemployee::buildJobHistory() {
    QWidget* page =
        buildListPage("FrameJH", ListView2, "ListView2", {"Date From", "Job Title", "Salary", "Notes"},
                      {{"Command1", "Add"}, {"Command2", "Delete"}, {"Command3", "Edit"}});
    FrameJH = page;
    Text5 = edit(page, "Text5");
    Text5->hide();
    Text12 = make<QPlainTextEdit>(page, "Text12");
    Text12->hide();
    return page;
}

QWidget* frmemployee::buildHoliday() {
    auto* page = make<QWidget>(nullptr, "FrameH");
    FrameH = page;
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    combo11 = combo(page, "combo11");
    top->addWidget(caption(page, QStringLiteral("Holiday year")));
    top->addWidget(combo11);
    top->addStretch();
    v->addLayout(top);
    ListView8 = list(page, "ListView8", {"StartDate", "EndDate", "Taken", "Notes"});
    v->addWidget(ListView8);
    auto* h = new QHBoxLayout;
    text41 = valueLabel(page, "text41", 60);
    text43 = valueLabel(page, "text43", 60);
    h->addWidget(caption(page, QStringLiteral("Total days")));
    h->addWidget(text41);
    h->addWidget(caption(page, QStringLiteral("Days taken so far")));
    h->addWidget(text43);
    h->addStretch();
    h->addWidget(button(page, "Command10", QStringLiteral("Add")));
    h->addWidget(button(page, "Command11", QStringLiteral("Edit")));
    h->addWidget(button(page, "Command12", QStringLiteral("Delete")));
    v->addLayout(h);
    return page;
}

QWidget* frmemployee::buildBank() {
    auto* page = make<QWidget>(nullptr, "frmBD");
    frmBD = page;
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
    return page;
}

QWidget* frmemployee::buildCar() {
    auto* page = make<QWidget>(nullptr, "frameCD");
    frameCD = page;
    auto* v = new QVBoxLayout(page);
    auto* gen = make<QGroupBox>(page, "fraCarGeneral");
    gen->setTitle(QStringLiteral("General"));
    auto* g = new QGridLayout(gen);
    Text13 = edit(gen, "Text13", 10);
    Command21 = calendarButton(gen, "Command21", "MonthView3", Text13);
    Text14 = edit(gen, "Text14", 10);
    Command22 = calendarButton(gen, "Command22", "MonthView4", Text14);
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
    return page;
}

QWidget* frmemployee::buildBenefits() {
    auto* page = make<QWidget>(nullptr, "frameB");
    frameB = page;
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
    Command23 = calendarButton(pen, "Command23", "MonthView5", Text28);
    Text25 = edit(pen, "Text25", 2);
    Label58 = make<QLabel>(pen, "Label58");
    text24 = valueLabel(pen, "text24", 60);
    Text27 = edit(pen, "Text27", 2);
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
    return page;
}

QWidget* frmemployee::buildLeaver() {
    auto* page = make<QWidget>(nullptr, "frmleaver");
    frmleaver = page;
    auto* g = new QGridLayout(page);
    Check3 = make<QCheckBox>(page, "Check3");
    Check3->setText(QStringLiteral("Leaver"));
    Text6 = edit(page, "Text6", 10);
    Command40 = calendarButton(page, "Command40", "MonthView6", Text6);
    Text7 = edit(page, "Text7", 25);
    Text9 = edit(page, "Text9", 10);
    Command41 = calendarButton(page, "Command41", "MonthView7", Text9);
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
    for (QWidget* w :
         {static_cast<QWidget*>(Text6), static_cast<QWidget*>(Text7), static_cast<QWidget*>(Text9),
          static_cast<QWidget*>(Text11), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Command40),
          static_cast<QWidget*>(Command41)})
        w->setEnabled(false);
    return page;
}

void frmemployee::buildPages() {
    auto* v = new QVBoxLayout(this);
    MultiPage1 = make<QTabWidget>(this, "MultiPage1");
    v->addWidget(MultiPage1);
    MultiPage1->addTab(buildGeneral(), QStringLiteral("General"));
    MultiPage1->addTab(buildJobDetails(), QStringLiteral("Job Details"));
    MultiPage1->addTab(buildNextOfKin(), QStringLiteral("Next Of Kin"));
    FrameNotes = buildListPage("FrameNotes", ListView1, "ListView1", {"Date", "Notes"},
                               {{"Command7", "Add"}, {"Command8", "Edit"}, {"Command9", "Delete"}});
    MultiPage1->addTab(FrameNotes, QStringLiteral("Notes"));
    MultiPage1->addTab(buildJobHistory(), QStringLiteral("Job History"));
    FrameR = buildListPage("FrameR", ListView3, "ListView3", {"Date", "Action", "Reason", "Notes"},
                           {{"Command4", "Add"}, {"Command5", "Edit"}, {"Command6", "Delete"}});
    MultiPage1->addTab(FrameR, QStringLiteral("Reprimands"));
    MultiPage1->addTab(buildHoliday(), QStringLiteral("Holiday"));
    MultiPage1->addTab(buildBank(), QStringLiteral("Bank Details"));
    MultiPage1->addTab(buildCar(), QStringLiteral("Car Details"));
    MultiPage1->addTab(buildBenefits(), QStringLiteral("Benefits"));
    FrameA = buildListPage("FrameA", ListView5, "ListView5", {"Date", "Manager", "Rating", "Notes"},
                           {{"Command15", "Add"}, {"Command14", "Edit"}, {"Command13", "Delete"}});
    MultiPage1->addTab(FrameA, QStringLiteral("Appraisal"));
    frmA = buildListPage(
        "frmA", ListView6, "ListView6", {"Date From", "Date To", "Days", "Reason", "Notes"},
        {{"Command42", "Absent"}, {"Command16", "Add"}, {"Command18", "Edit"}, {"Command17", "Delete"}}, 1);
    MultiPage1->addTab(frmA, QStringLiteral("Absence"));
    frmdocs = buildListPage("frmdocs", ListView7, "ListView7", {"Date", "Title", "Notes", "location"},
                            {{"Command25", "Attach"}, {"Command43", "Edit"}, {"Command24", "Detach"}});
    MultiPage1->addTab(frmdocs, QStringLiteral("Documents"));
    MultiPage1->addTab(buildLeaver(), QStringLiteral("Leaver"));

    auto* buttons = new QHBoxLayout;
    Command44 = button(this, "Command44", QStringLiteral("Previous Tab"));
    Command29 = button(this, "Command29", QStringLiteral("Next Tab"));
    Command30 = button(this, "Command30", QStringLiteral("Cancel"));
    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    buttons->addWidget(Command44);
    buttons->addWidget(Command29);
    buttons->addStretch();
    buttons->addWidget(Command30);
    buttons->addWidget(cmdOK);
    v->addLayout(buttons);

    // Date columns show a whole date, the job history's first a whole period.
    const QString date = QStringLiteral("00/00/0000");
    for (ReportList* l : {ListView1, ListView3, ListView5, ListView7})
        fitColumn(l, 0, date);
    for (ReportList* l : {ListView6, ListView8}) {
        fitColumn(l, 0, date);
        fitColumn(l, 1, date);
    }
    fitColumn(ListView2, 0, date + u'-' + date);

    // The sub-record buttons, found by name so the pages above stay compact.
    auto find = [this](const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); };
    Command7 = find("Command7");
    Command8 = find("Command8");
    Command9 = find("Command9");
    Command1 = find("Command1");
    Command2 = find("Command2");
    Command3 = find("Command3");
    Command4 = find("Command4");
    Command5 = find("Command5");
    Command6 = find("Command6");
    Command10 = find("Command10");
    Command11 = find("Command11");
    Command12 = find("Command12");
    Command15 = find("Command15");
    Command14 = find("Command14");
    Command13 = find("Command13");
    Command42 = find("Command42");
    Command16 = find("Command16");
    Command18 = find("Command18");
    Command17 = find("Command17");
    Command25 = find("Command25");
    Command43 = find("Command43");
    Command24 = find("Command24");
    // Edit and Delete wait for a row to be clicked.
    for (QPushButton* b : {Command8, Command9, Command3, Command2, Command5, Command6, Command11, Command12,
                           Command14, Command13, Command18, Command17})
        b->setEnabled(false);
}

void frmemployee::applyRegionalTexts() {
    const employee::RegionalTexts t = employee::regionalTexts(session_.options().optlanguage);
    Label32->setText(t.dateHint);
    Label36->setText(t.postcodeCaption);
    Label67->setText(t.postcodeCaption);
    Label37->setText(t.salaryCaption);
    for (QLabel* l : {Label58, Label59, Label69, Label72, Label74})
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

} // namespace qf
