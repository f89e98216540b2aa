/*
 * Draws a developer overlay with ImGui inside the running game's frame and keeps the list of tools
 * that appear in it. A single heap-allocated registry is made on first request and lasts until it
 * is destroyed, while the recorded frame rates live apart from it. Initialisation has to come
 * after the ImGui backend has started, or the fonts and style are skipped. During a frame the
 * windows are drawn from plain open flags, and the menus and close crosses write those same flags,
 * so most clicks show their effect one frame later. The settings widgets change the shared
 * settings record directly or go through the game and its window.
 */
#include "DebugToolRegistry.h"

#include "Game.h"
#include "ImGuiSFML.h"
#include "Localization.h"
#include "ResourceManager.h"
#include "Settings.h"
#include "ToolControllerInput.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>

namespace Torvane
{
namespace
{
// Owned through Instance and Destroy. It is null before the first Instance call and again after
// Destroy, so a later Instance call starts with a new registry and an empty tool list.
DebugToolRegistry* registry = nullptr;

constexpr const char* kMainWindow = "Torvane - Debug";
// ImGui finds a popup by this text, so the query, the opening and the drawing in DrawAboutWindow
// have to use the same string.
constexpr const char* kAboutPopup = "About Torvane";
constexpr const char* kRegularFont = "Assets/Fonts/ReadexPro-Regular.ttf";
constexpr const char* kBoldFont = "Assets/Fonts/ReadexPro-Bold.ttf";
constexpr float kFontSize = 16.0f;

// ImGui stops the program on a font file it cannot read, so the file is checked first: it must
// exist and start like a TrueType or OpenType font. Null when it does not.
ImFont* AddFont(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes;
    // A file that did not open leaves bytes empty and so ends in the same failure branch as a file
    // of the wrong kind.
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The length test comes first so that the comparisons never read past a short file. They
    // compare four raw bytes because the first signature starts with a zero byte, which a string
    // comparison would take for its end.
    const bool looksLikeFont = bytes.size() >= 12 && (std::memcmp(bytes.data(), "\x00\x01\x00\x00", 4) == 0 ||
                                                      std::memcmp(bytes.data(), "OTTO", 4) == 0 ||
                                                      std::memcmp(bytes.data(), "true", 4) == 0);
    if (!looksLikeFont)
    {
        std::cout << "Failed to load Font: " << path << std::endl;
        return nullptr;
    }
    // The atlas takes the copy over and frees it.
    void* data = IM_ALLOC(bytes.size());
    // The vector's own buffer dies with this function, and the atlas releases its data with
    // ImGui's allocator, hence a block from IM_ALLOC.
    std::memcpy(data, bytes.data(), bytes.size());
    return ImGui::GetIO().Fonts->AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), kFontSize);
}

void CentredText(const char* text)
{
    // The width is measured in the current font, so a font has to be pushed before this call. Text
    // 100 pixels wide in a window of 400 starts at (400 - 100) * 0.5 = 150.
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - ImGui::CalcTextSize(text).x) * 0.5f);
    ImGui::TextUnformatted(text);
}

bool DragPercent(const char* label, uint32_t& field)
{
    // ImGui edits a signed int, so the unsigned field goes through a copy and is written back only
    // when the widget reports a change.
    int value = static_cast<int>(field);
    if (!ImGui::DragInt(label, &value, 1.0f, 0, 100, "%d%%", ImGuiSliderFlags_AlwaysClamp)) return false;
    field = static_cast<uint32_t>(std::clamp(value, 0, 100));
    return true;
}
} // namespace

void PerformanceSamples::Add(float fps)
{
    samples.push_back(fps);
    // The whole excess goes from the front: the 101st sample removes one, and a list filled past
    // the limit from outside would also come back to 100.
    if (samples.size() > kMaxSamples)
        samples.erase(samples.begin(), samples.begin() + static_cast<long>(samples.size() - kMaxSamples));
}

float PerformanceSamples::Average() const
{
    // Without this an empty list would divide zero by zero.
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples)
        sum += s;
    return static_cast<float>(sum / static_cast<double>(samples.size()));
}

DebugToolRegistry& DebugToolRegistry::Instance()
{
    if (!registry) registry = new DebugToolRegistry();
    return *registry;
}

bool DebugToolRegistry::Exists()
{
    return registry != nullptr;
}

void DebugToolRegistry::Destroy()
{
    // Deleting null does nothing, so a second call is harmless. References obtained from Instance
    // are dangling afterwards; a tool outlives the registry only if someone else still holds its
    // shared pointer.
    delete registry;
    registry = nullptr;
}

