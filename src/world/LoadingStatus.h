#pragma once
// What the world's creation reports to the loading screen while it runs on the loading task. The
// loading screen implements it and hands it to the sandbox it builds, which hands it on to the
// world and the generator: nothing below the screens looks the screen up.
#include <string>

class LoadingStatus
{
public:
    virtual ~LoadingStatus() = default;
    // Shows the text of a language key; safe to call from the loading task.
    virtual void SetText(const std::string& key) = 0;
};

// Shows `key` through `status`; does nothing without one (a world made by a tool or a test).
inline void ReportLoading(LoadingStatus* status, const std::string& key)
{
    if (status) status->SetText(key);
}
