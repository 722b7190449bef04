#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

#include "lookupstore.h"
#include "popupcalendar.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QSqlDatabase;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class Prompter;
class Session;
enum class SaveEnd;
enum class StoreTry;

// A modal record dialog: OK checks the entries, sets ok and hides the dialog; the
// caller reads what it holds, writes the database and destroys the dialog. Cancel
// hides it with ok false. Run through runUntilStored, OK stores what the dialog holds
// before it hides, with the dialog still on screen.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    RecordDialog(Session& session, const char* name, const QString& caption, QWidget* parent);
    ~RecordDialog() override;

    bool ok() const { return ok_; }

    // Runs the dialog through the session's DialogRunner until the caller has stored
    // what it holds: each OK that passes the dialog's checks calls store(), which writes
    // (showing its own message when it cannot) and returns true when done; false keeps
    // the dialog open with its boxes as typed. The dialog stays shown, where its user
    // put it, while store() asks or refuses. Returns true once stored, false when the
    // user cancels.
    bool runUntilStored(const std::function<bool()>& store);
    // OK, Cancel and the close box end a run of the dialog here.
    void done(int result) override;
    // How a run of the dialog over a stored record ended.
    enum class End {
        Stored,
        Cancelled,
        Gone, // the record was deleted by someone else meanwhile (told): its list drops the row
    };
    // The same for a save that may find its record gone (see trySaveOver): the dialog shows
    // again after a refused try, and closes once stored, or once the record is gone.
    End runUntilSaved(const std::function<StoreTry()>& store);

protected:
    // Sets ok and hides the dialog; under runUntilStored only once its store() is done.
    void accepted_();
    // The date-format message of the regional setting.
    void dateFormatMessage();
    void inform(const QString& text);
    // The OK (default) and Cancel buttons, right-aligned.
    QHBoxLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel);

    // The controls of a date row and their names.
    struct DateRowNames {
        const char* label;
        const char* box;
        const char* button;
        const char* calendar;
    };
    // A date row of the grid: the label, the date box (maxLength 0 keeps the box's own
    // limit) and the "..." button beside it, which pops its calendar up beside the box
    // (created on first use, named names.calendar); a picked day fills the box, then
    // afterPick runs.
    void addDateRow(QGridLayout* grid, int& row, const DateRowNames& names, const QString& labelText,
                    int maxLength, QLineEdit*& box, QPushButton*& button,
                    const std::function<void(const QDate&)>& afterPick = {});
    // The same with the calendar's options (the day it opens on, checks after a pick).
    void addDateRow(QGridLayout* grid, int& row, const DateRowNames& names, const QString& labelText,
                    int maxLength, QLineEdit*& box, QPushButton*& button, const DatePickerOptions& options);
    // A row with an editable list: its entries complete what is typed, and what is typed is
    // not added to it.
    QComboBox* addChoiceRow(QGridLayout* grid, int& row, const char* labelName, const QString& labelText,
                            const char* boxName);
    // Fills a choice list from the database and leaves its text empty; a database error
    // is shown and leaves the list empty.
    void fillChoices(QComboBox* box, QStringList (*read)(const QSqlDatabase&));
    void fillChoices(QComboBox* box, const std::function<QList<LookupRow>(const LookupStore&)>& read);
    // The notes row at the foot of a record, spanning the grid; the box takes at most 400
    // characters.
    QPlainTextEdit* addNotesRow(QGridLayout* grid, int& row, const char* labelName, const QString& labelText,
                                const char* boxName);
    // The working days between two date boxes go into the days box once both are dates.
    void proposeWorkingDays(const QLineEdit* from, const QLineEdit* to, QLineEdit* days);

    Session& session_;

private:
    bool ok_ = false;
    const std::function<bool()>* store_ = nullptr; // while runUntilStored runs
    bool refused_ = false;                         // the last store() refused, the dialog open
};

// What came of one try at storing what a record dialog holds.
enum class StoreTry {
    Stored,
    Refused, // the error was shown; the dialog shows again with its boxes as typed
    Gone,    // shown too, but no entry can mend it: nothing to try again
};

// One try at storing what a record dialog holds, for runUntilStored: runs write and shows
// an error the usual way ("Error Code : N"). A refused write leaves what was typed for
// another try, so that nothing typed is lost to it; a record deleted meanwhile is gone.
// Where write runs on a window's private connection, a lost connection is gone too: its
// transaction died with it (on the session's connection the next try connects again).
//
//     dlg.runUntilStored([&] { return tryStore(prompter, [&] { store.insert(dlg.entry()); })
//                                     != StoreTry::Refused; });
StoreTry tryStore(Prompter& prompter, const std::function<void()>& write, bool privateConnection = false);
// One try at OK's save over a stored record (RowMerge::saveOver), as tryStore runs a write:
// Stored once saved, Refused when the dialog comes back as it stands (said), Gone when the
// record was deleted meanwhile (told) or the write met an error no entry can mend.
StoreTry trySaveOver(Prompter& prompter, const std::function<SaveEnd()>& save,
                     bool privateConnection = false);

// A record dialog that edits one value: the caller fills it with setEntry() (or the
// dialog's own load) and reads entry() after OK, never the boxes themselves.
template <class Entry> class EntryDialog : public RecordDialog {
public:
    using RecordDialog::RecordDialog;
    virtual Entry entry() const = 0;
    virtual void setEntry(const Entry& entry) = 0;
};

// A box's length limits what its user types or pastes, never what the program shows in it:
// a stored text longer than the box (a figure raised by another road, a column wider than
// its box) is shown whole and, left alone, stored as it was; the user may then type as long
// a text again. Typing or pasting past the limit loses what was put in beyond it, never half
// a character.
void limitLength(QPlainTextEdit* box, int max);
// The same for a one-line box, through a validator of its own (the box takes no other). The
// box is made wide enough to show that many characters (see fitToLength).
void limitLength(QLineEdit* box, int max);
// A date box of limitLength that shows no date as a blank: the user's first edit of that
// blank drops it (and any other blank at either end of what the edit made), so that it never
// counts against the box's length and a whole date typed or pasted beside it is taken whole.
// A box without a length limit has no such limit to meet; its blank is trimmed as every typed
// date is.
void blankMeansNoDate(QLineEdit* box);
// How many characters the user can type into a box of limitLength (0 for another box).
int typingLimit(const QLineEdit* box);
// Drops every printable key but the digits and "." (backspace passes too).
void numberKeysOnly(QLineEdit* box);
// For a dialog whose buttons answer neither Enter nor Escape: none of its push buttons
// is (or becomes, on getting the focus) the default one, and Escape does not close it.
// Its close box still does. Call once its buttons exist.
void noDefaultKeys(QDialog* dialog);

} // namespace qf
