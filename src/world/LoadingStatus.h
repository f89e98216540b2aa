#pragma once
// What the world's creation reports to the loading screen while it runs on the loading task.
#include <string>

class LoadingStatus
{
public:
    virtual ~LoadingStatus() = default;
    // Shows the text of a language key; safe to call from the loading task.
    virtual void SetText(const std::string& key) = 0;
};

// Shows key on the loading screen when it is the current state; otherwise does nothing.
void ReportLoading(const std::string& key);
