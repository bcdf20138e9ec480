/*
 * Finds a font size and line breaks that let a label fit its box. fitText() tries sizes from the
 * authored one down towards a floor, and layout() wraps and measures the text anew for each, since
 * both breaks and line height depend on the size. The first size whose block fits wins.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Runs of spaces separate words only once, so extra spaces vanish from a paragraph that is
// wrapped; one that fits whole keeps them.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Greedy word wrap at `px`; a word longer than the width stays on a line of its own.
bool layout(const std::string& text, int px, float boxW, const MeasureLine& measure, TextFit& fit) {
    fit.px = px;
    fit.lines.clear();
    fit.width = fit.height = 0;
    int lineH = 0;
    auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        if (!measure(s, px, w, h)) return -1;
        // The tallest string measured sets the height of all lines, so the block is evenly spaced.
        lineH = std::max(lineH, h);
        return w;
    };
    // Authored line breaks are kept.
    size_t start = 0;
    // The end position counts as a start too, so text ending in a line break gets a last, empty
    // line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        const std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        const int whole = width(paragraph);
        if (whole < 0) return false;
        if (float(whole) <= boxW) {
            fit.lines.push_back(paragraph);
            fit.width = std::max(fit.width, whole);
        } else {
            std::string line;
            for (const std::string& w : words(paragraph)) {
                const std::string tryLine = line.empty() ? w : line + " " + w;
                const int tw = width(tryLine);
                if (tw < 0) return false;
                // The empty-line case accepts a word wider than the box. fit.width then exceeds
                // the box, which makes fitText() try a smaller size.
                if (float(tw) <= boxW || line.empty()) {
                    line = tryLine;
                    continue;
                }
                fit.lines.push_back(line);
                fit.width = std::max(fit.width, width(line));
                line = w;
            }
            if (!line.empty()) {
                fit.lines.push_back(line);
                fit.width = std::max(fit.width, width(line));
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    fit.height = lineH * int(fit.lines.size());
    return true;
}

} // namespace

TextFit fitText(const std::string& text, int px, float boxW, float boxH, const MeasureLine& measure) {
    TextFit fit;
    if (text.empty() || px <= 0) {
        fit.px = px;
        fit.fits = true;
        return fit;
    }
    // For 32 the floor is 20, and the sizes tried are 32, 30, 28, 26, 24, 22 and 20.
    const int floorPx = std::max(1, int(std::ceil(float(px) * kMinTextScale)));
    // Each step is about 5 % smaller, so a long label takes a handful of tries, not dozens.
    for (int p = px; p >= floorPx; p = std::min(p - 1, int(float(p) * 0.95f))) {
        if (!layout(text, p, boxW, measure, fit)) return fit;
        // The slack is for the whole block, not for each line: at size 20 a box 40 high takes a
        // block of 44.
        const float slack = 0.2f * float(p);
        if (float(fit.width) <= boxW + 0.5f && float(fit.height) <= boxH + slack) {
            fit.fits = true;
            return fit;
        }
    }
    // The caller still gets lines to draw, at the floor size, though they are marked as not
    // fitting.
    layout(text, floorPx, boxW, measure, fit);
    fit.fits = false;
    return fit;
}

} // namespace tk
