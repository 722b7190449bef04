#pragma once

#include <functional>
#include <optional>

#include <QStringList>

#include "childwindow.h"
#include "rowmerge.h"
#include "trainingrules.h"
#include "trainingstore.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qf {

class Session;

// The programme as the window's boxes hold it: what a save stores, and the texts it was
// read from (a box whose text is no value of its field counts as changed, whatever is
// stored).
struct TypedProgramme {
    Programme row;
    training::ProgrammeInput input;
};

// One training programme: its course, dates, time, place, instructor, description and
// price, and the employees booked on it. A booking is stored the moment it is made (the
// first one stores a new programme together with it); OK stores the programme's fields
// and closes the window. Several windows may be open, each on its own programme.
class frmtraining : public ChildWindow {
    Q_OBJECT
public:
    explicit frmtraining(Session& session, QWidget* parent = nullptr);

    // Fills the window from the stored programme and its bookings; from then on it is a
    // stored programme's window. Reports each error and goes on, but for a programme
    // someone else deleted: that is told once, gone runs (its list drops the row), and
    // load returns false with nothing shown.
    bool load(int training_ID, const std::function<void()>& gone = {});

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
    void addFields();
    training::ProgrammeInput input() const;
    // The programme as the boxes hold it now.
    Programme programme() const;
    TypedProgramme typed() const;
    // The boxes as OK stores them; none when a box cannot be stored at all (its message
    // shown). OK's other checks see the programme as it would be stored.
    std::optional<TypedProgramme> typedSave();
    // False after showing the refusal, on the box it names.
    bool accepted(const std::optional<training::Refusal>& refused);
    // The programme's own course (as loaded, or as added through "..."), shown in the
    // course box whether or not the box lists it.
    void setCourse(int id, const QString& title);
    // Runs a booking or its removal on the stored programme as this window shows it,
    // asking first when someone else changed the programme meanwhile (yesDoes: what Yes
    // does, as saveOverStored asks it); once written, listIt shows it in the list.
    // Written over their change, the window then takes the programme as stored
    // (takeStored).
    void overLoaded(const std::function<SaveOutcome(const RowVersion&)>& write, const QString& yesDoes,
                    const std::function<void()>& listIt);
    // The programme and its bookings as stored now: the boxes the user left alone show
    // it, the others keep what was typed for OK to merge (see RowMerge::take).
    void takeStored();
    bool isBooked(int personId) const;
    void addBooked(int personId, const QString& text);

    Session& session_;
    bool isNew_ = true;
    int trainingId_ = 0;
    // The programme's own course and the title the course box showed for it.
    int courseId_ = 0;
    QString courseTitle_;
    // The stored programme as loaded, as first stored here or as last taken, field by
    // field.
    RowMerge<Programme, TypedProgramme> merge_{QStringLiteral("training programme")};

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
