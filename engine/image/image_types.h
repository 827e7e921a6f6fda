// The image type ids that LoadFromMemory takes and the screening reads: the
// numbers of the design's decoder (DevIL), which hosts pass as they are.
// Both decoders take the same set of ids; DevIL decodes as the id says, the
// stb_image build treats it as a hint and lets the content decide.
#pragma once

#include <cstdint>

namespace velmor::image_type {

constexpr int32_t Unknown = 0x0000;  // recognise the type from the content
constexpr int32_t Bmp = 0x0420;
constexpr int32_t Ico = 0x0424;
constexpr int32_t Jpeg = 0x0425;
constexpr int32_t Pcx = 0x0428;
constexpr int32_t Pic = 0x0429;  // Softimage PIC
constexpr int32_t Png = 0x042A;
constexpr int32_t Pnm = 0x042B;
constexpr int32_t Sgi = 0x042C;
constexpr int32_t Tga = 0x042D;
constexpr int32_t Tiff = 0x042E;
constexpr int32_t Wal = 0x0432;  // Quake 2 texture
constexpr int32_t Gif = 0x0436;
constexpr int32_t Dds = 0x0437;
constexpr int32_t Psd = 0x0439;
constexpr int32_t Hdr = 0x043F;   // Radiance
constexpr int32_t Icns = 0x0440;  // Apple icon

// Whether `id` is one LoadFromMemory accepts: Unknown, or a type DevIL 1.7.8
// (as Debian builds it) has a reader for. Ids of save-only formats (C header
// 0x042F), of readers left out of the build (JPEG 2000, OpenEXR, HD Photo,
// multi-page PCX, EXIF) and every other number are refused by both decoders.
bool IsAcceptedImageType(int32_t id);

}  // namespace velmor::image_type
