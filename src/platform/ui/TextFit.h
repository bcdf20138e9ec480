#pragma once
// How a label fits its box: at the size it was authored, else wrapped onto more lines at word
// breaks, else a little smaller, down to a floor. Lines are what the renderer draws, one each.
#include <functional>
#include <string>
#include <vector>

namespace tk {

struct TextFit {
    int px = 0;                      // the font size used, in pixels
    std::vector<std::string> lines;  // one entry per drawn line
    int width = 0, height = 0;       // of the block of lines, in pixels
    bool fits = false;               // false: even the floor size spills out of the box
};

// Width and line height of one line of text at a pixel size; false if it cannot be measured.
using MeasureLine = std::function<bool(const std::string& line, int px, int& w, int& h)>;

// The smallest size tried, as a share of the authored size: text never shrinks below it.
constexpr float kMinTextScale = 0.6f;

// Fits `text` at `px` into a box of boxW x boxH pixels. A line may stand a fifth of its size
// taller than the box (the font's own leading above capitals and below the baseline).
TextFit fitText(const std::string& text, int px, float boxW, float boxH, const MeasureLine& measure);

} // namespace tk
