/*
 * Turns a sound name into shared, read-only mono samples, trying the built-in table first and then
 * a WAV file under the content folder. Requests go through clip(), which remembers both outcomes:
 * finished clips in cache_ and names that gave nothing in failed_, so neither the work nor the log
 * message is repeated. A clip keeps the rate it was made at and is not remade, so setRate() has to
 * come before the first request.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/audio/Sounds.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <cstring>

namespace tk {

std::optional<float> SoundLibrary::length(const std::string& name) {
    if (const BuiltInSound* s = findBuiltInSound(name)) return s->seconds;
    // For a WAV this loads, converts and caches the whole file, since the length is worked out
    // from the converted samples.
    if (auto c = clip(name)) return c->seconds();
    return std::nullopt;
}

std::shared_ptr<const Clip> SoundLibrary::clip(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (failed_.count(name)) return nullptr;
    std::shared_ptr<const Clip> made;
    if (const BuiltInSound* s = findBuiltInSound(name)) {
        auto c = std::make_shared<Clip>();
        c->name = name;
        c->rate = rate_;
        c->loops = s->loops;
        c->samples = s->make(rate_);
        c->peak = synth::peakOf(c->samples);
        made = std::move(c);
    } else if (name.empty()) {
        report(name, "a sound source has no clip set");
    } else if (std::filesystem::path(name).extension() != ".wav") {
        // The comparison is case-sensitive, so "door.WAV" ends up here too.
        report(name, "no built-in sound of that name, and not a .wav file");
    } else {
        made = loadFile(name);
    }
    if (made) cache_[name] = made;
    else failed_.insert(name);
    return made;
}

const Clip* SoundLibrary::made(const std::string& name) const {
    auto it = cache_.find(name);
    return it != cache_.end() ? it->second.get() : nullptr;
}

// Reads a WAV file of any layout SDL knows and turns it into mono floats at our rate.
std::shared_ptr<const Clip> SoundLibrary::loadFile(const std::string& name) {
    const std::string path = (contentDir_ / name).string();
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &data, &bytes)) {
        report(name, std::string("cannot read ") + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, int(format.freq), AUDIO_F32SYS, 1, rate_) < 0) {
        report(name, std::string("cannot convert ") + path + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and the data can grow on the way (8-bit samples become four-byte
    // floats), so the buffer is sized by len_mult and not by the input alone.
    std::vector<Uint8> work(size_t(bytes) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        report(name, std::string("cannot convert ") + path + ": " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is the size after conversion; without one, the input already was mono float at our
    // rate. At 44100 Hz, 176400 bytes give 44100 samples, one second.
    const int outBytes = cvt.needed ? cvt.len_cvt : int(bytes);
    auto c = std::make_shared<Clip>();
    c->name = name;
    c->rate = rate_;
    c->samples.resize(size_t(outBytes) / sizeof(float));
    std::memcpy(c->samples.data(), work.data(), c->samples.size() * sizeof(float));
    c->peak = synth::peakOf(c->samples);
    return c;
}

void SoundLibrary::report(const std::string& name, const std::string& problem) {
    if (log_) log_->write("Audio: sound \"" + name + "\": " + problem);
}

} // namespace tk
