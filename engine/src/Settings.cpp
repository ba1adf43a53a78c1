#include "engine/Settings.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/TextNumbers.hpp"
#include "engine/Utf8.hpp"
#include "engine/XmlLoader.hpp"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

namespace {

constexpr const char* kTag = "Settings";

// A browser build without threads writes in the caller, as the store did
// everywhere before it had a writer.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWritesOnOwnThread = false;
#else
constexpr bool kWritesOnOwnThread = true;
#endif

// ---- the file format ----

std::string escapeAttribute(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Control characters could not be read back from the file.
bool isUsableKey(const std::string& key)
{
    return !key.empty() && isValidUtf8(key) &&
           std::none_of(key.begin(), key.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; });
}

// Empty when the entry is one the writer could have written, else what is
// wrong with it.
std::string readEntry(const XmlNode& entry, const std::set<std::string>* knownKeys,
                      std::map<std::string, Settings::Value>& values)
{
    const std::string* key = entry.attribute("key");
    const std::string* type = entry.attribute("type");
    const std::string* value = entry.attribute("value");
    if (entry.value != "entry" || !key || !type || !value || entry.attributes.size() != 3 || entry.hasChildren())
        return "an element is not an entry of key, type and value";
    if (!isUsableKey(*key))
        return "a key is not a usable key name";
    if (knownKeys && !knownKeys->count(*key))
        return "key \"" + *key + "\" is not one the store keeps";
    if (values.count(*key))
        return "key \"" + *key + "\" appears twice";
    const auto number = engine::readInteger<std::int32_t>(*value);
    if (*type == "bool" && (*value == "true" || *value == "false"))
        values[*key] = *value == "true";
    else if (*type == "int" && number)
        values[*key] = *number;
    else
        return "key \"" + *key + "\" has no valid " + *type + " value";
    return {};
}

// Everything but the declaration and the root would be lost by a rewrite.
bool holdsOnlyDeclarationAndRoot(const XmlDocument& document)
{
    const XmlNode* root = document.rootElement();
    for (const XmlNode& node : document.nodes)
        if (node.kind != XmlNode::Kind::Declaration && &node != root)
            return false;
    return true;
}

} // namespace

namespace detail {

std::string writeSettingsText(const std::map<std::string, Settings::Value>& values)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n";
    for (const auto& [key, value] : values) {
        text += "  <entry key=\"" + escapeAttribute(key) + "\" ";
        if (const bool* flag = std::get_if<bool>(&value))
            text += std::string("type=\"bool\" value=\"") + (*flag ? "true" : "false") + "\"/>\n";
        else
            text += "type=\"int\" value=\"" + std::to_string(std::get<std::int32_t>(value)) + "\"/>\n";
    }
    return text + "</settings>\n";
}

SettingsText readSettingsText(const std::string& text, const std::set<std::string>* knownKeys)
{
    SettingsText read;
    std::string problem;
    const auto document = parseCheckedXml(text, problem);
    if (!document) {
        read.problem = "it is not a readable XML file (" + problem + ")";
        return read;
    }
    const XmlNode* root = document->rootElement();
    const std::string* version = root->attribute("version");
    if (root->value != "settings" || !version || *version != "1") {
        read.problem = "it is not a settings file of version 1";
        return read;
    }
    if (!holdsOnlyDeclarationAndRoot(*document)) {
        read.problem = "it holds more than the settings";
        return read;
    }
    std::map<std::string, Settings::Value> values;
    for (const XmlNode& node : root->children) {
        read.problem =
            node.isElement() ? readEntry(node, knownKeys, values) : "it holds something that is not an entry";
        if (!read.problem.empty())
            return read;
    }
    read.values = std::move(values);
    return read;
}

} // namespace detail

