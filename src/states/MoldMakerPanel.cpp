/*
 * Draws the mold maker's panel and passes input on to the MoldMaker, which holds the slots, the
 * offers and the selection. Frame has to run before Draw and the press handlers: it sets the unit,
 * the layout and the hovered category that Draw reads, and gives the mold maker the same unit and
 * window size. Draw changes nothing in the mold maker; it loads the three panel pictures on its
 * first call and gathers the texts it shows.
 */
#include "states/MoldMakerPanel.h"

#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"

#include <cmath>
#include <string>

namespace
{
// Indexed together with layout.categories, so the order here must match the order of those
// rectangles.
const char* const kCategoryNames[] = {"Armor", "Tool", "Magic"};

sf::Vector2f Corner(const PanelRect& rect)
{
    return {rect.left, rect.top};
}
} // namespace

int MoldMakerPanel::Frame(MoldMaker& mold, const PanelScreen& screen, float dt)
{
    // A unit of zero or less is ignored and the last usable one stays in force.
    if (const float unit = screen.Unit(0.65f); unit > 0.f) s = unit;
    // Presses are handed over as plain window points, so the mold maker must hold the same unit
    // and window size as the layout drawn here.
    mold.s = s;
    mold.display = screen.display;
    layout = MoldMaker::LayoutFor(screen.display, s);
    const PanelPoint mouse = screen.mouse;
    // Cleared each frame, otherwise a category would stay enlarged after the mouse has left it.
    hoveredCategory = -1;
    for (int i = 0; i < 3; ++i)
        if (layout.categories[i].Contains(mouse)) hoveredCategory = i;
    // Runs before the tooltip is chosen, so the tooltip shows the slots as this frame's pouring
    // left them.
    mold.Drag(mouse, screen.rightButton, screen.leftAlt, dt);

    tooltip.Hide();
    if (layout.start.Contains(mouse) && !mold.startSlot.Empty())
        tooltip.Show(resources, mold.startSlot, &panels::Font(resources), screen.display, s);
    else if (layout.result.Contains(mouse) && !mold.resultSlot.Empty())
        tooltip.Show(resources, mold.resultSlot, &panels::Font(resources), screen.display, s);
    // The hand appears over a category or a filled slot; an empty slot and the recipe buttons keep
    // the arrow.
    return hoveredCategory >= 0 || tooltip.Visible() ? panelcursor::kHand : panelcursor::kArrow;
}

void MoldMakerPanel::OnMousePressed(MoldMaker& mold, const sf::Event::MouseButtonEvent& button,
                                    const PanelScreen& screen)
{
    // A press while Left Alt is down is the spread's, not a click.
    if (screen.leftAlt) return;
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.button == sf::Mouse::Left)
        mold.LeftClick(point);
    else if (button.button == sf::Mouse::Right)
        mold.RightClick(point);
}

void MoldMakerPanel::OnKeyPressed(MoldMaker& mold, const sf::Event::KeyEvent& key, const PanelScreen& screen)
{
    // A key event carries no mouse position, so the point comes from the screen state.
    if (key.code == sf::Keyboard::LShift) mold.ShiftClick(screen.mouse);
}

