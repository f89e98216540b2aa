#pragma once
// Base of the stations and markers kept in the world's InteractableStore, one per cell. A station
// is a panel opened on its block; the sandbox routes the frame, drawing and input of the open one
// to it (and updates every furnace each frame, open or not). Every operation is empty here.
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

class InteractableStore;
class ItemRegistry;
namespace Torvane
{
class ResourceManager;
}

class Interactable
{
public:
    Interactable() = default;
    virtual ~Interactable() = default;
    Interactable(const Interactable&) = delete;
    Interactable& operator=(const Interactable&) = delete;

    // Builds the panel (textures, fonts, layout, lists). Run by the store when it creates a
    // station, by the station blocks and by the file reader; may run more than once.
    virtual void Open() {}
    virtual void Update(float) {}
    virtual void Draw(sf::RenderTarget&) {}
    virtual void HandleEvent(const sf::Event&) {}
    virtual void OnMouseButtonPressed(const sf::Event::MouseButtonEvent&) {}
    virtual void OnKeyPressed(const sf::Event::KeyEvent&) {}
    virtual void OnKeyReleased(const sf::Event::KeyEvent&) {}

    // The store that keeps this station (set when it is stored): the panels read the screen's
    // input from it, list their fellow stations and tell what happened through its events.
    InteractableStore* store = nullptr;

protected:
    // What the panel draws with: the store's (the world's) resources. Only while stored.
    Torvane::ResourceManager& Resources() const;
    // The items its stacks are made from by name: the store's (the world's). Only while stored.
    const ItemRegistry& Items() const;
};
