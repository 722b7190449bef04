// The telephone directory and the supplier window over the benchmark data (20,000
// employees and 20,000 contacts, 5,000 suppliers with services and offices at 20,000
// employees): opening the directory, each keystroke of a search as the user types it
// (until what it changed is painted again), a service's suppliers, and a supplier window
// beside its three statements alone and the empty window (what no statement can take away).
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "benchkit.h"
#include "frmaddsupplier.h"
#include "reportlist.h"
#include "seed.h"
#include "suppliersmenu.h"
#include "supplierstore.h"
#include "testsession.h"

using namespace qf;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::TestSession ts;
    if (!bench::start(ts))
        return 1;
    auto timer = bench::timerFor(ts);
    Session& s = ts.session();

    timer->time("telephone directory (every employee and contact)",
                [&] { return bench::childOf(ts, [&] { suppliers::telephoneDirectoryButton(s); }); });
    timer->time("Find Supplier (directory on every supplier)",
                [&] { return bench::childOf(ts, [&] { suppliers::findSupplier(s); }, "ListView2"); });

    const std::unique_ptr<QWidget> dir = bench::onScreen(ts, [&] { suppliers::telephoneDirectoryButton(s); });
    auto* outer = dir->findChild<QTabWidget*>("SSTab2");
    auto* inner = dir->findChild<QTabWidget*>("SSTab3");
    auto* combo = dir->findChild<QComboBox*>("Combo1");

    // One keystroke: the box holds `before` (typed untimed), then the key is pressed.
    struct Key {
        const char* box;
        QString before;
        QString key; // empty: Backspace
    };
    const QList<Key> keys = {
        {"Text1", "", "s"},  {"Text1", "s", "m"},  {"Text1", "smit", "h"}, {"Text1", "smith1", ""},
        {"Text1", "s", ""},  {"Text2", "", "a"},   {"Text2", "a", "c"},    {"Text2", "a", ""},
        {"Text3", "", "a"},  {"Text3", "a", ""},
    };
    for (const Key& k : keys) {
        const QString box = QString::fromLatin1(k.box);
        auto* edit = dir->findChild<QLineEdit*>(box);
        const char* list = box == u"Text1" ? "ListView1" : box == u"Text2" ? "ListView2" : "ListView4";
        const QString typed = k.key.isEmpty() ? k.before.chopped(1) : k.before + k.key;
        auto setup = [&] {
            outer->setCurrentIndex(box == u"Text1" ? 0 : 1);
            inner->setCurrentIndex(box == u"Text3" ? 1 : 0);
            if (box == u"Text3" && combo->currentIndex() != 6) {
                combo->setCurrentIndex(6); // "Service 7"
                emit combo->activated(6);
            }
            edit->setText(k.before);
            // Painted before the clock starts (the box may already hold that text).
            QCoreApplication::processEvents();
        };
        bench::Timer::Options o;
        o.setup = setup;
        timer->time(QStringLiteral("directory key in %1: \"%2\" -> \"%3\"").arg(box, k.before, typed),
                    [&] {
                        if (k.key.isEmpty())
                            QTest::keyClick(edit, Qt::Key_Backspace);
                        else
                            QTest::keyClicks(edit, k.key);
                        bench::repaintChanged(dir.get());
                        return bench::Outcome{bench::rowsOf(dir.get(), list), {}};
                    },
                    o);
    }
    timer->time("choose a service (its suppliers with phones)", [&] {
        outer->setCurrentIndex(1);
        inner->setCurrentIndex(1);
        combo->setCurrentIndex(6);
        emit combo->activated(6);
        bench::repaintChanged(dir.get());
        return bench::Outcome{bench::rowsOf(dir.get(), "ListView4"), {}};
    });
    const int supplier = test::scalar(ts.db(), "select max(Supplier_ID) / 2 from Supplier").toInt();
    // The window makes its services and offices lists when their tabs come up: the rows
    // it read are counted beforehand.
    const qsizetype supplierRows =
        test::scalar(ts.db(),
                     "select (select count(*) from SupplierServices where Supplier_ID = ?) + "
                     "(select count(*) from supplieroffice where Supplier_ID = ?)",
                     {supplier, supplier})
            .toLongLong();
    timer->time(
        "supplier window of a supplier (services, offices)",
        [&] {
            auto w = std::make_unique<frmaddsupplier>(s);
            w->load(supplier);
            return bench::shown(std::move(w), supplierRows);
        },
        [&] {
            SupplierStore(s.db()).supplier(supplier);
            ServiceStore(s.db()).servicesOf(supplier);
            OfficeStore(s.db()).officesOf(supplier);
        });
    // Its floor: the same window empty (a new supplier), shown and painted.
    timer->time("the supplier window alone (new supplier, no statement)",
                [&] { return bench::shown(std::make_unique<frmaddsupplier>(s), 0); });
    return 0;
}
