#include "app/WebMain.h"

#include <emscripten.h>

#include <utility>

namespace web {

namespace {

std::function<std::optional<int>(int)> gFrames;
std::function<void(bool, const std::string&)> gCopied;

void browserFrame() {
    // A frame of the page is 16 ms at 60 Hz; leave the browser time for its own work.
    if (const auto code = gFrames(12)) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.tankerFinished) Module.tankerFinished($0); }, *code);
    } else {
        EM_ASM({ if (Module.tankerFrame) Module.tankerFrame(); });
    }
}

} // namespace

bool inBrowser() { return EM_ASM_INT({ return typeof window !== 'undefined' ? 1 : 0; }) != 0; }

void runInBrowser(std::function<std::optional<int>(int)> frames) {
    gFrames = std::move(frames);
    // 0 frames per second: on the browser's animation frame, which keeps the page responsive
    // (a loop that sleeps instead starves the compositor). Simulating an infinite loop unwinds
    // this call, so the run itself must live on the heap.
    emscripten_set_main_loop(browserFrame, 0, 1);
    __builtin_unreachable();
}

void saveToBrowserStorage() {
    EM_ASM({ if (Module.tankerSyncSave) Module.tankerSyncSave(); });
}

void whenStorageCopied(std::function<void(bool, const std::string&)> copied) { gCopied = std::move(copied); }

} // namespace web

// The page's answer to each copy of the save folder (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void tanker_storage_copied(int ok, const char* why) {
    if (web::gCopied) web::gCopied(ok != 0, why ? why : "");
}
