// The key-value settings store: booleans and integers by key, kept in a
// small file in the writable folder. Every set is seen by the store's
// readers at once and written on a thread of its own, so that a save never
// holds up a frame; the file is written so that a crash at any instant
// leaves the old or the new value, and flush() waits for it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Settings {
public:
    using Value = std::variant<bool, std::int32_t>;

    Settings();
    // Waits for the file to hold every set (see flush()).
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads the file (see load()); an empty path keeps values in memory only.
    // The writes of the file open before finish first.
    void open(const std::string& filePath);
    // Reads the file as open does, but never writes it or anything beside
    // it: sets stay in memory, and a damaged file is left where it is. For
    // a folder that another copy of the game saves in.
    void openReadOnly(const std::string& filePath);
    const std::string& filePath() const { return m_path; }
    // When set (before open), only these keys are stored and read: a set of
    // another key is dropped with a log line, and a file holding one is
    // damaged.
    void setKnownKeys(std::set<std::string> keys);

    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    std::int32_t getIntegerForKey(const std::string& key, std::int32_t defaultValue) const;
    // Stores the value and starts writing the file. A write that fails is
    // logged; the value stays in memory and the file keeps its last good
    // contents.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, std::int32_t value);
    // Stores every pair and writes the file once, for saving many keys at a
    // time: the file holds all of the new values or, after a crash, all of
    // the old ones. Keys the store may not keep are dropped as by a single
    // set; when none is kept nothing is written.
    void setValues(const std::vector<std::pair<std::string, Value>>& values);
    // Waits until the file holds every value set so far, or its write has
    // failed. For the moments after which the process may end: the trip to
    // the background, the close, a test that reads the file.
    void flush();

    const std::map<std::string, Value>& entries() const { return m_values; }
    // Waits as flush() does; true when the last write reached the disk.
    bool lastWriteSucceeded();

private:
    class Writer;

    // Hands the writer a copy of the values: it never reads the store itself.
    void write();
    // False (logged once per key) when the key may not be kept.
    bool accepts(const std::string& key, const char* what);
    // Reads the main file, or the last good copy when the main file is
    // missing or damaged; damaged files are kept aside. A file is damaged
    // unless the store can read back everything it holds.
    void load();
    // Keeps a damaged file aside (see load()) and returns its new name;
    // empty when it was not moved.
    std::string setAside(const std::string& path) const;

    std::string m_path;
    bool m_readOnly = false;
    bool m_restrictKeys = false;
    std::set<std::string> m_knownKeys;
    std::set<std::string> m_reportedKeys;
    std::map<std::string, Value> m_values;
    // Made at the first write, so that a store that never saves runs no
    // thread.
    std::unique_ptr<Writer> m_writer;
};

namespace detail {

// The file's text as the store writes it.
std::string writeSettingsText(const std::map<std::string, Settings::Value>& values);

struct SettingsText {
    // Every value, when the store can read back all that the text holds.
    std::optional<std::map<std::string, Settings::Value>> values;
    std::string problem;
};
// knownKeys, when given, are the only keys a good file may hold.
SettingsText readSettingsText(const std::string& text, const std::set<std::string>* knownKeys);

} // namespace detail

} // namespace engine
