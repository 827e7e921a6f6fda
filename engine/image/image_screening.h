// Screening an image before DevIL decodes it. DevIL takes a picture's size
// from the file's header and works the size of its pixel block out in 32
// bits, so a header of a few bytes that claims billions of pixels gets a
// block far smaller than the picture, which the decoder then writes past.
// For the common formats (PNG, TGA, BMP, GIF, PCX, SGI, WAL), the header is read here
// first and a picture larger than any texture is refused; a JPEG's marker
// segments are walked up to its scan, so that none runs past the end of the
// file (DevIL's reader never returns when one does), a PNG's chunks must lie
// inside the file up to its end chunk, and a GIF's frames must lie inside its
// screen. Every other format is
// refused: some of their decoders were found never to return on damaged files
// or to trust sizes given as text, and the rest (DDS, TIFF, ICO and DevIL's
// rarer readers) are not decoded unscreened. The stb_image build screens with the same
// rules, so that both builds refuse the same files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmor {

// 16384 x 16384: the largest texture the renderer takes, and small enough that
// no pixel block of it passes 32 bits, even at 8 bytes per pixel.
constexpr uint64_t MaxImagePixels = uint64_t(16384) * 16384;

// Bytes of the start of a file that the screening reads.
constexpr std::size_t ScreenedHeaderBytes = 256;

// Whether the screening of `type` reads the whole file rather than its first
// ScreenedHeaderBytes: JPEG, whose marker segments are walked up to the scan,
// PNG, whose chunks are walked up to the end chunk, and GIF, whose frames are
// each checked against the screen.
bool ScreensWholeFile(uint32_t type);

// Whether an image of type `type` (an id of image_types.h), `totalSize` bytes
// long, whose first `headSize` bytes (all of them, or at least
// ScreenedHeaderBytes; all of them where ScreensWholeFile) are at `head`, may be decoded. A smaller `maxPixels` lets a fuzzer skip
// pictures too slow to decode often.
bool MayDecode(uint32_t type, const uint8_t* head, std::size_t headSize, uint64_t totalSize,
               uint64_t maxPixels = MaxImagePixels);

}  // namespace velmor
