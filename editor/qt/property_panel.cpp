/*
 * Builds the two-page property panel from controls at fixed coordinates, each tagged with a
 * control id, and turns user edits into controlChanged(id) signals. Values reads every control
 * into a PanelValues, and Show writes one back with signals blocked, so loading values is not
 * reported as an edit. Pressing and releasing a slider also emits gestureStarted and gestureEnded
 * around its changes and shows a live value tip. Text fields and spin boxes are filtered so that
 * the undo and redo keys reach the window's Edit actions. TenthsSpinBox stores zoom as an int in
 * tenths while the user types decimals.
 */
#include "property_panel.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

#include <cmath>

#include "identifiers.h"

namespace velpe {

QString TenthsSpinBox::textFromValue(int value) const { return QString::fromStdString(ZoomText(value)); }

// Text becomes rounded tenths: "1.25" gives 12.5 and lround gives 13; text that does not parse
// keeps the current value.
int TenthsSpinBox::valueFromText(const QString& text) const {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? int(std::lround(number * 10.0)) : value();
}

// The pattern allows surrounding spaces, digits and at most two decimals, and no sign, so a
// keystroke producing "-1" or "1.234" is refused. A text that does not parse, such as "", is
// Intermediate. So is one out of range: with range 0 to 50, "5" gives 50 and is Acceptable, while
// "5.1" gives 51 and is Intermediate.
QValidator::State TenthsSpinBox::validate(QString& text, int&) const {
    static const QRegularExpression decimal(QStringLiteral("^\\s*\\d*(\\.\\d{0,2})?\\s*$"));
    if (!decimal.match(text).hasMatch()) return QValidator::Invalid;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok) return QValidator::Intermediate;
    const int tenths = int(std::lround(number * 10.0));
    return tenths >= minimum() && tenths <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

// Creates the control as a child of the page, with an object name for lookups, a control id for
// Control and the window, and absolute geometry. The typed pointer is returned for further setup.
template <typename T>
T* PropertyPanel::Add(QWidget* page, int controlId, const char* name, int x, int y, int width, int height) {
    auto* control = new T(page);
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty(ControlIdProperty, controlId);
    control->setGeometry(x, y, width, height);
    return control;
}

namespace {

// The range is set before the value; QSlider starts at 0..99, so setting 255 first would clamp it
// to 99.
QSlider* Slider(QSlider* slider, int maximum, int value) {
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, maximum);
    slider->setValue(value);
    return slider;
}

}  // namespace

