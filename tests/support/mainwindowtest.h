#pragma once

// The main window over a test session, with its child windows placed by the real
// navigator: for tests that take the road a user takes (menu item or toolbar button,
// the window, its buttons, closing it). Link qf_main to use it.

#include <QAction>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"
#include "windowtest.h"

namespace qf::test {

class MainWindowTest {
public:
    explicit MainWindowTest(TestSession& ts) : ts_(ts), main(ts.session()), nav(main) {
        ts.session().setNavigator(&nav);
        // Shown, so that clicks land on the rows a user would see.
        main.resize(1100, 800);
        main.show();
    }
    ~MainWindowTest() {
        main.mdiArea()->closeAllSubWindows();
        flush();
        ts_.session().setNavigator(&ts_.navigator);
    }
    MainWindowTest(const MainWindowTest&) = delete;
    MainWindowTest& operator=(const MainWindowTest&) = delete;

    // Chooses a menu item, or presses a toolbar button when toolbar is set. False when
    // the item is disabled; a main window without such an item fails the test at the
    // caller's line.
    [[nodiscard]] bool choose(const char* item, bool toolbar = false,
                              const std::source_location& where = std::source_location::current()) {
        const QString name = QString::fromLatin1(item);
        QAction* a = toolbar ? main.Toolbar1->findChild<QAction*>(name) : main.item(name);
        if (!a) {
            failAt(QStringLiteral("no menu item or toolbar button ") + name, where);
            return false;
        }
        if (!a->isEnabled())
            return false;
        a->trigger();
        flush();
        return true;
    }

    // The main window's child windows of that class, oldest first.
    template <class W> QList<W*> windows() const {
        QList<W*> out;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
            if (auto* w = qobject_cast<W*>(sub->widget()))
                out.append(w);
        }
        return out;
    }
    // The newest one, or nullptr.
    template <class W> W* newest() const {
        const QList<W*> all = windows<W>();
        return all.isEmpty() ? nullptr : all.last();
    }
    int openFrames() const { return openChildFrames(&main); }

private:
    TestSession& ts_;

public:
    mdiMain main;
    MainNavigator nav;
};

} // namespace qf::test
