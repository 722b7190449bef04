// A window of the toolkit deleted while it is shown on its own: its own members are gone
// before Qt hides it, and hiding it hands the focus away from its lookup box, whose text
// box then reports its editing finished. That must reach neither the window's handlers
// nor anyone else. CTest runs this under valgrind's memcheck, where a handler that writes
// to a member already destroyed is an error.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "childwindow.h"
#include "lookupcombo.h"
#include "recorddialog.h"
#include "testsession.h"
#include "widgets.h"

using namespace qf;
using namespace qf::test;

namespace {

// What the windows below share: a lookup box showing a loaded entry, as a record window
// shows a stored record's, a one-line box to move the focus to, and a handler that keeps
// the box's text, as the user leaves it, in a member of the window.
template <class Base> class PickingWindow : public Base {
public:
    template <class... Args> explicit PickingWindow(Args&&... args) : Base(std::forward<Args>(args)...) {
        box = makeLookupCombo(this, "Combo1");
        fillLookupCombo(box, QStringList{"Accounts", "Payroll", "Sales"});
        box->setEditText(QStringLiteral("Payroll"));
        auto* other = make<QLineEdit>(this, "Text1");
        auto* grid = new QGridLayout(this);
        grid->addWidget(box, 0, 0);
        grid->addWidget(other, 1, 0);
        QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                         [this] { picked = box->currentText(); });
    }

    QComboBox* box;
    // Made on the heap, so that a write to it once it is destroyed touches freed memory.
    QString picked = QString::fromLatin1("never left");
};

class PickingChildWindow : public PickingWindow<ChildWindow> {};

class PickingDialog : public PickingWindow<RecordDialog> {
public:
    explicit PickingDialog(Session& session) : PickingWindow(session, "PickingDialog", QString(), nullptr) {}
};

// Shows the window on its own, active, with the focus in its lookup box; false when it
// cannot be.
bool showWithFocusInBox(QWidget* window, QComboBox* box) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    box->lineEdit()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return box->hasFocus();
}

} // namespace

class TestTeardown : public QObject {
    Q_OBJECT
private slots:
    void windowDeletedWhileShown_data() {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("child window") << false;
        QTest::newRow("record dialog") << true;
    }
    void windowDeletedWhileShown() {
        QFETCH(bool, dialog);
        TestSession ts;
        const auto open = [&]() -> std::unique_ptr<QWidget> {
            if (dialog)
                return std::make_unique<PickingDialog>(ts.session());
            return std::make_unique<PickingChildWindow>();
        };
        const auto boxOf = [](QWidget* w) { return w->findChild<QComboBox*>(QStringLiteral("Combo1")); };
        const auto pickedIn = [&](QWidget* w) {
            return dialog ? static_cast<PickingDialog*>(w)->picked
                          : static_cast<PickingChildWindow*>(w)->picked;
        };

        // While the window lives, the box's loss of the focus runs the handler that the
        // teardown must not reach. It picks no entry by the text.
        std::unique_ptr<QWidget> living = open();
        QVERIFY(showWithFocusInBox(living.get(), boxOf(living.get())));
        living->findChild<QLineEdit*>(QStringLiteral("Text1"))->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(pickedIn(living.get()), QString("Payroll"));
        QCOMPARE(boxOf(living.get())->currentIndex(), -1);
        living.reset();

        // Deleted with the focus in the box: the same handler would now run on a window whose
        // members are gone.
        std::unique_ptr<QWidget> torn = open();
        QComboBox* box = boxOf(torn.get());
        QVERIFY(showWithFocusInBox(torn.get(), box));
        int signalled = 0;
        QObject watcher;
        connect(box, &QComboBox::activated, &watcher, [&] { ++signalled; });
        connect(box->lineEdit(), &QLineEdit::editingFinished, &watcher, [&] { ++signalled; });
        const QPointer<QComboBox> watched = box;
        torn.reset();
        QCoreApplication::processEvents();
        QVERIFY(!watched);
        QCOMPARE(signalled, 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestTeardown)
#include "test_teardown.moc"
