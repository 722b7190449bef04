// Every window opened from the main window can be read and typed in as it opens: boxes
// as wide as what they take, lists whose captions and short combo entries show whole,
// the focus in the box a user types into first, and a fixed window that cannot be
// maximised into an empty work area.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "fitwidth.h"
#include "mainwindowtest.h"
#include "pathlabel.h"
#include "recorddialog.h"
#include "reportlist.h"
#include "seed.h"

using namespace qf;
using namespace qf::test;

namespace {

// What a user cannot read whole in the window as it opens.
QStringList unreadable(const QWidget* window, bool sideways = false) {
    QStringList out;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const int limit = typingLimit(box) > 0 ? typingLimit(box) : box->maxLength();
        if (!box->isVisible() || limit >= 32767 || qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        const int characters = std::min(limit, kWidestBox);
        if (box->width() < box->fontMetrics().averageCharWidth() * characters)
            out << QStringLiteral("box %1 (at most %2 characters) is %3 pixels wide")
                       .arg(box->objectName())
                       .arg(limit)
                       .arg(box->width());
    }
    for (const ReportList* list : window->findChildren<ReportList*>()) {
        if (!list->isVisible())
            continue;
        const QStringList& captions = list->rows()->headers();
        // The last column takes the rest of the list's width.
        for (int c = 0; c + 1 < captions.size(); ++c) {
            if (list->columnWidth(c) < list->header()->fontMetrics().horizontalAdvance(captions.at(c)))
                out << QStringLiteral("list %1 cuts its caption \"%2\"")
                           .arg(list->objectName(), captions.at(c));
        }
    }
    for (const ReportList* list : window->findChildren<ReportList*>()) {
        if (!list->isVisible() || sideways)
            continue;
        int columns = 0;
        for (int c = 0; c < list->rows()->headers().size(); ++c)
            columns += list->columnWidth(c);
        if (columns > list->viewport()->width())
            out << QStringLiteral("list %1 scrolls sideways: its columns take %2 of %3 pixels")
                       .arg(list->objectName())
                       .arg(columns)
                       .arg(list->viewport()->width());
    }
    // A strip of tabs made of buttons keeps its columns even.
    for (const QWidget* strip : window->findChildren<QWidget*>()) {
        QList<int> widths;
        for (const QToolButton* b : strip->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (b->isCheckable() && b->isVisible())
                widths << b->width();
        }
        if (widths.size() >= 3 && *std::min_element(widths.begin(), widths.end()) !=
                                      *std::max_element(widths.begin(), widths.end()))
            out << QStringLiteral("the tabs of %1 are %2 to %3 pixels wide")
                       .arg(strip->objectName())
                       .arg(*std::min_element(widths.begin(), widths.end()))
                       .arg(*std::max_element(widths.begin(), widths.end()));
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || combo->count() == 0 || combo->count() > 50)
            continue;
        const QFontMetrics fm = combo->fontMetrics();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int field =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        if (field < std::min(widest, fm.averageCharWidth() * 20))
            out << QStringLiteral("combo %1 shows %2 of %3 pixels of its entries")
                       .arg(combo->objectName())
                       .arg(field)
                       .arg(widest);
        // The value it holds, with the few pixels its box keeps beside the text.
        const QString value = combo->currentText();
        if (!value.isEmpty() && value.size() <= 20 && field < fm.horizontalAdvance(value) + 4)
            out << QStringLiteral("combo %1 cuts its value \"%2\"").arg(combo->objectName(), value);
    }
    return out;
}

// The same on every page of the window's tabs, and the page it opened on last: lists and
// boxes on a page that is not in front are laid out when it comes to the front.
QStringList unreadableOnEveryPage(QWidget* window, bool sideways) {
    QStringList out = unreadable(window, sideways);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int opened = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == opened || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            for (const QString& problem : unreadable(window, sideways))
                out << tabs->tabText(i) + QStringLiteral(": ") + problem;
        }
        tabs->setCurrentIndex(opened);
    }
    out.removeDuplicates();
    return out;
}

// The control that has the focus, if a user can see it.
QString focused(const QWidget* window) {
    const QWidget* f = window->focusWidget();
    if (!f)
        return QString();
    return f->isVisible() ? f->objectName() : f->objectName() + QStringLiteral(" (out of sight)");
}

} // namespace

