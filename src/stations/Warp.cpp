#include "stations/Warp.h"

#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "stations/InteractableStore.h"
#include "stations/StationPanels.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>

#include <algorithm>
#include <cmath>

namespace
{
bool Over(const sf::Sprite& sprite, sf::Vector2f point)
{
    return sprite.getTexture() && sprite.getGlobalBounds().contains(point);
}
} // namespace

float Warp::Unit(float x) const
{
    return store ? panels::Scale(store->input, x) : 0.f;
}

void Warp::Open()
{
    rows.clear();
    if (store)
        for (const auto& [key, station] : store->Stations())
            if (const auto* warp = dynamic_cast<const Warp*>(station.get()); warp && warp->discover)
                rows.push_back({key, false, warp->name});
    typedName.clear();
    nameField.reset();
    widgets.clear();
}

void Warp::Name(const std::string& text)
{
    name = text;
    placed = true;
    discover = true;
    if (store) store->Close();
}

Warp* Warp::RowWarp(size_t row) const
{
    if (row >= rows.size() || !store) return nullptr;
    const auto it = store->Stations().find(rows[row].key);
    return it == store->Stations().end() ? nullptr : dynamic_cast<Warp*>(it->second.get());
}

bool Warp::TravelTo(size_t row)
{
    const Warp* target = RowWarp(row);
    if (!target || target == this) return false;
    if (store && store->Events()) store->Events()->Emit(events::WarpTravel{target->cell.x, target->cell.y});
    if (store) store->Close();
    return true;
}

bool Warp::Rename(size_t row, const std::string& text)
{
    Warp* target = RowWarp(row);
    if (!target || text.empty() || text == target->name) return false;
    target->name = text;
    Open();
    return true;
}

void Warp::ScrollUp()
{
    if (!UpDisabled()) scroll = scroll >= kRowsShown ? scroll - kRowsShown : 0;
}

void Warp::ScrollDown()
{
    if (!DownDisabled()) scroll += kRowsShown;
}

// ---- the panel --------------------------------------------------------------------------------

void Warp::Build()
{
    auto& resources = Resources();
    if (!built)
    {
        background.setTexture(resources.GetTexture("UI/SelectCreateWorld/Background.png"), true);
        title.setTexture(resources.GetTexture("UI/SelectCreateWorld/Title.png"), true);
        valid.setTexture(resources.GetTexture("UI/SelectCreateWorld/Valid.png"), true);
        up.setTexture(resources.GetTexture("UI/SelectCreateWorld/Up.png"), true);
        down.setTexture(resources.GetTexture("UI/SelectCreateWorld/Down.png"), true);
        for (sf::Sprite* sprite : {&background, &title, &valid, &up, &down})
            panels::CentreOrigin(*sprite);
        built = true;
    }
    if (!nameField)
    {
        nameField = std::make_unique<Torvane::TextInputBox>("Fonts/Rexlia-Rg.ttf", "warp.name.default",
                                                            sf::Vector2f(0, 0), true, 30);
        nameField->value = typedName;
    }
    if (widgets.size() != rows.size())
    {
        widgets.clear();
        for (const Row& row : rows)
        {
            RowWidgets w;
            w.teleport.setTexture(resources.GetTexture("UI/SelectCreateWorld/Save.png"), true);
            w.rename.setTexture(resources.GetTexture("UI/SelectCreateWorld/Rename.png"), true);
            panels::CentreOrigin(w.teleport);
            panels::CentreOrigin(w.rename);
            w.field = std::make_unique<Torvane::TextInputBox>("Fonts/RenegadePursuit.ttf", row.text,
                                                             sf::Vector2f(0, 0), false, 30);
            w.field->maxLength = kRenameLength;
            w.field->activeColour = sf::Color(144, 144, 144, 255);
            w.field->value = row.text;
            widgets.push_back(std::move(w));
        }
    }
}

sf::Vector2f Warp::Centre() const
{
    if (!store) return {640, 360};
    const PanelInput& input = store->input;
    sf::Vector2f c = input.display / 2.f;
    // The inventory's panels take the right of the window: the list is centred in what is left.
    if (input.panelsLeft > 0.f) c.x = std::min(c.x, input.panelsLeft / 2.f);
    return c;
}

void Warp::Place()
{
    const float s = Unit(1.0f);
    const sf::Vector2f c = Centre();
    const unsigned n = static_cast<unsigned>(std::trunc(25 * s));
    if (!placed)
    {
        background.setScale(s, 0.2f * s);
        background.setPosition(c);
        nameField->label.SetCharacterSize(n);
        nameField->background.setScale(n / 30.f, n / 30.f);
        nameField->SetPosition({c.x - Unit(260), c.y - Unit(18)});
        valid.setScale(s, s);
        valid.setPosition(c.x + Unit(260), c.y);
        return;
    }
    background.setScale(s, s);
    background.setPosition(c);
    title.setScale(s, s);
    title.setPosition(c.x, c.y - Unit(250));
    up.setScale(s, s);
    up.setPosition(c.x + Unit(330), c.y + Unit(120));
    down.setScale(s, s);
    down.setPosition(c.x + Unit(330), c.y + Unit(175));
    for (size_t k = 0; k < kRowsShown && scroll + k < rows.size(); ++k)
    {
        RowWidgets& w = widgets[scroll + k];
        const float x0 = c.x - Unit(65);
        const float y = c.y - Unit(143) + k * Unit(95);
        w.teleport.setScale(s, s);
        w.teleport.setPosition(x0, y);
        w.rename.setScale(s, s);
        w.rename.setPosition(x0 + Unit(265), y);
        w.field->label.SetCharacterSize(n);
        w.field->background.setScale(n / 30.f, n / 30.f);
        w.field->SetPosition({x0 - Unit(210), y - n / 2.f});
        w.teleport.setColor(RowWarp(scroll + k) == this ? sf::Color(170, 170, 170, 255) : sf::Color::White);
    }
}

