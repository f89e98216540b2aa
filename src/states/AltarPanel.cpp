#include "states/AltarPanel.h"

#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <string>

namespace
{
const char* const kIcons[] = {"UI/Magie/Etheria_Fire.png", "UI/Magie/Etheria_Gravity.png",
                              "UI/Magie/Etheria_Lazer.png", "UI/Magie/Etheria_Power.png"};

// Measured from the panel's centre in units of s, so that the rows stay on the picture at every
// window and interface size: the lowest row's middle, and the spell icon at the rows' left end.
constexpr float kLowestRowY = 96.f;
constexpr float kRowIconX = -271.f;
// The spells' descriptions, the smallest text of the panel: in a small window the panel is laid
// out no smaller than where they are readable.
constexpr float kDescriptionSize = 22.f;
// Half the picture's width, and the room kept between it and the inventory's panels.
constexpr float kHalfWidth = 400.f;
constexpr float kGap = 20.f;

bool Inside(const sf::FloatRect& rect, sf::Vector2f p)
{
    return p.x >= rect.left && p.x < rect.left + rect.width && p.y >= rect.top &&
           p.y < rect.top + rect.height;
}
} // namespace

AltarPanel::Layout AltarPanel::LayoutFor(sf::Vector2f display, float s, float panelsLeft)
{
    Layout l;
    l.centre = display / 2.f;
    // Laid out larger than the other panels in a small window, it moves left of the inventory's
    // panels where, centred, it would reach them.
    if (panelsLeft > 0.f && l.centre.x + (kHalfWidth + kGap) * s > panelsLeft)
        l.centre.x = std::max(panelsLeft - (kHalfWidth + kGap) * s, kHalfWidth * s);
    for (int r = 0; r < MagiqueModule::kRows; ++r)
    {
        const float y = l.centre.y + (kLowestRowY - static_cast<float>(r) * 105) * s;
        l.rows[r] = {l.centre.x - 300 * s, y - 45 * s, 600 * s, 90 * s};
    }
    l.slot = {l.centre.x + 272.5f * s, l.centre.y + 203.5f * s, 80 * s, 80 * s};
    l.validate = {l.centre.x + 80 * s, l.centre.y + 213.5f * s, 160 * s, 60 * s};
    return l;
}

int AltarPanel::Frame(const MagiqueModule& altar, const PanelScreen& screen)
{
    if (const float unit = screen.Unit(0.65f); unit > 0.f)
        s = Torvane::ReadableUnit(unit, kDescriptionSize, panels::Font(resources));
    display = screen.display;
    panelsLeft = screen.panelsLeft;
    layout = LayoutFor(display, s, panelsLeft);
    mouse = screen.mouse;
    tooltip.Hide();
    if (Inside(layout.slot, mouse) && !altar.slot.Empty())
        tooltip.Show(resources, altar.slot, &panels::Font(resources), display, s);
    return tooltip.Visible() || Inside(layout.validate, mouse) ? panelcursor::kHand : panelcursor::kArrow;
}

void AltarPanel::OnMousePressed(MagiqueModule& altar, const sf::Event::MouseButtonEvent& button)
{
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    layout = LayoutFor(display, s, panelsLeft);
    for (int r = 0; r < MagiqueModule::kRows; ++r)
        if (Inside(layout.rows[r], point)) altar.ToggleRow(r);
    if (Inside(layout.validate, point)) altar.Validate();
    if (Inside(layout.slot, point)) altar.ClickSlot();
}

