#include "recorddialog.h"

#include <algorithm>
#include <memory>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include "dberror.h"
#include "fitwidth.h"
#include "guard.h"
#include "lookupcombo.h"
#include "popupcalendar.h"
#include "rowmerge.h"
#include "seams.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

RecordDialog::RecordDialog(Session& session, const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
}

RecordDialog::~RecordDialog() {
    silenceForTeardown(this);
}

void RecordDialog::accepted_() {
    if (store_) {
        // The entry is stored while the dialog stays on screen, where its user put it: a
        // question or a refusal shows over it, and a refused entry stays as typed.
        refused_ = !(*store_)();
        if (refused_)
            return;
    }
    ok_ = true;
    accept();
}

void RecordDialog::done(int result) {
    refused_ = false;
    QDialog::done(result);
}

bool RecordDialog::runUntilStored(const std::function<bool()>& store) {
    store_ = &store;
    const auto forget = qScopeGuard([this] { store_ = nullptr; });
    for (;;) {
        ok_ = false;
        refused_ = false;
        session_.dialogs().run(*this);
        // A run ends with OK once stored, or with Cancel. A runner that ends a run by itself
        // after a refused try (one script for each) runs the dialog again for the next try.
        if (ok_ || !refused_)
            return ok_;
    }
}

RecordDialog::End RecordDialog::runUntilSaved(const std::function<StoreTry()>& store) {
    StoreTry last = StoreTry::Refused;
    if (!runUntilStored([&] { return (last = store()) != StoreTry::Refused; }))
        return End::Cancelled;
    return last == StoreTry::Gone ? End::Gone : End::Stored;
}

StoreTry trySaveOver(Prompter& prompter, const std::function<SaveEnd()>& save, bool privateConnection) {
    SaveEnd end = SaveEnd::Kept;
    const StoreTry tried = tryStore(
        prompter, [&] { end = save(); }, privateConnection);
    if (tried != StoreTry::Stored)
        return tried;
    switch (end) {
    case SaveEnd::Saved:
        return StoreTry::Stored;
    case SaveEnd::Kept:
        return StoreTry::Refused;
    case SaveEnd::Gone:
        return StoreTry::Gone;
    }
    return StoreTry::Refused;
}

StoreTry tryStore(Prompter& prompter, const std::function<void()>& write, bool privateConnection) {
    StoreTry result = StoreTry::Stored;
    guarded(prompter, write, [&](const AppError& error) {
        showErrorCode(prompter, error);
        const auto* db = dynamic_cast<const DbError*>(&error);
        const bool gone =
            error.number() == errnum::NotFound || (privateConnection && db && db->connectionLost());
        result = gone ? StoreTry::Gone : StoreTry::Refused;
    });
    return result;
}

void RecordDialog::dateFormatMessage() {
    dateformatmessage(session_);
}

void RecordDialog::inform(const QString& text) {
    session_.prompter().inform(text);
}

QHBoxLayout* RecordDialog::okCancelRow(QPushButton*& ok, QPushButton*& cancel) {
    auto* buttons = new QHBoxLayout;
    ok = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    ok->setDefault(true);
    cancel = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

void RecordDialog::addDateRow(QGridLayout* grid, int& row, const DateRowNames& names,
                              const QString& labelText, int maxLength, QLineEdit*& box, QPushButton*& button,
                              const std::function<void(const QDate&)>& afterPick) {
    DatePickerOptions options;
    options.afterPick = afterPick;
    addDateRow(grid, row, names, labelText, maxLength, box, button, options);
}

void RecordDialog::addDateRow(QGridLayout* grid, int& row, const DateRowNames& names,
                              const QString& labelText, int maxLength, QLineEdit*& box, QPushButton*& button,
                              const DatePickerOptions& options) {
    grid->addWidget(make<QLabel>(this, names.label, labelText), row, 0);
    box = make<QLineEdit>(this, names.box);
    if (maxLength > 0)
        limitLength(box, maxLength);
    else
        fitToLength(box, 10); // a date
    grid->addWidget(box, row, 1);
    button = make<QPushButton>(this, names.button, QStringLiteral("..."));
    button->setAutoDefault(false);
    grid->addWidget(button, row++, 2);
    attachDatePicker(session_, button, box, names.calendar, options);
}

QComboBox* RecordDialog::addChoiceRow(QGridLayout* grid, int& row, const char* labelName,
                                      const QString& labelText, const char* boxName) {
    grid->addWidget(make<QLabel>(this, labelName, labelText), row, 0);
    QComboBox* box = makeLookupCombo(this, boxName);
    grid->addWidget(box, row++, 1, 1, 2);
    return box;
}

void RecordDialog::fillChoices(QComboBox* box, QStringList (*read)(const QSqlDatabase&)) {
    guarded(session_.prompter(), [&] {
        fillLookupCombo(box, read(session_.db()));
        box->setEditText(QString());
    });
}

void RecordDialog::fillChoices(QComboBox* box,
                               const std::function<QList<LookupRow>(const LookupStore&)>& read) {
    guarded(session_.prompter(), [&] {
        fillLookupCombo(box, read(LookupStore(session_.db())));
        box->setEditText(QString());
    });
}

QPlainTextEdit* RecordDialog::addNotesRow(QGridLayout* grid, int& row, const char* labelName,
                                          const QString& labelText, const char* boxName) {
    grid->addWidget(make<QLabel>(this, labelName, labelText), row, 0, Qt::AlignTop);
    auto* box = make<QPlainTextEdit>(this, boxName);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to OK, as in every other box, rather than typing a tab into the notes.
    box->setTabChangesFocus(true);
    limitLength(box, 400);
    grid->addWidget(box, row++, 1, 1, 2);
    return box;
}

void RecordDialog::proposeWorkingDays(const QLineEdit* from, const QLineEdit* to, QLineEdit* days) {
    const QDate start = session_.shortdate.parse(from->text());
    const QDate end = session_.shortdate.parse(to->text());
    if (start.isValid() && end.isValid())
        days->setText(QString::number(workingdays(start, end)));
}

namespace {
// The length a box lets its user type up to: its own, or that of a longer text the program
// showed in it, which the user may then type over with as long a text again.
class TypingLimit {
public:
    explicit TypingLimit(int max) : max_(max) {}
    int max() const { return max_; }
    // A text the program set: shown whole.
    void shown(qsizetype size) { max_ = int(std::max<qsizetype>(max_, size)); }
    // How many of the units just typed or pasted before the cursor must go.
    int excess(qsizetype size) const { return size > max_ ? int(size - max_) : 0; }

private:
    int max_;
};
} // namespace

void limitLength(QPlainTextEdit* box, int max) {
    // A text the program sets leaves nothing to undo; a typed or pasted one does.
    auto limit = std::make_shared<TypingLimit>(max);
    limit->shown(box->toPlainText().size());
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const qsizetype size = box->toPlainText().size();
        if (!box->document()->isUndoAvailable()) {
            limit->shown(size);
            return;
        }
        const int excess = limit->excess(size);
        if (excess == 0)
            return;
        QTextCursor c = box->textCursor();
        const int end = c.position();
        int start = std::max(0, end - excess);
        // Never half a character: its first half goes with its second.
        if (start > 0 && box->document()->characterAt(start).isLowSurrogate())
            --start;
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        const QSignalBlocker block(box);
        c.removeSelectedText();
        box->setTextCursor(c);
    });
}

