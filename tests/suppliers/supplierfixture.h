#pragma once

// Seeding suppliers, services, offices and contacts, and a main window over a test
// session for driving the windows as a user does.

#include <memory>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "mdimain.h"
#include "navigator.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

namespace suptest {

using namespace qf;
using namespace qf::test;

inline int addService(const QSqlDatabase& db, const QString& name) {
    return insertRow(db, "Services", {{"Service", name}}, "Service_ID");
}

inline void link(const QSqlDatabase& db, int supplierId, int serviceId) {
    insertRowNoId(db, "SupplierServices", {{"Supplier_ID", supplierId}, {"Services_ID", serviceId}});
}

inline int addOffice(const QSqlDatabase& db, int supplierId, const QString& town, const QString& phone) {
    return insertRow(db, "supplieroffice",
                     {{"Supplier_ID", supplierId}, {"address3", town}, {"phone", phone}},
                     "supplieroffice_id");
}

inline int addContact(const QSqlDatabase& db, const QString& surname, const QString& firstname,
                      const QString& phone = QStringLiteral("")) {
    return insertRow(
        db, "contact",
        {{"contact_type", "Person"}, {"surname", surname}, {"firstname", firstname}, {"phone", phone}},
        "contact_id");
}

// The program's main window over a fresh database, as a user has it after logging on.
class Road {
public:
    explicit Road(const QString& language = QStringLiteral("English (UK)")) {
        error = ts.connect();
        ts.useLanguage(language);
        main = std::make_unique<mdiMain>(ts.session());
        nav = std::make_unique<MainNavigator>(*main);
        ts->setNavigator(nav.get());
        main->resize(1100, 800);
        main->show();
    }
    ~Road() {
        main->mdiArea()->closeAllSubWindows();
        flush();
        ts->setNavigator(&ts.navigator);
    }

    QSqlDatabase db() const { return ts.db(); }
    // Chooses a menu item (or, with toolbar, a toolbar button) and returns the window it
    // opened, the newest child of the main window.
    QWidget* open(const char* item, bool toolbar = false) {
        QAction* a = toolbar ? main->Toolbar1->findChild<QAction*>(QString::fromLatin1(item))
                             : main->item(QString::fromLatin1(item));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        return newest();
    }
    QWidget* newest() const {
        const auto subs = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
        return subs.isEmpty() ? nullptr : subs.last()->widget();
    }
    int windows() const { return openChildFrames(main.get()); }

    TestSession ts;
    QString error;
    std::unique_ptr<mdiMain> main;
    std::unique_ptr<MainNavigator> nav;
};

} // namespace suptest

#define QF_ROAD(road, ...)                                                                                   \
    suptest::Road road{__VA_ARGS__};                                                                         \
    QVERIFY2(road.error.isEmpty(), qPrintable(road.error))
