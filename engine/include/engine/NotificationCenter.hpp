// Named notifications: observers register a callback under a name and are
// called, in registration order, when something posts that name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    void addObserver(const void* observer, const std::string& name, Callback callback);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    // Observers added or removed by a callback take effect from the next post.
    void postNotification(const std::string& name, Ref* object = nullptr);
    // How often each name was posted, for tests and diagnostics.
    std::size_t postCount(const std::string& name) const;

private:
    struct Observer {
        const void* observer;
        std::string name;
        Callback callback;
    };
    std::vector<Observer> m_observers;
    std::vector<std::pair<std::string, std::size_t>> m_posts;
};

} // namespace engine
