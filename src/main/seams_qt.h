#pragma once

#include "seams.h"

class QWidget;

namespace qf {

// The production seams: real message boxes, modal dialogs, the system clock and the
// desktop's programs.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void inform(const QString& text, const QString& title, Icon icon) override;
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title,
               Icon icon) override;

private:
    QWidget* parent_;
};

class ExecDialogRunner : public DialogRunner {
public:
    int run(QDialog& dialog) override;
};

class SystemClock : public Clock {
public:
    QDate today() const override;
    QDateTime now() const override;
};

class SystemDesktop : public Desktop {
public:
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
    qint64 startProgram(const QString& program, const QStringList& arguments) override;
    bool programRunning(qint64 id) override;
};

// The application's title, shown by every message box without a title of its own.
inline const QString kAppTitle = QStringLiteral("Quillfen");

} // namespace qf
