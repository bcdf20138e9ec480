#pragma once
// Messages about bad input quote that input; a NUL or a control character in it would cut the
// message short or upset the terminal, so they are shown escaped (\0, \x1b), line breaks kept.
#include <cstdio>
#include <string>

inline std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) {
            out += "\\0";
        } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}
