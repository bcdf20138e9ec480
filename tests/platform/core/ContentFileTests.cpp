// Content is read through SDL's file layer: exact bytes, clear errors, and a settings list that
// names every settings file (a packaged app cannot scan its folders).
#include "platform/core/ContentFile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ContentFile, ReadsTheExactBytesOfFilesOfAnySize) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("tanker_content_file_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Empty, one byte, and more than one read block with NULs and high bytes inside.
    for (size_t size : {size_t(0), size_t(1), size_t(40000)}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 % 256);
        const fs::path file = dir / ("f" + std::to_string(size));
        std::ofstream(file, std::ios::binary) << bytes;
        std::string got, error;
        ASSERT_TRUE(tk::readContentFile(file, got, error)) << error;
        EXPECT_EQ(got, bytes) << size;
        EXPECT_TRUE(tk::contentFileExists(file));
    }
    fs::remove_all(dir);
}

TEST(ContentFile, AMissingFileFailsNamingIt) {
    const fs::path file = fs::path(::testing::TempDir()) / ("tanker_no_such_dir_" + std::to_string(::getpid())) / "scene9.json";
    std::string got = "old", error;
    EXPECT_FALSE(tk::readContentFile(file, got, error));
    EXPECT_NE(error.find(file.string() + ": cannot read the file"), std::string::npos) << error;
    EXPECT_FALSE(tk::contentFileExists(file));
}

TEST(ContentFile, TheSettingsIndexListsEverySettingsFile) {
    const fs::path dir = fs::path(TANKER_SOURCE_DIR) / "content" / "settings";
    std::set<std::string> onDisk, listed;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json" && e.path().filename() != "index.json") onDisk.insert(e.path().filename().string());
    std::string text, error;
    ASSERT_TRUE(tk::readContentFile(dir / "index.json", text, error)) << error;
    for (const auto& name : nlohmann::json::parse(text)) listed.insert(name.get<std::string>());
    EXPECT_EQ(listed, onDisk) << "a settings file that index.json does not list is never read";
}
