// The zlib stream (RFC 1950) that holds a PNG's pixel data: deflate (RFC 1951)
// with back-references into the last 32 KB and the format's fixed Huffman
// codes, in one block. Generated pictures (flat areas, repeated rows) shrink
// well with that alone, and the encoder stays small and deterministic: the
// same bytes always give the same stream.
#pragma once

#include <cstdint>
#include <span>

#include "formats/byte_order.h"

namespace velmor::formats {

Bytes ZlibCompress(std::span<const uint8_t> data);

// The stream's trailer checksum (RFC 1950), and CRC-32 as PNG chunks and
// others use it (polynomial 0xEDB88320), each of `data` alone.
uint32_t Adler32(std::span<const uint8_t> data);
uint32_t Crc32(std::span<const uint8_t> data);

}  // namespace velmor::formats
