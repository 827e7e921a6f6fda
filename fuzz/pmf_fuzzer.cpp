// The .pmf reader as ParticleEmitter::LoadFromFile uses it: the settings, the
// embedded image decoded from memory. Whatever the reader accepts must write
// back to a file that reads as the same contents.
#include <IL/il.h>

#include <cstring>

#include "fuzz_support.h"
#include "particles/pmf_file.h"
#include "image/image_decoding.h"
#include "image/image_screening.h"

namespace {

using velmor::fuzz::Require;

bool SameBits(const velmor::PmfSettings& a, const velmor::PmfSettings& b) {
    auto bits = [](float value) {
        uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    return bits(a.red) == bits(b.red) && bits(a.green) == bits(b.green) && bits(a.blue) == bits(b.blue) &&
           bits(a.zoom) == bits(b.zoom) && a.blendMode == b.blendMode && a.angle == b.angle &&
           a.angleRange == b.angleRange && bits(a.speed) == bits(b.speed) && bits(a.gravity) == bits(b.gravity) &&
           a.emitTime == b.emitTime && bits(a.life) == bits(b.life);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmor::fuzz::StartLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmor::fuzz::InputFile scratch;
    std::FILE* input = velmor::fuzz::OpenInput(data, size);
    Require(input != nullptr);
    velmor::PmfContents contents;
    const velmor::PmfReadResult result = velmor::ReadPmf(input, contents);
    std::fclose(input);
    Require(result == velmor::PmfRead || result == velmor::PmfNotEmitterFile);
    if (result != velmor::PmfRead) return 0;
    // The image never holds more bytes than the file.
    Require(contents.image.size() <= size);

    // As in the image target: large pictures would starve the search.
    constexpr uint64_t FuzzMaxPixels = uint64_t(2048) * 2048;
    const std::vector<uint8_t>& embedded = contents.image;
    if (!embedded.empty() &&
        velmor::MayDecode(ilDetermineTypeL(embedded.data(), ILuint(embedded.size())), embedded.data(), embedded.size(),
                          embedded.size(), FuzzMaxPixels)) {
        velmor::DecodedImage image;
        image.LoadMemory(contents.image.data(), uint32_t(contents.image.size()), IL_TYPE_UNKNOWN);
    }
    velmor::fuzz::RequireNoImageLeft();

    // Round trip through the writer.
    const char* path = scratch.Path();
    Require(velmor::WritePmfFile(path, contents.settings, &contents.image));
    velmor::PmfContents again;
    Require(velmor::ReadPmfFile(path, again) == velmor::PmfRead);
    Require(SameBits(again.settings, contents.settings));
    Require(again.image == contents.image);
    return 0;
}
