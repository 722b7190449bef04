#pragma once

// What the training tests share: a few employees and courses, and readers of the
// training tables.
#include <QListWidget>
#include <QStringList>

#include "TrainingList.h"
#include "db.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "seed.h"
#include "trainingrules.h"

namespace trainingtest {

struct People {
    int ann = 0;  // Archer, Ann
    int bob = 0;  // Baker, Bob
    int lee = 0;  // Left, Lee: a leaver
    int gail = 0; // Gone, Gail: deleted
    int fire = 0; // "Fire Safety"
    int aid = 0;  // "First Aid"

    QString text(int id) const {
        if (id == ann)
            return qf::training::personText(id, "Archer", "Ann");
        if (id == bob)
            return qf::training::personText(id, "Baker", "Bob");
        if (id == lee)
            return qf::training::personText(id, "Left", "Lee");
        return qf::training::personText(id, "Gone", "Gail");
    }
};

inline People seed(const QSqlDatabase& db) {
    using qf::test::addPerson;
    using qf::test::insertRow;
    People p;
    p.bob = addPerson(db, "Baker", "Bob");
    p.ann = addPerson(db, "Archer", "Ann");
    p.lee = addPerson(db, "Left", "Lee", {{"HasLeft", 1}});
    p.gail = addPerson(db, "Gone", "Gail", {{"BlnDeleted", 1}});
    p.aid = insertRow(db, "Courses", {{"Title", "First Aid"}}, "Course_ID");
    p.fire = insertRow(db, "Courses", {{"Title", "Fire Safety"}}, "Course_ID");
    return p;
}

// A stored programme: start 1 March 2026 at 09:30 in Room 1 unless told otherwise.
inline int addProgramme(const QSqlDatabase& db, QVariant courseId, const QDate& start = QDate(2026, 3, 1),
                        const QString& location = "Room 1") {
    return qf::test::insertRow(db, "Training",
                               {{"tdate", start},
                                {"Edate", start.addDays(1)},
                                {"TTime", "09:30"},
                                {"Course_ID", courseId},
                                {"Location", location},
                                {"Instructor", "Ms Teach"},
                                {"Description", ""},
                                {"price", "12.5"}},
                               "Training_ID");
}

inline void book(const QSqlDatabase& db, int trainingId, int personId) {
    qf::test::insertRowNoId(db, "PersonTraining", {{"person_id", personId}, {"Training_ID", trainingId}});
}

// Every programme as "start|end|time|course|location|instructor|description|price|deleted",
// "-" for NULL, by id.
inline QStringList programmes(const QSqlDatabase& db) {
    qf::Sql q(db, "select concat_ws('|', coalesce(tdate::text, '-'), coalesce(Edate::text, '-'), TTime, "
                  "coalesce(Course_ID::text, '-'), Location, Instructor, Description, "
                  "coalesce(trim_scale(price)::text, '-'), BlnDeleted) from Training order by Training_ID");
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Every booking as "training person", in that order.
inline QStringList bookings(const QSqlDatabase& db) {
    qf::Sql q(db,
              "select Training_ID || ' ' || person_id from PersonTraining order by Training_ID, person_id");
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Makes the server refuse every insert, update or delete of the table.
inline void refuse(const QSqlDatabase& db, const QString& event, const QString& table) {
    qf::execDirect(db, "create or replace function refuse() returns trigger language plpgsql as "
                       "$$ begin raise exception 'refused by the test'; end $$");
    qf::execDirect(db,
                   QString("create trigger refuse_%1 before %1 on %2 for each row execute function refuse()")
                       .arg(event, table));
}

// A stored programme as its user opens it: Edit Programme, then the first row of the list.
inline qf::frmtraining* openFromList(qf::test::MainWindowTest& mw) {
    if (!mw.choose("mnuTrainingEdit"))
        return nullptr;
    qf::test::doubleClickRow(qf::test::listOf(mw.newest<qf::TrainingList>()), 0);
    return mw.newest<qf::frmtraining>();
}

// Picks the employee in the programme window and presses Schedule.
inline void schedule(QWidget* w, const QString& employee) {
    qf::test::type(w, "Combo1", employee);
    qf::test::press(w, "Command1");
}

// The employees a programme window lists as booked, top to bottom.
inline QStringList booked(QWidget* w) {
    QStringList out;
    auto* list = w->findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline void allow(const QSqlDatabase& db, const QString& event, const QString& table) {
    qf::execDirect(db, QString("drop trigger refuse_%1 on %2").arg(event, table));
}

} // namespace trainingtest
