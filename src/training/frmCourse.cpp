/*
 * A one-box dialog for a course title: entry and setEntry read and fill the box, OK goes on to
 * accepted_ only while the box holds text, and Cancel rejects the dialog.
 */
#include "frmCourse.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets.h"

namespace qf {

frmCourse::frmCourse(Session& session, QWidget* parent)
    : EntryDialog<CourseEntry>(session, "frmCourse", QStringLiteral("Add Course"), parent) {
    auto* grid = new QGridLayout;
    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Title")), 0, 0);
    Text1 = make<QLineEdit>(this, "Text1");
    Text1->setMinimumWidth(260);
    grid->addWidget(Text1, 0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(Command1, Command2));
    Text1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &frmCourse::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCourse::Command2_Click);
}

CourseEntry frmCourse::entry() const {
    // The title is handed on untrimmed; the caller trims it before storing.
    return {Text1->text()};
}

void frmCourse::setEntry(const CourseEntry& e) {
    Text1->setText(e.title);
}

void frmCourse::Command1_Click() {
    // Only an empty box is refused: a title of blanks is taken (and stored trimmed).
    if (Text1->text().isEmpty())
        return;
    accepted_();
}

void frmCourse::Command2_Click() {
    reject();
}

} // namespace qf

#include "moc_frmCourse.cpp"
