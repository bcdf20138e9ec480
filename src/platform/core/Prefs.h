#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace tk {

class Log;

// Saved preferences: integers and strings by key, in prefs.sqlite3 of the save folder
// (table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL), WAL journal). Every write is
// committed at once. A damaged file is moved aside with a ".corrupt" suffix and a time stamp,
// logged, and the game starts fresh.
class Prefs {
public:
    // Opens or creates the store in `dir`. Returns null only if no store can be made at all.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& dir, Log& log);
    // A store that lives in memory only (tests).
    static std::unique_ptr<Prefs> inMemory(Log& log);
    ~Prefs();

    // A key never written reads 0 (or the empty string); a value of the other type reads the same.
    int getInt(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // Returns false, and stores nothing, when the store reports an error.
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);

    // Number of successful writes since opening (diagnostics and tests).
    long writes() const { return writes_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Db;
    Prefs(std::unique_ptr<Db> db, std::filesystem::path file, Log& log);
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
    Log& log_;
    long writes_ = 0;
};

} // namespace tk
