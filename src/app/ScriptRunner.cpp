/*
 * Loads a play script, checks all of it, then plays it against the engine between frames. parse
 * cuts the text into lines, and each one goes through tokenize, substitute and check before it
 * becomes a ScriptCommand, so the running code can index args, quoted and numbers without testing
 * them again. beforeFrame works through commands_ with next_ as its position: a command that needs
 * time sets waiting_ and stays current until it is finished, while the others run at once in
 * runInstant. Failures go through fail, which fills failure_, and once that holds text the run
 * stays failed.
 */
#include "app/ScriptRunner.h"

#include "core/GameManager.h"
#include "core/ScreenName.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Seconds an until command may wait when it has no "within"; it applies to until screen as well as
// until log.
constexpr double kDefaultLogLimit = 600;

// Splits a line into words and "quoted strings" (with \" and \\), dropping a # comment.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::vector<bool>& quoted, std::string& error) {
    // out and quoted grow together, so quoted[k] always speaks for out[k]. Quotes and # are
    // special only where a word begins: a#b is one word, and "a"b gives two.
    size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        // Skipping the carriage return lets files with Windows line ends work, as parse cuts lines
        // at the newline alone.
        if (ch == ' ' || ch == '\t' || ch == '\r') { ++i; continue; }
        if (ch == '#') break;
        if (ch == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The character after a backslash is taken as it is, so \" gives a quote and \n
                // gives the letter n. A backslash at the very end of the line has nothing to
                // escape and falls through as plain text, which leaves the quote unclosed.
                if (line[i] == '\\' && i + 1 < line.size()) { s += line[i + 1]; i += 2; continue; }
                if (line[i] == '"') { closed = true; ++i; break; }
                s += line[i++];
            }
            if (!closed) { error = "a quoted text is not closed"; return false; }
            out.push_back(s);
            quoted.push_back(true);
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        out.push_back(line.substr(i, j - i));
        quoted.push_back(false);
        i = j;
    }
    return true;
}

// A number written in full (no trailing text, no "inf" or "nan") within [lo, hi]. (strtod, not
// from_chars: the browser build's C++ library has no floating-point from_chars.)
bool number(const std::string& s, double lo, double hi, double& out) {
    // strtod would skip leading blanks by itself, so a quoted " 5" has to be refused here.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // errno was cleared before the call because strtod sets it on a range error but never resets
    // it. This refuses "1e999". The end pointer refuses text such as "5s".
    if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A whole number within [lo, hi].
bool whole(const std::string& s, long long lo, long long hi, double& out) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    // The limits were tested on the 64-bit integer. A double holds whole numbers exactly only up
    // to 2^53, so a caller that allows larger ones must not rely on out; expect pref ignores it
    // and goes back to the text.
    out = double(v);
    return true;
}

bool knownName(const tk::EnumNames& names, const std::string& n) {
    for (auto& [name, v] : names) if (name == n) return true;
    return false;
}

