#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace qf {

// The picture shown while the main window loads; it goes after four seconds or at
// the first key.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* Image1;
    QTimer* Timer1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace qf