void MoldMakerPanel::Draw(sf::RenderTarget& target, const MoldMaker& mold)
{
    if (!built)
    {
        // Passing true resets the texture rectangle to the whole picture, which has to happen
        // before the origin is centred on it.
        background.setTexture(resources.GetTexture("UI/Mold/Molt_Base.png"), true);
        recipeButton.setTexture(resources.GetTexture("UI/UI_Button.png"), true);
        categoryButton.setTexture(resources.GetTexture("UI/Mold/Molt_Categorie_Button.png"), true);
        for (sf::Sprite* sprite : {&background, &recipeButton, &categoryButton})
            panels::CentreOrigin(*sprite);
        built = true;
    }
    background.setScale(s, s);
    background.setPosition(panels::ToVector(layout.centre));
    target.draw(background);
    // Collected anew on each drawing; without this the list would grow frame after frame.
    shownTexts.clear();

    sf::Font& font = panels::Font(resources);
    for (int i = 0; i < 3; ++i)
    {
        // Dividing by 0.65 and multiplying by 0.85 makes the hovered button about 1.31 times as
        // large: s = 0.65 becomes 0.85. The label below uses the same scale and grows with it.
        const float scale = (i == hoveredCategory ? s / 0.65f * 0.85f : s);
        const sf::Vector2f centre = panels::ToVector(layout.categories[i].Centre());
        categoryButton.setScale(scale, scale);
        categoryButton.setPosition(centre);
        target.draw(categoryButton);
        sf::Text label(kCategoryNames[i], font, Torvane::TextSize(24 * scale, font));
        label.setFillColor(sf::Color::White);
        const sf::FloatRect bounds = label.getLocalBounds();
        // The local bounds of an sf::Text need not start at 0, so left and top are added to centre
        // the visible glyphs.
        label.setOrigin(bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
        label.setPosition(centre);
        panels::DrawText(target, label, categoryButton.getGlobalBounds(), &shownTexts);
    }

    panels::DrawStack(target, resources, mold.startSlot, Corner(layout.start), s, &shownTexts);
    panels::DrawStack(target, resources, mold.resultSlot, Corner(layout.result), s, &shownTexts);

    const unsigned costSize = Torvane::TextSize(26 * s, font);
    for (int k = 0; k < static_cast<int>(mold.shown.size()); ++k)
    {
        const PanelRect area = layout.Recipe(k);
        // Half of the 50 unit button, measured from the area's top left corner.
        const sf::Vector2f centre(area.left + 25 * s, area.top + 25 * s);
        // The button covers its click area: 50 units square whatever the picture's size.
        const sf::Vector2u buttonSize = recipeButton.getTexture()->getSize();
        if (buttonSize.x > 0 && buttonSize.y > 0)
            recipeButton.setScale(50 * s / static_cast<float>(buttonSize.x),
                                  50 * s / static_cast<float>(buttonSize.y));
        recipeButton.setPosition(centre);
        // One sprite serves all the recipes and keeps its colour, so it is set for each of them;
        // those not selected are darkened.
        recipeButton.setColor(k == mold.selected ? sf::Color::White : sf::Color(100, 100, 100, 255));
        target.draw(recipeButton);
        // An id the registry does not know leaves out the icon, while the button and its cost are
        // still drawn.
        if (const Item* item = items.GetItem(mold.shown[k].result))
        {
            sf::Sprite icon(resources.GetTexture(item->texturePath));
            panels::CentreOrigin(icon);
            const sf::Vector2u size = icon.getTexture()->getSize();
            // Width and height are scaled separately, so a picture that is not square is stretched
            // to 45 by 45 units.
            if (size.x > 0)
                icon.setScale(45 * s / static_cast<float>(size.x), 45 * s / static_cast<float>(size.y));
            icon.setPosition(centre);
            target.draw(icon);
        }
        sf::Text cost(std::to_string(mold.shown[k].cost), font, costSize);
        // Red means the start slot holds too little: 3 pieces against a cost of 5 is red, 5
        // against 5 is white.
        cost.setFillColor(mold.startSlot.count < mold.shown[k].cost ? sf::Color::Red : sf::Color::White);
        // Kept in proportion to the button at every size, as the slots' counts are, and on it where
        // the readable size makes it larger than the button was drawn for.
        cost.setPosition(centre.x + 35 * s - 1.1f * 0.65f * std::trunc(26 * s), centre.y + 15 * s);
        // At s = 0.65 this is 32.5 pixels square. The cost begins 22.75 - 0.715 * 16 = 11.31
        // pixels right of the centre, leaving about 5 pixels before the right edge at 16.25, so a
        // wide number depends on KeepOn.
        const sf::FloatRect button(centre.x - 25 * s, centre.y - 25 * s, 50 * s, 50 * s);
        panels::KeepOn(cost, button);
        panels::DrawText(target, cost, button, &shownTexts);
    }
}
