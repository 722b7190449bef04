#pragma once

#include <array>
#include <functional>

#include <QStringList>

#include "childwindow.h"
#include "trainingrules.h"
#include "trainingstore.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qf {

class Session;

// One training programme: its course, dates, time, place, instructor, description and
// price, and the employees booked on it. A booking is stored the moment it is made (the
// first one stores a new programme together with it); OK stores the programme's fields
// and closes the window. Several windows may be open, each on its own programme.
class frmtraining : public ChildWindow {
    Q_OBJECT
public:
    explicit frmtraining(Session& session, QWidget* parent = nullptr);

    // Fills the window from the stored programme and its bookings; from then on it is a
    // stored programme's window. Reports each error and goes on.
    void load(int training_ID);

    bool isNew() const { return isNew_; }
    int programmeId() const { return trainingId_; }
    // The course OK would store the programme with; 0 for none.
    int courseId() const;

private slots:
    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();

private:
    void loadcombos();
    training::ProgrammeInput input() const;
    // The programme as the boxes hold it now.
    Programme programme() const;
    // False after showing the refusal, on the box it names.
    bool accepted(const std::optional<training::Refusal>& refused);
    // The programme's own course (as loaded, or as added through "..."), shown in the
    // course box whether or not the box lists it.
    void setCourse(int id, const QString& title);
    // Runs a booking or its removal on the stored programme as this window shows it,
    // asking first when someone else changed the programme meanwhile (yesDoes: what Yes
    // does, as saveOverStored asks it); once written, listIt shows it in the list.
    // Written over their change, the window then shows the programme as stored
    // (showStored).
    void overLoaded(const std::function<SaveOutcome(const RowVersion&)>& write, const QString& yesDoes,
                    const std::function<void()>& listIt);
    // The stored programme's fields in the boxes, and its version as the one the window's
    // writes go over. With keepTyped, a box whose text is no longer the one it was last
    // given from the store keeps what the user typed.
    void showProgramme(const Programme& p, bool keepTyped);
    // The programme and its bookings as stored now, the boxes the user changed as typed.
    void showStored();
    // Once a new programme is stored from the boxes: what they show is what is stored.
    void showAsStored();
    // The boxes of the programme's fields other than its course, in showProgramme's order.
    std::array<QLineEdit*, 7> fieldBoxes() const;
    bool isBooked(int personId) const;
    void addBooked(int personId, const QString& text);

    Session& session_;
    bool isNew_ = true;
    int trainingId_ = 0;
    // The stored programme's version as loaded, as first stored here, or as last shown
    // by showStored.
    QString version_;
    // The programme's own course and the title the course box showed for it.
    int courseId_ = 0;
    QString courseTitle_;
    // The course and the field texts (in fieldBoxes() order) as last given from the store,
    // or as the new window starts: a box that still shows them is one the user left alone.
    int shownCourseId_ = 0;
    QString shownCourseTitle_;
    QStringList shownFields_;

    QComboBox* Text3;
    QPushButton* Command5;
    QLineEdit* Text1;
    QPushButton* Command6;
    QLineEdit* Text7;
    QPushButton* Command7;
    QLineEdit* Text2;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text8;
    QComboBox* Combo1;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace qf