PerformanceSamples& DebugToolRegistry::Performance()
{
    static PerformanceSamples samples;
    return samples;
}

void DebugToolRegistry::Register(std::shared_ptr<DebugTool> tool)
{
    // Null is dropped here because the drawing loop and the Tools menu dereference every entry
    // unchecked.
    if (tool) tools.push_back(std::move(tool));
}

void DebugToolRegistry::Init()
{
    // Fonts and style belong to the ImGui context, which has to exist before they are touched. The
    // tool below is registered either way.
    if (ImGuiSFML::IsStarted())
    {
        ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        LoadFonts();
        ApplyStyle();
    }
    // Keeps a second Init from adding a duplicate. The cast also accepts a derived class, so a
    // specialised version registered earlier takes the place of the standard one.
    const bool hasControllerTool = std::any_of(
        tools.begin(), tools.end(),
        [](const auto& t) { return std::dynamic_pointer_cast<ToolControllerInput>(t) != nullptr; });
    if (!hasControllerTool) Add<ToolControllerInput>();
}

void DebugToolRegistry::LoadFonts()
{
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // This frees every font in the atlas, so older ImFont pointers die here; boldFont is assigned
    // anew just below.
    atlas->Clear();
    ImFont* regular = AddFont(kRegularFont);
    boldFont = AddFont(kBoldFont);
    if (!atlas->Build())
    {
        std::cout << "Failed to build the overlay fonts, using the default font." << std::endl;
        atlas->Clear();
        // Both pointers referred to fonts that the clearing has just freed. With them null, the
        // code below takes the default font for both and does not try the bold file again.
        regular = boldFont = nullptr;
    }
    if (!regular)
    {
        // The default font has to come first so that it is the one ImGui falls back on.
        atlas->Clear();
        regular = atlas->AddFontDefault();
        // The old boldFont went with the cleared atlas; here it only tells that the bold file was
        // accepted before, and is replaced by a freshly added font.
        if (boldFont) boldFont = AddFont(kBoldFont);
    }
    ImGui::GetIO().FontDefault = regular;
    // The About window pushes boldFont, so it falls back on the regular face when the bold file is
    // missing.
    if (!boldFont) boldFont = regular;
    // Comes last because glyph positions refer to the texture made from the final set of fonts.
    ImGuiSFML::UpdateFontTexture();
}

void DebugToolRegistry::ApplyStyle()
{
    ImGuiStyle& style = ImGui::GetStyle();
    // Has to precede the assignments below: it fills the whole colour table and would overwrite
    // them. Colours not set here keep the dark theme's values.
    ImGui::StyleColorsDark(&style);
    style.WindowTitleAlign = ImVec2(0.5f, 0.5f);
    style.WindowRounding = 5.0f;
    style.FrameRounding = 3.0f;
    style.FrameBorderSize = 1.0f;
    style.GrabRounding = 2.0f;

    // Warm greys with an ember accent.
    ImVec4* c = style.Colors;
    const ImVec4 ember(0.86f, 0.42f, 0.16f, 1.00f);
    const ImVec4 emberDim(0.62f, 0.30f, 0.12f, 1.00f);
    c[ImGuiCol_WindowBg] = ImVec4(0.09f, 0.08f, 0.08f, 0.94f);
    c[ImGuiCol_PopupBg] = ImVec4(0.11f, 0.10f, 0.10f, 0.96f);
    c[ImGuiCol_Border] = ImVec4(0.35f, 0.30f, 0.28f, 0.60f);
    c[ImGuiCol_FrameBg] = ImVec4(0.18f, 0.16f, 0.15f, 1.00f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.28f, 0.22f, 0.19f, 1.00f);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.36f, 0.26f, 0.20f, 1.00f);
    c[ImGuiCol_TitleBg] = ImVec4(0.13f, 0.11f, 0.10f, 1.00f);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.30f, 0.17f, 0.10f, 1.00f);
    c[ImGuiCol_MenuBarBg] = ImVec4(0.14f, 0.12f, 0.11f, 1.00f);
    c[ImGuiCol_CheckMark] = ember;
    c[ImGuiCol_SliderGrab] = emberDim;
    c[ImGuiCol_SliderGrabActive] = ember;
    c[ImGuiCol_Button] = ImVec4(0.30f, 0.20f, 0.15f, 1.00f);
    c[ImGuiCol_ButtonHovered] = emberDim;
    c[ImGuiCol_ButtonActive] = ember;
    c[ImGuiCol_Header] = ImVec4(0.30f, 0.20f, 0.15f, 1.00f);
    c[ImGuiCol_HeaderHovered] = emberDim;
    c[ImGuiCol_HeaderActive] = ember;
    c[ImGuiCol_PlotLines] = ember;
    c[ImGuiCol_PlotLinesHovered] = ImVec4(1.00f, 0.62f, 0.30f, 1.00f);
}