namespace {

// Missing and Damaged both lead load to the backup, but only a damaged file is renamed aside.
enum class FileState { Missing, Damaged, Good };

// Good only when the store can read back everything the file holds, so
// that no later save drops a value; anything but a regular file is
// damaged too, and is kept aside rather than replaced.
FileState readStore(const std::string& path, const std::set<std::string>* knownKeys,
                    std::map<std::string, Settings::Value>& values, std::string& problem)
{
    const FileRead file = readFile(path, XmlLimits().maxBytes);
    if (file.problem == FileRead::Problem::Missing)
        return FileState::Missing;
    if (!file.data) {
        problem = "the file " + file.describe();
        return FileState::Damaged;
    }
    detail::SettingsText read = detail::readSettingsText(*file.data, knownKeys);
    if (!read.values) {
        problem = std::move(read.problem);
        return FileState::Damaged;
    }
    values = std::move(*read.values);
    return FileState::Good;
}

// ---- the last good copy and damaged files ----

// Makes the current main file the last good copy, but only when it reads
// back whole: a file changed or damaged since it was written is kept aside
// instead, so the copy never loses a value. A hard link renamed over the
// old copy means there is a good copy at every instant; where links are
// not supported the bytes are copied.
void refreshBackup(const std::string& path, const std::set<std::string>* knownKeys)
{
    std::map<std::string, Settings::Value> values;
    std::string problem;
    const FileState state = readStore(path, knownKeys, values, problem);
    if (state == FileState::Missing)
        return; // no main file yet: the old copy, if any, stays the last good one
    if (state == FileState::Damaged) {
        const std::string aside = detail::keepAside(path);
        log(LogLevel::Warning, kTag, "settings file %s changed and cannot be read back (%s); kept it as %s",
            path.c_str(), problem.c_str(), aside.empty() ? "it was" : aside.c_str());
        return;
    }
    const std::string backup = path + ".bak";
    if (!detail::linkAtomically(path, backup) &&
        !detail::writeFileAtomically(backup, detail::writeSettingsText(values)))
        log(LogLevel::Warning, kTag, "could not keep %s as %s: %s", path.c_str(), backup.c_str(), std::strerror(errno));
}

} // namespace

// Writes one file from snapshots of the store's values. A snapshot handed
// in while another is being written replaces any that still waits, so the
// file always ends with the latest values and never gets older ones over
// newer. Everything it touches is its own or the file system's.
class Settings::Writer {
public:
    Writer(std::string path, std::optional<std::set<std::string>> knownKeys)
        : m_path(std::move(path)), m_knownKeys(std::move(knownKeys))
    {
        if (kWritesOnOwnThread)
            m_thread = std::thread([this] { run(); });
    }

    ~Writer()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        // The thread writes what still waits before it stops.
        m_thread.join();
    }

    void submit(std::map<std::string, Value> values)
    {
        if (!m_thread.joinable()) {
            m_lastOk = write(values);
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_pending = std::move(values);
        }
        m_changed.notify_all();
    }

    bool flush()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pending && !m_writing; });
        return m_lastOk;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_pending || m_stopping; });
            if (!m_pending)
                return;
            const std::map<std::string, Value> values = std::move(*m_pending);
            m_pending.reset();
            m_writing = true;
            lock.unlock();
            const bool ok = write(values);
            lock.lock();
            m_lastOk = ok;
            m_writing = false;
            m_changed.notify_all();
        }
    }

    // Only this writer's thread (or, without one, the caller) writes, and
    // reads m_lastOk outside the lock.
    bool write(const std::map<std::string, Value>& values) const
    {
        const std::set<std::string>* known = m_knownKeys ? &*m_knownKeys : nullptr;
        if (detail::writeFileAtomically(m_path, detail::writeSettingsText(values),
                                        [&] { refreshBackup(m_path, known); })) {
            log(LogLevel::Debug, kTag, "saved %zu keys to %s", values.size(), m_path.c_str());
            if (!m_lastOk)
                log(LogLevel::Info, kTag, "settings saved to %s again", m_path.c_str());
            return true;
        }
        // Said once until a save succeeds again: every change tries anew.
        if (m_lastOk)
            log(LogLevel::Warning, kTag, "could not save settings to %s: %s; trying again at every change",
                m_path.c_str(), std::strerror(errno));
        return false;
    }

    const std::string m_path;
    const std::optional<std::set<std::string>> m_knownKeys;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::map<std::string, Value>> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_lastOk = true;
    std::thread m_thread;
};

Settings::Settings() = default;

Settings::~Settings() = default;

void Settings::open(const std::string& filePath)
{
    m_writer.reset();
    m_path = filePath;
    m_readOnly = false;
    m_values.clear();
    if (!m_path.empty())
        load();
}

