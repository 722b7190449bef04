/*
 * One editor class serves departments, locations and positions. Each subclass passes a Kind whose
 * fields set the object name, the lookup kind, the title, the label, the length limit and the
 * empty-name message. Add checks the name and inserts it through OrganisationStore into the table
 * that lookupTableForKind gives for the kind. It hands the new id back to an employee window that
 * opened the editor, then closes. newLookupEditorFor builds such an editor, or a frmCompany,
 * already tied to the employee window.
 */
#include "lookupeditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frmCompany.h"
#include "guard.h"
#include "lookupcaller.h"
#include "organisationstore.h"
#include "recorddialog.h"
#include "session.h"
#include "widgets.h"

namespace qf {

LookupEditor::LookupEditor(Session& session, const Kind& kind, QWidget* parent)
    : ChildWindow(parent), session_(session), kind_(kind) {
    setObjectName(QString::fromLatin1(kind.className));
    setWindowTitle(QString::fromLatin1(kind.caption));
    Label1 = make<QLabel>(this, "Label1", QString::fromLatin1(kind.label));
    Text1 = make<QLineEdit>(this, "Text1");
    limitLength(Text1, kind.maxLength);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Add"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    setFirstFocus(Text1);
    connect(Command1, &QPushButton::clicked, this, &LookupEditor::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LookupEditor::Command2_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

void LookupEditor::Command1_Click() {
    // Only the emptiness check trims; addLookup receives the text as typed.
    if (Text1->text().trimmed().isEmpty()) {
        session_.prompter().inform(QString::fromLatin1(kind_.emptyMessage));
        Text1->setFocus();
        return;
    }
    const QString kind = QString::fromLatin1(kind_.kind);
    // A failed insert is reported and the window stays open with the name typed.
    int added = 0;
    if (!guarded(session_.prompter(), [&] {
            added = OrganisationStore(session_.db()).addLookup(*lookupTableForKind(kind), Text1->text());
        }))
        return;
    // Done only when an employee window opened this editor and is still open; a window that is not
    // a LookupCaller is skipped. A failure in its refresh is reported and the editor still closes.
    if (ischild_ && frmemployee) {
        if (auto* caller = dynamic_cast<LookupCaller*>(frmemployee.data())) {
            guarded(session_.prompter(), [&] {
                caller->loadcombos();
                caller->setnew(kind, added);
            });
        }
    }
    unload();
}

void LookupEditor::Command2_Click() {
    unload();
}

// The Kind fields are in declaration order: object name, kind, title, label, length limit and
// empty message. Here the department table receives names of up to 35 characters.
frmDept::frmDept(Session& session, QWidget* parent)
    : LookupEditor(
          session,
          {"frmDept", "Department", "Add Dept", "Dept Name", 35, "You must enter a valid department"},
          parent) {}

frmLocation::frmLocation(Session& session, QWidget* parent)
    : LookupEditor(
          session,
          {"frmLocation", "Location", "New Location", "Location", 35, "You must enter a valid location"},
          parent) {}

// Positions are limited to 25 characters, against 35 for departments and locations.
frmPosition::frmPosition(Session& session, QWidget* parent)
    : LookupEditor(
          session,
          {"frmPosition", "Position", "Add Position", "Position", 25, "You must enter a valid position"},
          parent) {}

ChildWindow* newLookupEditorFor(Session& session, const QString& kind, QWidget* employeeWindow) {
    // Generic, because frmCompany and LookupEditor each declare their own ischild and addpos
    // rather than sharing a base that has them.
    auto setUp = [&](auto* editor) -> ChildWindow* {
        editor->ischild(true);
        editor->addpos(employeeWindow);
        return editor;
    };
    if (kind == u"Company")
        return setUp(new frmCompany(session));
    if (kind == u"Department")
        return setUp(new frmDept(session));
    if (kind == u"Location")
        return setUp(new frmLocation(session));
    if (kind == u"Position")
        return setUp(new frmPosition(session));
    // Kinds are compared exactly, case included, so any other text gives null.
    return nullptr;
}

} // namespace qf

#include "moc_lookupeditor.cpp"
