#pragma once

#include "recorddialog.h"

class QLineEdit;
class QPushButton;

namespace qf {

struct CourseEntry {
    QString title;
};

// Adds a course title from the programme window. OK is taken only once a title is
// typed; the caller stores it.
class frmCourse : public EntryDialog<CourseEntry> {
    Q_OBJECT
public:
    explicit frmCourse(Session& session, QWidget* parent = nullptr);

    CourseEntry entry() const override;
    void setEntry(const CourseEntry& entry) override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qf
