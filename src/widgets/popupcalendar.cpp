/*
 * PopupCalendar is a Qt::Popup frame holding a calendar; clicking or activating a date hides it
 * and emits picked. popupBeside places it below its anchor, moving it above or to the left so it
 * stays on the anchor's screen. attachDatePicker creates the popup on the first button press,
 * parented to the box. It writes each picked date into the box in the session's short-date format,
 * then runs afterPick.
 */
#include "popupcalendar.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dateorder.h"
#include "recorddialog.h"
#include "session.h"

namespace qf {

PopupCalendar::PopupCalendar(QWidget* owner, const char* calendarName)
    : QFrame(owner, Qt::Popup), calendar_(new QCalendarWidget(this)) {
    setObjectName(QString::fromLatin1(calendarName) + QStringLiteral("_popup"));
    calendar_->setObjectName(QString::fromLatin1(calendarName));
    calendar_->setGridVisible(true);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) {
        hide();
        emit picked(d);
    });
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) {
        hide();
        emit picked(d);
    });
}

void PopupCalendar::popupBeside(QWidget* anchor, const QDate& day) {
    if (day.isValid())
        calendar_->setSelectedDate(day);
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        // When there is no room below, the popup is placed so its bottom meets the anchor's top;
        // an anchor top at y 900 with a popup 250 high gives y 650.
        if (at.y() + height() > room.bottom())
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        if (at.x() + width() > room.right())
            at.setX(room.right() - width());
        // Clamped to the left and top edges last, so a popup larger than the screen keeps its
        // top-left corner visible.
        at.setX(std::max(at.x(), room.left()));
        at.setY(std::max(at.y(), room.top()));
    }
    move(at);
    show();
    calendar_->setFocus();
}

void PopupCalendar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

void attachDatePicker(Session& session, QPushButton* button, QLineEdit* box, const char* calendarName,
                      DatePickerOptions options) {
    followDateOrder(session, box);
    blankMeansNoDate(box);
    // Kept in the mutable lambda's own copy, so the popup made on the first press is reused. As a
    // QPointer it reads null if the popup was deleted, and a new one is made.
    QPointer<PopupCalendar> popup;
    const QByteArray name(calendarName);
    QObject::connect(button, &QPushButton::clicked, box, [&session, box, name, options, popup]() mutable {
        if (!popup) {
            popup = new PopupCalendar(box, name.constData());
            QObject::connect(popup, &PopupCalendar::picked, box, [&session, box, options](const QDate& d) {
                box->setText(session.shortdate.format(d));
                if (options.afterPick)
                    options.afterPick(d);
            });
        }
        // An invalid date, from box text that does not parse or from startDay, falls back to
        // today.
        QDate day = options.startDay ? options.startDay() : session.shortdate.parse(box->text());
        if (!day.isValid())
            day = session.clock().today();
        popup->popupBeside(box, day);
    });
}

} // namespace qf

#include "moc_popupcalendar.cpp"