void Settings::openReadOnly(const std::string& filePath)
{
    open({});
    m_path = filePath;
    m_readOnly = true;
    if (!m_path.empty())
        load();
}

void Settings::load()
{
    std::string problem;
    std::map<std::string, Value> values;
    const std::set<std::string>* known = m_restrictKeys ? &m_knownKeys : nullptr;
    const FileState main = readStore(m_path, known, values, problem);
    if (main == FileState::Good) {
        m_values = std::move(values);
        log(LogLevel::Debug, kTag, "read %zu keys from %s", m_values.size(), m_path.c_str());
    } else {
        if (main == FileState::Damaged) {
            const std::string aside = setAside(m_path);
            log(LogLevel::Warning, kTag, "settings file %s cannot be read (%s); kept it as %s", m_path.c_str(),
                problem.c_str(), aside.empty() ? "it was" : aside.c_str());
        }
        const std::string backup = m_path + ".bak";
        values.clear();
        const FileState copy = readStore(backup, known, values, problem);
        if (copy == FileState::Good) {
            log(LogLevel::Warning, kTag, "using the last good copy %s in place of %s", backup.c_str(), m_path.c_str());
            m_values = std::move(values);
        } else if (copy == FileState::Damaged) {
            const std::string aside = setAside(backup);
            log(LogLevel::Warning, kTag, "last good copy %s cannot be read (%s); kept it as %s; using defaults",
                backup.c_str(), problem.c_str(), aside.empty() ? "it was" : aside.c_str());
        } else if (main == FileState::Damaged) {
            log(LogLevel::Warning, kTag, "no last good copy %s; using defaults", backup.c_str());
        } else {
            log(LogLevel::Info, kTag, "no settings file %s yet; starting with defaults", m_path.c_str());
        }
    }
}

std::string Settings::setAside(const std::string& path) const
{
    // A store that may not write leaves the file for the one that may.
    return m_readOnly ? std::string() : detail::keepAside(path);
}

void Settings::setKnownKeys(std::set<std::string> keys)
{
    // The writer checks the last good copy against the keys it was given.
    m_writer.reset();
    m_knownKeys = std::move(keys);
    m_restrictKeys = true;
    std::erase_if(m_values, [this](const auto& entry) { return !accepts(entry.first, "read"); });
}

// A key stored as an integer counts as absent here: get_if gives null and the default is returned,
// without conversion.
bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const auto found = m_values.find(key);
    const bool* value = found == m_values.end() ? nullptr : std::get_if<bool>(&found->second);
    return value ? *value : defaultValue;
}

std::int32_t Settings::getIntegerForKey(const std::string& key, std::int32_t defaultValue) const
{
    const auto found = m_values.find(key);
    const std::int32_t* value = found == m_values.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

void Settings::setBoolForKey(const std::string& key, bool value)
{
    setValues({{key, value}});
}

void Settings::setIntegerForKey(const std::string& key, std::int32_t value)
{
    setValues({{key, value}});
}

void Settings::setValues(const std::vector<std::pair<std::string, Value>>& values)
{
    bool kept = false;
    for (const auto& [key, value] : values) {
        if (!accepts(key, "set"))
            continue;
        m_values[key] = value;
        kept = true;
    }
    if (kept)
        write();
}

void Settings::flush()
{
    if (m_writer)
        m_writer->flush();
}

bool Settings::lastWriteSucceeded()
{
    return !m_writer || m_writer->flush();
}

bool Settings::accepts(const std::string& key, const char* what)
{
    const bool readable = isUsableKey(key);
    const bool known = !m_restrictKeys || m_knownKeys.count(key);
    if (readable && known)
        return true;
    if (m_reportedKeys.insert(key).second)
        log(LogLevel::Warning, kTag, "%s key \"%s\" ignored: %s", what, readable ? key.c_str() : "?",
            readable ? "not a known key" : "not a usable key name");
    return false;
}

void Settings::write()
{
    if (m_path.empty())
        return;
    if (m_readOnly) {
        log(LogLevel::Debug, kTag, "not saved: %s is only read", m_path.c_str());
        return;
    }
    if (!m_writer)
        m_writer = std::make_unique<Writer>(m_path, m_restrictKeys ? std::optional(m_knownKeys) : std::nullopt);
    m_writer->submit(m_values);
}

} // namespace engine
