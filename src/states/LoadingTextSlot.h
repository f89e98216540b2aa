#pragma once
// Hands the loading screen's status text from the loading task to the main thread. The task
// offers a language key; the main thread takes it once per frame and shows it, so the text
// object itself is only ever touched by the thread that draws it. Offers made before the screen
// has a text to show are dropped, as a status change then has nothing to change.
#include <mutex>
#include <optional>
#include <string>

class LoadingTextSlot
{
public:
    // From now on offers are kept (the screen has its text).
    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
    }

    // Any thread. A later offer replaces one not taken yet: only the newest status is shown.
    void Offer(const std::string& key)
    {
        std::lock_guard lock(mutex);
        if (open) pending = key;
    }

    // Main thread: the newest key offered since the last call, if any.
    std::optional<std::string> Take()
    {
        std::lock_guard lock(mutex);
        std::optional<std::string> key;
        key.swap(pending);
        return key;
    }

    bool HasPending() const
    {
        std::lock_guard lock(mutex);
        return pending.has_value();
    }

private:
    mutable std::mutex mutex;
    bool open = false;
    std::optional<std::string> pending;
};
