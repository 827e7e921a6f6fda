// PNG: the signature, IHDR, the palette chunks when there is a palette, one
// IDAT with the filtered rows in a zlib stream, IEND. Each row of a direct
// colour picture takes the filter whose output has the smallest sum of
// magnitudes (the usual heuristic, which suits smooth generated pictures);
// palette indices are stored unfiltered, where filtering seldom helps.
#include <array>
#include <cstdlib>

#include "formats/image_writers.h"
#include "formats/zlib_stream.h"

namespace velmor::formats {
namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int ChannelsOf(PngColour colour) {
    switch (colour) {
    case PngColour::Grey: return 1;
    case PngColour::Rgb: return 3;
    case PngColour::Palette: return 1;
    case PngColour::GreyAlpha: return 2;
    case PngColour::Rgba: return 4;
    }
    return 0;
}

void PutChunk(Bytes& out, const char (&type)[5], std::span<const uint8_t> data) {
    PutBe32(out, uint32_t(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(std::span<const uint8_t>(out).subspan(typeAt)));
}

uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
    return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Row `row` filtered with filter type `type` (0 to 4), the type byte first.
// `step` is the distance in bytes to the same sample of the pixel before.
void FilterRow(Bytes& out, int type, const uint8_t* row, const uint8_t* above, size_t length, size_t step) {
    out.push_back(uint8_t(type));
    for (size_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0;
        const int up = above ? above[i] : 0;
        const int upLeft = above && i >= step ? above[i - step] : 0;
        int predicted = 0;
        switch (type) {
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default: break;
        }
        out.push_back(uint8_t(row[i] - predicted));
    }
}

// The filtered rows as the IDAT stream holds them before compression.
Bytes FilteredRows(const PngPicture& p, size_t rowLength, size_t step) {
    Bytes out;
    out.reserve((rowLength + 1) * size_t(p.height));
    Bytes candidate;
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = p.rows.data() + size_t(y) * rowLength;
        const uint8_t* above = y > 0 ? row - rowLength : nullptr;
        if (p.colour == PngColour::Palette) {
            FilterRow(out, 0, row, above, rowLength, step);
            continue;
        }
        Bytes best;
        uint64_t bestCost = UINT64_MAX;
        for (int type = 0; type <= 4; ++type) {
            candidate.clear();
            FilterRow(candidate, type, row, above, rowLength, step);
            uint64_t cost = 0;
            for (size_t i = 1; i < candidate.size(); ++i) cost += uint64_t(std::abs(int(int8_t(candidate[i]))));
            if (cost < bestCost) {
                bestCost = cost;
                best.swap(candidate);
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

}  // namespace

Bytes EncodePng(const PngPicture& p) {
    const int channels = ChannelsOf(p.colour);
    const bool palette = p.colour == PngColour::Palette;
    if (!PlausibleSize(p.width, p.height) || channels == 0) return {};
    if (p.bitDepth != 8 && (p.bitDepth != 16 || palette)) return {};
    if (palette && (p.palette.empty() || p.palette.size() > 256)) return {};
    const size_t step = size_t(channels) * size_t(p.bitDepth / 8);
    const size_t rowLength = size_t(p.width) * step;
    if (p.rows.size() < rowLength * size_t(p.height)) return {};

    Bytes out(std::begin(Signature), std::end(Signature));
    Bytes header;
    PutBe32(header, uint32_t(p.width));
    PutBe32(header, uint32_t(p.height));
    header.insert(header.end(), {uint8_t(p.bitDepth), uint8_t(p.colour), 0, 0, 0});  // deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    if (palette) {
        Bytes colours, alphas;
        bool anyTransparent = false;
        for (const PngPaletteEntry& e : p.palette) {
            colours.insert(colours.end(), {e.r, e.g, e.b});
            alphas.push_back(e.a);
            anyTransparent = anyTransparent || e.a != 255;
        }
        PutChunk(out, "PLTE", colours);
        if (anyTransparent) PutChunk(out, "tRNS", alphas);
    }
    PutChunk(out, "IDAT", ZlibCompress(FilteredRows(p, rowLength, step)));
    PutChunk(out, "IEND", {});
    return out;
}

Bytes EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels) {
    static constexpr std::array<PngColour, 4> colours = {PngColour::Grey, PngColour::GreyAlpha, PngColour::Rgb,
                                                         PngColour::Rgba};
    if (channels < 1 || channels > 4) return {};
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colour = colours[size_t(channels - 1)];
    picture.rows = pixels;
    return EncodePng(picture);
}

}  // namespace velmor::formats
