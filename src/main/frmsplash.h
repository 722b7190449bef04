#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace qf {

// The picture shown while the main window loads; it goes after four seconds or at
// the first key. While the program sets up its database server or its database it is
// shown before that, with a line naming the step under way.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // Shows the splash at once, if it is not on the screen yet, with the step on its
    // line. Its four seconds do not run meanwhile. An empty step (one that ended) leaves
    // the line as it is: once a step has been named the line is never blank, until the
    // next step or the end of the steps replaces it.
    void showStep(const QString& step);
    // The steps are over: after any step the line says that the program is starting,
    // and the four seconds run from the next show.
    void endSteps();

    QLabel* Image1;
    QLabel* lblStep;
    QTimer* Timer1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool stepping_ = false;
    bool named_ = false; // a step has been on the line
};

} // namespace qf
