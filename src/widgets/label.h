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
