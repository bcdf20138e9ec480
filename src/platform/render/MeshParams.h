#pragma once
// The parameters of a generated mesh's name: "kind:key=value,key=value".
#include "platform/core/Math.h"

#include <map>
#include <string>

namespace tk {

class MeshParams {
public:
    // Splits a name into its kind and parameters; false (with the problem) if malformed.
    bool parse(const std::string& name, std::string& error);

    const std::string& kind() const { return kind_; }
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    float number(const std::string& key, float fallback);
    int integer(const std::string& key, int fallback);
    std::string text(const std::string& key, const std::string& fallback = {});
    // "#rrggbb" or "#rrggbbaa".
    Color color(const std::string& key, const Color& fallback);
    // The first problem met by a getter, if any.
    const std::string& error() const { return error_; }
    // Keys given in the name that no getter asked for (misspellings).
    std::string unusedKeys() const;

private:
    std::string kind_;
    std::map<std::string, std::string> values_;
    std::map<std::string, bool> used_;
    std::string error_;
};

bool parseHexColor(const std::string& text, Color& out);

} // namespace tk
