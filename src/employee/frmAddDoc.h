#pragma once

#include <QSqlDatabase>

#include "recorddialog.h"

namespace qf::subrecords {
struct DocumentRow;
}

namespace qf {

// A document as the dialog shows it: description, the file's full path and notes.
struct DocumentEntry {
    QString title;
    QString path;
    QString notes;
};

// A document linked to an employee. dirty tells the caller whether a box changed after
// the dialog opened or after load.
class frmAddDoc : public EntryDialog<DocumentEntry> {
    Q_OBJECT
public:
    explicit frmAddDoc(Session& session, QWidget* parent = nullptr);

    DocumentEntry entry() const override;
    void setEntry(const DocumentEntry& entry) override;
    // OK's checks of the boxes, each refusal said; true when they pass. An Edit runs them
    // again once the boxes show what someone else stored meanwhile.
    bool entryPasses();

    bool dirty() const { return dirty_; }
    // Fills the boxes from the stored document (on the connection the employee window
    // writes on, so a document of an unsaved employee is found). Throws DbError, or
    // AppError NotFound when the document is gone (the boxes then keep what they held).
    void load(const QSqlDatabase& db, int documentID);
    // The same from the document as read.
    void load(const subrecords::DocumentRow& doc);

public slots:
    void Command1_Click();
    void Command3_Click();

private:
    QLineEdit* Text1;      // description
    QLineEdit* Text2;      // location: the file's full path
    QPlainTextEdit* Text3; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3; // browse
    bool dirty_ = false;
};

} // namespace qf
