#pragma once

#include "personliststore.h"
#include "picklist.h"
#include "reportlist.h"

class QPushButton;

namespace qf {

class Session;

// The employee list: Display All (open an employee), Delete Employee (ISDelete) and
// First Aiders (firstaiders). Unless told otherwise it lists every employee not deleted
// when created.
class PersonList : public PickWindow {
    Q_OBJECT
public:
    // What the list holds when it opens: every employee, or nothing yet (for a caller
    // that fills it itself, as the First Aiders do).
    enum class Rows { AllEmployees, None };

    explicit PersonList(Session& session, QWidget* parent = nullptr);
    PersonList(Session& session, Rows rows, QWidget* parent = nullptr);

    // Write-only: true makes OK and a double-click delete instead of open.
    void ISDelete(bool value) { deleteMode_ = value; }
    // Replaces the rows by the current first aiders with the date they qualified.
    void firstaiders();
    // Delete mode captions OK "Delete".
    void setCommand1Caption(const QString& caption);

protected:
    // OK and a double-click: an empty list closes.
    void choose() override;

private:
    void fill(PersonRows rows);
    void openordelete();

    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
    bool deleteMode_ = false;
};

// Fills an employee list in one batch: Person_ID, surname, first names and the date in
// the short-date format (empty when there is none), each row keyed by its Person_ID.
// Selects the first row.
void fillPersonRows(ReportList* list, PersonRows rows, const Session& session, bool trimNames);

} // namespace qf
