#pragma once

#include <QLabel>

namespace qf {

// The program's label (make<QLabel> makes one). A window brings up dozens of captions,
// and Qt lays out a label's text three or four times to find its size; the same caption
// in the same font, frame and alignment always comes out the same, so its size is
// remembered for the whole program. Labels with a picture, a movie or rich text are
// measured by Qt every time, as before.
class Label : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Hints {
        QSize hint;
        QSize minimum;
    };
    Hints hints() const;
};

} // namespace qf

namespace qf {

// A value shown in a box, which the user can select and copy (valueLabel makes one). Qt
// keeps a text document for every label whose text can be selected or that can take the
// focus, lays it out again on every change and paints such a label twice when it first
// comes up; a window shows a dozen of these. The label shows its value as any label does
// until the mouse first comes over it, and from then on its text can be selected and it
// takes the focus when clicked.
class ValueLabel : public Label {
public:
    explicit ValueLabel(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
};

} // namespace qf
