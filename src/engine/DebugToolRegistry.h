#pragma once
// The developer overlay (F1): the "Torvane - Debug" window with its menus and performance
// section, the settings, game-state and About windows, and the registered tools.
#include "DebugTool.h"
#include "GameState.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ImFont;

namespace Torvane
{
// Frame rates recorded while profiling; at most kMaxSamples, oldest dropped first.
struct PerformanceSamples
{
    static constexpr size_t kMaxSamples = 100;

    void Add(float fps);
    float Average() const;

    std::vector<float> samples;
    bool profiling = false;
};

class DebugToolRegistry
{
public:
    // Created on first use, so tools can be registered before the game starts.
    static DebugToolRegistry& Instance();
    static bool Exists();
    // Deletes the registry and its tools.
    static void Destroy();

    // Once the ImGui backend runs: fonts, style, and the engine's own tools.
    void Init();

    // Appends a tool; tools keep their registration order.
    void Register(std::shared_ptr<DebugTool> tool);
    template <class T, class... Args> std::shared_ptr<T> Add(Args&&... args)
    {
        auto tool = std::make_shared<T>(std::forward<Args>(args)...);
        Register(tool);
        return tool;
    }

    // The overlay's windows for this frame (nothing while hidden).
    void DrawOverlay(float dt);
    void DrawPerformance(const std::shared_ptr<GameState>& state, float dt);
    void DrawSettingsWindow();
    void DrawAboutWindow();
    // Runs the current state's Init and OnResize again; refused while a state is loading.
    void ReloadState();

    // Lasts as long as the program, across registries.
    static PerformanceSamples& Performance();

    bool visible = false; // also the open flag of the main window
    std::vector<std::shared_ptr<DebugTool>> tools;
    bool settingsOpen = false;
    bool stateOpen = false;
    bool aboutOpen = false;
    // Why the last reload was refused, shown under its button; empty once a reload went through.
    std::string reloadNotice;

private:
    DebugToolRegistry() = default;
    void LoadFonts();
    void ApplyStyle();
    void DrawMainWindow(const std::shared_ptr<GameState>& state, float dt);

    ImFont* boldFont = nullptr;
};
} // namespace Torvane