void Warp::Update(float)
{
    if (!store) return;
    Build();
    Place();
    mouse = store->input.mouse;
    bool pointing = false;
    if (!placed) pointing = Over(valid, mouse);
    else
    {
        pointing = (!UpDisabled() && Over(up, mouse)) || (!DownDisabled() && Over(down, mouse));
        for (size_t k = 0; k < kRowsShown && scroll + k < rows.size(); ++k)
        {
            const RowWidgets& w = widgets[scroll + k];
            pointing = pointing || Over(w.rename, mouse) ||
                       (!rows[scroll + k].editing && RowWarp(scroll + k) != this && Over(w.teleport, mouse));
        }
    }
    if (pointing) store->input.cursor = std::max(store->input.cursor, 1);
}

void Warp::HandleEvent(const sf::Event& event)
{
    if (event.type != sf::Event::TextEntered) return;
    if (!placed)
    {
        if (nameField)
        {
            nameField->OnTextEntered(event.text.unicode);
            typedName = nameField->value;
        }
        return;
    }
    for (size_t k = 0; k < kRowsShown && scroll + k < widgets.size(); ++k)
    {
        widgets[scroll + k].field->OnTextEntered(event.text.unicode);
        rows[scroll + k].text = widgets[scroll + k].field->value;
    }
}

void Warp::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button)
{
    if (button.button != sf::Mouse::Left || !store) return;
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (!placed)
    {
        if (nameField) nameField->OnMousePressed(button);
        if (Over(valid, point)) Name(typedName);
        return;
    }
    for (size_t k = 0; k < kRowsShown && scroll + k < rows.size() && scroll + k < widgets.size(); ++k)
    {
        const size_t index = scroll + k;
        RowWidgets& w = widgets[index];
        Row& row = rows[index];
        if (Over(w.teleport, point) && !row.editing)
        {
            store->Services().sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
            if (TravelTo(index)) return;
            continue;
        }
        if (!Over(w.rename, point))
        {
            // Clicking away from a row being renamed keeps the name typed into it.
            const bool wasEditing = row.editing;
            row.editing = false;
            w.field->active = false;
            if (wasEditing && !row.text.empty() && Rename(index, row.text)) return;
            continue;
        }
        row.editing = !row.editing;
        w.field->active = row.editing;
        if (!row.editing && !row.text.empty())
        {
            store->Services().sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
            // Renaming rebuilds the rows: nothing more of this click belongs to them.
            if (Rename(index, row.text)) return;
        }
    }
    if (Over(up, point)) ScrollUp();
    else if (Over(down, point)) ScrollDown();
}

void Warp::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (placed && key.code == sf::Keyboard::Tab && store) store->Close();
}

void Warp::Draw(sf::RenderTarget& target)
{
    if (!store) return;
    Build();
    Place();
    target.draw(background);
    if (!placed)
    {
        nameField->label.text.setFillColor(nameField->active ? nameField->activeColour : sf::Color(144, 144, 144, 170));
        nameField->Draw(target);
        target.draw(valid);
        return;
    }
    target.draw(title);
    const float s = Unit(1.0f);
    const unsigned n = static_cast<unsigned>(std::trunc(25 * s));
    sf::Font& font = Resources().GetFont("Fonts/RenegadePursuit.ttf");
    // The heading says what the naming field says while it is empty: the same text, looked up once.
    sf::Text heading(nameField->placeholder, font, static_cast<unsigned>(Unit(30)));
    const sf::Vector2f c = Centre();
    heading.setPosition(c.x - Unit(280), c.y - Unit(265));
    target.draw(heading);
    if (!UpDisabled()) target.draw(up);
    if (!DownDisabled()) target.draw(down);
    for (size_t k = 0; k < kRowsShown && scroll + k < rows.size() && scroll + k < widgets.size(); ++k)
    {
        RowWidgets& w = widgets[scroll + k];
        target.draw(w.teleport);
        target.draw(w.rename);
        if (rows[scroll + k].editing) w.field->Draw(target);
        else
        {
            const Warp* warp = RowWarp(scroll + k);
            sf::Text label(sf::String::fromUtf8(rows[scroll + k].text.begin(), rows[scroll + k].text.end()), font, n);
            if (warp)
                label.setString(sf::String::fromUtf8(warp->name.begin(), warp->name.end()));
            label.setFillColor(sf::Color::White);
            label.setPosition(w.field->label.text.getPosition());
            target.draw(label);
        }
    }
}
