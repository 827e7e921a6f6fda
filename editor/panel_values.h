// The property panel's state as plain values, and the conversions between it
// and an emitter's settings. The panel holds integers (slider and spin-box
// positions) and two texts; the emitter and the .pmf file hold floats. These
// conversions are the only place where one becomes the other.
#pragma once

#include <cstdint>
#include <string>

#include "formats/pmf_file.h"

namespace velpe {

struct PanelValues {
    int red = 255;        // slider 14, 0 to 255
    int green = 255;      // slider 12, 0 to 255
    int blue = 255;       // slider 15, 0 to 255
    int zoom = 10;        // spin box 9, tenths, 0 to 50
    bool additive = true; // "Blend mode 1" selected
    int angle = 0;        // spin box 18, degrees
    int angleRange = 360; // spin box 20, degrees
    int speed = 10;       // slider 22, tenths, 0 to 30
    int gravity = 10;     // slider 28, 0 to 20, 10 = no gravity
    std::string emitTimeText = "20";  // text field 24, digits
    std::string lifeText = "1.0";     // text field 26, a decimal number

    bool operator==(const PanelValues&) const = default;
};

// Panel value to setting.
float ColourComponent(int sliderValue);
float ZoomFromPanel(int zoomValue);
float SpeedFromPanel(int speedValue);
float GravityFromPanel(int gravityValue);
int32_t BlendModeFromPanel(bool additive);
// Digits as a whole number; anything else ends the number, no digits give 0,
// and a number too large for 32 bits saturates.
int32_t EmitTimeFromText(const std::string& text);
// A decimal number ("1.5", " 2", "-0.25", "3e-1"); text that is not a number
// gives 0. Independent of the process locale.
float LifeFromText(const std::string& text);

// Setting to panel value, rounded to the nearest integer.
int SliderFromColour(float component);
int ZoomToPanel(float zoom);
int SpeedToPanel(float speed);
int GravityToPanel(float gravity);

// Texts the panel shows.
std::string ZoomText(int zoomValue);  // value / 10 with two decimals: "1.00"
std::string LifeText(float life);     // two decimals: "1.50"
// What a slider (12, 14, 15, 22 or 28) shows of its position `value`, in the
// units of its setting: "Red: 128", "Speed: 1.5", "Gravity: -0.06". Empty
// for other controls.
std::string SliderValueText(int controlId, int value);

// The whole panel as emitter/file settings, and the panel a file shows.
velmor::formats::PmfSettings SettingsFromPanel(const PanelValues& panel);
PanelValues PanelFromSettings(const velmor::formats::PmfSettings& settings);

}  // namespace velpe
