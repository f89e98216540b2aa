#pragma once
// One panel of each kind of station, owned by the sandbox: it hands the open station's frame,
// drawing and input to the panel of its kind, with the screen the sandbox read. A station
// without a panel (a marker) gets nothing.
#include "states/AltarPanel.h"
#include "states/ChestPanel.h"
#include "states/FurnacePanel.h"
#include "states/MoldMakerPanel.h"
#include "states/StationPanel.h"
#include "states/WarpPanel.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

class Interactable;
class ItemRegistry;
namespace Torvane
{
class ResourceManager;
class SoundPlayer;
} // namespace Torvane

class StationPanelSet
{
public:
    StationPanelSet(Torvane::ResourceManager& resources, Torvane::SoundPlayer& sounds,
                    const ItemRegistry& items);

    // One frame of the open station: a furnace first does its own work (Furnace::Advance), then
    // the panel runs. Returns the cursor the panel asks for.
    int Frame(Interactable& station, const PanelScreen& screen, float dt);
    void Draw(sf::RenderTarget& target, const Interactable& station, const PanelScreen& screen);
    // The open station's panel picture as last drawn; empty for a station without a panel.
    sf::FloatRect Background(const Interactable& station) const;
    // The item tooltip of the station's panel (shown or not); null for a panel without one.
    const TooltipBox* Tooltip(const Interactable& station) const;
    // The texts its panel drew last, each with the rectangle it keeps to; none for a station
    // without a panel.
    const std::vector<panels::PanelText>& Texts(const Interactable& station) const;
    // Any event of the window (the warp's fields take the typed text).
    void OnEvent(Interactable& station, const sf::Event& event);
    void OnMousePressed(Interactable& station, const sf::Event::MouseButtonEvent& button,
                        const PanelScreen& screen);
    void OnKeyPressed(Interactable& station, const sf::Event::KeyEvent& key, const PanelScreen& screen);
    void OnKeyReleased(Interactable& station, const sf::Event::KeyEvent& key);
    // Whether a field of the station's panel is being typed into (a warp's name): the keys are
    // then its text and nothing else's.
    bool TakesKeys(const Interactable& station) const;
    // That field lets the keyboard go.
    void LeaveFields(Interactable& station);

    ChestPanel chest;
    FurnacePanel furnace;
    MoldMakerPanel mold;
    AltarPanel altar;
    WarpPanel warp;
};
