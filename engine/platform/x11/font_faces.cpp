// Face lookup through fontconfig: a requested face name, weight and slant to
// an installed font file. fontconfig's aliases play the part of a font
// mapper, so "Arial" finds a metric-compatible face and an unknown name a
// default one.
#include "platform/x11/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/x11/x11_internal.h"

namespace velmor::platform::x11 {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

bool FindFontFace(const FontRequest& request, posix::FontFile& resolved) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return false;
    const std::string family = Cp1252ToUtf8(request.face);
    if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Outline faces first, as the design's font request asks for them.
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return false;
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    resolved.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &resolved.index) != FcResultMatch) resolved.index = 0;

    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    resolved.embolden = request.weight >= 600 && weight < FC_WEIGHT_DEMIBOLD;
    resolved.oblique = request.italic && slant == FC_SLANT_ROMAN;
    return true;
}

}  // namespace velmor::platform::x11
