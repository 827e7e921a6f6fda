/*
 * Compresses bytes into a zlib stream: the two-byte header, then one final deflate block that uses
 * only the fixed Huffman codes, then the Adler-32 of the input. Deflate walks the input greedily.
 * It finds earlier positions through a hash of the next three bytes, chained through a ring that
 * covers the last 32 KB of positions, and at each step emits either the longest match it found or
 * one literal. BitWriter appends every field to the output as it goes, and its final Flush closes
 * the block's last byte. Crc32 is separate from this path and serves PNG chunks.
 */
#include "formats/zlib_stream.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velmor::formats {
namespace {

constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
constexpr int WindowSize = 32768;
// Candidates tried per position: enough for the repeated rows of a picture,
// few enough to keep large pictures quick.
constexpr int MaxChain = 64;
constexpr int HashBits = 15;

// The base length of each length code, 257 to 285, and below it the number of extra bits that
// follow. The last code stands for exactly 258 and has no extra bits.
constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The base of each distance code, with its extra-bit counts below. The last range, 24577 plus 13
// bits, reaches 32768.
constexpr std::array<uint16_t, 30> DistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                   33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits packed from the least significant end of each byte, as deflate wants.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    // `count` bits of `value`, lowest first (header fields, extra bits).
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    // A Huffman code, most significant bit first.
    void Code(uint32_t code, int length) {
        // Deflate packs Huffman codes from their top bit down, unlike every other field;
        // Code(0b101, 3) emits 1, 0, 1 in that order.
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    // Pads a partly filled byte with zeros in its high bits. Deflate's final call relies on this
    // to write out the block's last bits.
    void Flush() {
        if (used_ > 0) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void Bit(uint32_t bit) {
        current_ = uint8_t(current_ | (bit << used_));
        if (++used_ == 8) Flush();
    }
    Bytes& out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of RFC 1951, section 3.2.6.
void LiteralOrLength(BitWriter& bits, int symbol) {
    // For example, the literal 'A' (65) becomes the 8-bit code 0x30 + 65 = 0x71, and end-of-block
    // (256) becomes the 7-bit code 0.
    if (symbol < 144) {
        bits.Code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.Code(0x190 + (symbol - 144), 9);
    } else if (symbol < 280) {
        bits.Code(symbol - 256, 7);
    } else {
        bits.Code(0xC0 + (symbol - 280), 8);
    }
}

void Match(BitWriter& bits, int length, int distance) {
    // upper_bound finds the first base above the length, so one less is the code whose range holds
    // it. Length 12 stops at base 13 (index 9), which gives code 8, base 11, symbol 265 and one
    // extra bit holding 1. Length 258 runs to the end and gets code 28.
    const int lengthCode = int(std::upper_bound(LengthBase.begin(), LengthBase.end(), length) - LengthBase.begin()) - 1;
    LiteralOrLength(bits, 257 + lengthCode);
    bits.Bits(uint32_t(length - LengthBase[size_t(lengthCode)]), LengthExtra[size_t(lengthCode)]);
    const int distanceCode =
        int(std::upper_bound(DistanceBase.begin(), DistanceBase.end(), distance) - DistanceBase.begin()) - 1;
    // With the fixed codes, distances are plain 5-bit codes: distance 5 gives code 4 (base 5) and
    // one extra bit holding 0.
    bits.Code(uint32_t(distanceCode), 5);
    bits.Bits(uint32_t(distance - DistanceBase[size_t(distanceCode)]), DistanceExtra[size_t(distanceCode)]);
}

uint32_t HashAt(std::span<const uint8_t> data, size_t at) {
    // Reads three bytes, so at + 2 must lie inside the data. Equal hashes only suggest a match;
    // the search confirms it byte by byte.
    const uint32_t v = uint32_t(data[at]) << 16 | uint32_t(data[at + 1]) << 8 | data[at + 2];
    return (v * 2654435761u) >> (32 - HashBits);
}

void Deflate(std::span<const uint8_t> data, Bytes& out) {
    BitWriter bits(out);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // compressed with the fixed codes

    // head: the latest position of each hash; previous: the position before
    // it with the same hash, for the last WindowSize positions.
    std::vector<int64_t> head(size_t(1) << HashBits, -1);
    // A ring indexed by position modulo WindowSize, so older links get overwritten as the input
    // advances.
    std::vector<int64_t> previous(WindowSize, -1);
    const size_t size = data.size();
    const auto insert = [&](size_t at) {
        if (at + MinMatch > size) return;
        const uint32_t hash = HashAt(data, at);
        previous[at % WindowSize] = head[hash];
        head[hash] = int64_t(at);
    };

    size_t at = 0;
    while (at < size) {
        int bestLength = 0, bestDistance = 0;
        if (at + MinMatch <= size) {
            const size_t limit = std::min<size_t>(MaxMatch, size - at);
            int64_t candidate = head[HashAt(data, at)];
            for (int chain = 0; chain < MaxChain && candidate >= 0; ++chain) {
                const size_t from = size_t(candidate);
                // Candidates further back than 32768 bytes end the chain: later links are older
                // still, and their ring slots may already hold newer positions.
                if (at - from > size_t(WindowSize)) break;
                size_t length = 0;
                while (length < limit && data[from + length] == data[at + length]) ++length;
                if (int(length) > bestLength) {
                    bestLength = int(length);
                    bestDistance = int(at - from);
                    if (length == limit) break;
                }
                candidate = previous[from % WindowSize];
            }
        }
        // The choice is greedy: any match of three bytes or more is taken at once, without
        // checking whether the next position would give a longer one.
        if (bestLength >= MinMatch) {
            Match(bits, bestLength, bestDistance);
            // Every covered position is hashed, so later matches can point into the middle of this
            // one.
            for (int i = 0; i < bestLength; ++i) insert(at + size_t(i));
            at += size_t(bestLength);
        } else {
            LiteralOrLength(bits, data[at]);
            insert(at);
            ++at;
        }
    }
    // With empty input the stream holds only the three header bits and this 7-bit code, padded to
    // two bytes.
    LiteralOrLength(bits, 256);  // end of block
    bits.Flush();
}

}  // namespace

uint32_t Adler32(std::span<const uint8_t> data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Both sums are reduced after each byte, so they stay below 65521 and never overflow. An
        // empty input gives 1.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return b << 16 | a;
}

uint32_t Crc32(std::span<const uint8_t> data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1u ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones and inverting at the end makes an empty input give 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : data) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

Bytes ZlibCompress(std::span<const uint8_t> data) {
    Bytes out = {0x78, 0x9C};  // deflate with a 32 KB window; the check bits make 0x789C a multiple of 31
    Deflate(data, out);
    PutBe32(out, Adler32(data));
    return out;
}

}  // namespace velmor::formats
