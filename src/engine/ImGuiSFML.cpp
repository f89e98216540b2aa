/*
 * Carries window events into ImGui's input state and draws ImGui's windows through its OpenGL 2
 * backend. Init comes first; after that a frame goes from ProcessEvent for the waiting events, to
 * Update, which opens an ImGui frame, to Render, which closes and draws it. The functions share
 * one static Backend without a lock and one ImGui context. Until Init has run, and again after
 * Shutdown, the event and frame functions return without touching ImGui.
 */
#include "ImGuiSFML.h"

#include <SFML/Window/Clipboard.hpp>
#include <backends/imgui_impl_opengl2.h>

#include <cfloat>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace Torvane::ImGuiSFML
{
namespace
{
// What has to be remembered between calls besides ImGui's own state. It outlives the ImGui
// context, so leftovers survive Shutdown until Init clears them.
struct Backend
{
    bool started = false;
    // True from NewFrame until the frame is rendered or ended; Update, Render and Shutdown use it
    // to close each frame exactly once.
    bool frameOpen = false;
    // Owns the texture whose handle the font atlas holds as its ID, so it has to live as long as
    // that ID is drawn with.
    std::unique_ptr<sf::Texture> fontTexture;
    // A press and its release can arrive between two frames. ImGui only sees the state at each
    // frame start, so such a release waits one frame or the press would be lost.
    bool mousePressedThisFrame[5] = {};
    std::vector<int> mouseReleasesLater;
    // Indexed by SFML key code; the size matches the 512 bound ProcessEvent checks before
    // indexing.
    std::vector<bool> keyPressedThisFrame = std::vector<bool>(512, false);
    std::vector<int> keyReleasesLater;
    // Keeps the pasted bytes alive after GetClipboard returns, since ImGui receives only a
    // pointer. The next call overwrites them.
    std::string clipboard;
};

Backend& B()
{
    static Backend backend;
    return backend;
}

const char* GetClipboard(void*)
{
    const auto utf8 = sf::Clipboard::getString().toUtf8();
    B().clipboard.assign(utf8.begin(), utf8.end());
    return B().clipboard.c_str();
}

void SetClipboard(void*, const char* text)
{
    // A null text becomes an empty string, because building a std::string from null is undefined.
    const std::string s = text ? text : "";
    sf::Clipboard::setString(sf::String::fromUtf8(s.begin(), s.end()));
}

// Gives ImGui's button order: 0 left, 1 right, 2 middle. Callers must test for -1 before indexing
// the five-entry arrays.
int MouseIndex(sf::Mouse::Button button)
{
    switch (button)
    {
    case sf::Mouse::Left:
        return 0;
    case sf::Mouse::Right:
        return 1;
    case sf::Mouse::Middle:
        return 2;
    case sf::Mouse::XButton1:
        return 3;
    case sf::Mouse::XButton2:
        return 4;
    default:
        return -1;
    }
}

void SetModifiers(ImGuiIO& io, const sf::Event::KeyEvent& key)
{
    io.KeyCtrl = key.control;
    io.KeyShift = key.shift;
    io.KeyAlt = key.alt;
    io.KeySuper = key.system;
}

// KeysDown is indexed by SFML key codes, so ProcessEvent stores codes untranslated and this table
// tells ImGui where to find the keys it needs by name.
void MapKeys(ImGuiIO& io)
{
    io.KeyMap[ImGuiKey_Tab] = sf::Keyboard::Tab;
    io.KeyMap[ImGuiKey_LeftArrow] = sf::Keyboard::Left;
    io.KeyMap[ImGuiKey_RightArrow] = sf::Keyboard::Right;
    io.KeyMap[ImGuiKey_UpArrow] = sf::Keyboard::Up;
    io.KeyMap[ImGuiKey_DownArrow] = sf::Keyboard::Down;
    io.KeyMap[ImGuiKey_PageUp] = sf::Keyboard::PageUp;
    io.KeyMap[ImGuiKey_PageDown] = sf::Keyboard::PageDown;
    io.KeyMap[ImGuiKey_Home] = sf::Keyboard::Home;
    io.KeyMap[ImGuiKey_End] = sf::Keyboard::End;
    io.KeyMap[ImGuiKey_Insert] = sf::Keyboard::Insert;
    io.KeyMap[ImGuiKey_Delete] = sf::Keyboard::Delete;
    io.KeyMap[ImGuiKey_Backspace] = sf::Keyboard::BackSpace;
    io.KeyMap[ImGuiKey_Space] = sf::Keyboard::Space;
    io.KeyMap[ImGuiKey_Enter] = sf::Keyboard::Return;
    io.KeyMap[ImGuiKey_Escape] = sf::Keyboard::Escape;
    // SFML does not tell the keypad's Enter apart from the main one.
    io.KeyMap[ImGuiKey_KeyPadEnter] = sf::Keyboard::Return;
    io.KeyMap[ImGuiKey_A] = sf::Keyboard::A;
    io.KeyMap[ImGuiKey_C] = sf::Keyboard::C;
    io.KeyMap[ImGuiKey_V] = sf::Keyboard::V;
    io.KeyMap[ImGuiKey_X] = sf::Keyboard::X;
    io.KeyMap[ImGuiKey_Y] = sf::Keyboard::Y;
    io.KeyMap[ImGuiKey_Z] = sf::Keyboard::Z;
}

// Used at Init and on focus loss, when releases may go to another window and keys would stay stuck
// down. The waiting releases go too: one left over would lift a key pressed again before the next
// Update.
void ReleaseEverything(ImGuiIO& io)
{
    for (bool& down : io.KeysDown)
        down = false;
    for (bool& down : io.MouseDown)
        down = false;
    io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
    Backend& b = B();
    b.keyReleasesLater.clear();
    b.mouseReleasesLater.clear();
    b.keyPressedThisFrame.assign(b.keyPressedThisFrame.size(), false);
    for (bool& p : b.mousePressedThisFrame)
        p = false;
}
} // namespace

// Calling it again while started changes nothing. The font texture is not made here but by the
// first Update.
bool Init(sf::RenderWindow& window)
{
    Backend& b = B();
    if (b.started) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Window layouts are not written to the working folder.
    io.IniFilename = nullptr;
    io.BackendPlatformName = "cindrake_sfml";
    MapKeys(io);
    io.GetClipboardTextFn = &GetClipboard;
    io.SetClipboardTextFn = &SetClipboard;
    io.ClipboardUserData = nullptr;
    const sf::Vector2u size = window.getSize();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    if (window.isOpen()) (void)window.setActive(true);
    ImGui_ImplOpenGL2_Init();
    b.started = true;
    b.frameOpen = false;
    ReleaseEverything(io);
    return true;
}

bool IsStarted()
{
    return B().started;
}

bool FrameOpen()
{
    return B().started && B().frameOpen;
}

void ProcessEvent(const sf::Event& event)
{
    Backend& b = B();
    if (!b.started) return;
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type)
    {
    case sf::Event::MouseMoved:
        io.MousePos = ImVec2(static_cast<float>(event.mouseMove.x), static_cast<float>(event.mouseMove.y));
        break;
    case sf::Event::MouseButtonPressed:
    {
        // The press carries its own position, so the click lands correctly even without a
        // preceding move event.
        io.MousePos =
            ImVec2(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y));
        const int i = MouseIndex(event.mouseButton.button);
        if (i >= 0)
        {
            io.MouseDown[i] = true;
            b.mousePressedThisFrame[i] = true;
        }
        break;
    }
    case sf::Event::MouseButtonReleased:
    {
        const int i = MouseIndex(event.mouseButton.button);
        if (i < 0) break;
        // For a left click and release between two Updates, index 0 is queued and MouseDown[0]
        // stays true through the next NewFrame; Update then clears it, so ImGui sees one frame
        // down and the following one up.
        if (b.mousePressedThisFrame[i])
            b.mouseReleasesLater.push_back(i);
        else
            io.MouseDown[i] = false;
        break;
    }
    case sf::Event::MouseWheelScrolled:
        // Added up rather than assigned, as several wheel events can arrive before one frame: two
        // deltas of 1 give 2.
        if (event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel)
            io.MouseWheel += event.mouseWheelScroll.delta;
        else
            io.MouseWheelH += event.mouseWheelScroll.delta;
        break;
    case sf::Event::MouseLeft:
        // ImGui's convention for no mouse position, so nothing stays hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        break;
    case sf::Event::KeyPressed:
    {
        SetModifiers(io, event.key);
        const int code = event.key.code;
        // SFML reports an unknown key as -1, which must not index the arrays.
        if (code >= 0 && code < 512)
        {
            io.KeysDown[code] = true;
            b.keyPressedThisFrame[code] = true;
        }
        break;
    }
    case sf::Event::KeyReleased:
    {
        SetModifiers(io, event.key);
        const int code = event.key.code;
        if (code < 0 || code >= 512) break;
        if (b.keyPressedThisFrame[code])
            b.keyReleasesLater.push_back(code);
        else
            io.KeysDown[code] = false;
        break;
    }
    case sf::Event::TextEntered:
        // Control characters arrive as key presses already.
        if (event.text.unicode >= 32 && event.text.unicode != 127) io.AddInputCharacter(event.text.unicode);
        break;
    case sf::Event::LostFocus:
        ReleaseEverything(io);
        break;
    default:
        break;
    }
}

