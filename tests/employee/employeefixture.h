#pragma once

// Helpers shared by the employee window tests: opening windows the way their callers
// do, finding controls by name, and closing windows at the end of a test.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "db.h"
#include "frmemployee.h"
#include "testsession.h"

namespace fixture {

using qf::frmemployee;
using qf::Sql;

inline void flush();

// Closes (and destroys) a window when the test ends, before its session goes.
struct Window {
    QPointer<frmemployee> w;
    explicit Window(frmemployee* window = nullptr) : w(window) {}
    ~Window() {
        if (w)
            w->close();
        flush();
        delete w.data();
    }
    frmemployee* operator->() const { return w.data(); }
    operator frmemployee*() const { return w.data(); }
};

// The main window's New Employee: isnew, then loadcombos.
inline frmemployee* openNew(qf::test::TestSession& ts) {
    auto* w = new frmemployee(ts.session());
    w->isnew(true);
    w->loadcombos();
    return w;
}

// The employee list's double-click: loadcombos, then loadperson.
inline frmemployee* openStored(qf::test::TestSession& ts, int id) {
    auto* w = new frmemployee(ts.session());
    w->loadcombos();
    w->loadperson(QString::number(id));
    return w;
}

template <class T = QWidget> T* control(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The text a control shows; a tick box shows "ticked" or "".
inline QString shown(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return e->text();
    if (auto* b = qobject_cast<QComboBox*>(c))
        return b->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(c))
        return p->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(c))
        return l->text();
    if (auto* k = qobject_cast<QCheckBox*>(c))
        return k->isChecked() ? QStringLiteral("ticked") : QString();
    return QString();
}

// Types into a control as a user would ("ticked" ticks a box).
inline void type(QWidget* c, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->clear();
        if (!e->inputMask().isEmpty())
            e->setCursorPosition(0);
        QTest::keyClicks(e, text);
    } else if (auto* b = qobject_cast<QComboBox*>(c)) {
        b->setEditText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
        p->setPlainText(text);
    } else if (auto* k = qobject_cast<QCheckBox*>(c)) {
        k->setChecked(text == u"ticked");
    }
}

inline void leave(QWidget* c) {
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &ev);
}

// Lets windows that closed themselves finish going.
inline void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void click(QWidget* w, const char* button) {
    QTest::mouseClick(control<QWidget>(w, button), Qt::LeftButton);
    flush();
}

inline int addLookup(const QSqlDatabase& db, const char* table, const char* column, const char* idcol,
                     const QString& name) {
    return Sql(db,
               QStringLiteral("insert into %1 (%2) values (?) returning %3")
                   .arg(QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(idcol)))
        .bind(name)
        .execReturningId();
}
inline int addPosition(const QSqlDatabase& db, const QString& name) {
    return addLookup(db, "Position", "Position_name", "PositionID", name);
}
inline int addCompany(const QSqlDatabase& db, const QString& name) {
    return addLookup(db, "Company", "Company_Name", "Company_ID", name);
}

// Ann Lee, a clerk on 20000 since 1 January 2020 (the current job's note "first job").
inline int storedEmployee(const QSqlDatabase& db, int positionId, const QDate& jobStart = QDate(2020, 1, 1)) {
    return Sql(db, "insert into Person (FirstNames, Surname, StartDate, JHDate, jhnote, Salary, Position_ID) "
                   "values ('Ann', 'Lee', ?, ?, 'first job', 20000, ?) returning Person_ID")
        .bind(QDate(2020, 1, 1))
        .bind(jobStart)
        .bind(positionId)
        .execReturningId();
}

inline QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariant& arg = QVariant()) {
    Sql q(db, sql);
    if (arg.isValid())
        q.bind(arg);
    return q.execScalar();
}

inline int count(const QSqlDatabase& db, const QString& sql) {
    return scalar(db, sql).toInt();
}

inline QStringList rowTexts(QTreeWidget* list, int column = 0) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

} // namespace fixture
