// Writes the Data folder of the example programs, and the picture that
// example_sprites carries inside itself, from nothing but code and an
// installed font. Runs at build time; the same inputs give the same bytes.
//
//   velmor_datagen <data folder> <built-in picture file>
//
// The data folder receives "Data/..." as the examples name it, plus
// "smoke.bmp", the particle editor's start-up texture.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_access.h"
#include "formats/image_writers.h"
#include "formats/pmf_file.h"
#include "glyph_sheet.h"
#include "pictures.h"

namespace {

using datagen::Canvas;
using velmor::formats::Bytes;

// Writes one data file, making its folders; an empty encoding (which no
// writer gives for a valid picture) counts as a failure.
bool Write(const std::string& path, const Bytes& bytes) {
    std::error_code ignored;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    if (!bytes.empty() && velmor::formats::WriteFileBytes(path, bytes)) return true;
    std::fprintf(stderr, "velmor_datagen: cannot write %s\n", path.c_str());
    return false;
}

Bytes Png(const Canvas& c, bool alpha) {
    return velmor::formats::EncodePng(c.Width(), c.Height(), alpha ? 4 : 3, alpha ? c.Rgba8() : c.Rgb8());
}
Bytes Tga(const Canvas& c, bool alpha) {
    return velmor::formats::EncodeTga(c.Width(), c.Height(), alpha ? 4 : 3, alpha ? c.Rgba8() : c.Rgb8());
}
Bytes Bmp(const Canvas& c) { return velmor::formats::EncodeBmp(c.Width(), c.Height(), 3, c.Rgb8()); }

// The smoke effect of example_particle: a grey puff rising in a narrow fan
// and thinning out, alpha-blended. The example feeds it on its own timer.
bool WriteSmokeEmitter(const std::string& path, const Canvas& puff) {
    velmor::formats::PmfSettings settings;
    settings.red = 0.75f;
    settings.green = 0.75f;
    settings.blue = 0.78f;
    settings.zoom = 1.5f;
    settings.blendMode = 0;
    settings.angle = 90;
    settings.angleRange = 50;
    settings.speed = 1.8f;
    settings.gravity = 0.02f;
    settings.emitTime = 20;
    settings.life = 0.7f;
    const Bytes image = Png(puff, true);
    const std::optional<Bytes> file = velmor::formats::EncodePmf(settings, &image);
    return Write(path, image.empty() || !file ? Bytes() : *file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmor_datagen <data folder> <built-in picture file>\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string data = root + "/Data/";

    datagen::GlyphSheet sheet;
    std::string error;
    if (!datagen::MakeGlyphSheet(sheet, error)) {
        std::fprintf(stderr, "velmor_datagen: %s\n", error.c_str());
        return 1;
    }
    const std::string lines = datagen::AdvanceLines(sheet.advances);

    const Canvas smoke = datagen::SmokePuff();
    bool ok = true;
    ok &= Write(data + "font.bmp", velmor::formats::EncodeBmp(sheet.Width, sheet.Height, 3, sheet.rgb));
    ok &= Write(data + "font.inf", Bytes(lines.begin(), lines.end()));
    ok &= Write(data + "TileSet/Floor 006.png", Png(datagen::FloorTile(), false));
    ok &= Write(data + "Player/Player PumpGun.tga", Tga(datagen::PlayerBody(), false));
    ok &= Write(data + "Player/anim.tga", Tga(datagen::PlayerLegs(), false));
    ok &= Write(data + "Particle/Fire 002.png", Png(datagen::FireParticle(), true));
    ok &= Write(data + "ocean.tga", Tga(datagen::Ocean(), false));
    ok &= Write(data + "HUD/Take.tga", Tga(datagen::HandPointer(), true));
    ok &= Write(data + "building.bmp", Bmp(datagen::Building()));
    ok &= Write(data + "Light/001.png", Png(datagen::LightGlow(), true));
    ok &= Write(data + "lvl.tga", Tga(datagen::Level(), true));
    ok &= WriteSmokeEmitter(data + "Materials/smoke.pmf", smoke);
    // The editor draws its texture additively: the puff on black.
    ok &= Write(root + "/smoke.bmp",
                velmor::formats::EncodeBmp(smoke.Width(), smoke.Height(), 3, smoke.Rgb8Over({0, 0, 0, 1})));
    ok &= Write(argv[2], Tga(datagen::Planet(), true));
    return ok ? 0 : 1;
}
