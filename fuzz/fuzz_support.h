// Shared by the fuzz targets: the library's start-up, and the input as a
// stream or as a file for readers that take one.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/library_start.h"
#include "image/image_decoder.h"

namespace velmor::fuzz {

// A broken expectation stops the run like a crash, with the input kept.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// What the shared library does when it is loaded.
inline void StartLibrary() { LibraryAttach(); }

// Traps unless every picture decoded since start-up has been given back to
// the decoder (for DevIL: no image piles up in its table).
inline void RequireNoImageLeft() { Require(decoder::HoldsNoPicture()); }

// The input as a read-only stream; an empty input reads as an empty file.
inline std::FILE* OpenInput(const uint8_t* data, size_t size) {
    if (size == 0) return std::fopen("/dev/null", "rb");
    return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

// One scratch file per process for readers that only take a file name, in a
// private folder removed at exit. The folder goes in memory (/dev/shm) when
// there is one: rewriting a file on disk a million times costs more than the
// reading it feeds. VELMOR_FUZZ_TMPDIR chooses another place.
class InputFile {
public:
    InputFile() {
        const char* chosen = std::getenv("VELMOR_FUZZ_TMPDIR");
        const char* base = chosen && *chosen ? chosen : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/velmor_fuzz_XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        path_ = dir_ + "/input";
    }
    ~InputFile() {
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    const char* Path() const { return path_.c_str(); }
    // Replaces the file's contents with the input and returns its name.
    const char* Write(const uint8_t* data, size_t size) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file) std::abort();
        if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        if (std::fclose(file) != 0) std::abort();
        return path_.c_str();
    }

private:
    std::string dir_, path_;
};

}  // namespace velmor::fuzz