void DebugToolRegistry::ReloadState()
{
    Game& game = Game::Instance();
    // A second background load would race the running one for the same state and files.
    if (game.IsLoading())
    {
        reloadNotice = "Cannot reload the GameState while another GameState is loading.";
        std::cout << reloadNotice << std::endl;
        return;
    }
    // A reload that is let through removes the earlier refusal, even if there is no current state
    // to reload.
    reloadNotice.clear();
    if (auto state = game.CurrentState())
    {
        // OnResize follows Init so that the state set up anew is told the present display size
        // without waiting for a resize.
        state->Init();
        state->OnResize(game.DisplaySize());
    }
}

void DebugToolRegistry::DrawOverlay(float dt)
{
    // ImGui windows may only be submitted between the start and end of a frame, so an open frame
    // is required as well as visibility.
    if (!visible || !ImGuiSFML::FrameOpen()) return;
    // Held for the whole call: a state that is replaced while its own debug window draws stays
    // alive until the main window has shown its name too.
    const std::shared_ptr<GameState> state = Game::Instance().CurrentState();

    if (settingsOpen) DrawSettingsWindow();

    if (stateOpen && state)
    {
        // The title is the state's name; the id stays the same whatever state is current.
        const std::string title = state->GetName() + "###GameState";
        ImGui::SetNextWindowPos(ImVec2(300.0f, 20.0f), ImGuiCond_FirstUseEver);
        // Begin returns false for a collapsed window, yet End is still due; that is why End stands
        // outside this block here and for the tools.
        if (ImGui::Begin(title.c_str(), &stateOpen))
        {
            state->DebugGui(dt);
            if (ImGui::Button("Reload GameState")) ReloadState();
            if (!reloadNotice.empty())
                ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.35f, 1.0f), "%s", reloadNotice.c_str());
        }
        ImGui::End();
    }

    // By index: a tool may register another one while it draws.
    for (size_t i = 0; i < tools.size(); ++i)
    {
        // A copy, not a reference: registering a tool during Draw can reallocate the vector, and
        // the tool being drawn has to survive that.
        const std::shared_ptr<DebugTool> tool = tools[i];
        if (!tool->open) continue;
        // Staggers the first positions by list index, counting closed tools too: index 0 starts at
        // (300, 200), index 2 at (360, 260). A position ImGui already knows takes precedence.
        ImGui::SetNextWindowPos(
            ImVec2(300.0f + 30.0f * static_cast<float>(i), 200.0f + 30.0f * static_cast<float>(i)),
            ImGuiCond_FirstUseEver);
        // ImGui needs a non-empty window name. Unnamed tools share the fallback and therefore
        // share one window.
        if (ImGui::Begin(tool->name.empty() ? "##tool" : tool->name.c_str(), &tool->open)) tool->Draw(dt);
        ImGui::End();
    }

    // The menus are handled after the windows they switch, so those appear in the next frame. The
    // About flag is tested afterwards and takes effect in this one.
    DrawMainWindow(state, dt);

    // The About popup is modal and comes last: ImGui refuses a window that first appears in the
    // same frame as a modal it would have to sit behind. Being modal, it is drawn on top anyway.
    if (aboutOpen) DrawAboutWindow();
}

void DebugToolRegistry::DrawMainWindow(const std::shared_ptr<GameState>& state, float dt)
{
    ImGui::SetNextWindowPos(ImVec2(20.0f, 20.0f), ImGuiCond_FirstUseEver);
    // The close cross clears visible, which hides the whole overlay from the next frame on, not
    // just this window.
    if (ImGui::Begin(kMainWindow, &visible, ImGuiWindowFlags_MenuBar))
    {
        if (ImGui::BeginMenuBar())
        {
            if (ImGui::BeginMenu("Windows"))
            {
                ImGui::MenuItem("Settings", nullptr, &settingsOpen);
                ImGui::MenuItem("GameState", nullptr, &stateOpen);
                ImGui::EndMenu();
            }
            if (!tools.empty() && ImGui::BeginMenu("Tools"))
            {
                for (const auto& tool : tools)
                    ImGui::MenuItem(tool->name.c_str(), nullptr, &tool->open);
                ImGui::EndMenu();
            }
            if (ImGui::BeginMenu("Help"))
            {
                // Only sets a flag: a popup opened inside the menu would belong to the menu's ID
                // scope, where DrawAboutWindow could not find it.
                if (ImGui::MenuItem("About")) aboutOpen = true;
                ImGui::EndMenu();
            }
            ImGui::EndMenuBar();
        }
        // Runs only while the window is expanded, so profiling records nothing while it is
        // collapsed.
        DrawPerformance(state, dt);
    }
    ImGui::End();
}