// Checks one command's words; returns an error text or empty.
std::string check(ScriptCommand& c, bool canScreenshot) {
    // These are references into the command, so the checks also finish it: they fill numbers and,
    // for until, set within and shorten args. A verb added here also needs its handling in
    // beforeFrame or runInstant.
    auto& a = c.args;
    auto count = [&](size_t n) { return a.size() == n; };
    auto& nums = c.numbers;
    // Seconds are 0, or from a millisecond up: finer limits than any frame are a typing error.
    auto seconds = [&nums](const std::string& s) {
        double v = 0;
        // The value is stored only once it has passed, so numbers never holds a refused one. 0 is
        // allowed, 0.0005 is not.
        if (!number(s, 0, ScriptRunner::kMaxSeconds, v) || (v > 0 && v < 0.001)) return false;
        nums.push_back(v);
        return true;
    };
    auto integer = [&nums](const std::string& s, long long lo, long long hi) {
        double v = 0;
        if (!whole(s, lo, hi, v)) return false;
        nums.push_back(v);
        return true;
    };
    const std::string& v = c.verb;
    const std::string secondsRange = "seconds: 0, or 0.001 to " + std::to_string(int(ScriptRunner::kMaxSeconds));
    if (v == "frames") {
        if (count(1) && integer(a[0], 0, ScriptRunner::kMaxFrames)) return "";
        return "expected: frames N, with N from 0 to " + std::to_string(ScriptRunner::kMaxFrames);
    }
    if (v == "wait") return count(1) && seconds(a[0]) ? "" : "expected: wait SECONDS, " + secondsRange;
    if (v == "until") {
        // The optional tail is taken off first so that the count(2) tests below see the plain
        // form. With "until screen NAME within 5", args shrinks from four words to two and within
        // becomes 5. quoted keeps its old length, but its first entries still match args.
        if (a.size() >= 3 && a[a.size() - 2] == "within") {
            if (!seconds(a.back())) return "within expects " + secondsRange + ", found \"" + a.back() + "\"";
            c.within = nums.back();
            a.resize(a.size() - 2);
        }
        if (count(2) && a[0] == "screen") return knownName(screenNames(), a[1]) ? "" : "unknown screen \"" + a[1] + "\"";
        // The text must be quoted, which tells it from a bare word.
        if (count(2) && a[0] == "log" && c.quoted[1]) return "";
        return "expected: until screen NAME [within S] or until log \"TEXT\" [within S]";
    }
    if (v == "press") {
        if (a.empty() || a.size() > 2) return "expected: press Class.Handler [INT]";
        const size_t dot = a[0].find('.');
        // Both sides of the dot must have at least one character. runInstant splits at the same
        // first dot, so "A.b.c" means class A and handler b.c.
        if (dot == std::string::npos || dot == 0 || dot + 1 == a[0].size()) return "expected Class.Handler";
        if (a.size() == 2 && !integer(a[1], INT_MIN, INT_MAX)) return "the argument of press must be an integer of 32 bits";
        return "";
    }
    if (v == "tap") {
        double x = 0, y = 0;
        if (count(2) && number(a[0], 0, ScriptRunner::kMaxPixel, x) && number(a[1], 0, ScriptRunner::kMaxPixel, y)) {
            // Stored only when both numbers are good, as x then y, the order in which beforeFrame
            // reads them.
            nums = {x, y};
            return "";
        }
        return "expected: tap X Y, in pixels from 0 to " + std::to_string(int(ScriptRunner::kMaxPixel));
    }
    if (v == "click") return count(1) ? "" : "expected: click PATH";
    if (v == "pad") {
        if (!count(2) || (a[0] != "down" && a[0] != "up")) return "expected: pad down|up NAME";
        return tk::Input::isControllerButtonName(a[1]) ? "" : "unknown controller button \"" + a[1] + "\"";
    }
    if (v == "key") {
        if (!count(2) || (a[0] != "down" && a[0] != "up")) return "expected: key down|up NAME";
        return tk::Input::isKeyName(a[1]) ? "" : "unknown key name \"" + a[1] + "\"";
    }
    if (v == "autopilot") return count(1) && (a[0] == "on" || a[0] == "off") ? "" : "expected: autopilot on|off";
    if (v == "dismiss" || v == "quit") return a.empty() ? "" : "expected no arguments";
    if (v == "screenshot") {
        if (!count(1)) return "expected: screenshot FILE";
        // Found while loading, so a run without a renderer does not play half the script before it
        // fails.
        return canScreenshot ? "" : "screenshot needs --offscreen or a window";
    }
    if (v == "expect") {
        if (a.empty()) return "expected: expect WHAT ...";
        const std::string& w = a[0];
        if (w == "screen") return count(2) && knownName(screenNames(), a[1]) ? "" : "expected: expect screen NAME";
        if (w == "scene") return count(2) && integer(a[1], 0, 999) ? "" : "expected: expect scene N, with N from 0 to 999";
        if (w == "status") return count(2) && knownName(gameStatusNames(), a[1]) ? "" : "expected: expect status NAME";
        if (w == "pref") {
            double ignored = 0;
            // A quoted value is compared as text and a bare one as a number, so 5 and "5" ask for
            // different kinds of preference. The full 64-bit range is tested here so that stoll in
            // runInstant cannot overflow.
            if (count(3) && (c.quoted[2] || whole(a[2], LLONG_MIN, LLONG_MAX, ignored))) return ""; // compared as text, exactly
            return "expected: expect pref KEY VALUE (an integer of 64 bits or a \"text\")";
        }
        if (w == "log") return count(2) && c.quoted[1] ? "" : "expected: expect log \"TEXT\"";
        if (w == "active") return count(3) && (a[2] == "true" || a[2] == "false") ? "" : "expected: expect active PATH true|false";
        // Two forms: three words with a quoted text, or four with "pref" and a key. runInstant
        // tells them apart by the count alone.
        if (w == "text") return (count(3) && c.quoted[2]) || (count(4) && a[2] == "pref") ? "" : "expected: expect text PATH \"TEXT\" or expect text PATH pref KEY";
        return "unknown expectation \"" + w + "\"";
    }
    return "unknown command \"" + v + "\"";
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// Puts the value of the setting KEY (content settings and --set) in place of each ${KEY} of a
// word, so that one script serves runs that differ by a setting (the level, say).
bool substitute(std::string& word, const tk::Json& settings, std::string& error) {
    // Runs on words that are already split, so a value with blanks or a # stays inside its word.
    // With start.level set to 3, "a${start.level}b" becomes "a3b".
    for (size_t at = word.find("${"); at != std::string::npos; at = word.find("${", at)) {
        const size_t end = word.find('}', at);
        if (end == std::string::npos) { error = "${ without its closing }"; return false; }
        const std::string key = word.substr(at + 2, end - at - 2);
        const auto it = settings.find(key);
        // The empty key and the missing one are tested before the iterator is read. Booleans,
        // lists, objects and null have no agreed text form here and are refused like a missing
        // key.
        if (key.empty() || it == settings.end() || !(it->is_string() || it->is_number())) {
            error = "no setting \"" + key + "\" for ${" + key + "} (give it with --set " + key + "=VALUE)";
            return false;
        }
        // dump() on a string would add JSON quotes, so strings are fetched with get and only
        // numbers are dumped.
        const std::string value = it->is_string() ? it->get<std::string>() : it->dump();
        word.replace(at, end - at + 1, value);
        // Steps over the inserted value. A value that itself contains ${ is therefore not expanded
        // again, and one that names its own key cannot loop for ever.
        at += value.size();
    }
    return true;
}

// The whole script, read with a limit: a folder, a device or an endless stream is refused.
bool readScript(const std::string& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": is a folder, not a script";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read the script";
        return false;
    }
    // Asks for one byte more than the limit: a file of exactly kMaxBytes still passes, a longer
    // one shows itself by filling the extra byte, and an endless stream is cut off there.
    text.resize(ScriptRunner::kMaxBytes + 1);
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case; only
    // bad() means a real read error.
    if (in.bad()) {
        error = file + ": cannot read the script";
        return false;
    }
    // Cuts the buffer to what was read; without this the text would end in NUL bytes, which parse
    // refuses.
    text.resize(size_t(in.gcount()));
    if (text.size() > ScriptRunner::kMaxBytes) {
        error = file + ": longer than " + std::to_string(ScriptRunner::kMaxBytes >> 20) + " MB, not a script";
        return false;
    }
    return true;
}

} // namespace