// Builds the new texture completely before replacing the old one, so a failure leaves the previous
// texture and its ID in place. While there is no texture, each Update tries again.
bool UpdateFontTexture()
{
    Backend& b = B();
    if (!b.started) return false;
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!pixels || width <= 0 || height <= 0)
    {
        std::cout << "Failed to build the ImGui font atlas." << std::endl;
        return false;
    }
    auto texture = std::make_unique<sf::Texture>();
    if (!texture->create(static_cast<unsigned>(width), static_cast<unsigned>(height)))
    {
        std::cout << "Failed to create the ImGui font texture." << std::endl;
        return false;
    }
    texture->update(pixels);
    texture->setSmooth(true);
    io.Fonts->SetTexID(TextureId(*texture));
    b.fontTexture = std::move(texture);
    return true;
}

void Update(sf::RenderWindow& window, sf::Time dt)
{
    Backend& b = B();
    if (!b.started) return;
    ImGuiIO& io = ImGui::GetIO();
    if (!b.fontTexture || !io.Fonts->IsBuilt()) UpdateFontTexture();
    // A frame that was never rendered is ended undrawn, since NewFrame must not follow another
    // without it.
    if (b.frameOpen) ImGui::EndFrame();

    const sf::Vector2u size = window.getSize();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    // ImGui needs a positive frame time.
    io.DeltaTime = dt.asSeconds() > 0.0f ? dt.asSeconds() : 1.0f / 1000.0f;
    // Size, time step and input must be set by now, as NewFrame reads them. The queued releases
    // are applied only afterwards.
    ImGui::NewFrame();
    b.frameOpen = true;

    // The new frame has seen the quick presses; their releases count from the next frame.
    for (int i : b.mouseReleasesLater)
        io.MouseDown[i] = false;
    for (int code : b.keyReleasesLater)
        io.KeysDown[code] = false;
    b.mouseReleasesLater.clear();
    b.keyReleasesLater.clear();
    for (bool& p : b.mousePressedThisFrame)
        p = false;
    b.keyPressedThisFrame.assign(b.keyPressedThisFrame.size(), false);
}

