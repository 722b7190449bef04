/*
 * Drives real Qt widgets the way a user does: controls are found by name, typed into, read back,
 * left and pressed, and scripted dialogs are filled through fillAndPress. Helpers taking a
 * control's name report a missing control as a failure at the caller's source location instead of
 * doing nothing. flush runs pending deferred deletes so closed windows are gone before verifyClean
 * counts what is still open. SessionTest gives each test function a new TestSession in init and
 * checks it in cleanup before dropping it.
 */
#include "windowtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

#include "reportlist.h"
#include "testsession.h"

namespace qf::test {

void type(QWidget* c, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setFocus();
        e->clear();
        // With an input mask, the cursor is put at position 0 so the typed keys fill the mask from
        // its first position.
        if (!e->inputMask().isEmpty())
            e->setCursorPosition(0);
        QTest::keyClicks(e, text);
    } else if (auto* b = qobject_cast<QComboBox*>(c)) {
        if (b->isEditable()) {
            b->setEditText(text);
        } else {
            // findText gives -1 for an unknown text, which leaves the combo with no current entry.
            b->setCurrentIndex(b->findText(text));
        }
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
        p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
        t->setPlainText(text);
    } else if (auto* r = qobject_cast<QRadioButton*>(c)) {
        // Only "ticked" does anything: any other text leaves the radio button as it is.
        if (text == u"ticked")
            r->click();
    } else if (auto* k = qobject_cast<QCheckBox*>(c)) {
        k->setChecked(text == u"ticked");
    }
}

// The failure is reported at the file and line captured where the helper was called, not inside
// this file.
void failAt(const QString& what, const std::source_location& where) {
    QTest::qFail(qPrintable(what), where.file_name(), int(where.line()));
}

void type(QObject* window, const char* name, const QString& text, const std::source_location& where) {
    if (auto* c = needControl(window, name, where))
        type(c, text);
}

QString shown(const QWidget* c) {
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* b = qobject_cast<const QComboBox*>(c))
        return b->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(c))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(c))
        return t->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->text();
    // A button that cannot be ticked falls through to an empty string.
    if (auto* k = qobject_cast<const QAbstractButton*>(c); k && k->isCheckable())
        return k->isChecked() ? QStringLiteral("ticked") : QString();
    return QString();
}

QString shown(const QObject* window, const char* name, const std::source_location& where) {
    const auto* c = needControl(window, name, where);
    return c ? shown(c) : QString();
}

void leave(QWidget* c) {
    // A focus-out event is delivered straight to the control without moving the focus, which runs
    // its lost-focus handling.
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &ev);
}

void leave(QObject* window, const char* name, const std::source_location& where) {
    if (auto* c = needControl(window, name, where))
        leave(c);
}

void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void press(QAbstractButton* button) {
    // A mouse press on a button that takes the focus on a click moves the focus there
    // before the button acts, so the box being typed in runs its lost-focus checks first,
    // as it does under a user's mouse. A window that is not the active one (a test's window
    // shown offscreen, a dialog a script fills without showing it) gets no focus events from
    // Qt: the box is told it lost the focus the way Qt would tell it.
    if (button->isEnabled() && (button->focusPolicy() & Qt::ClickFocus)) {
        QWidget* had = button->window()->focusWidget();
        if (had != button) {
            // Read before setFocus, since only an inactive window needs the focus-out sent by
            // hand.
            const bool active = button->window()->isActiveWindow();
            button->setFocus(Qt::MouseFocusReason);
            // When no widget had the focus, there is nothing to tell.
            if (had && !active) {
                QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
                QApplication::sendEvent(had, &out);
            }
        }
    }
    button->click();
}

void press(QObject* window, const char* name, const std::source_location& where) {
    if (auto* b = needControl<QAbstractButton>(window, name, where)) {
        press(b);
        // Runs the deferred deletes a window closed by this press has posted.
        flush();
    }
}

std::function<void(QDialog&)> fillAndPress(Fields fields, const char* button,
                                           const std::source_location& where) {
    // The names are copied into QByteArrays so the script holds no pointer into the initializer
    // list.
    FieldList copy;
    for (const auto& f : fields)
        copy.append({QByteArray(f.first), f.second});
    return fillAndPress(copy, button, where);
}

