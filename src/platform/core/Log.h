#pragma once
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace tk {

// The engine's log: one message a line. Lines go to standard output and, with --log FILE, to
// FILE as the text alone. The log remembers what it has seen, for scripted checks.
class Log {
public:
    void write(const std::string& text);
    bool openFile(const std::string& path);
    void setEcho(bool echo) { echo_ = echo; }
    int count(const std::string& text) const;
    bool seen(const std::string& text) const { return count(text) > 0; }
    const std::vector<std::string>& lines() const { return lines_; }
    size_t size() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
    std::unordered_map<std::string, int> counts_;
    std::ofstream file_;
    bool echo_ = true;
};

} // namespace tk
