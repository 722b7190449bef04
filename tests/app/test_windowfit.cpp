// Every window opened from the main window can be read and typed in as it opens: boxes
// as wide as what they take, lists whose captions and short combo entries show whole,
// the focus in the box a user types into first, and a fixed window that cannot be
// maximised into an empty work area.
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>
#include <QTest>

#include "fitwidth.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "seed.h"

using namespace qf;
using namespace qf::test;

namespace {

// What a user cannot read whole in the window as it opens.
QStringList unreadable(const QWidget* window) {
    QStringList out;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || box->maxLength() >= 32767 || qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        const int characters = std::min(box->maxLength(), kWidestBox);
        if (box->width() < box->fontMetrics().averageCharWidth() * characters)
            out << QStringLiteral("box %1 (at most %2 characters) is %3 pixels wide")
                       .arg(box->objectName())
                       .arg(box->maxLength())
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
    }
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
        const auto row = [](const char* item, const char* window, bool modal, const char* first) {
            QTest::newRow(item) << item << window << modal << first;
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
        row("mnuEmployeeSick", "frmsickness", false, "");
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
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Entries long enough to show whether lists and boxes make room for them.
        addPerson(ts.db(), "Fotheringham-Smythe", "Alexandra");
        insertRow(ts.db(), "Software", {{"Manufacturer", "Northwind Software"}, {"Product", "Ledger"}},
                  "Software_ID");
        insertRow(ts.db(), "Peripherals", {{"Type", "Printer"}, {"Manufacturer", "Brother"}},
                  "peripheral_ID");
        MainWindowTest m(ts);

        QStringList problems;
        QString focus;
        if (modal) {
            ts.dialogs.expect(window, [&](QDialog& dlg) {
                // Activated, as the desktop does with a dialog it shows.
                dlg.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&dlg));
                problems = unreadable(&dlg);
                focus = focused(&dlg);
            });
        }
        QVERIFY(m.choose(qPrintable(item)));
        if (!modal) {
            QCOMPARE(m.openFrames(), 1);
            QMdiSubWindow* frame = m.main.mdiArea()->subWindowList().first();
            QWidget* w = frame->widget();
            QCOMPARE(w->objectName(), window);
            problems = unreadable(w);
            focus = focused(w);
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
};

QF_TEST_MAIN(TestWindowFit)
#include "test_windowfit.moc"
