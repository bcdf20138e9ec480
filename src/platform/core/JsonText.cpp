/*
 * Parses text without exceptions, and only on failure goes over it again with a SAX handler,
 * because the discarded value from the first parse carries neither position nor reason.
 */
#include "platform/core/JsonText.h"

namespace tk {

namespace {

// Reads nothing; stops at the first error and keeps where it was and why.
struct ErrorFinder : nlohmann::json_sax<Json> {
    size_t position = 0;
    std::string why;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) override {
        position = pos;
        why = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ..."
        if (const size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
        return false;
    }
};

} // namespace

bool parseJson(const std::string& text, Json& out, std::string& problem) {
    out = Json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    ErrorFinder finder;
    Json::sax_parse(text, &finder);
    size_t line = 1, col = 1;
    // The position counts bytes read, including the offending one, so the loop stops just before
    // it: position 4 in "{\n x" passes three bytes and gives 2:2. Writing i + 1 avoids wrapping
    // below zero when position is 0. Columns are bytes, so a multi-byte UTF-8 character advances
    // by more than one.
    for (size_t i = 0; i + 1 < finder.position && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else ++col;
    }
    problem = std::to_string(line) + ":" + std::to_string(col) + ": not valid JSON (" + finder.why + ")";
    // Replaces the discarded value with plain null, so the caller's earlier content is lost on
    // failure too.
    out = Json();
    return false;
}

} // namespace tk