void DebugToolRegistry::DrawPerformance(const std::shared_ptr<GameState>& state, float dt)
{
    PerformanceSamples& perf = Performance();
    // A frame of 0.02 seconds gives 50. A tiny positive time can still overflow to infinity, which
    // is why the result is tested again before it is recorded.
    const float fps = dt > 0.0f ? 1.0f / dt : 0.0f;
    ImGui::Text("DeltaTime: %f", static_cast<double>(dt));
    ImGui::Text("FPS: %.2f", static_cast<double>(fps));

    // A zero frame time has no rate; it would turn the average and the plot into infinity.
    if (perf.profiling && dt > 0.0f && std::isfinite(fps)) perf.Add(fps);

    // Stopping keeps the samples and starting again appends to them; only Clear empties the list.
    if (ImGui::Button(perf.profiling ? "Stop Profiling" : "Start Profiling"))
        perf.profiling = !perf.profiling;

    if (!perf.samples.empty())
    {
        ImGui::SameLine();
        // The click is remembered and carried out after the plot, because the minimum and maximum
        // below are dereferenced and need at least one sample.
        const bool clear = ImGui::Button("Clear");
        ImGui::Text("Average: %.2f", static_cast<double>(perf.Average()));
        // The plot gets a margin of 10 on both sides, cut at zero: samples from 55 to 62 span 45
        // to 72, and a lowest value of 6 starts at 0. The margin also gives equal samples a range
        // to be drawn in.
        const auto [low, high] = std::minmax_element(perf.samples.begin(), perf.samples.end());
        ImGui::PlotLines("##fps", perf.samples.data(), static_cast<int>(perf.samples.size()), 0, nullptr,
                         std::max(*low - 10.0f, 0.0f), *high + 10.0f,
                         ImVec2(ImGui::GetContentRegionAvail().x, 50.0f));
        if (clear) perf.samples.clear();
    }

    const Settings& settings = Settings::Instance();
    ImGui::Text("Display Size: %dx%d", static_cast<int>(settings.DesktopMode.width),
                static_cast<int>(settings.DesktopMode.height));
    ImGui::Text("GameState: %s", state ? state->GetName().c_str() : "None");
}

