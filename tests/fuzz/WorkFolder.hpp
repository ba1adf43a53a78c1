// A fuzz target's own folder for the whole process, in memory-backed
// storage where there is one: emptied before each input, removed at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cbfuzz {

class WorkFolder {
public:
    explicit WorkFolder(const char* name)
    {
        namespace fs = std::filesystem;
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~WorkFolder() { std::filesystem::remove_all(m_path); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder, emptied of what the last input left.
    const std::filesystem::path& emptied() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            std::filesystem::remove_all(entry.path());
        return m_path;
    }

private:
    std::filesystem::path m_path;
};

} // namespace cbfuzz
