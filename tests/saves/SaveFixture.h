#pragma once
// A fresh save folder per test, a quiet log, and direct SQL on the file (as another program would).
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

struct SaveFolder {
    fs::path dir = fs::temp_directory_path() / ("tanker-saves-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "prefs.sqlite3";
    SaveFolder() { fs::remove_all(dir); fs::create_directories(dir); }
    ~SaveFolder() { fs::remove_all(dir); }

    // The files of the folder whose names start with `prefix`.
    int count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
};

// Runs SQL on a database file with a connection of its own; fails the test on an error.
inline void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &msg);
    const std::string why = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why << " in: " << statements;
}

inline std::string readAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct QuietLog : tk::Log {
    QuietLog() { setEcho(false); }
    bool has(const std::string& part) const {
        for (auto& l : lines()) if (l.find(part) != std::string::npos) return true;
        return false;
    }
};
