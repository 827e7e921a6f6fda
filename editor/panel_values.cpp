/*
 * Converts between the panel's integer and text positions and the emitter's float settings, and
 * formats the texts the panel shows. Each setting has a pair of one-way functions.
 * SettingsFromPanel and PanelFromSettings apply them field by field. The direction from file to
 * panel rounds and clamps through RoundInto, so any file value lands inside a control's range.
 * Text output uses std::to_chars and input uses std::from_chars, so neither depends on the locale.
 */
#include "panel_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "identifiers.h"

namespace velpe {
namespace {

// Nearest integer within [low, high]; values that are not numbers give `low`
// clamped in, so a damaged file can never put a control out of its range.
int RoundInto(double value, int low, int high) {
    // NaN and both infinities take this path; for example, a NaN gravity gives slider 0, since 0
    // already lies in [0, 20].
    if (!std::isfinite(value)) return std::clamp(0, low, high);
    const double rounded = std::round(value);
    // Comparing while still a double keeps values far beyond int's range from reaching the int
    // cast; for example, 1e12 gives `high`.
    if (rounded <= low) return low;
    if (rounded >= high) return high;
    return int(rounded);
}

// Fixed decimals with a point whatever the locale the GUI toolkit selected.
std::string Decimals(double value, int decimals) {
    // Fixed notation of the largest double has over 300 integer digits, so 400 characters hold any
    // finite value with the one or two decimals used here.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string TwoDecimals(double value) { return Decimals(value, 2); }

}  // namespace

float ColourComponent(int sliderValue) { return float(sliderValue / 255.0); }
float ZoomFromPanel(int zoomValue) { return float(zoomValue / 10.0); }
float SpeedFromPanel(int speedValue) { return float(speedValue / 10.0); }
// Slider 10 gives 0, slider 16 gives 0.06 and slider 0 gives -0.1.
float GravityFromPanel(int gravityValue) { return float((gravityValue - 10.0) / 100.0); }
int32_t BlendModeFromPanel(bool additive) { return additive ? 1 : 0; }

int32_t EmitTimeFromText(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Clamping at each step keeps the int64 from overflowing however many digits follow;
        // "123abc" gives 123 and "99999999999" gives 2147483647.
        value = std::min<int64_t>(value * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
    }
    return int32_t(value);
}

float LifeFromText(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t')) ++first;
    if (first != last && *first == '+') ++first;
    float value = 0.0f;
    const auto result = std::from_chars(first, last, value);
    // This also covers a number too large for a float, which yields 0 rather than infinity.
    if (result.ec != std::errc()) return 0.0f;
    return value;
}

// 0.5 becomes 127.5, which rounds to 128.
int SliderFromColour(float component) { return RoundInto(component * 255.0, 0, 255); }
int ZoomToPanel(float zoom) { return RoundInto(zoom * 10.0, 0, 50); }
int SpeedToPanel(float speed) { return RoundInto(speed * 10.0, 0, 30); }
// -0.06 gives -6 + 10 = 4, the inverse of GravityFromPanel.
int GravityToPanel(float gravity) { return RoundInto(gravity * 100.0 + 10.0, 0, 20); }

std::string ZoomText(int zoomValue) { return TwoDecimals(zoomValue / 10.0); }
std::string LifeText(float life) { return TwoDecimals(life); }

std::string SliderValueText(int controlId, int value) {
    switch (controlId) {
    case ControlRed: return "Red: " + std::to_string(value);
    case ControlGreen: return "Green: " + std::to_string(value);
    case ControlBlue: return "Blue: " + std::to_string(value);
    case ControlSpeed: return "Speed: " + Decimals(value / 10.0, 1);
    // Exact hundredths: the middle position shows 0.00, not -0.00.
    case ControlGravity: return "Gravity: " + TwoDecimals((value - 10) / 100.0);
    default: return "";
    }
}

velmor::formats::PmfSettings SettingsFromPanel(const PanelValues& panel) {
    velmor::formats::PmfSettings settings;
    settings.red = ColourComponent(panel.red);
    settings.green = ColourComponent(panel.green);
    settings.blue = ColourComponent(panel.blue);
    settings.zoom = ZoomFromPanel(panel.zoom);
    settings.blendMode = int8_t(BlendModeFromPanel(panel.additive));
    settings.angle = panel.angle;
    settings.angleRange = panel.angleRange;
    settings.speed = SpeedFromPanel(panel.speed);
    settings.gravity = GravityFromPanel(panel.gravity);
    settings.emitTime = EmitTimeFromText(panel.emitTimeText);
    settings.life = LifeFromText(panel.lifeText);
    return settings;
}

PanelValues PanelFromSettings(const velmor::formats::PmfSettings& settings) {
    PanelValues panel;
    panel.red = SliderFromColour(settings.red);
    panel.green = SliderFromColour(settings.green);
    panel.blue = SliderFromColour(settings.blue);
    panel.zoom = ZoomToPanel(settings.zoom);
    // Any blend mode other than 1 shows as alpha blending.
    panel.additive = settings.blendMode == 1;
    panel.angle = std::clamp<int32_t>(settings.angle, 0, 360);
    panel.angleRange = std::clamp<int32_t>(settings.angleRange, 0, 360);
    panel.speed = SpeedToPanel(settings.speed);
    panel.gravity = GravityToPanel(settings.gravity);
    // The field takes digits only; a negative time from a foreign file is shown as 0.
    panel.emitTimeText = std::to_string(std::max<int32_t>(settings.emitTime, 0));
    panel.lifeText = LifeText(settings.life);
    return panel;
}

}  // namespace velpe
