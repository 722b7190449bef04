#pragma once

// Two users, each in a session of their own, on one stored record: the first saves a change
// of one box while the second has the record open; the second then saves a change of another
// box, or finds that the first deleted the record. Every window that saves over a stored row
// is tested this way; a test describes its records as SharedRecordCases and runs each through
// secondSaveOfOneRecord. Link qf_main to use it.

#include <functional>

#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QTest>

#include "mainwindowtest.h"
#include "seams.h"
#include "testsession.h"
#include "windowtest.h"

namespace qf::test {

// One user's edit of the record as that user reaches it: the record is opened from the main
// window, meanwhile runs while it is open (before OK), the text goes into the box and OK is
// pressed. When stillOpen is set the save must be refused and leave the record open (its
// window, or its dialog shown again); stillOpen gets it. When left is set, the window the
// edit was made from stays open and left gets it.
struct UserEdit {
    const char* box;
    QString text;
    std::function<void()> meanwhile = {};
    std::function<void(QWidget*)> stillOpen = {};
    QPointer<QWidget>* left = nullptr;
};

// A record two users edit at once.
struct SharedRecordCase {
    QString thing; // as the messages name it
    // Stores the record both users open, on the first user's connection; its id.
    std::function<int(const QSqlDatabase&)> seed;
    // The two columns the users change, as stored; {"gone"} once the row is deleted.
    std::function<QStringList(const QSqlDatabase&, int)> stored;
    // The first user's delete of the record.
    std::function<void(const QSqlDatabase&, int)> remove;
    // One user's edit (UserEdit) through that user's main window.
    std::function<void(MainWindowTest&, TestSession&, int, const UserEdit&)> edit;
    // The box the first user changes, what is typed and what its column then holds; the same
    // for the second user's box.
    const char* boxA;
    QString typedA;
    QString storedA;
    const char* boxB;
    QString typedB;
    QString storedB;
    // The button that ends a refused record (the window's or the dialog's Cancel).
    const char* cancel;
    // What a deleted record leaves stored (default: {"gone"}).
    std::function<QStringList(const QStringList& before)> afterDelete = {};
    // Whether the record can be deleted at all (default: yes).
    bool deletable = true;
    // When set, the second user's edit leaves its window open, and this checks it after the
    // edit (deleted: the first user deleted the record; kept: the second user kept the first
    // user's change) and closes it.
    std::function<void(QWidget*, bool deleted, bool kept)> afterSecond = {};
};

inline QString changedMeanwhileQuestion(const QString& thing) {
    return QStringLiteral("This ") + thing +
           QStringLiteral(" has been changed by someone else since you opened it. Save your changes over "
                          "theirs?");
}

inline QString deletedMeanwhileMessage(const QString& thing) {
    return QStringLiteral("This ") + thing +
           QStringLiteral(" has been deleted by someone else since you opened it. Your changes cannot be "
                          "saved.");
}

// The rows of a test of secondSaveOfOneRecord: each record kept (the second user answers No),
// written over (Yes) and, where it can be deleted, deleted.
inline void secondSaveRows(const QMap<QString, SharedRecordCase>& cases) {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("answer");
    const auto no = int(Prompter::Answer::No);
    const auto yes = int(Prompter::Answer::Yes);
    for (auto c = cases.cbegin(); c != cases.cend(); ++c) {
        QTest::addRow("%s, kept", qPrintable(c.key())) << c.key() << false << no;
        QTest::addRow("%s, written over", qPrintable(c.key())) << c.key() << false << yes;
        if (c->deletable)
            QTest::addRow("%s, deleted", qPrintable(c.key())) << c.key() << true << -1;
    }
}

// The second user saves over a record the first changed or deleted meanwhile. Asked, No keeps
// the first user's change and leaves the second's record open as typed; Yes writes the second
// user's box over the first user's save. A deleted record is told and nothing is stored.
inline void secondSaveOfOneRecord(const SharedRecordCase& c, bool deleted, int answer) {
    TestSession a;
    QF_CONNECT(a);
    TestSession b;
    QF_CONNECT_BESIDE(b, a);
    const int id = c.seed(a.db());
    const QStringList before = c.stored(a.db(), id);
    const bool kept = !deleted && answer == int(Prompter::Answer::No);
    {
        MainWindowTest ma(a);
        MainWindowTest mb(b);
        UserEdit second{c.boxB, c.typedB};
        if (deleted) {
            second.meanwhile = [&] { c.remove(a.db(), id); };
        } else {
            second.meanwhile = [&] { c.edit(ma, a, id, {c.boxA, c.typedA}); };
            b.prompter.answer(Prompter::Answer(answer));
        }
        if (answer != int(Prompter::Answer::Yes)) {
            // Refused: the record stays open with what was typed, until Cancel.
            second.stillOpen = [&](QWidget* w) {
                QCOMPARE(shown(w, c.boxB), c.typedB);
                press(w, c.cancel);
            };
        }
        QPointer<QWidget> left;
        if (c.afterSecond)
            second.left = &left;
        c.edit(mb, b, id, second);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(a.prompter.texts(), QStringList());
        QCOMPARE(b.prompter.texts(),
                 QStringList{deleted ? deletedMeanwhileMessage(c.thing) : changedMeanwhileQuestion(c.thing)});
        if (!deleted) {
            QCOMPARE(b.prompter.shown().first().buttons, Prompter::Buttons::YesNo);
            QCOMPARE(b.prompter.shown().first().defaultAnswer, Prompter::Answer::No);
        }
        if (c.afterSecond) {
            QVERIFY2(left, "the window the record was edited from closed");
            c.afterSecond(left, deleted, kept);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(ma.openFrames(), 0);
        QCOMPARE(mb.openFrames(), 0);
    }
    QStringList expected = before;
    if (deleted)
        expected = c.afterDelete ? c.afterDelete(before) : QStringList{QStringLiteral("gone")};
    else if (kept)
        expected[0] = c.storedA;
    else
        expected[1] = c.storedB; // over the first user's save, with the box as the second loaded it
    QCOMPARE(c.stored(a.db(), id), expected);
    QF_VERIFY_CLEAN(a);
    QF_VERIFY_CLEAN(b);
}

} // namespace qf::test
