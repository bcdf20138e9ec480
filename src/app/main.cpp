#include "app/App.h"
#include "app/Printable.h"
#include "app/CommandLine.h"

// SDL's header renames main to SDL_main where the platform starts the app itself (phones).
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "tanker: %s\n%s", printable(error).c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::printf("%s", helpText());
        return 0;
    }
    if (options->version) {
        std::printf("tanker %s\n", TANKER_VERSION);
        return 0;
    }
    return runApp(*options);
}
