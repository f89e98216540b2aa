/*
 * Fills an empty optional with a styled label.
 */
#include "entities/EntityText.h"

#include "engine/ResourceManager.h"

void MakeEntityText(std::optional<Torvane::UIText>& text, Torvane::ResourceManager& resources)
{
    if (text) return;
    text.emplace();
    // SFML keeps a pointer to the font, which must outlive the text.
    text->text.setFont(resources.GetFont("Fonts/Rexlia-Rg.ttf"));
    text->text.setFillColor(text->colour);
    text->SetCharacterSize(30);
    text->CenterOrigin();
}
