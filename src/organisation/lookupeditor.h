#pragma once

#include <QPointer>

#include "childwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class Session;

// The one-box editors that add a department, location or position. Opened from an
// employee window (ischild, addpos) they hand the new name back to that window.
class LookupEditor : public ChildWindow {
    Q_OBJECT
public:
    struct Kind {
        const char* className;
        const char* kind; // the table, and the kind passed to setnew
        const char* caption;
        const char* label;
        int maxLength;
        const char* emptyMessage;
    };

    LookupEditor(Session& session, const Kind& kind, QWidget* parent);

    void addpos(QWidget* frmemp) { frmemployee = frmemp; }
    // Write-only: true when an employee window opened this one.
    void ischild(bool value) { ischild_ = value; }

    // The employee window to call back (through LookupCaller); null once it is closed.
    QPointer<QWidget> frmemployee;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    Session& session_;
    Kind kind_;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    bool ischild_ = false;
};

class frmDept : public LookupEditor {
    Q_OBJECT
public:
    explicit frmDept(Session& session, QWidget* parent = nullptr);
};

class frmLocation : public LookupEditor {
    Q_OBJECT
public:
    explicit frmLocation(Session& session, QWidget* parent = nullptr);
};

class frmPosition : public LookupEditor {
    Q_OBJECT
public:
    explicit frmPosition(Session& session, QWidget* parent = nullptr);
};

// A new editor of the kind ("Company", "Department", "Location" or "Position") set up
// for the employee window that asked for it; null for any other kind. The caller
// places it in the main window.
ChildWindow* newLookupEditorFor(Session& session, const QString& kind, QWidget* employeeWindow);

} // namespace qf
