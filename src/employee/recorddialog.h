#pragma once

#include <QDialog>

class QCalendarWidget;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class Session;

// The employee window's record dialogs: OK checks the entries, sets ok and hides the
// dialog; the caller reads the boxes, writes the database and destroys the dialog.
// Cancel hides it with ok false.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    RecordDialog(Session& session, const char* name, const QString& caption, QWidget* parent);

    bool ok() const { return ok_; }

protected:
    // Sets ok and hides the dialog.
    void accepted_();
    // A "..." button shows its calendar when hidden and hides it when shown.
    static void toggle(QCalendarWidget* calendar);
    // A picked day goes into the date box in the short-date format; the calendar hides.
    void pick(QCalendarWidget* calendar, QLineEdit* box, const QDate& date);
    // A month calendar, hidden until its button is pressed, showing today.
    QCalendarWidget* makeCalendar(const char* name);
    // The date-format message of the regional setting.
    void dateFormatMessage();
    void inform(const QString& text);
    // The OK (default) and Cancel buttons, right-aligned.
    QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel);

    Session& session_;

private:
    bool ok_ = false;
};

// Cuts a multi-line box's text to at most max characters as it is typed or pasted.
void limitLength(QPlainTextEdit* box, int max);
// Drops every printable key but the digits and "." (backspace passes too).
void numberKeysOnly(QLineEdit* box);

} // namespace qf