std::optional<ScriptRunner> ScriptRunner::load(const std::string& file, bool canScreenshot, const tk::Json& settings,
                                               std::string& error) {
    std::string text;
    if (!readScript(file, text, error)) return std::nullopt;
    return parse(text, file, canScreenshot, settings, error);
}

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, const std::string& file, bool canScreenshot,
                                                const tk::Json& settings, std::string& error) {
    // Stops at the first bad line, so error holds one message. A text with no commands is valid
    // and gives a runner that is done at its first call.
    ScriptRunner r;
    r.file_ = file;
    int n = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline. start then becomes one past the size and the loop
        // ends.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so that the number in a message is the line an
        // editor shows.
        ++n;
        const std::string at = file + ":" + std::to_string(n) + ": ";
        if (line.size() > kMaxLine) { error = at + "longer than " + std::to_string(kMaxLine) + " characters"; return std::nullopt; }
        if (line.find('\0') != std::string::npos) { error = at + "holds a NUL byte"; return std::nullopt; }
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string e;
        if (!tokenize(line, words, quoted, e)) { error = at + e; return std::nullopt; }
        if (words.empty()) continue;
        // Comes before check, so a number or name taken from a setting is tested like one written
        // out. The first word is expanded as well, so a setting can supply the verb.
        for (std::string& w : words)
            if (!substitute(w, settings, e)) { error = at + e; return std::nullopt; }
        ScriptCommand c;
        c.line = n;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // Shifted by one just like args, so c.quoted[k] belongs to c.args[k] and not to the word
        // before it.
        c.quoted.assign(quoted.begin() + 1, quoted.end());
        if (quoted[0]) { error = at + "a command cannot be quoted"; return std::nullopt; }
        e = check(c, canScreenshot);
        if (!e.empty()) { error = at + e; return std::nullopt; }
        r.commands_.push_back(std::move(c));
    }
    return r;
}

