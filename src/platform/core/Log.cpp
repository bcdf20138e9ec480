#include "platform/core/Log.h"

#include <cstdio>

namespace tk {

namespace {
constexpr size_t kKeptLines = 20000; // the counts remember every line; the list only the latest
}

void Log::write(const std::string& text) {
    if (echo_) { // every byte, a NUL included: a message about bad input must not be cut short
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
    }
    ++counts_[text];
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
    lines_.push_back(text);
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::app);
    return file_.is_open();
}

int Log::count(const std::string& text) const {
    auto it = counts_.find(text);
    return it == counts_.end() ? 0 : it->second;
}

} // namespace tk
