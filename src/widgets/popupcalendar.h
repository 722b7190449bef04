#pragma once

#include <functional>

#include <QDate>
#include <QFrame>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace qf {

class Session;

// A month calendar that pops up beside a date box, in a frame of its own that closes
// on a pick, on Esc or on a click elsewhere. It never takes room in the window's
// layout. The calendar widget carries the window's documented name (MonthView1, ...).
class PopupCalendar : public QFrame {
    Q_OBJECT
public:
    PopupCalendar(QWidget* owner, const char* calendarName);

    QCalendarWidget* calendar() const { return calendar_; }
    // Shows the calendar on that day just below the anchor (above it where the screen
    // ends).
    void popupBeside(QWidget* anchor, const QDate& day);

signals:
    void picked(const QDate& day);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCalendarWidget* calendar_;
};

// What a date box's "..." button does.
struct DatePickerOptions {
    // The day the calendar opens on; default: the box's date, else today.
    std::function<QDate()> startDay;
    // Runs after a picked day has been written into the box (checks that follow a pick).
    std::function<void(const QDate&)> afterPick;
};

// Wires a "..." button to its date box: the first press creates the calendar (so a
// window with many date boxes builds none it does not show), every press pops it up
// beside the box, and a picked day is written into the box in the session's short-date
// format, which the box follows from then on (followDateOrder). A blank the box shows for
// no date is no part of what its user types (blankMeansNoDate). Returns nothing; the
// calendar is found later as the owner's child of that name.
void attachDatePicker(Session& session, QPushButton* button, QLineEdit* box, const char* calendarName,
                      DatePickerOptions options = {});

} // namespace qf