// Always returns false, so that a test can be written as "condition || fail(...)" or "return
// fail(...)".
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
    failure_ = file_ + ":" + std::to_string(c.line) + ": expected " + expected + ", found " + found;
    return false;
}

namespace {
std::string currentScreen() {
    UIManager* ui = GameManager::UI.get();
    return ui ? toString(ui->CurrentScreen) : "no screen manager";
}
} // namespace

ScriptRunner::State ScriptRunner::beforeFrame(tk::Engine& engine, const Hooks& hooks) {
    // Each turn either finishes the current command and goes on to the next within the same call,
    // or returns. Several instant commands thus run before one frame.
    while (true) {
        if (!failure_.empty()) return State::Failed;
        if (waiting_) {
            // A waiting command is still commands_[next_]; next_ moves on only after its wait is
            // over.
            const ScriptCommand& c = commands_[next_];
            const double elapsed = engine.time().unscaledTime - waitStart_;
            if (c.verb == "frames" || c.verb == "tap" || c.verb == "click") {
                // Counts the frames let through. "frames 2" returns Running on two calls and goes
                // on at the third; "frames 0" goes on at once.
                if (framesLeft_ > 0) { --framesLeft_; return State::Running; }
            } else if (c.verb == "wait") {
                // The small margin absorbs rounding in the summed frame times: sixty steps of 1/60
                // may add up to just under 1, and "wait 1" would then last a frame too long.
                if (elapsed + 1e-6 < c.numbers[0]) return State::Running;
            } else if (c.verb == "until") {
                // Tested before the time limit, so a condition that comes true just as the limit
                // runs out still counts, and "within 0" means one look without waiting.
                const bool met = c.args[0] == "screen" ? currentScreen() == c.args[1] : engine.log().seen(c.args[1]);
                if (!met) {
                    const double limit = c.within.value_or(kDefaultLogLimit);
                    if (elapsed + 1e-6 < limit) return State::Running;
                    if (c.args[0] == "screen") fail(c, "screen " + c.args[1] + " within " + std::to_string(int(limit)) + " s", currentScreen());
                    else fail(c, "log " + quote(c.args[1]) + " within " + std::to_string(int(limit)) + " s", "no such line");
                    return State::Failed;
                }
            }
            waiting_ = false;
            ++next_;
            continue;
        }
        // next_ stays put at the end and at quit, so further calls keep answering Done.
        if (next_ >= commands_.size()) return State::Done;
        const ScriptCommand& c = commands_[next_];
        if (c.verb == "click") {
            tk::Vec2 p;
            // The checks use screen pixels, so they must come before the conversion to window
            // pixels. clickPoint has already filled failure_ when it returns false.
            if (!clickPoint(c, engine, p)) return State::Failed;
            // The pointer comes in window pixels, as a player's would.
            p = engine.screenArea().toWindow(p);
            if (auto* in = engine.module<tk::Input>()) {
                in->injectPointer(p, true);
                in->injectPointer(p, false);
            }
            waiting_ = true;
            waitStart_ = engine.time().unscaledTime;
            // Lets two frames pass, as for tap, before the next command looks at the result.
            framesLeft_ = 2;
            // Goes round again into the waiting branch, which returns Running and so lets the
            // frame happen. next_ is not moved yet.
            continue;
        }
        if (c.verb == "frames" || c.verb == "wait" || c.verb == "until" || c.verb == "tap") {
            waiting_ = true;
            waitStart_ = engine.time().unscaledTime;
            // Only "frames" takes its count from the script; for wait and until the number is not
            // used, and tap sets its own below.
            framesLeft_ = c.verb == "frames" ? long(c.numbers[0]) : 0;
            if (c.verb == "tap") {
                // Press in one frame, release in the next, as a quick finger would.
                if (auto* in = engine.module<tk::Input>()) {
                    const tk::Vec2 p{float(c.numbers[0]), float(c.numbers[1])};
                    in->injectPointer(p, true);
                    in->injectPointer(p, false);
                }
                framesLeft_ = 2;
            }
            continue;
        }
        if (c.verb == "quit") return State::Done;
        if (!runInstant(c, engine, hooks)) return State::Failed;
        ++next_;
    }
}