PropertyPanel::PropertyPanel(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabPanel"));
    setProperty(ControlIdProperty, int(ControlTabs));
    // The controls' sizes were laid out for a small, narrow dialog font.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(11);
    setFont(small);

    // The pages are created without a parent; addTab makes the tab widget their owner.
    auto* material = new QWidget;
    material->setObjectName(QStringLiteral("materialPage"));
    auto* properties = new QWidget;
    properties->setObjectName(QStringLiteral("propertiesPage"));
    addTab(material, QStringLiteral("Material"));
    addTab(properties, QStringLiteral("Properties"));

    // "Material", in identifier order.
    Add<QGroupBox>(material, ControlImageGroup, "imageGroup", 8, 18, 195, 150)->setTitle(QStringLiteral("Image"));
    // Starts at 16 x 16; ShowThumbnail resizes and centres it for each picture.
    imageBox_ = Add<QLabel>(material, ControlImageBox, "imageBox", 58, 38, 16, 16);
    auto* load = Add<QPushButton>(material, ControlLoad, "loadButton", 18, 138, 175, 20);
    load->setText(QStringLiteral("Load"));
    Add<QGroupBox>(material, ControlMaterialGroup, "materialGroup", 8, 178, 195, 270)
        ->setTitle(QStringLiteral("Properties"));
    Add<QLabel>(material, ControlBlendLabel, "blendLabel", 18, 207, 65, 15)->setText(QStringLiteral("Blend mode:"));
    blendMode0_ = Add<QRadioButton>(material, ControlBlendMode0, "blendMode0", 98, 208, 95, 15);
    blendMode0_->setText(QStringLiteral("Blend mode 0"));
    blendMode1_ = Add<QRadioButton>(material, ControlBlendMode1, "blendMode1", 98, 233, 95, 15);
    blendMode1_->setText(QStringLiteral("Blend mode 1"));
    // Values reports additive from this button, so a new panel starts additive.
    blendMode1_->setChecked(true);
    Add<QLabel>(material, ControlZoomLabel, "zoomLabel", 18, 268, 70, 15)->setText(QStringLiteral("Zoom:"));
    zoom_ = Add<TenthsSpinBox>(material, ControlZoom, "zoomSpin", 98, 266, 95, 20);
    // In tenths: 0.0 to 5.0, starting at 1.0.
    zoom_->setRange(0, 50);
    zoom_->setValue(10);
    Add<QLabel>(material, ControlColorLabel, "colorLabel", 18, 303, 75, 15)->setText(QStringLiteral("Color:"));
    Add<QLabel>(material, ControlGreenLabel, "greenLabel", 28, 373, 35, 20)->setText(QStringLiteral("Green:"));
    green_ = Slider(Add<QSlider>(material, ControlGreen, "greenSlider", 68, 373, 130, 20), 255, 255);
    Add<QLabel>(material, ControlRedLabel, "redLabel", 28, 333, 30, 20)->setText(QStringLiteral("Red:"));
    red_ = Slider(Add<QSlider>(material, ControlRed, "redSlider", 68, 333, 130, 20), 255, 255);
    blue_ = Slider(Add<QSlider>(material, ControlBlue, "blueSlider", 68, 413, 130, 20), 255, 255);
    Add<QLabel>(material, ControlBlueLabel, "blueLabel", 28, 413, 30, 20)->setText(QStringLiteral("Blue:"));

    // "Properties", in identifier order.
    Add<QLabel>(properties, ControlAngleLabel, "angleLabel", 18, 25, 60, 15)->setText(QStringLiteral("Angle:"));
    angle_ = Add<QSpinBox>(properties, ControlAngle, "angleSpin", 83, 23, 110, 20);
    angle_->setRange(0, 360);
    angle_->setValue(0);
    Add<QLabel>(properties, ControlAngleRangeLabel, "angleRangeLabel", 18, 55, 65, 15)
        ->setText(QStringLiteral("Angle range:"));
    angleRange_ = Add<QSpinBox>(properties, ControlAngleRange, "angleRangeSpin", 83, 53, 110, 20);
    angleRange_->setRange(0, 360);
    angleRange_->setValue(360);
    Add<QLabel>(properties, ControlSpeedLabel, "speedLabel", 18, 86, 40, 15)->setText(QStringLiteral("Speed:"));
    // Speed runs 0 to 30 and gravity 0 to 20, both starting at 10.
    speed_ = Slider(Add<QSlider>(properties, ControlSpeed, "speedSlider", 78, 83, 120, 20), 30, 10);
    Add<QLabel>(properties, ControlEmitTimeLabel, "emitTimeLabel", 18, 180, 70, 15)
        ->setText(QStringLiteral("Emit time (ms):"));
    emitTime_ = Add<QLineEdit>(properties, ControlEmitTime, "emitTimeField", 93, 178, 100, 20);
    // Only digits pass, so the emit-time text may be empty but never has a sign or a point; the
    // life field has no validator, and its text reaches Values as typed.
    emitTime_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), emitTime_));
    emitTime_->setText(QStringLiteral("20"));
    Add<QLabel>(properties, ControlLifeLabel, "lifeLabel", 18, 210, 60, 15)->setText(QStringLiteral("Life value:"));
    life_ = Add<QLineEdit>(properties, ControlLife, "lifeField", 93, 208, 100, 20);
    life_->setText(QStringLiteral("1.0"));
    Add<QLabel>(properties, ControlGravityLabel, "gravityLabel", 18, 115, 45, 15)
        ->setText(QStringLiteral("Gravity:"));
    gravity_ = Slider(Add<QSlider>(properties, ControlGravity, "gravitySlider", 78, 113, 120, 20), 20, 10);
    // The frames come last but must not cover the controls they surround.
    Add<QGroupBox>(properties, ControlMotionGroup, "motionGroup", 8, 8, 195, 140)->lower();
    Add<QGroupBox>(properties, ControlTimingGroup, "timingGroup", 8, 158, 195, 80)->lower();

    blendMode0_->setToolTip(QString::fromLatin1(BlendMode0Tip));
    blendMode1_->setToolTip(QString::fromLatin1(BlendMode1Tip));
    // The tip text is set once here; on a value change, the popup appears only while the handle is
    // held, so keyboard or Show changes update the tip without popping it. Pressing emits
    // gestureStarted before showing the value.
    for (QSlider* slider : {red_, green_, blue_, speed_, gravity_}) {
        ShowSliderValue(slider, false);
        connect(slider, &QSlider::valueChanged, this, [this, slider] { ShowSliderValue(slider, slider->isSliderDown()); });
        connect(slider, &QSlider::sliderPressed, this, [this, slider] {
            emit gestureStarted();
            ShowSliderValue(slider, true);
        });
        // A click on the groove moves the slider without sliderPressed or sliderReleased, so that
        // change is reported outside any gesture.
        connect(slider, &QSlider::sliderReleased, this, &PropertyPanel::gestureEnded);
    }
    // findChildren searches recursively, so the line edits inside the spin boxes, where their key
    // events land, are filtered as well.
    for (QWidget* field : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field)) field->installEventFilter(this);

    auto report = [this](int controlId) { return [this, controlId] { emit controlChanged(controlId); }; };
    connect(load, &QPushButton::clicked, this, report(ControlLoad));
    // clicked rather than toggled: Show's setChecked is never reported, and clicking the already
    // checked button still reports.
    connect(blendMode0_, &QRadioButton::clicked, this, report(ControlBlendMode0));
    connect(blendMode1_, &QRadioButton::clicked, this, report(ControlBlendMode1));
    connect(zoom_, &QSpinBox::valueChanged, this, report(ControlZoom));
    connect(green_, &QSlider::valueChanged, this, report(ControlGreen));
    connect(red_, &QSlider::valueChanged, this, report(ControlRed));
    connect(blue_, &QSlider::valueChanged, this, report(ControlBlue));
    connect(angle_, &QSpinBox::valueChanged, this, report(ControlAngle));
    connect(angleRange_, &QSpinBox::valueChanged, this, report(ControlAngleRange));
    connect(speed_, &QSlider::valueChanged, this, report(ControlSpeed));
    // textChanged also fires on setText, which is why Show blocks the fields' signals.
    connect(emitTime_, &QLineEdit::textChanged, this, report(ControlEmitTime));
    connect(life_, &QLineEdit::textChanged, this, report(ControlLife));
    connect(gravity_, &QSlider::valueChanged, this, report(ControlGravity));
}

