#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace qf {

// The please-wait window of a restore; its opener shows and closes it.
class Form1 : public QDialog {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;
    QLabel* Label1;
};

// The same text, closing itself one second after it is shown: shown modally it
// makes a short pause in which the screen catches up.
class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;
    QLabel* Label1;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
};

// "Calculating Report" with a progress bar that its opener advances and closes.
class frmprogress : public QDialog {
    Q_OBJECT
public:
    explicit frmprogress(QWidget* parent = nullptr);
    ~frmprogress() override;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
};

// "Calculating Report", closing itself one second after it is shown.
class frmprogress2 : public frmprogress {
    Q_OBJECT
public:
    explicit frmprogress2(QWidget* parent = nullptr);
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qf
