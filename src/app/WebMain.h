#pragma once
// The game in a web page (WebAssembly): the page's own main loop calls the frames, and the save
// folder lives in the browser's storage. Under node the game runs its usual loop instead.
#include <functional>
#include <optional>
#include <string>

namespace web {

// True in a browser page, false under node.
bool inBrowser();

// Hands the run to the browser: `frames(budgetMs)` is called once per animation frame and
// returns the exit code when the run is over; the page is then told (Module.tankerFinished).
// Never returns.
[[noreturn]] void runInBrowser(std::function<std::optional<int>(int budgetMs)> frames);

// Copies the save folder to the browser's storage (IndexedDB); the page counts the copies
// under way and reports the end of a run only once they are done.
void saveToBrowserStorage();
// `copied(ok, why)` is called as each copy ends, with the browser's reason when it failed.
void whenStorageCopied(std::function<void(bool ok, const std::string& why)> copied);

} // namespace web
