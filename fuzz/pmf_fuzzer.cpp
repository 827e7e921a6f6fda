// The .pmf reader as ParticleEmitter::LoadFromFile uses it: the settings, the
// embedded image decoded from memory. Whatever the reader accepts must encode
// back to bytes that read as the same contents.
#include <cstring>
#include <optional>

#include "formats/pmf_file.h"
#include "fuzz_support.h"
#include "image/image_decoding.h"
#include "image/image_types.h"

namespace {

using velmor::fuzz::Require;

bool SameBits(const velmor::formats::PmfSettings& a, const velmor::formats::PmfSettings& b) {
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
    namespace formats = velmor::formats;
    std::FILE* input = velmor::fuzz::OpenInput(data, size);
    Require(input != nullptr);
    formats::PmfContents contents;
    const formats::PmfReadResult result = formats::ReadPmf(input, contents);
    std::fclose(input);
    Require(result == formats::PmfRead || result == formats::PmfNotEmitterFile);
    if (result != formats::PmfRead) return 0;
    // The image never holds more bytes than the file.
    Require(contents.image.size() <= size);

    // As in the image target: large pictures would starve the search.
    constexpr uint64_t FuzzMaxPixels = uint64_t(2048) * 2048;
    if (!contents.image.empty()) {
        velmor::DecodedImage image;
        image.LoadMemory(contents.image.data(), uint32_t(contents.image.size()), velmor::image_type::Unknown,
                         FuzzMaxPixels);
    }
    velmor::fuzz::RequireNoImageLeft();

    // Round trip through the encoder.
    const std::optional<formats::Bytes> encoded = formats::EncodePmf(contents.settings, &contents.image);
    Require(encoded.has_value());
    std::FILE* written = velmor::fuzz::OpenInput(encoded->data(), encoded->size());
    Require(written != nullptr);
    formats::PmfContents again;
    const formats::PmfReadResult reread = formats::ReadPmf(written, again);
    std::fclose(written);
    Require(reread == formats::PmfRead);
    Require(SameBits(again.settings, contents.settings));
    Require(again.image == contents.image);
    return 0;
}
