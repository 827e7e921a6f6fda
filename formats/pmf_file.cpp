// Reading and encoding the .pmf layout. Short files read their missing bytes
// as 0, and the image length in the file is never trusted for allocation.
#include "formats/pmf_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "formats/file_access.h"

namespace velmor::formats {
namespace {

// Reads from a file where every byte past its end reads as 0.
class ZeroPaddedReader {
public:
    explicit ZeroPaddedReader(std::FILE* file) : file_(file) {}

    int Byte() {
        const int c = std::getc(file_);
        return c == EOF ? 0 : c;
    }
    // Little-endian; a value partly present keeps the bytes that are there.
    template <class T>
    T Value() {
        static_assert(sizeof(T) == 4);
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i) word |= uint32_t(Byte()) << (8 * i);
        T value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
    int8_t SignedByte() { return int8_t(uint8_t(Byte())); }

private:
    std::FILE* file_;
};

// The first line: bytes up to CR, LF, CR LF, a zero byte or the end of the
// file, the line end consumed. Only "pmf" matters, so reading stops as soon
// as the line is longer than that.
bool ReadMagicLine(std::FILE* file) {
    char line[4];
    int length = 0;
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF || c == '\n' || c == '\0') break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
            break;
        }
        if (length == 3) return false;
        line[length++] = char(c);
    }
    return length == 3 && std::memcmp(line, "pmf", 3) == 0;
}

// Bytes from the current position to the end of the file; -1 when the file
// cannot tell (then the image is read in chunks until it ends).
long BytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0) return -1;
    return end < here ? -1 : end - here;
}

// At most `length` bytes, never more than the file still holds.
std::vector<uint8_t> ReadImage(std::FILE* file, int32_t length) {
    std::vector<uint8_t> image;
    if (length <= 0) return image;
    const long left = BytesLeft(file);
    std::size_t wanted = std::size_t(length);
    if (left >= 0) wanted = std::min(wanted, std::size_t(left));
    image.reserve(wanted);
    constexpr std::size_t Chunk = 64 * 1024;
    while (image.size() < wanted) {
        const std::size_t before = image.size();
        const std::size_t step = std::min(Chunk, wanted - before);
        image.resize(before + step);
        const std::size_t got = std::fread(image.data() + before, 1, step, file);
        image.resize(before + got);
        if (got < step) break;
    }
    return image;
}

void PutFloat(Bytes& out, float value) {
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    PutLe32(out, word);
}

}  // namespace

PmfReadResult ReadPmf(std::FILE* file, PmfContents& out) {
    if (!ReadMagicLine(file)) return std::ferror(file) ? PmfCannotOpen : PmfNotEmitterFile;

    ZeroPaddedReader reader(file);
    reader.Byte();  // the bytes 1 and 0 after the magic line carry nothing
    reader.Byte();
    PmfContents contents;
    PmfSettings& s = contents.settings;
    s.red = reader.Value<float>();
    s.green = reader.Value<float>();
    s.blue = reader.Value<float>();
    s.zoom = reader.Value<float>();
    s.blendMode = reader.SignedByte();
    s.angle = reader.Value<int32_t>();
    s.angleRange = reader.Value<int32_t>();
    s.speed = reader.Value<float>();
    s.gravity = reader.Value<float>();
    s.emitTime = reader.Value<int32_t>();
    s.life = reader.Value<float>();
    const int32_t imageLength = reader.Value<int32_t>();
    contents.image = ReadImage(file, imageLength);
    if (std::ferror(file)) return PmfCannotOpen;
    out = std::move(contents);
    return PmfRead;
}

PmfReadResult ReadPmfFile(const std::string& path, PmfContents& out) {
    const UniqueFile file = OpenForReading(path);
    return file ? ReadPmf(file.get(), out) : PmfCannotOpen;
}

std::optional<Bytes> EncodePmf(const PmfSettings& settings, const std::vector<uint8_t>* image) {
    if (image && image->size() > std::size_t(INT32_MAX)) return std::nullopt;  // its length would not fit the field
    Bytes out = {'p', 'm', 'f', '\r', '\n', 1, 0};
    out.reserve(52 + (image ? image->size() : 0));
    PutFloat(out, settings.red);
    PutFloat(out, settings.green);
    PutFloat(out, settings.blue);
    PutFloat(out, settings.zoom);
    out.push_back(uint8_t(settings.blendMode));
    PutLe32(out, uint32_t(settings.angle));
    PutLe32(out, uint32_t(settings.angleRange));
    PutFloat(out, settings.speed);
    PutFloat(out, settings.gravity);
    PutLe32(out, uint32_t(settings.emitTime));
    PutFloat(out, settings.life);
    if (image) {
        PutLe32(out, uint32_t(image->size()));
        out.insert(out.end(), image->begin(), image->end());
    }
    return out;
}

}  // namespace velmor::formats