namespace {
// Keeps a one-line box to its typing limit and free of half characters: what is typed or
// pasted past the limit loses the units just put in before the cursor (Qt's own maximum
// length would cut a stored text the program shows too, and the next OK would store it
// cut). A character outside the basic plane that lost its second half that way, or
// anywhere else, goes whole. As a validator it mends the whole text after every edit,
// before anyone is told of the change; a text the program sets leaves the box unmodified.
class LimitedText : public QValidator {
public:
    LimitedText(QLineEdit* box, int max) : QValidator(box), box_(box), limit_(max) {
        limit_.shown(box->text().size());
    }
    int max() const { return limit_.max(); }
    void blankMeansNoDate() {
        blankMeansNoDate_ = true;
        if (!box_->isModified())
            blankShown_ = showsOnlyBlanks(box_->text());
    }
    State validate(QString& input, int& pos) const override {
        if (!box_->isModified()) {
            limit_.shown(input.size());
            blankShown_ = blankMeansNoDate_ && showsOnlyBlanks(input);
        } else {
            if (blankShown_) {
                // The first edit of the blank the program showed for no date: the blank goes,
                // so that what the user types is the whole text and fits the box whole.
                blankShown_ = false;
                dropOuterBlanks(input, pos);
            }
            if (const int excess = limit_.excess(input.size()); excess > 0) {
                const int start = std::max(0, pos - excess);
                input.remove(start, pos - start);
                pos = start;
            }
        }
        QString whole;
        whole.reserve(input.size());
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
                whole.append(c);
                whole.append(input.at(++i));
            } else if (c.isSurrogate()) {
                if (i < pos)
                    --cursor;
            } else {
                whole.append(c);
            }
        }
        if (whole.size() != input.size()) {
            input = whole;
            pos = cursor;
        }
        return Acceptable;
    }

private:
    static bool showsOnlyBlanks(const QString& text) { return !text.isEmpty() && text.trimmed().isEmpty(); }
    static void dropOuterBlanks(QString& input, int& pos) {
        qsizetype start = 0;
        while (start < input.size() && input.at(start).isSpace())
            ++start;
        qsizetype end = input.size();
        while (end > start && input.at(end - 1).isSpace())
            --end;
        pos = int(std::clamp<qsizetype>(pos - start, 0, end - start));
        input = input.mid(start, end - start);
    }

    QLineEdit* box_;
    mutable TypingLimit limit_;
    bool blankMeansNoDate_ = false;
    mutable bool blankShown_ = false;
};
} // namespace

void limitLength(QLineEdit* box, int max) {
    fitToLength(box, max);
    box->setValidator(new LimitedText(box, max));
}

void blankMeansNoDate(QLineEdit* box) {
    if (auto* limited = dynamic_cast<LimitedText*>(const_cast<QValidator*>(box->validator())))
        limited->blankMeansNoDate();
}

int typingLimit(const QLineEdit* box) {
    const auto* limited = dynamic_cast<const LimitedText*>(box->validator());
    return limited ? limited->max() : 0;
}

namespace {
class NumberKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if (t.size() == 1 && t.at(0).unicode() >= 32 && !isnumberkey(t.at(0).unicode()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void numberKeysOnly(QLineEdit* box) {
    box->installEventFilter(new NumberKeyFilter(box));
}

namespace {
// Enter and Escape reach the dialog only when the control that has the focus leaves
// them alone; the dialog would press its default button or close.
class NoDefaultKeysFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void noDefaultKeys(QDialog* dialog) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    dialog->installEventFilter(new NoDefaultKeysFilter(dialog));
}

} // namespace qf

#include "moc_recorddialog.cpp"
