/*
 * Builds a sprite method table once. Its drawing, loading and setter slots append a text line to a
 * file-level log instead of doing the work. Each line is the method name followed by its arguments
 * in parentheses, separated by commas without spaces. Tests collect the log by swapping it out.
 */
#include "support/recording_sprite.h"

#include <sstream>

#include "sprite/sprite.h"

namespace velmor::test {
namespace {

// Shared by every sprite that uses the table, in call order. Only TakeSpriteCalls empties it.
SpriteCalls log;

template <class... Args>
void Record(const char* name, Args... args) {
    std::ostringstream out;
    out << name << '(';
    const char* separator = "";
    ((out << separator << args, separator = ","), ...);
    (void)separator;
    out << ')';
    log.push_back(out.str());
}

}  // namespace

const SpriteMethods* RecordingSpriteMethods() {
    static const SpriteMethods table = [] {
        SpriteMethods t{};
        // Starts from what FillSpriteMethods puts in each slot, then replaces only the recorded
        // ones.
        FillSpriteMethods(t);
        t.Free = [](Sprite*) { Record("Free"); return 0; };
        t.LoadFromFile = [](Sprite*, const char* file, int32_t blend, uint8_t pow2) {
            // pow2 is widened to int so it prints as a number, not a character. The fake load
            // reports success without reading the file.
            Record("LoadFromFile", file, blend, int(pow2));
            return 1;
        };
        t.SetFrameSize = [](Sprite*, int32_t w, int32_t h) { Record("SetFrameSize", w, h); return 0; };
        t.DrawFrame = [](Sprite*, int32_t x, int32_t y, int32_t column, int32_t row) {
            Record("DrawFrame", x, y, column, row);
            return 0;
        };
        t.SetRotation = [](Sprite*, int32_t degrees) { Record("SetRotation", degrees); return 0; };
        t.SetAlpha = [](Sprite*, float alpha) { Record("SetAlpha", alpha); return 0; };
        t.SetBlendMode = [](Sprite*, int32_t mode) { Record("SetBlendMode", mode); return 0; };
        t.SetQuality = [](Sprite*, int32_t quality) { Record("SetQuality", quality); return 0; };
        t.SetZoom = [](Sprite*, float zoom) { Record("SetZoom", zoom); return 0; };
        t.SetColor = [](Sprite*, float r, float g, float b) { Record("SetColor", r, g, b); return 0; };
        t.SetMaskColor = [](Sprite*, int32_t r, int32_t g, int32_t b, int32_t a) {
            Record("SetMaskColor", r, g, b, a);
            return 0;
        };
        return t;
    }();
    return &table;
}

SpriteCalls TakeSpriteCalls() {
    SpriteCalls taken;
    // Swapping hands over the whole log and leaves an empty one in its place.
    taken.swap(log);
    return taken;
}

}  // namespace velmor::test
