/*
 * Gives the organisation tests small data sets and UI helpers. PersonSpec describes a person, and
 * the insert helpers write rows and return their new ids. count reads one scalar, and column reads
 * the texts of one list column. doubleClick and flushDeletes drive the widgets the way a user and
 * the event loop would.
 */
#pragma once

// Small data sets shared by the organisation tests.

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include "db.h"

namespace orgtest {

// Flags default to 0 and ids to null integers, so a test sets only the names and the fields it
// checks.
struct PersonSpec {
    QString firstNames;
    QString surname;
    QDate dob = {};
    int hasLeft = 0;
    int deleted = 0;
    QVariant departmentId = qf::nullInt();
    QVariant positionId = qf::nullInt();
    QVariant locationId = qf::nullInt();
    QVariant companyId = qf::nullInt();
    QString lineManager = {};
    int isManager = 0;
    int firstAider = 0;
    QDate firstAiderDate = {};
    QDate startDate = {};
    QDate finishDate = {};
};

// Values are bound in the same order as the insert's column list. A null lineManager is stored as
// an empty string, not NULL. The new Person_ID comes back through the returning clause.
inline int addPerson(const QSqlDatabase& db, const PersonSpec& p) {
    return qf::Sql(db, "insert into Person (FirstNames, Surname, DOB, HasLeft, BlnDeleted, Department_ID, "
                       "Position_ID, Location_ID, Company_ID, Line_Manager, IsManager, firstaider, "
                       "firstaiderdate, StartDate, FinishDate) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning Person_ID")
        .bind(p.firstNames)
        .bind(p.surname)
        .bind(qf::dateOrNull(p.dob))
        .bind(p.hasLeft)
        .bind(p.deleted)
        .bind(p.departmentId)
        .bind(p.positionId)
        .bind(p.locationId)
        .bind(p.companyId)
        .bind(p.lineManager.isNull() ? QString("") : p.lineManager)
        .bind(p.isManager)
        .bind(p.firstAider)
        .bind(qf::dateOrNull(p.firstAiderDate))
        .bind(qf::dateOrNull(p.startDate))
        .bind(qf::dateOrNull(p.finishDate))
        .execReturningId();
}

// table, column and idColumn are spliced into the SQL text by arg and only name is bound, so the
// first three must be plain identifiers.
inline int addNamed(const QSqlDatabase& db, const QString& table, const QString& column, const QString& name,
                    const QString& idColumn) {
    return qf::Sql(db, QString("insert into %1 (%2) values (?) returning %3").arg(table, column, idColumn))
        .bind(name)
        .execReturningId();
}

// A default, invalid bound value binds nothing, so sql with no placeholder works. The scalar
// result is converted with toInt.
inline int count(const QSqlDatabase& db, const QString& sql, const QVariant& bound = QVariant()) {
    qf::Sql q(db, sql);
    if (bound.isValid())
        q.bind(bound);
    return q.execScalar().toInt();
}

// The texts of one column of a list, top to bottom.
inline QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(col);
    return out;
}

// A real double-click on a row (the press first, as a user's mouse sends it).
inline void doubleClick(QTreeWidget* list, QTreeWidgetItem* item) {
    // The centre of the item's visual rect is in viewport coordinates, which is where QTest sends
    // the clicks.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Lets windows closed with WA_DeleteOnClose be deleted.
inline void flushDeletes() {
    // Runs pending DeferredDelete events without starting an event loop, so QPointers to closed
    // windows become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace orgtest