class TestWindowFit : public SessionTest {
    Q_OBJECT
private slots:
    void windowsOpenReadable_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("first"); // the control with the focus as it opens
        QTest::addColumn<bool>("sideways"); // its list may reach beyond its right edge
        const auto row = [](const char* item, const char* window, bool modal, const char* first,
                            bool sideways = false) {
            QTest::newRow(item) << item << window << modal << first << sideways;
        };
        row("mnuComputerAdd", "frmaddcomputer", false, "Combo1");
        row("mnuComputerEdit", "frmCompSrch", false, "ListView1");
        row("mnuSoftware", "frmsoftware", false, "Text11");
        row("mnuAssetSoftEdit", "frmSoftwareSel", true, "ListView1");
        row("mnuSoftLic", "frmLicense", false, "Combo1");
        row("mnuAssetsSoftwareSummmary", "frmSoftwareadd", true, "ListView1");
        row("mnuAssetPrinterAdd", "frmprinter", false, "Text1");
        row("mnuAssetsPrinterEdit", "PrinterList", true, "ListView1");
        row("mnuscannersadd", "frmScanner", false, "Text1");
        row("mnuMonitorsAdd", "frmMonitor", false, "Text1");
        row("mnuHelpDeskAddItem", "frmaddcall", false, "Combo1");
        row("mnuHelpdeskupdatecall", "frmCallUpdate", true, "Text1");
        row("mnuViewAllCalls", "frmListCall", false, "ListView1");
        row("mnuTel", "frmTelDir", false, "Text1");
        row("mnuSuppliersEdit", "frmTelDir", false, "Text2");
        row("mnuSuppliersAdd", "frmaddsupplier", false, "Text1");
        row("mnuNewProgramme", "frmtraining", false, "Text3");
        row("mnuTrainingEdit", "TrainingList", false, "ListView1");
        row("mnuPettyCash", "frmPettyCash", false, "ListView1");
        row("mnuReportsHoliday", "frmHolidayReport", true, "Text1");
        row("mnuReportAbsence", "frmAbsenceReport", true, "Text1");
        row("mnuReportsTraining", "frmTrainRep", false, "Combo1");
        row("mnuRepPetty", "RptPettyCash", true, "Combo1");
        // The month grid keeps 31 day columns; those after the month's end lie beyond the edge.
        row("mnuEmployeeSick", "frmsickness", false, "", true);
        row("mnuToolsOptions", "frmOptions", false, "Text1");
        row("mnuBackup", "frmBackup", false, "Text1");
        row("mnuSecurityAddUser", "frmAddUser", true, "txtUserName");
        row("mnuSecurityChangePassword", "frmpassword", true, "Text2");
    }
    void windowsOpenReadable() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, modal);
        QFETCH(QString, first);
        QFETCH(bool, sideways);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Entries long enough to show whether lists and boxes make room for them.
        addPerson(ts.db(), "Fotheringham-Smythe", "Alexandra");
        insertRow(ts.db(), "Software", {{"Manufacturer", "Northwind Software"}, {"Product", "Ledger"}},
                  "Software_ID");
        insertRow(ts.db(), "Peripherals", {{"Type", "Printer"}, {"Manufacturer", "Brother"}},
                  "peripheral_ID");
        // Test intervals for the options window to show.
        ts.changeOptions([](Options& o) {
            o.optpattest = QDate(2026, 1, 15);
            o.optpatlength = 12;
            o.optfireexttest = QDate(2025, 11, 30);
            o.optfirelength = 36;
        });
        MainWindowTest m(ts);

        QStringList problems;
        QString focus;
        if (modal) {
            ts.dialogs.expect(window, [&](QDialog& dlg) {
                // Activated, as the desktop does with a dialog it shows.
                dlg.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&dlg));
                focus = focused(&dlg);
                problems = unreadableOnEveryPage(&dlg, sideways);
            });
        }
        QVERIFY(m.choose(qPrintable(item)));
        if (!modal) {
            QCOMPARE(m.openFrames(), 1);
            QMdiSubWindow* frame = m.main.mdiArea()->subWindowList().first();
            QWidget* w = frame->widget();
            QCOMPARE(w->objectName(), window);
            focus = focused(w);
            problems = unreadableOnEveryPage(w, sideways);
            // A window of fixed size cannot be maximised into an empty work area.
            if (w->minimumSize() == w->maximumSize())
                QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
            m.main.mdiArea()->closeAllSubWindows();
            flush();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        if (!first.isEmpty())
            QCOMPARE(focus, first);
        QCOMPARE(m.openFrames(), 0);
    }

    // A window keeps its size through its main action, inside the main window's work
    // area, and stays readable: the backup window with a path longer than its box, the
    // directory after a letter and the supplier tab.
    void windowsKeepTheirShape_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Backup Now") << "mnuBackup";
        QTest::newRow("directory letter and tab") << "mnuTel";
    }
    void windowsKeepTheirShape() {
        QFETCH(QString, item);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        MainWindowTest m(ts);
        QVERIFY(m.choose(qPrintable(item)));
        QMdiSubWindow* frame = m.main.mdiArea()->subWindowList().first();
        QWidget* w = frame->widget();
        const QSize opened = frame->size();
        if (item == u"mnuBackup") {
            type(w, "Text1", QString(60, u'n'));
            press(w, "Command2");
            QCOMPARE(ts.prompter.texts(), QStringList{"Backup complete"});
            // The path is cut in the middle: its start and the file name show.
            auto* path = findControl<PathLabel>(w, "Label4");
            QVERIFY(path);
            QVERIFY(path->text().endsWith(QString(60, u'n') + ".dat"));
            QVERIFY2(path->shownText().size() < path->text().size() && path->shownText().endsWith("nnn.dat"),
                     qPrintable(path->shownText()));
        } else {
            press(w, "SSTab1_9");
            QCOMPARE(findControl<QAbstractButton>(w, "SSTab1_9")->text(), QString("A"));
            findControl<QTabWidget>(w, "SSTab2")->setCurrentIndex(1);
        }
        flush();
        QCOMPARE(frame->size(), opened);
        QVERIFY(m.main.mdiArea()->rect().contains(frame->geometry()));
        QVERIFY(frame->contentsRect().contains(w->geometry()));
        const QStringList problems = unreadable(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        m.main.mdiArea()->closeAllSubWindows();
        flush();
        QCOMPARE(m.openFrames(), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestWindowFit)
#include "test_windowfit.moc"
