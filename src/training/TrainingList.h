#pragma once

#include "picklist.h"

class QPushButton;

namespace qf {

class ReportList;
class Session;

// The training programmes not deleted, newest first. The caption its opener sets
// decides what OK and a double-click do: "Edit Training Programme" opens the chosen
// programme in a new programme window and closes the list; any other caption deletes
// the chosen programme (its bookings stay) and leaves the list open.
class TrainingList : public PickWindow {
    Q_OBJECT
public:
    explicit TrainingList(Session& session, QWidget* parent = nullptr);

    // Fills the list. Throws DbError.
    void load();

protected:
    void choose() override;

private:
    void editProgramme(int at, int id);
    void deleteProgramme(int id, const QString& key, const QString& title);

    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qf
