#include "states/InputRouting.h"

#include "player/BlockCursor.h"
#include "states/SandboxRules.h"
#include "world/PlayerInput.h"

namespace sandbox
{
namespace
{
int IndexOf(sf::Mouse::Button button)
{
    if (button == sf::Mouse::Left) return 0;
    if (button == sf::Mouse::Right) return 1;
    return -1;
}
} // namespace

PressTaker PressRouting::Press(sf::Mouse::Button button, bool screenTakes, const std::function<bool()>& useBlock)
{
    const int i = IndexOf(button);
    if (i < 0) return PressTaker::None;
    // A new press is decided afresh, even when the release of the last one was never seen.
    PressTaker taker = PressTaker::Hand;
    if (screenTakes)
        taker = PressTaker::Screen;
    else if (button == sf::Mouse::Right && useBlock && useBlock())
        taker = PressTaker::Block;
    takers[static_cast<size_t>(i)] = taker;
    ++pressNumbers[static_cast<size_t>(i)];
    return taker;
}

void PressRouting::Frame(bool leftDown, bool rightDown)
{
    if (!leftDown) takers[0] = PressTaker::None;
    if (!rightDown) takers[1] = PressTaker::None;
}

PressTaker PressRouting::Taker(sf::Mouse::Button button) const
{
    const int i = IndexOf(button);
    return i < 0 ? PressTaker::None : takers[static_cast<size_t>(i)];
}

void PressRouting::KeepHandPresses(PlayerInput& player) const
{
    player.attack = player.attack && ReachesHand(sf::Mouse::Left);
    player.use = player.use && ReachesHand(sf::Mouse::Right);
}

void PressRouting::KeepHandPresses(CursorInput& cursor) const
{
    cursor.left = cursor.left && ReachesHand(sf::Mouse::Left);
    cursor.right = cursor.right && ReachesHand(sf::Mouse::Right);
    cursor.rightPress = pressNumbers[1];
}

KeyRoute RouteKey(sf::Keyboard::Key key, const KeyScene& scene)
{
    KeyRoute route;
    if (scene.paused)
    {
        route.resume = key == sf::Keyboard::Escape;
        return route;
    }
    // A station's panel shown without the inventory (a warp's naming panel or list): Escape
    // closes it as it closes a chest with the inventory beside it, before it would pause.
    const bool stationAlone = scene.stationOpen && !scene.inventoryOpen && !scene.skillTreeOpen;
    // What is typed into a field is its text, every key of it: a digit chooses no hotbar slot,
    // R opens no skill tree, Left Shift moves no stack. Escape lets the field go: the crafting
    // search's panels stay open, while a warp's panel closes with it (a name typed and not
    // confirmed is dropped, as when the panel closes by any other way).
    if (scene.fieldHasKeyboard)
    {
        route.leaveField = key == sf::Keyboard::Escape;
        route.closePanels = route.leaveField && stationAlone;
        return route;
    }
    if (key == sf::Keyboard::Escape && !scene.inventoryOpen && !stationAlone)
    {
        route.pause = true;
        return route;
    }
    route.hotbarSlot = HotbarSlotForKey(key);
    if (!scene.skillTreeOpen)
    {
        // Tab beside a station shown alone (a warp) is the station's.
        if (key == sf::Keyboard::Tab && !(scene.stationOpen && !scene.inventoryOpen))
        {
            if (scene.inventoryOpen)
                route.closePanels = true;
            else
                route.openInventory = true;
        }
        else if (key == sf::Keyboard::Escape)
            route.closePanels = true;
    }
    if (key == sf::Keyboard::R && !scene.stationOpen) route.toggleSkillTree = true;
    // What this key closed hears no more of it.
    route.toStation = scene.stationOpen && !route.closePanels;
    route.toPanels = (scene.inventoryOpen || scene.stationOpen || route.openInventory) && !route.closePanels;
    return route;
}
} // namespace sandbox
