// Material slots: Load reads a material file into MaterialList, one entry per
// block; Free takes this material's entries out again.
#include <cerrno>
#include <cstring>
#include <new>

#include "core/diagnostics.h"
#include "formats/material_format.h"
#include "formats/text_file.h"
#include "material/material.h"
#include "material/material_list.h"
#include "platform/platform.h"

namespace velmor {
namespace {

using formats::MaterialKey;
using formats::MaterialKeyLine;
using formats::TextFileReader;

void Store(MaterialEntry& entry, const MaterialKeyLine& keyLine) {
    const auto text = [&](int n) { return formats::ValueField(keyLine.valueText, n); };
    const auto real = [&](int n) { return formats::ReadFloat(text(n)); };
    const auto whole = [&](int n) { return formats::ReadInteger(text(n)); };
    switch (keyLine.key) {
        case MaterialKey::Color:
            entry.red = real(1);
            entry.green = real(2);
            entry.blue = real(3);
            break;
        case MaterialKey::MaskColor:
            entry.maskRed = whole(1);
            entry.maskGreen = whole(2);
            entry.maskBlue = whole(3);
            entry.maskAlpha = whole(4);
            break;
        case MaterialKey::Texture: entry.textureFile = text(1); break;
        case MaterialKey::AnimMode:
            entry.frameWidth = whole(1);
            entry.frameHeight = whole(2);
            break;
        case MaterialKey::Alpha: entry.alpha = real(1); break;
        case MaterialKey::Rotation: entry.rotation = real(1); break;
        case MaterialKey::Zoom: entry.zoom = real(1); break;
        case MaterialKey::BlendMode: entry.blendMode = whole(1); break;
        case MaterialKey::Quality: entry.quality = whole(1); break;
        case MaterialKey::None: break;
    }
}

void ReadBlocks(Material* self, TextFileReader& reader) {
    while (!reader.AtEnd()) {
        const std::string header = formats::NormaliseMaterialLine(reader.ReadLine());
        const size_t brace = header.find('{');
        if (brace == std::string::npos) continue;
        MaterialEntry entry;
        entry.owner = self;
        entry.name = header.substr(0, brace);
        // The body is read at least once and runs to the first "}" line or
        // the end of the file; blocks do not nest.
        for (;;) {
            const MaterialKeyLine keyLine = formats::ReadKeyLine(reader);
            Store(entry, keyLine);
            if (reader.AtEnd() || keyLine.line == "}") break;
        }
        MaterialList().push_back(std::move(entry));
    }
}

}  // namespace

int32_t MaterialFree(Material* self) {
    RemoveMaterialEntries(self);
    return 0;
}

int32_t MaterialLoad(Material* self, const char* file) {
    // Opened for reading only: a missing file adds nothing and is not created.
    // A null name converts to an empty one, which opens nothing.
    errno = 0;
    TextFileReader reader(platform::NativePath(file));
    if (!reader.IsOpen()) {
        const int error = errno;
        DiagnoseLoad("material file \"%s\" not loaded: %s", file ? file : "", error ? std::strerror(error) : "cannot be opened");
        return 0;
    }
    try {
        ReadBlocks(self, reader);
    } catch (const std::bad_alloc&) {
        // Out of memory: the blocks read so far stay.
    }
    return 0;
}

}  // namespace velmor
