// Writes the editor's start-up particle texture: a 32 x 32, 24-bit BMP of a
// soft grey puff on black (black adds nothing under additive blending).
//   velpe_smoke_bmp out.bmp
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Size = 32;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Small deterministic grain so the puff does not look like a flat disc.
double Grain(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFF) / 255.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velpe_smoke_bmp out.bmp\n");
        return 2;
    }
    const int rowBytes = Size * 3;  // already a multiple of 4
    const uint32_t pixelBytes = uint32_t(rowBytes * Size);
    std::vector<uint8_t> file;
    file.push_back('B');
    file.push_back('M');
    Put32(file, 54 + pixelBytes);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, Size);
    Put32(file, Size);  // positive height: bottom row first
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);
    Put32(file, pixelBytes);
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);
    const double centre = (Size - 1) / 2.0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double distance = std::hypot(x - centre, y - centre) / (Size / 2.0);
            const double falloff = distance >= 1.0 ? 0.0 : (1.0 - distance) * (1.0 - distance);
            const double value = 255.0 * falloff * (0.8 + 0.2 * Grain(x, y));
            const uint8_t grey = uint8_t(std::lround(value));
            file.push_back(grey);
            file.push_back(grey);
            file.push_back(grey);
        }
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