void Render(sf::RenderWindow& window)
{
    Backend& b = B();
    if (!b.started || !b.frameOpen) return;
    // Closes the frame even when nothing can be drawn below, so the next Update does not end it
    // twice.
    ImGui::Render();
    b.frameOpen = false;
    // Most frames show no tool window: nothing to draw, and saving and restoring the window's
    // drawing state around nothing costs the renderer as much as a small drawing.
    const ImDrawData* drawn = ImGui::GetDrawData();
    if (!drawn || drawn->CmdListsCount == 0) return;
    if (!window.isOpen() || !window.setActive(true)) return;
    // The backend changes OpenGL state behind SFML's back; the push and pop keep the window's
    // later drawing intact.
    window.pushGLStates();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    window.popGLStates();
}

void Shutdown()
{
    Backend& b = B();
    if (!b.started) return;
    if (b.frameOpen) ImGui::EndFrame();
    // The backend goes before the context it is registered in.
    ImGui_ImplOpenGL2_Shutdown();
    ImGui::DestroyContext();
    b.fontTexture.reset();
    b.started = false;
    b.frameOpen = false;
}

// Wraps the OpenGL handle without owning it: the texture must outlive the Render that draws it.
ImTextureID TextureId(const sf::Texture& texture)
{
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.getNativeHandle()));
}
} // namespace Torvane::ImGuiSFML
