// The employee window's sub-record pages: the checks that belong to the window (full
// name, storing an unsaved employee, the Edit/Delete buttons) around the page operations.
#include "frmemployee.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include "guard.h"
#include "session.h"
#include "subrecordlists.h"
#include "subrecordpages.h"

namespace qf {

using subrecords::Table;

namespace {

// The row a button acts on: the selected one, if any.
QTreeWidgetItem* selectedRow(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void enable(QPushButton* edit, QPushButton* del, bool on) {
    edit->setEnabled(on);
    del->setEnabled(on);
}

} // namespace

pages::PageContext frmemployee::pageContext() {
    return pages::PageContext{session_, writeDb(), personId()};
}

pages::HolidayPage frmemployee::holidayPage() const {
    return pages::HolidayPage{combo11, ListView8, text41, text43, ListView6};
}

bool frmemployee::hasFullName() {
    // Blanks count as a name here: only a box left exactly empty is refused.
    if (!txtFname->text().isEmpty() && !txtSurname->text().isEmpty())
        return true;
    session_.prompter().inform(QStringLiteral("Please enter Full name first"));
    MultiPage1->setCurrentIndex(0);
    FrameGeneral->raise();
    return false;
}

bool frmemployee::readyForSubrecord() {
    if (!hasFullName())
        return false;
    if (personId() == 0 && !insertperson())
        return false;
    return personId() != 0;
}

bool frmemployee::listHasRows(QTreeWidget* list, QPushButton* edit, QPushButton* del) {
    if (list->topLevelItemCount() > 0)
        return true;
    enable(edit, del, false);
    return false;
}

void frmemployee::connectSubrecordLists() {
    // A click on a row enables its page's Edit and Delete.
    const QList<QPair<QTreeWidget*, QPair<QPushButton*, QPushButton*>>> clicks = {
        {ListView1, {Command8, Command9}},   {ListView3, {Command5, Command6}},
        {ListView5, {Command14, Command13}}, {ListView6, {Command18, Command17}},
        {ListView8, {Command11, Command12}},
    };
    for (const auto& [list, buttons] : clicks) {
        QPushButton* edit = buttons.first;
        QPushButton* del = buttons.second;
        connect(list, &QTreeWidget::itemClicked, this, [edit, del] { enable(edit, del, true); });
    }
    // The current job (the first row) can be edited but never deleted.
    connect(ListView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) {
        Command3->setEnabled(true);
        Command2->setEnabled(ListView2->indexOfTopLevelItem(row) != 0);
    });

    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { pages::editNote(pageContext(), row); });
    connect(ListView3, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { pages::editReprimand(pageContext(), row); });
    connect(ListView5, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { pages::editAppraisal(pageContext(), row); });
    connect(ListView8, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { pages::editHoliday(pageContext(), holidayPage(), row); });
    connect(ListView6, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { editAbsenceRow(row, true); });
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, &frmemployee::editJobRow);
    connect(ListView7, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { pages::openDocumentRow(session_, row); });

    // Files or text dropped on the documents list are shown there, unsaved.
    ListView7->setAcceptDrops(true);
    ListView7->viewport()->setAcceptDrops(true);
    ListView7->setDragDropMode(QAbstractItemView::DropOnly);
    ListView7->viewport()->installEventFilter(this);
}

