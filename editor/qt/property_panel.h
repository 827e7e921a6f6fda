// The property panel: the tab panel (control 0) with its pages "Material" and
// "Properties" and every control on them, at their fixed positions. It turns
// widget signals into control events (controlChanged with the identifier),
// a slider drag into one gesture, and shows values without raising any. Each
// slider tells its value in its tooltip, shown beside it while it moves; the
// blend-mode buttons say what they do in theirs. The editor's undo and redo
// keys reach the window even from a text field, which would otherwise take
// them for its own text.
#pragma once

#include <QSpinBox>
#include <QTabWidget>

#include "editor_session.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace velpe {

// Spin box 9: holds tenths, shows value / 10 with two decimals ("1.00").
class TenthsSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
};

class PropertyPanel : public QTabWidget, public PanelView {
    Q_OBJECT

public:
    explicit PropertyPanel(QWidget* parent = nullptr);

    PanelValues Values() const override;
    void Show(const PanelValues& values) override;

    // The control with this identifier (1 to 30), or null.
    QWidget* Control(int controlId) const;
    // Puts `image` into the image box at its natural size, centred on
    // (105, 83) of the "Material" page. A null image changes nothing.
    void ShowThumbnail(const QImage& image);

signals:
    void controlChanged(int controlId);
    // A slider's handle was taken and let go: the changes between are one.
    void gestureStarted();
    void gestureEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename T>
    T* Add(QWidget* page, int controlId, const char* name, int x, int y, int width, int height);
    // The slider's value as its tooltip; shown at once while it is dragged.
    void ShowSliderValue(QSlider* slider, bool moving);

    QLabel* imageBox_ = nullptr;
    QRadioButton* blendMode0_ = nullptr;
    QRadioButton* blendMode1_ = nullptr;
    TenthsSpinBox* zoom_ = nullptr;
    QSlider* red_ = nullptr;
    QSlider* green_ = nullptr;
    QSlider* blue_ = nullptr;
    QSpinBox* angle_ = nullptr;
    QSpinBox* angleRange_ = nullptr;
    QSlider* speed_ = nullptr;
    QLineEdit* emitTime_ = nullptr;
    QLineEdit* life_ = nullptr;
    QSlider* gravity_ = nullptr;
};

}  // namespace velpe
