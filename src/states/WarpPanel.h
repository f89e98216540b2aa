#pragma once
// The warp's two panels: the naming field with its "Valid" button for a warp just placed, and,
// once named, the list of the world's discovered warps, four rows at a time, each with a travel
// and a rename button (its rename field shown while renaming). Drawn from a const Warp; a press
// calls the warp's operation (Name, TravelTo, Rename, ScrollUp, ScrollDown). The list is centred
// in the room the inventory leaves when it is shown.
//
// The fields are built again whenever the warp shown changes or is opened again (Warp::openings).
#include "engine/TextInputBox.h"
#include "states/StationPanel.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class Warp;
namespace Torvane
{
class ResourceManager;
class SoundPlayer;
} // namespace Torvane

class WarpPanel
{
public:
    WarpPanel(Torvane::ResourceManager& resources, Torvane::SoundPlayer& sounds)
        : resources(resources), sounds(sounds)
    {
    }

    // One frame: builds and places the panel for the screen. Returns the cursor it asks for.
    int Frame(Warp& warp, const PanelScreen& screen);
    // Drawn where the screen places it now (the frame may not have run since the warp opened).
    void Draw(sf::RenderTarget& target, const Warp& warp, const PanelScreen& screen);
    void OnTextEntered(Warp& warp, uint32_t unicode);
    void OnMousePressed(Warp& warp, const sf::Event::MouseButtonEvent& button);
    void OnKeyPressed(Warp& warp, const sf::Event::KeyEvent& key);
    // Whether the naming field or a shown row's rename field is being typed into: every key is
    // then that field's text.
    bool TakesKeys(const Warp& warp) const;
    // The field being typed into lets the keyboard go (a rename in progress is dropped).
    void LeaveFields(Warp& warp);

    // The middle of the panel: the window's, or that of the room the inventory leaves.
    static sf::Vector2f Centre(const PanelScreen& screen);
    // The panel's picture as last drawn: everything of the panel lies on it.
    sf::FloatRect Background() const { return background.getGlobalBounds(); }
    // The plate at the top of the list as last drawn: the list's heading lies on it.
    sf::FloatRect TitlePlate() const { return title.getGlobalBounds(); }
    // The texts of the last drawing (the heading, the names, the field being typed into), each
    // with the rectangle it keeps to.
    std::vector<panels::PanelText> shownTexts;

private:
    struct RowWidgets
    {
        sf::Sprite teleport, rename;
        std::unique_ptr<Torvane::TextInputBox> field;
    };
    // Forgets the fields of a warp no longer shown, or opened again since they were built.
    void Follow(const Warp& warp);
    void Build(const Warp& warp);
    void Place(const Warp& warp);
    float Unit(float x) const { return screen.Unit(x); }

    Torvane::ResourceManager& resources;
    Torvane::SoundPlayer& sounds;
    PanelScreen screen; // as the last frame had it
    const Warp* shownWarp = nullptr;
    uint32_t shownOpenings = 0;
    bool built = false;
    sf::Sprite background, title, valid, up, down;
    std::unique_ptr<Torvane::TextInputBox> nameField;
    std::vector<RowWidgets> widgets; // one per row of the warp's list
};