bool frmemployee::documentDrop(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) {
            e->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        QStringList shown;
        for (const QUrl& url : e->mimeData()->urls())
            shown << (url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.toString());
        if (shown.isEmpty() && e->mimeData()->hasText())
            shown << e->mimeData()->text();
        for (const QString& text : shown)
            ListView7->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
        e->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

// ---- Notes ------------------------------------------------------------------------------

void frmemployee::Command7_Click() {
    if (readyForSubrecord())
        pages::addNote(pageContext(), ListView1);
}

void frmemployee::Command8_Click() {
    if (listHasRows(ListView1, Command8, Command9))
        if (QTreeWidgetItem* row = selectedRow(ListView1))
            pages::editNote(pageContext(), row);
}

void frmemployee::Command9_Click() {
    if (listHasRows(ListView1, Command8, Command9))
        if (QTreeWidgetItem* row = selectedRow(ListView1))
            pages::deleteRow(pageContext(), Table::Notes, row);
}

// ---- Reprimands -------------------------------------------------------------------------

void frmemployee::Command4_Click() {
    if (readyForSubrecord())
        pages::addReprimand(pageContext(), ListView3);
}

void frmemployee::Command5_Click() {
    if (listHasRows(ListView3, Command5, Command6))
        if (QTreeWidgetItem* row = selectedRow(ListView3))
            pages::editReprimand(pageContext(), row);
}

void frmemployee::Command6_Click() {
    if (listHasRows(ListView3, Command5, Command6))
        if (QTreeWidgetItem* row = selectedRow(ListView3))
            pages::deleteRow(pageContext(), Table::Reprimands, row);
}

// ---- Appraisal --------------------------------------------------------------------------

void frmemployee::Command15_Click() {
    if (!pages::checkLineManagers(session_, writeDb()))
        return;
    if (readyForSubrecord())
        pages::addAppraisal(pageContext(), ListView5);
}

void frmemployee::Command14_Click() {
    if (listHasRows(ListView5, Command14, Command13))
        if (QTreeWidgetItem* row = selectedRow(ListView5))
            pages::editAppraisal(pageContext(), row);
}

void frmemployee::Command13_Click() {
    if (listHasRows(ListView5, Command14, Command13))
        if (QTreeWidgetItem* row = selectedRow(ListView5))
            pages::deleteRow(pageContext(), Table::Appraisal, row);
}

// ---- Holiday ----------------------------------------------------------------------------

void frmemployee::Command10_Click() {
    if (readyForSubrecord())
        pages::addHoliday(pageContext(), holidayPage());
}

void frmemployee::Command11_Click() {
    if (!listHasRows(ListView8, Command11, Command12)) {
        pages::recountholiday(holidayPage());
        return;
    }
    if (QTreeWidgetItem* row = selectedRow(ListView8))
        pages::editHoliday(pageContext(), holidayPage(), row);
}

void frmemployee::Command12_Click() {
    if (listHasRows(ListView8, Command11, Command12))
        if (QTreeWidgetItem* row = selectedRow(ListView8))
            pages::deleteHoliday(pageContext(), holidayPage(), row);
}

// ---- Absence ----------------------------------------------------------------------------

void frmemployee::Command42_Click() {
    pages::absent(pageContext(), ListView6);
}

void frmemployee::Command16_Click() {
    if (readyForSubrecord())
        pages::addAbsence(pageContext(), ListView6);
}

void frmemployee::Command18_Click() {
    // Unlike the other pages, Edit on an empty absence list leaves the buttons alone;
    // only Delete disables them.
    if (QTreeWidgetItem* row = selectedRow(ListView6))
        editAbsenceRow(row, false);
}

void frmemployee::editAbsenceRow(QTreeWidgetItem* row, bool doubleClick) {
    pages::editAbsence(pageContext(), row, doubleClick);
}

void frmemployee::Command17_Click() {
    if (listHasRows(ListView6, Command18, Command17))
        if (QTreeWidgetItem* row = selectedRow(ListView6))
            pages::deleteRow(pageContext(), Table::Absence, row);
}

// ---- Job history ------------------------------------------------------------------------

void frmemployee::Command1_Click() {
    // The list gets its current-job row once the page has been shown with a position.
    if (ListView2->topLevelItemCount() == 0) {
        session_.prompter().inform(QStringLiteral("You cannot enter information at this time"));
        return;
    }
    if (!guarded(session_.prompter(), [this] { loadcombos(); }))
        return;
    if (!readyForSubrecord())
        return;
    const pages::JobDetailsChange change = pages::addJob(pageContext(), ListView2, txtStartDate->text());
    applyJobChange(change);
    if (change.currentJob) {
        // A new current job typed without a position or salary keeps those of the Job
        // Details page; a blank cell would otherwise look like a change to the page sync,
        // which would then file the new job a second time at the save.
        QTreeWidgetItem* current = ListView2->topLevelItem(0);
        if (current->text(1).trimmed().isEmpty())
            current->setText(1, txtCompPos->currentText());
        if (current->text(2).trimmed().isEmpty())
            current->setText(2, Check1->text());
        // Filed, unless an earlier change still waits in the list for the save.
        bool waiting = false;
        for (int i = 1; i < ListView2->topLevelItemCount(); ++i)
            waiting = waiting || ListView2->topLevelItem(i)->data(0, Qt::UserRole).toString().isEmpty();
        state_.currentJobFiled = !waiting;
    }
}

void frmemployee::Command3_Click() {
    if (listHasRows(ListView2, Command3, Command2))
        if (QTreeWidgetItem* row = selectedRow(ListView2))
            editJobRow(row);
}

void frmemployee::editJobRow(QTreeWidgetItem* row) {
    applyJobChange(pages::editJob(pageContext(), ListView2, row));
}

void frmemployee::Command2_Click() {
    if (listHasRows(ListView2, Command3, Command2))
        if (QTreeWidgetItem* row = selectedRow(ListView2))
            pages::deleteJob(pageContext(), ListView2, row);
}

void frmemployee::applyJobChange(const pages::JobDetailsChange& change) {
    if (!change.currentJob)
        return;
    if (!change.position.isEmpty()) {
        // Picking the entry counts as a choice of position (the flag the save reads);
        // setnew then keeps its id. A name that is not in the list stays as text.
        txtCompPos->setEditText(change.position);
        setnew(QStringLiteral("Position"), change.position);
    }
    if (!change.salary.isEmpty())
        Check1->setText(change.salary);
    Text5->setText(change.jhdate);
    Text12->setPlainText(change.jhnote);
}

// ---- Documents --------------------------------------------------------------------------

void frmemployee::Command25_Click() {
    if (readyForSubrecord())
        pages::attachDocument(pageContext(), ListView7);
}

void frmemployee::Command43_Click() {
    if (QTreeWidgetItem* row = selectedRow(ListView7))
        pages::editDocument(pageContext(), row);
}

void frmemployee::Command24_Click() {
    if (QTreeWidgetItem* row = selectedRow(ListView7))
        pages::detachDocument(pageContext(), row);
}

} // namespace qf
