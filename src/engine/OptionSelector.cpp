/*
 * Keeps an index into a list of localisation keys and shows that key's text between two arrow
 * buttons. OnClick goes by the hover state the last Update left in the arrows, so Update has to
 * run first. A step changes the index, then the text, then the layout, because the right arrow's
 * place depends on the new text's width.
 */
#include "OptionSelector.h"

#include "Localization.h"
#include "UIScale.h"

namespace Torvane
{
OptionSelector::OptionSelector(const std::string& fontPath, std::vector<std::string> keys, uint32_t index,
                               sf::Vector2f position)
    : index(index), keys(std::move(keys))
{
    // A choice outside the list would show nothing sensible; start at the first option instead.
    if (this->index >= this->keys.size()) this->index = 0;
    // The parameters hide the members here: keys has been moved from and index is unchecked, so
    // both are read through this.
    label = UIText(fontPath, this->keys.empty() ? sf::String() : Localization::Get(this->keys[this->index]),
                   {0, 0}, 30);
    previousArrow = TextButton("Fonts/RenegadePursuit.ttf", "<", {0, 0}, 30);
    nextArrow = TextButton("Fonts/RenegadePursuit.ttf", ">", {0, 0}, 30);
    SetPosition(position);
}

void OptionSelector::SetPosition(sf::Vector2f p)
{
    label.SetPosition({p.x + InUnit(20.0f, unit), p.y});
    const float arrowY = p.y + label.size * 0.5f;
    previousArrow.label.SetPosition({p.x, arrowY});
    // Of the 40, 20 is the text's own offset and 20 the gap after it.
    nextArrow.label.SetPosition({p.x + label.text.getLocalBounds().width + InUnit(40.0f, unit), arrowY});
    position = p;
}

void OptionSelector::Update(float dt)
{
    previousArrow.Update(dt);
    nextArrow.Update(dt);
}

void OptionSelector::Update(float dt, sf::Vector2i mouse)
{
    previousArrow.Update(dt, mouse);
    nextArrow.Update(dt, mouse);
}

uint32_t OptionSelector::Previous(uint32_t index, uint32_t count)
{
    if (count == 0) return 0;
    // With count 3, 0 and 5 both give 2, and 1 gives 0; the subtraction never goes below 0.
    return (index == 0 || index > count ? count : index) - 1;
}

uint32_t OptionSelector::Next(uint32_t index, uint32_t count)
{
    if (count == 0) return 0;
    return (index + 1) % count;
}

bool OptionSelector::OnClick()
{
    const auto count = static_cast<uint32_t>(keys.size());
    // ShowChoice reads keys[index] unchecked, so an empty list must stop here.
    if (count == 0) return false;
    if (previousArrow.hovered)
        index = Previous(index, count);
    else if (nextArrow.hovered)
        index = Next(index, count);
    else
        return false;
    ShowChoice();
    SetPosition(position);
    return true;
}

void OptionSelector::ShowChoice()
{
    label.text.setString(Localization::Get(keys[index]));
    if (label.centred) label.CenterOrigin();
}

void OptionSelector::Draw(sf::RenderTarget& target)
{
    previousArrow.Draw(target);
    label.Draw(target);
    nextArrow.Draw(target);
}
} // namespace Torvane