// Each test relies on the one before it, and each has its own message, so a script's author can
// see whether the object is missing, inactive, without a rectangle, off the screen or covered.
bool ScriptRunner::clickPoint(const ScriptCommand& c, tk::Engine& engine, tk::Vec2& point) {
    const std::string& path = c.args[0];
    tk::Object* o = engine.findObject(path);
    if (!o) return fail(c, "an object at " + path, "none");
    if (!o->activeInHierarchy()) return fail(c, path + " active", "inactive");
    auto* rt = o->getComponent<tk::RectTransform>();
    if (!rt) return fail(c, path + " drawn on a canvas", "no rectangle");
    point = rt->screenRect().center();
    const std::string at = "(" + std::to_string(int(point.x)) + ", " + std::to_string(int(point.y)) + ")";
    // Points exactly on the edge still count as on the screen.
    if (point.x < 0 || point.y < 0 || point.x > float(engine.screenWidth) || point.y > float(engine.screenHeight))
        return fail(c, path + " on the " + std::to_string(engine.screenWidth) + "x" + std::to_string(engine.screenHeight) + " screen", "its centre at " + at);
    const tk::UISystem* ui = engine.module<tk::UISystem>();
    const tk::Graphic* hit = ui ? ui->graphicAt(point) : nullptr;
    // The tap must land on the object or something drawn inside it, not on what lies above.
    for (const tk::Object* h = hit ? &hit->gameObject() : nullptr; h; h = h->parent())
        if (h == o) return true;
    // Names what was hit instead, which is usually the panel lying over the target. A label inside
    // a button passes above, because its parents lead up to the button.
    return fail(c, path + " to take a tap at " + at, hit ? hit->gameObject().path() : "nothing there");
}

