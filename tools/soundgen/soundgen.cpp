// Writes every built-in sound of the game as a WAV file, to listen to them outside the game:
//   soundgen OUTDIR
#include "platform/audio/Sounds.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Writes a mono 16-bit PCM file and returns false when the file cannot be opened or the stream has
// failed by the end. Integers go out in the machine's byte order, which has to be little-endian
// for WAV.
bool writeWav(const std::filesystem::path& path, const tk::synth::Buffer& b, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(b.size() * 2);
    // 36 is what follows the size field before the samples: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data header.
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
    // At 44100 Hz and 2 bytes a sample the byte rate is 88200.
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate * 2)); u16(2); u16(16);
    f.write("data", 4); u32(bytes);
    for (float x : b) {
        // Clamping comes first because a value beyond full scale would not fit into 16 bits: 1.5
        // becomes 32767 and -1 becomes -32767.
        auto s = int16_t(std::lround(std::fmax(-1.0f, std::fmin(1.0f, x)) * 32767.0f));
        f.write(reinterpret_cast<const char*>(&s), 2);
    }
    return bool(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // The error code overload keeps this from throwing; a directory that could not be made shows
    // up as a failed write below.
    std::filesystem::create_directories(out, ec);
    const int rate = 44100;
    for (const auto& s : tk::builtInSounds()) {
        const auto path = out / (std::string(s.name) + ".wav");
        // Stops at the first failure and leaves the files already written in place.
        if (!writeWav(path, s.make(rate), rate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
