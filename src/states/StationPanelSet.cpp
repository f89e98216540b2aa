/*
 * Finds out a station's concrete class at run time and forwards the call to the matching panel
 * member. Each dispatching method repeats the same test, a chain of dynamic_casts in which the
 * first match wins, so a new kind of station needs a branch in each method that concerns it. No
 * station is remembered between calls: the caller passes the open one every time, and what
 * persists lives in the station and in its panel. Background, Tooltip and Texts read back what the
 * panel holds.
 */
#include "states/StationPanelSet.h"

#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"

// The sound player goes to the warp panel and the item registry to the mold panel; the members are
// built in the order the class declares them.
StationPanelSet::StationPanelSet(Torvane::ResourceManager& resources, Torvane::SoundPlayer& sounds,
                                 const ItemRegistry& items)
    : chest(resources), furnace(resources), mold(resources, items), altar(resources), warp(resources, sounds)
{
}

// An unmatched station yields the arrow, so the caller can use the result without checking the
// kind first.
int StationPanelSet::Frame(Interactable& station, const PanelScreen& screen, float dt)
{
    if (auto* c = dynamic_cast<Chest*>(&station)) return chest.Frame(*c, screen, dt);
    if (auto* f = dynamic_cast<Furnace*>(&station))
    {
        // The furnace takes the elapsed time here, before its panel runs, so the panel works on
        // the state already advanced for this frame. Its own Frame is given no dt.
        f->Advance(dt);
        return furnace.Frame(*f, screen);
    }
    if (auto* m = dynamic_cast<MoldMaker*>(&station)) return mold.Frame(*m, screen, dt);
    if (auto* a = dynamic_cast<MagiqueModule*>(&station)) return altar.Frame(*a, screen);
    if (auto* w = dynamic_cast<Warp*>(&station)) return warp.Frame(*w, screen);
    return panelcursor::kArrow;
}

// The station stays const here, so drawing can't change it. The warp's panel is the one that also
// needs the screen to draw.
void StationPanelSet::Draw(sf::RenderTarget& target, const Interactable& station, const PanelScreen& screen)
{
    if (const auto* c = dynamic_cast<const Chest*>(&station))
        chest.Draw(target, *c);
    else if (const auto* f = dynamic_cast<const Furnace*>(&station))
        furnace.Draw(target, *f);
    else if (const auto* m = dynamic_cast<const MoldMaker*>(&station))
        mold.Draw(target, *m);
    else if (const auto* a = dynamic_cast<const MagiqueModule*>(&station))
        altar.Draw(target, *a);
    else if (const auto* w = dynamic_cast<const Warp*>(&station))
        warp.Draw(target, *w, screen);
}

sf::FloatRect StationPanelSet::Background(const Interactable& station) const
{
    if (dynamic_cast<const Chest*>(&station)) return chest.Background();
    if (dynamic_cast<const Furnace*>(&station)) return furnace.Background();
    if (dynamic_cast<const MoldMaker*>(&station)) return mold.Background();
    if (dynamic_cast<const MagiqueModule*>(&station)) return altar.Background();
    if (dynamic_cast<const Warp*>(&station)) return warp.Background();
    // An empty rectangle has no area and contains no point, so a pointer test against it fails
    // without a special case.
    return {};
}

// The pointer leads into a panel member and stays valid as long as this set does. A warp falls
// through to null like an unknown station, so callers must check it.
const TooltipBox* StationPanelSet::Tooltip(const Interactable& station) const
{
    if (dynamic_cast<const Chest*>(&station)) return &chest.Tooltip();
    if (dynamic_cast<const Furnace*>(&station)) return &furnace.Tooltip();
    if (dynamic_cast<const MoldMaker*>(&station)) return &mold.Tooltip();
    if (dynamic_cast<const MagiqueModule*>(&station)) return &altar.Tooltip();
    return nullptr;
}

const std::vector<panels::PanelText>& StationPanelSet::Texts(const Interactable& station) const
{
    // The result is a reference, so the empty case needs a vector that outlives the call; a local
    // one would dangle.
    static const std::vector<panels::PanelText> none;
    if (dynamic_cast<const Chest*>(&station)) return chest.shownTexts;
    if (dynamic_cast<const Furnace*>(&station)) return furnace.shownTexts;
    if (dynamic_cast<const MoldMaker*>(&station)) return mold.shownTexts;
    if (dynamic_cast<const MagiqueModule*>(&station)) return altar.shownTexts;
    if (dynamic_cast<const Warp*>(&station)) return warp.shownTexts;
    return none;
}

void StationPanelSet::OnEvent(Interactable& station, const sf::Event& event)
{
    // The event's data is a union, and its text member is valid for TextEntered alone, so the type
    // is tested before the character is read.
    if (event.type != sf::Event::TextEntered) return;
    if (auto* w = dynamic_cast<Warp*>(&station)) warp.OnTextEntered(*w, event.text.unicode);
}

void StationPanelSet::OnMousePressed(Interactable& station, const sf::Event::MouseButtonEvent& button,
                                     const PanelScreen& screen)
{
    if (auto* c = dynamic_cast<Chest*>(&station))
        chest.OnMousePressed(*c, button, screen);
    else if (auto* f = dynamic_cast<Furnace*>(&station))
        furnace.OnMousePressed(*f, button, screen);
    else if (auto* m = dynamic_cast<MoldMaker*>(&station))
        mold.OnMousePressed(*m, button, screen);
    else if (auto* a = dynamic_cast<MagiqueModule*>(&station))
        altar.OnMousePressed(*a, button);
    else if (auto* w = dynamic_cast<Warp*>(&station))
        warp.OnMousePressed(*w, button);
}

// The altar has no branch here, so a key pressed while it is open changes nothing.
void StationPanelSet::OnKeyPressed(Interactable& station, const sf::Event::KeyEvent& key,
                                   const PanelScreen& screen)
{
    if (auto* c = dynamic_cast<Chest*>(&station))
        chest.OnKeyPressed(*c, key, screen);
    else if (auto* f = dynamic_cast<Furnace*>(&station))
        furnace.OnKeyPressed(*f, key, screen);
    else if (auto* m = dynamic_cast<MoldMaker*>(&station))
        mold.OnKeyPressed(*m, key, screen);
    else if (auto* w = dynamic_cast<Warp*>(&station))
        warp.OnKeyPressed(*w, key);
}

bool StationPanelSet::TakesKeys(const Interactable& station) const
{
    // The cast gives null for any other kind, and the && then answers false without asking the
    // warp panel.
    const auto* w = dynamic_cast<const Warp*>(&station);
    return w && warp.TakesKeys(*w);
}

void StationPanelSet::LeaveFields(Interactable& station)
{
    if (auto* w = dynamic_cast<Warp*>(&station)) warp.LeaveFields(*w);
}

void StationPanelSet::OnKeyReleased(Interactable& station, const sf::Event::KeyEvent& key)
{
    if (auto* c = dynamic_cast<Chest*>(&station))
        chest.OnKeyReleased(*c, key);
    else if (auto* f = dynamic_cast<Furnace*>(&station))
        furnace.OnKeyReleased(*f, key);
}