void DebugToolRegistry::DrawSettingsWindow()
{
    ImGui::SetNextWindowPos(ImVec2(20.0f, 260.0f), ImGuiCond_FirstUseEver);
    // Tall enough for an opened section; fitting the closed headers would hide it.
    ImGui::SetNextWindowSize(ImVec2(360.0f, 420.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Settings", &settingsOpen))
    {
        ImGui::End();
        return;
    }
    // Every widget edits the settings record in place; the file is written only at shutdown
    // and by the settings screen.
    Settings& s = Settings::Instance();
    Game& game = Game::Instance();
    sf::RenderWindow& window = game.GetWindow();
    // Applies the bounds to typed values as well; by default ImGui enforces them only while
    // dragging.
    constexpr auto clamp = ImGuiSliderFlags_AlwaysClamp;
    ImGui::PushItemWidth(150.0f);

    if (ImGui::CollapsingHeader("General"))
    {
        static const char* languages[] = {"EN_US", "FR_FR"};
        // The list position is cast straight to the language value, so the order of the names has
        // to follow it. A stored value outside the list shows the first entry and stays as it is
        // until the user picks another.
        int language = s.Language < 2 ? static_cast<int>(s.Language) : 0;
        if (ImGui::Combo("Language", &language, languages, 2))
        {
            s.Language = static_cast<Torvane::Language>(language);
            Localization::Instance().Load(s.Language);
        }
        static const char* presets[] = {"Low", "Medium", "High"};
        // An unknown preset is shown as Medium, again without changing the record.
        int preset = s.GraphicsPreset < 3 ? static_cast<int>(s.GraphicsPreset) : 1;
        if (ImGui::Combo("Graphics Preset", &preset, presets, 3))
            s.GraphicsPreset = static_cast<uint32_t>(preset);
        ImGui::DragFloat("Simulation Distance", &s.SimulationDistance, 0.1f, 1.5f, 5.0f, "%.3f", clamp);
        ImGui::DragFloat("UI Scale", &s.UIScale, 0.25f, 0.75f, 1.25f, "%.3f", clamp);
    }

    if (ImGui::CollapsingHeader("Display"))
    {
        bool fullscreen = s.Fullscreen;
        // The checkbox works on a copy and the change goes through the game; the stored flag is
        // read again in the next frame.
        if (ImGui::Checkbox("Fullscreen", &fullscreen)) game.SetFullscreen(fullscreen);
        bool vsync = s.VSync;
        if (ImGui::Checkbox("VSync", &vsync))
        {
            s.VSync = vsync;
            window.setVerticalSyncEnabled(vsync);
        }
        // Limited while still unsigned, so a huge stored value cannot turn negative in the cast:
        // 1000 is shown as 244.
        int fpsLimit = static_cast<int>(std::min<uint32_t>(s.FPSLimit, 244));
        if (ImGui::DragInt("FPS Limit", &fpsLimit, 1.0f, 0, 244, "%d", clamp))
        {
            game.SetFramerateLimit(static_cast<uint32_t>(std::clamp(fpsLimit, 0, 244)));
        }
        const sf::Vector2u display = game.DisplaySize();
        int size[2] = {static_cast<int>(display.x), static_cast<int>(display.y)};
        // Equal bounds mean no limits to ImGui, so a drag can go below zero. A width of -5 is
        // raised to 0 before the unsigned cast and then to the minimum width; cast directly, it
        // would wrap to a huge number and pass the minimum.
        if (ImGui::DragInt2("Window Size", size, 1.0f, 0, 0, "%d"))
        {
            // No smaller than the screens are laid out for; the Resized event stores the size.
            const sf::Vector2u wanted(
                std::max(static_cast<unsigned>(std::max(size[0], 0)), Settings::MinWindowWidth),
                std::max(static_cast<unsigned>(std::max(size[1], 0)), Settings::MinWindowHeight));
            if (window.isOpen()) window.setSize(wanted);
        }
    }

    if (ImGui::CollapsingHeader("Audio"))
    {
        DragPercent("Master Volume", s.MasterVolume);
        DragPercent("Music Volume", s.MusicVolume);
        DragPercent("UI Volume", s.UIVolume);
        DragPercent("SFX Volume", s.SFXVolume);
    }

    if (ImGui::CollapsingHeader("Input"))
        ImGui::DragFloat("Controller Deadzone", &s.ControllerDeadZone, 1.0f, 0.0f, 100.0f, "%.0f%%", clamp);

    ImGui::PopItemWidth();
    ImGui::End();
}

void DebugToolRegistry::DrawAboutWindow()
{
    // This runs every frame while aboutOpen is set, but opens and centres the popup only once, so
    // that it can be moved afterwards. On a 1280 by 720 display its middle is placed at (640,
    // 360).
    if (!ImGui::IsPopupOpen(kAboutPopup))
    {
        ImGui::OpenPopup(kAboutPopup);
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always,
                                ImVec2(0.5f, 0.5f));
    }
    // The null open flag leaves out the close cross. EndPopup is due only when this call returns
    // true, unlike End for ordinary windows.
    if (!ImGui::BeginPopupModal(kAboutPopup, nullptr,
                                ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize))
    {
        // Closed by other means than the button.
        aboutOpen = false;
        return;
    }
    const sf::Texture& logo = ResourceManager::Instance().GetTexture("Logo.png");
    ImGui::SetCursorPosY(35.0f);
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - 80.0f) * 0.5f);
    // ImGui only notes the texture here and draws it when the frame is rendered, so the logo has
    // to stay loaded until then.
    ImGui::Image(ImGuiSFML::TextureId(logo), ImVec2(80.0f, 80.0f));

    // Pushed before CentredText so that the title is measured in the face it is drawn with.
    ImGui::PushFont(boldFont);
    CentredText("Torvane Engine");
    ImGui::PopFont();
    ImGui::Text("Version: %s", "0.2");
    ImGui::TextUnformatted("Platform: Linux");
    ImGui::TextUnformatted("");
    ImGui::TextUnformatted("Made with <3");

    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - 120.0f) * 0.5f);
    if (ImGui::Button("Close", ImVec2(120.0f, 0.0f)))
    {
        // Both steps are needed: with aboutOpen still set, the next frame would find the popup
        // closed and open it again.
        ImGui::CloseCurrentPopup();
        aboutOpen = false;
    }
    ImGui::EndPopup();
}
} // namespace Torvane