bool ScriptRunner::runInstant(const ScriptCommand& c, tk::Engine& engine, const Hooks& hooks) {
    const auto& a = c.args;
    if (c.verb == "press") {
        const size_t dot = a[0].find('.');
        const std::string cls = a[0].substr(0, dot), handler = a[0].substr(dot + 1);
        std::optional<int> arg;
        // Any 32-bit integer survives the trip through double unchanged, so the cast gives back
        // what was written.
        if (a.size() == 2) arg = int(c.numbers[0]);
        for (tk::Button* b : engine.findObjectsOfType<tk::Button>()) {
            // Takes the first button that fits and presses only that one. It calls the button
            // directly, so unlike the click command it does not look at where the button is or
            // what covers it.
            if (!b->canBePressed() || !b->hasHandler(cls, handler, arg)) continue;
            b->click();
            return true;
        }
        return fail(c, "an active button bound to " + a[0] + (arg ? " " + a[1] : ""), "none");
    }
    if (c.verb == "key") {
        // Stays down until a "key up" command is given; nothing here releases it. Without an input
        // module the command does nothing and still succeeds.
        if (auto* in = engine.module<tk::Input>()) in->injectKey(a[1], a[0] == "down");
        return true;
    }
    if (c.verb == "pad") {
        if (auto* in = engine.module<tk::Input>()) in->injectControllerButton(a[1], a[0] == "down");
        return true;
    }
    if (c.verb == "autopilot") {
        // A hook left empty is skipped without a failure, unlike the screenshot hook below.
        if (hooks.autopilot) hooks.autopilot(a[0] == "on");
        return true;
    }
    if (c.verb == "dismiss") {
        if (hooks.dismissAds) hooks.dismissAds();
        return true;
    }
    if (c.verb == "screenshot") {
        std::string error;
        // A missing hook leaves error empty, which is reported as "no renderer"; otherwise the
        // hook's own reason is shown.
        if (!hooks.screenshot || !hooks.screenshot(a[0], error)) return fail(c, "a screenshot in " + a[0], error.empty() ? "no renderer" : error);
        return true;
    }
    // expect ...
    const std::string& w = a[0];
    // Only expect gets this far, and check has made sure that it has a first word and the right
    // number of others.
    if (w == "screen") {
        const std::string now = currentScreen();
        return now == a[1] || fail(c, "screen " + a[1], now);
    }
    if (w == "scene") {
        const int want = int(c.numbers[0]);
        return engine.sceneIndex() == want || fail(c, "scene " + a[1], "scene " + std::to_string(engine.sceneIndex()));
    }
    if (w == "status") {
        GameManager* gm = GameManager::Instance(engine);
        // A missing manager gives a text that is no status name, so the comparison fails and the
        // message tells why.
        const std::string now = gm ? toString(gm->gameStatus) : "no GameManager";
        return now == a[1] || fail(c, "status " + a[1], now);
    }
    if (w == "pref") {
        tk::Prefs* p = engine.prefs();
        if (!p) return fail(c, "pref " + a[1], "no saved preferences");
        if (c.quoted[2]) {
            const std::string now = p->getString(a[1]);
            return now == a[2] || fail(c, "pref " + a[1] + " " + quote(a[2]), quote(now));
        }
        const std::string found = std::to_string(p->findInt(a[1]).value_or(0)); // absent reads 0
        // Converting the wanted text to a number and back evens out its spelling: "007" and "7"
        // both match a saved 7.
        return found == std::to_string(std::stoll(a[2])) || fail(c, "pref " + a[1] + " " + a[2], found);
    }
    if (w == "log") return engine.log().seen(a[1]) || fail(c, "log " + quote(a[1]), "no such line");
    if (w == "active") {
        tk::Object* o = engine.findObject(a[1]);
        // The object has to exist even for "active PATH false"; a missing one fails instead of
        // passing as inactive.
        if (!o) return fail(c, "object " + a[1], "none");
        const bool want = a[2] == "true";
        return o->activeInHierarchy() == want || fail(c, a[1] + " active " + a[2], o->activeInHierarchy() ? "true" : "false");
    }
    if (w == "text") {
        tk::Object* o = engine.findObject(a[1]);
        tk::Text* t = o ? o->getComponent<tk::Text>() : nullptr;
        // A missing object and an object without a label give the same message.
        if (!t) return fail(c, "a text label at " + a[1], "none");
        if (a.size() == 4) { // the label shows a saved number
            // The wanted text is worked out at this moment, so the label must show the plain
            // digits of the number saved now, with no separators or unit. Without preferences 0 is
            // expected.
            const std::string want = std::to_string(engine.prefs() ? engine.prefs()->getInt(a[3]) : 0);
            return t->text == want || fail(c, "text " + quote(want) + " (pref " + a[3] + ")", quote(t->text));
        }
        return t->text == a[2] || fail(c, "text " + quote(a[2]), quote(t->text));
    }
    // Not reached as long as the words accepted by check match the branches above, so a new
    // expectation has to be added in both places.
    return fail(c, "a known command", c.verb);
}