std::function<void(QDialog&)> fillAndPress(const FieldList& fields, const char* button,
                                           const std::source_location& where) {
    const FieldList copy = fields;
    const QByteArray b = button ? QByteArray(button) : QByteArray();
    // The script captures its own copies and the caller's location, so it can run long after this
    // call and still report a missing field at the test's line.
    return [copy, b, where](QDialog& dlg) {
        for (const auto& f : copy)
            type(&dlg, f.first.constData(), f.second, where);
        // An empty or null button name means the fields are filled and nothing is pressed.
        if (!b.isEmpty()) {
            if (auto* btn = needControl<QAbstractButton>(&dlg, b.constData(), where))
                press(btn);
        }
    };
}

bool showPage(QWidget* window, int index, const char* tabs) {
    auto* pages = findControl<QTabWidget>(window, tabs);
    if (pages)
        pages->setCurrentIndex(index);
    return pages != nullptr;
}

ReportList* listOf(const QObject* window, const char* name) {
    return findControl<ReportList>(window, name);
}

QStringList column(const ReportList* list, int col) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->text(i, col);
    return out;
}

QStringList keys(const ReportList* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->key(i);
    return out;
}

namespace {
QPoint rowPoint(ReportList* list, int row) {
    // Out of range, including -1, aims 5 pixels from the left and 3 above the viewport's bottom
    // edge, the empty space below the rows when they do not fill the list.
    if (row < 0 || row >= list->count())
        return QPoint(5, list->viewport()->height() - 3);
    return list->visualRect(list->rows()->index(row, 0)).center();
}
} // namespace

void clickRow(ReportList* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
}

bool showsWhole(const ReportList* list, int row, int col) {
    // Both sides get the style's focus-frame margin plus one; with a margin of 2 that is 6, so a
    // 100-pixel text needs a column at least 106 wide.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    return list->columnWidth(col) >= list->fontMetrics().horizontalAdvance(list->text(row, col)) + margins;
}

void doubleClickRow(ReportList* list, int row) {
    const QPoint at = rowPoint(list, row);
    // The single click comes first, as a real mouse sends a press before the double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    flush();
}

void failOnDriverWarnings() {
    // Only warnings whose text matches one of these driver or class names fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPSQL|QSqlQuery|QSqlDatabase|Unable to free")));
}

void verifyClean(TestSession& ts, const char* file, int line) {
    // Windows closed with deleteLater must be gone before the visible top-level widgets are
    // counted below.
    flush();
    if (ts.prompter.pendingAnswers() > 0)
        QTest::qFail(
            qPrintable(QStringLiteral("%1 scripted answer(s) left unused").arg(ts.prompter.pendingAnswers())),
            file, line);
    if (ts.dialogs.pending() > 0)
        QTest::qFail(
            qPrintable(QStringLiteral("%1 scripted dialog(s) left unused").arg(ts.dialogs.pending())), file,
            line);
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Main windows, popups and tooltips are not counted; the others are named by object name,
        // or by class name when unnamed.
        if (w->isVisible() && !w->inherits("QMainWindow") && !(w->windowFlags() & Qt::Popup) &&
            !(w->windowFlags() & Qt::ToolTip))
            open << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                               : w->objectName());
    }
    if (!open.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("windows left open: ") + open.join(QStringLiteral(", "))),
                     file, line);
}

SessionTest::SessionTest() = default;
SessionTest::~SessionTest() = default;

void SessionTest::init() {
    // A fresh session for every test function, with the driver-warning check installed for that
    // test.
    session_ = std::make_unique<TestSession>();
    failOnDriverWarnings();
}

void SessionTest::cleanup() {
    // The check runs while the session still exists; the session is dropped afterwards.
    QF_VERIFY_CLEAN(*session_);
    session_.reset();
}

int openChildFrames(const QWidget* mainWindow) {
    const auto* area = mainWindow->findChild<QMdiArea*>();
    if (!area)
        return 0;
    int n = 0;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        // A subwindow counts when it is visible or still holds a widget, so a hidden one that
        // keeps its content is counted too.
        if (sub->isVisible() || sub->widget())
            ++n;
    }
    return n;
}

} // namespace qf::test

#include "moc_windowtest.cpp"