PanelValues PropertyPanel::Values() const {
    PanelValues values;
    values.red = red_->value();
    values.green = green_->value();
    values.blue = blue_->value();
    values.zoom = zoom_->value();
    values.additive = blendMode1_->isChecked();
    values.angle = angle_->value();
    values.angleRange = angleRange_->value();
    values.speed = speed_->value();
    values.gravity = gravity_->value();
    // Both texts go out unparsed, as UTF-8.
    values.emitTimeText = emitTime_->text().toStdString();
    values.lifeText = life_->text().toStdString();
    return values;
}

// The tip text comes from SliderValueText by the slider's control id. The popup sits one slider
// height above the slider's centre: for a 130 x 20 slider, local point (65, -20) is mapped to
// global coordinates.
void PropertyPanel::ShowSliderValue(QSlider* slider, bool moving) {
    const int id = slider->property(ControlIdProperty).toInt();
    const QString text = QString::fromStdString(SliderValueText(id, slider->value()));
    slider->setToolTip(text);
    if (moving && slider->isVisible())
        QToolTip::showText(slider->mapToGlobal(QPoint(slider->width() / 2, -slider->height())), text, slider);
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    // A text field claims undo and redo keys for its own text (by accepting
    // this event); refused here, they go to the editor's Edit menu.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Besides the platform's Undo and Redo sequences, Ctrl+Y and Ctrl+Shift+Z are caught
        // explicitly because the window binds both to redo.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
            // Ignoring the override and swallowing it means the field never claims the key, so the
            // window's shortcut runs.
            event->ignore();
            return true;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void PropertyPanel::Show(const PanelValues& values) {
    // The blockers live until the function returns, so none of the setters below emits
    // controlChanged; both radios are blocked because checking one unchecks the other.
    const QSignalBlocker blocks[] = {QSignalBlocker(red_),       QSignalBlocker(green_),     QSignalBlocker(blue_),
                                     QSignalBlocker(zoom_),      QSignalBlocker(blendMode0_), QSignalBlocker(blendMode1_),
                                     QSignalBlocker(angle_),     QSignalBlocker(angleRange_), QSignalBlocker(speed_),
                                     QSignalBlocker(gravity_),   QSignalBlocker(emitTime_),  QSignalBlocker(life_)};
    red_->setValue(values.red);
    green_->setValue(values.green);
    blue_->setValue(values.blue);
    zoom_->setValue(values.zoom);
    (values.additive ? blendMode1_ : blendMode0_)->setChecked(true);
    angle_->setValue(values.angle);
    angleRange_->setValue(values.angleRange);
    speed_->setValue(values.speed);
    gravity_->setValue(values.gravity);
    emitTime_->setText(QString::fromStdString(values.emitTimeText));
    life_->setText(QString::fromStdString(values.lifeText));
    // The tips are refreshed by hand because the blocked valueChanged would otherwise have done
    // it; no popup is shown.
    for (QSlider* slider : {red_, green_, blue_, speed_, gravity_}) ShowSliderValue(slider, false);
}

QWidget* PropertyPanel::Control(int controlId) const {
    // findChildren does not include the panel itself, so the tab id, which the panel carries, is
    // handled first; an unknown id gives null.
    if (controlId == ControlTabs) return const_cast<PropertyPanel*>(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        const QVariant id = child->property(ControlIdProperty);
        if (id.isValid() && id.toInt() == controlId) return child;
    }
    return nullptr;
}

void PropertyPanel::ShowThumbnail(const QImage& image) {
    // A null image leaves the previous thumbnail in place.
    if (image.isNull()) return;
    const int width = image.width();
    const int height = image.height();
    imageBox_->setPixmap(QPixmap::fromImage(image));
    // Centred on (105, 83) of the material page: a 64 x 64 picture goes to (73, 51, 64, 64).
    imageBox_->setGeometry(105 - width / 2, 83 - height / 2, width, height);
}

}  // namespace velpe
