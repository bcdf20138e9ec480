/*
 * Splits a mesh name into a kind and a map of text values, which typed getters convert on demand.
 * A getter marks its key as asked for, and on a bad value keeps the first problem and returns the
 * fallback, so a caller can read everything and check error() once. unusedKeys() has meaning after
 * the getters have run, as it lists the keys they left unmarked.
 */
#include "platform/render/MeshParams.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tk {

namespace {
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}
} // namespace

bool MeshParams::parse(const std::string& name, std::string& error) {
    kind_.clear();
    values_.clear();
    used_.clear();
    error_.clear();
    const size_t colon = name.find(':');
    kind_ = trim(name.substr(0, colon));
    if (kind_.empty()) {
        error = "empty mesh name";
        return false;
    }
    if (colon == std::string::npos) return true;
    const std::string rest = name.substr(colon + 1);
    size_t start = 0;
    // The last item sets start to rest.size() + 1, which ends the loop: "w=12,d=10" has size 9, so
    // start goes 0, 5, 10. Empty items from doubled or trailing commas are skipped.
    while (start <= rest.size()) {
        size_t comma = rest.find(',', start);
        if (comma == std::string::npos) comma = rest.size();
        const std::string item = trim(rest.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            if (comma >= rest.size()) break;
            continue;
        }
        const size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "mesh \"" + name + "\": expected key=value, found \"" + item + "\"";
            return false;
        }
        // Splits at the first '=', so a value may hold more of them; a repeated key keeps its last
        // value.
        values_[trim(item.substr(0, eq))] = trim(item.substr(eq + 1));
    }
    return true;
}

float MeshParams::number(const std::string& key, float fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    const char* s = it->second.c_str();
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    // Rejects text with no number at its start, trailing characters as in "12m", and overflow to
    // infinity as in "1e60".
    if (end == s || *end != '\0' || !std::isfinite(v)) {
        if (error_.empty()) error_ = key + ": expected a number a float can hold, found \"" + it->second + "\"";
        return fallback;
    }
    return v;
}

int MeshParams::integer(const std::string& key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    int v = 0;
    const auto& t = it->second;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it can't use, so "12.5" reads 12 and fails the end
    // check; a value too large for an int fails through ec.
    if (ec != std::errc() || p != t.data() + t.size()) {
        if (error_.empty()) error_ = key + ": expected an integer, found \"" + t + "\"";
        return fallback;
    }
    return v;
}

std::string MeshParams::text(const std::string& key, const std::string& fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    return it->second;
}

Color MeshParams::color(const std::string& key, const Color& fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    Color c;
    if (!parseHexColor(it->second, c)) {
        if (error_.empty()) error_ = key + ": expected a colour #rrggbb, found \"" + it->second + "\"";
        return fallback;
    }
    return c;
}

std::string MeshParams::unusedKeys() const {
    std::string out;
    for (auto& [k, v] : values_)
        if (!used_.count(k)) out += (out.empty() ? "" : ", ") + k;
    return out;
}

// Writes out only on success. "#c8b8a0" gives 200, 184 and 160 over 255, about 0.78, 0.72 and
// 0.63, with alpha left at 1.
bool parseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int v = 0;
        auto [p, ec] = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        if (ec != std::errc() || p != text.data() + i + 2) return false;
        c[k] = float(v) / 255.0f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

} // namespace tk