void AltarPanel::Draw(sf::RenderTarget& target, const MagiqueModule& altar)
{
    if (!built)
    {
        background.setTexture(resources.GetTexture("UI/Magie/Etharia_Base.png"), true);
        rowSprite.setTexture(resources.GetTexture("UI/Magie/Etheria_Notselect.png"), true);
        selectedRow.setTexture(resources.GetTexture("UI/Magie/Etheria_Select.png"), true);
        for (int i = 0; i < MagiqueModule::kRows; ++i)
        {
            icons[i].setTexture(resources.GetTexture(kIcons[i]), true);
            panels::CentreOrigin(icons[i]);
        }
        for (sf::Sprite* sprite : {&background, &rowSprite, &selectedRow, &validate})
            panels::CentreOrigin(*sprite);
        built = true;
    }
    background.setScale(s, s);
    background.setPosition(layout.centre);
    target.draw(background);
    shownTexts.clear();

    sf::Font& font = panels::Font(resources);
    for (int r = 0; r < MagiqueModule::kRows; ++r)
    {
        const sf::FloatRect& rect = layout.rows[r];
        const sf::Vector2f at(rect.left + rect.width / 2, rect.top + rect.height / 2);
        const float scale = Inside(rect, mouse) ? s / 0.65f * 0.7f : s;
        sf::Sprite& row = altar.marks[r] ? selectedRow : rowSprite;
        row.setScale(scale, scale);
        row.setPosition(at);
        target.draw(row);
        sf::Sprite& icon = icons[MagiqueModule::SpellIdOfRow(r) - 1];
        icon.setScale(scale, scale);
        icon.setPosition(layout.centre.x + kRowIconX * s, at.y);
        target.draw(icon);

        const MagiqueModule::Spell& spell = MagiqueModule::SpellOfRow(r);
        sf::Text name(spell.name, font, Torvane::TextSize(32 * s, font));
        name.setFillColor(sf::Color::Blue);
        name.setPosition(at.x - 200 * s, at.y - 26 * s);
        sf::Text description(spell.description, font, Torvane::TextSize(kDescriptionSize * s, font));
        description.setFillColor(sf::Color(50, 0, 200));
        description.setPosition(at.x - 200 * s, at.y + 8 * s);
        sf::Text cost("Cost: " + std::to_string(spell.cost), font, Torvane::TextSize(26 * s, font));
        cost.setFillColor(altar.Unaffordable(r) ? sf::Color::Red : sf::Color::Yellow);
        cost.setPosition(at.x + 200 * s, at.y - 10 * s);
        // The cost runs to the row's right end at most: a wider one (the glyphs do not grow quite
        // in proportion with the size) is moved back onto the row.
        panels::KeepOn(name, rect);
        // The description starts below the name's lowest letters: in a large window the tail of a
        // name's "y" reaches the line where the description's capitals begin.
        const sf::FloatRect nameLetters = name.getGlobalBounds();
        const float below = nameLetters.top + nameLetters.height + s;
        if (const float top = description.getGlobalBounds().top; top < below)
            description.move(0, below - top);
        for (sf::Text* text : {&name, &description, &cost})
        {
            panels::KeepOn(*text, rect);
            panels::DrawText(target, *text, rect, &shownTexts);
        }
    }

    sf::RectangleShape square({80 * s, 80 * s});
    square.setPosition(layout.slot.left, layout.slot.top);
    square.setFillColor(sf::Color(40, 160, 60));
    target.draw(square);
    panels::DrawStack(target, resources, altar.slot, sf::Vector2f(layout.slot.left, layout.slot.top), s,
                      &shownTexts);

    validate.setTexture(resources.GetTexture(altar.CanValidate() ? "UI/Magie/Validate_Button_2.png"
                                                                 : "UI/Magie/Validate_Button.png"),
                        true);
    panels::CentreOrigin(validate);
    const float vs = Inside(layout.validate, mouse) ? 1.2f * s : s;
    const sf::Vector2f vc(layout.validate.left + layout.validate.width / 2,
                          layout.validate.top + layout.validate.height / 2);
    validate.setScale(vs, vs);
    validate.setPosition(vc);
    target.draw(validate);
    sf::Text label("Validate", font, Torvane::TextSize(36 * s, font));
    const sf::FloatRect b = label.getLocalBounds();
    label.setOrigin(b.left + b.width / 2, b.top + b.height / 2);
    label.setScale(vs / s, vs / s);
    label.setPosition(vc);
    panels::DrawText(target, label, validate.getGlobalBounds(), &shownTexts);
}
