#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace tk {

class Log;

// One saved value: an integer or a text.
using PrefValue = std::variant<long long, std::string>;

// The changes of one save point; they reach the file together or not at all.
class PrefChanges {
public:
    PrefChanges& setInt(const std::string& key, long long value) { values_[key] = value; return *this; }
    PrefChanges& setString(const std::string& key, const std::string& value) { values_[key] = value; return *this; }
    const std::map<std::string, PrefValue>& values() const { return values_; }
    bool empty() const { return values_.empty(); }

private:
    std::map<std::string, PrefValue> values_;
};

// Saved preferences: integers and texts by key, in prefs.sqlite3 of the save folder
// (table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL), WAL journal).
//
// Every save point is one transaction, so a crash leaves the file wholly before or after it.
// Only damage (SQLite says the file is corrupt or not a database, the quick check fails, or the
// table is not ours) moves the file aside, with a ".corrupt-<time stamp>" suffix; the last good
// copy, prefs.sqlite3.bak (made after every sound open), is then restored, or the game starts
// fresh. A file in use by another program is waited for. A file that cannot be written (full
// disk, read-only folder, I/O error) is left as it is: what can be read is read, the progress of
// the run is kept in memory, it reads back as saved, and it is written by the next save point
// that succeeds; until then saving() is false so the game can tell the player.
class Prefs {
public:
    struct OpenOptions {
        // How long a file locked by another program is waited for at start-up.
        double busyWaitSeconds = 15;
    };
    // Opens or creates the store in `dir`. Never null: at worst the store lives in memory.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& dir, Log& log, OpenOptions options);
    static std::unique_ptr<Prefs> open(const std::filesystem::path& dir, Log& log) { return open(dir, log, OpenOptions{}); }
    // A store that lives in memory only (tests).
    static std::unique_ptr<Prefs> inMemory(Log& log);
    ~Prefs();

    // The integer saved under `key`; none when absent or not an integer.
    std::optional<long long> findInt(const std::string& key) const;
    // A key never written reads 0 (or the empty string); a value of the other type reads the same.
    // Integers beyond an int read as the nearest int.
    int getInt(const std::string& key) const;
    // The integer under `key` brought into [lo, hi]; absent or not an integer reads `missing`.
    // Each repair of a present value is logged once per key.
    int getInt(const std::string& key, int lo, int hi, int missing) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;

    // A save point: every change in one transaction. Returns false when the file could not take
    // it; the changes are then kept in memory and go with the next save point that succeeds.
    bool save(const PrefChanges& changes);
    // One-value save points.
    bool setInt(const std::string& key, int value) { return save(PrefChanges().setInt(key, value)); }
    bool setString(const std::string& key, const std::string& value) { return save(PrefChanges().setString(key, value)); }

    // False while progress waits in memory because the file cannot be written.
    bool saving() const { return saving_; }
    // Why the last save did not reach the file (empty while saving).
    const std::string& problem() const { return problem_; }
    // Called after every save point that reached the file (the browser build syncs its storage
    // there). One hook; a later call replaces it.
    void onSaved(std::function<void()> hook) { onSaved_ = std::move(hook); }
    // The browser keeps the file in its own storage, copied there by `copy` after every save
    // point: a save point is done only once its copy is. Until storageCopied() says so, saving()
    // stays as it was; a failed copy counts as a save that did not reach the file (the notice
    // shows, the log says why) until a later copy succeeds.
    void keepInStorage(std::function<void()> copy) { onSaved_ = std::move(copy); inStorage_ = true; }
    void storageCopied(bool ok, const std::string& why);

    // Number of save points that reached the file since opening (diagnostics and tests).
    long writes() const { return writes_; }
    const std::filesystem::path& file() const { return file_; }

    struct Db;

private:
    Prefs(std::unique_ptr<Db> db, std::filesystem::path file, Log& log);
    struct Found {
        enum Kind { Integer, Text, Other } kind; // Other: a real number, NULL or a blob
        long long integer = 0;
        std::string text;                        // the text, or how the other value shows
    };
    std::optional<Found> lookup(const std::string& key) const;
    bool reopenForWriting();
    bool writePending();
    void savedAgain();

    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, PrefValue> pending_; // changes not yet in the file
    bool saving_ = true;
    // The file exists but nothing of it could be read: a later save must not overwrite it with
    // progress that was built on defaults.
    bool unread_ = false;
    std::string problem_;
    mutable std::set<std::string> repaired_;
    std::function<void()> onSaved_;
    bool inStorage_ = false;
    long writes_ = 0;
};

} // namespace tk
