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
#include <string>
#include <vector>

#include "glyph_sheet.h"
#include "image_files.h"
#include "particles/pmf_file.h"
#include "pictures.h"

namespace {

using datagen::Bytes;
using datagen::Canvas;

bool Write(const std::string& path, const Bytes& bytes) {
    if (!bytes.empty() && datagen::WriteFile(path, bytes)) return true;
    std::fprintf(stderr, "velmor_datagen: cannot write %s\n", path.c_str());
    return false;
}

Bytes Png(const Canvas& c, bool alpha) {
    return datagen::EncodePng(c.Width(), c.Height(), alpha ? 4 : 3, alpha ? c.Rgba8() : c.Rgb8());
}
Bytes Tga(const Canvas& c, bool alpha) {
    return datagen::EncodeTga(c.Width(), c.Height(), alpha ? 4 : 3, alpha ? c.Rgba8() : c.Rgb8());
}
Bytes Bmp(const Canvas& c) { return datagen::EncodeBmp(c.Width(), c.Height(), c.Rgb8()); }

// The smoke effect of example_particle: a grey puff rising in a narrow fan
// and thinning out, alpha-blended. The example feeds it on its own timer.
bool WriteSmokeEmitter(const std::string& path, const Canvas& puff) {
    velmor::PmfSettings settings;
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
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (!image.empty() && velmor::WritePmfFile(path.c_str(), settings, &image)) return true;
    std::fprintf(stderr, "velmor_datagen: cannot write %s\n", path.c_str());
    return false;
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
    ok &= Write(data + "font.bmp", datagen::EncodeBmp(sheet.Width, sheet.Height, sheet.rgb));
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
                datagen::EncodeBmp(smoke.Width(), smoke.Height(), smoke.Rgb8Over({0, 0, 0, 1})));
    ok &= Write(argv[2], Tga(datagen::Planet(), true));
    return ok ? 0 : 1;
}
