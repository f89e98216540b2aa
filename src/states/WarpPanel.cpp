/*
 * Shows a warp's panel and handles its input: a naming form until the warp is placed, then a
 * scrolling list whose rows can be travelled to or renamed. Frame and Draw each store the screen,
 * then call Build to make the widgets and Place to position them; the mouse handler tests clicks
 * against the positions left by the last such pass. The warp holds the data and the widgets mirror
 * it, one per row at the same index, with typed text copied back after each character. Follow
 * drops the fields when the warp or its opening count changes, so the input handlers that use them
 * call it first.
 */
#include "states/WarpPanel.h"

#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace
{
// The list's heading and names.
constexpr const char* kNameFont = "Fonts/RenegadePursuit.ttf";

// The test uses the sprite's bounding rectangle, transparent corners included. A sprite without a
// texture is not hit, so a click before the first Build finds no button.
bool Over(const sf::Sprite& sprite, sf::Vector2f point)
{
    return sprite.getTexture() && sprite.getGlobalBounds().contains(point);
}
} // namespace

sf::Vector2f WarpPanel::Centre(const PanelScreen& screen)
{
    // In a window 1920 wide the middle is 960. With panels starting at 1200 it becomes 600, half
    // of the free part; a panelsLeft of 0 leaves it at 960.
    sf::Vector2f c = screen.display / 2.f;
    // The inventory's panels take the right of the window: the list is centred in what is left.
    if (screen.panelsLeft > 0.f) c.x = std::min(c.x, screen.panelsLeft / 2.f);
    return c;
}

void WarpPanel::Follow(const Warp& warp)
{
    // Another warp, or this one opened again: its list and its naming field start afresh (built
    // by the next frame).
    if (shownWarp == &warp && shownOpenings == warp.openings) return;
    shownWarp = &warp;
    shownOpenings = warp.openings;
    // From here until the next Build the name field is null and the rows have no widgets, which is
    // why the input handlers check both before using them.
    nameField.reset();
    widgets.clear();
}

void WarpPanel::Build(const Warp& warp)
{
    // The pictures are loaded once and shared by all the warps shown. The texture is set before
    // the origin because a sprite takes its size from it.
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
    Follow(warp);
    // The field is made for a placed warp too, since Draw takes the list's heading from its
    // placeholder. It starts from typedName, so a name left half typed is there again when the
    // panel reopens.
    if (!nameField)
    {
        nameField = std::make_unique<Torvane::TextInputBox>("Fonts/Rexlia-Rg.ttf", "warp.name.default",
                                                            sf::Vector2f(0, 0), true, 30);
        nameField->value = warp.typedName;
    }
    // The fields live on from frame to frame to keep their text and focus. They are made anew only
    // when the number of rows differs, or after Follow has cleared them.
    if (widgets.size() != warp.rows.size())
    {
        widgets.clear();
        for (const Warp::Row& row : warp.rows)
        {
            RowWidgets w;
            w.teleport.setTexture(resources.GetTexture("UI/SelectCreateWorld/Save.png"), true);
            w.rename.setTexture(resources.GetTexture("UI/SelectCreateWorld/Rename.png"), true);
            panels::CentreOrigin(w.teleport);
            panels::CentreOrigin(w.rename);
            w.field =
                std::make_unique<Torvane::TextInputBox>(kNameFont, row.text, sf::Vector2f(0, 0), false, 30);
            w.field->maxLength = Warp::kRenameLength;
            w.field->activeColour = sf::Color(144, 144, 144, 255);
            w.field->value = row.text;
            widgets.push_back(std::move(w));
        }
    }
}

// Needs Build to have run just before: the name field and the widgets of the visible rows are used
// here without a check.
void WarpPanel::Place(const Warp& warp)
{
    const float s = Unit(1.0f);
    const sf::Vector2f c = Centre(screen);
    const unsigned n = Torvane::TextSize(25 * s, resources.GetFont(kNameFont));
    if (!warp.placed)
    {
        // The form uses the list's background flattened to a fifth of its height.
        background.setScale(s, 0.2f * s);
        background.setPosition(c);
        nameField->label.SetCharacterSize(Torvane::TextSize(25 * s, nameField->label));
        // The field's picture follows the character size actually used, not s: at n = 30 it has
        // its full size, at n = 15 half of it.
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
    // Only the rows in view are placed. A row scrolled out keeps the position it last had, so the
    // hit tests and the drawing must stay within this same range.
    for (size_t k = 0; k < Warp::kRowsShown && warp.scroll + k < warp.rows.size(); ++k)
    {
        RowWidgets& w = widgets[warp.scroll + k];
        const float x0 = c.x - Unit(65);
        // Row centres lie 95 units apart, starting 143 above the middle: -143, then -48, then 47.
        const float y = c.y - Unit(143) + k * Unit(95);
        w.teleport.setScale(s, s);
        w.teleport.setPosition(x0, y);
        w.rename.setScale(s, s);
        w.rename.setPosition(x0 + Unit(265), y);
        w.field->label.SetCharacterSize(n);
        w.field->background.setScale(n / 30.f, n / 30.f);
        w.field->SetPosition({x0 - Unit(210), y - n / 2.f});
        // The row of the warp this panel belongs to is greyed, and Frame gives its button no hand
        // cursor.
        w.teleport.setColor(warp.RowWarp(warp.scroll + k) == &warp ? sf::Color(170, 170, 170, 255)
                                                                   : sf::Color::White);
    }
}

int WarpPanel::Frame(Warp& warp, const PanelScreen& now)
{
    screen = now;
    Build(warp);
    Place(warp);
    const sf::Vector2f mouse = screen.mouse;
    bool pointing = false;
    if (!warp.placed)
        pointing = Over(valid, mouse);
    else
    {
        // An arrow counts only while it can scroll, which is also when Draw shows it.
        pointing = (!warp.UpDisabled() && Over(up, mouse)) || (!warp.DownDisabled() && Over(down, mouse));
        for (size_t k = 0; k < Warp::kRowsShown && warp.scroll + k < warp.rows.size(); ++k)
        {
            // No check against widgets.size() is needed here, as Build has just matched it to the
            // rows.
            const RowWidgets& w = widgets[warp.scroll + k];
            pointing = pointing || Over(w.rename, mouse) ||
                       (!warp.rows[warp.scroll + k].editing && warp.RowWarp(warp.scroll + k) != &warp &&
                        Over(w.teleport, mouse));
        }
    }
    return pointing ? panelcursor::kHand : panelcursor::kArrow;
}

void WarpPanel::OnTextEntered(Warp& warp, uint32_t unicode)
{
    Follow(warp);
    if (!warp.placed)
    {
        if (nameField)
        {
            nameField->OnTextEntered(unicode);
            // The warp keeps the text because the field is thrown away when another warp is shown,
            // and because the confirm button names the warp from typedName.
            warp.typedName = nameField->value;
        }
        return;
    }
    for (size_t k = 0; k < Warp::kRowsShown && warp.scroll + k < widgets.size(); ++k)
    {
        // The character goes to each visible field without asking which one is active; that is
        // left to the field. Copying the value back keeps the row's text ready for Rename.
        widgets[warp.scroll + k].field->OnTextEntered(unicode);
        warp.rows[warp.scroll + k].text = widgets[warp.scroll + k].field->value;
    }
}

void WarpPanel::OnMousePressed(Warp& warp, const sf::Event::MouseButtonEvent& button)
{
    if (button.button != sf::Mouse::Left) return;
    Follow(warp);
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (!warp.placed)
    {
        if (nameField) nameField->OnMousePressed(button);
        if (Over(valid, point)) warp.Name(warp.typedName);
        return;
    }
    // Both sizes are checked because Follow may just have emptied the widgets while the warp still
    // has its rows.
    for (size_t k = 0;
         k < Warp::kRowsShown && warp.scroll + k < warp.rows.size() && warp.scroll + k < widgets.size(); ++k)
    {
        const size_t index = warp.scroll + k;
        RowWidgets& w = widgets[index];
        Warp::Row& row = warp.rows[index];
        if (Over(w.teleport, point) && !row.editing)
        {
            sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
            // Success ends the click. On failure the loop goes on, so a row further down that is
            // being renamed is still closed.
            if (warp.TravelTo(index)) return;
            continue;
        }
        if (!Over(w.rename, point))
        {
            // Clicking away from a row being renamed keeps the name typed into it.
            const bool wasEditing = row.editing;
            // Both flags are cleared before Rename, as row and w must not be touched once the rows
            // are rebuilt. An empty text is not passed on, and the warp keeps its name.
            row.editing = false;
            w.field->active = false;
            if (wasEditing && !row.text.empty() && warp.Rename(index, row.text)) return;
            continue;
        }
        // The button is a toggle: the first click opens the field, the second closes it and hands
        // over the name.
        row.editing = !row.editing;
        w.field->active = row.editing;
        if (!row.editing && !row.text.empty())
        {
            sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
            // Renaming rebuilds the rows: nothing more of this click belongs to them.
            if (warp.Rename(index, row.text)) return;
        }
    }
    // A click on an arrow has gone through the rows first, so no field in view is still open when
    // the list scrolls.
    if (Over(up, point))
        warp.ScrollUp();
    else if (Over(down, point))
        warp.ScrollDown();
}

void WarpPanel::OnKeyPressed(Warp& warp, const sf::Event::KeyEvent& key)
{
    // Tab closes the placed list only; the naming form ignores it here.
    if (warp.placed && key.code == sf::Keyboard::Tab && warp.store) warp.store->Close();
}

bool WarpPanel::TakesKeys(const Warp& warp) const
{
    // Fields built for another warp, or before this one was opened again, are not shown.
    if (shownWarp != &warp || shownOpenings != warp.openings) return false;
    // True means that a field has the focus. In the list only the rows in view are asked.
    if (!warp.placed) return nameField && nameField->active;
    for (size_t k = 0; k < Warp::kRowsShown && warp.scroll + k < widgets.size(); ++k)
        if (widgets[warp.scroll + k].field && widgets[warp.scroll + k].field->active) return true;
    return false;
}

void WarpPanel::LeaveFields(Warp& warp)
{
    Follow(warp);
    if (nameField) nameField->active = false;
    // Goes over all the rows, not just those in view. Rename is not called, so leaving this way
    // does not apply a name still being typed.
    for (size_t k = 0; k < widgets.size(); ++k)
    {
        if (widgets[k].field) widgets[k].field->active = false;
        if (k < warp.rows.size()) warp.rows[k].editing = false;
    }
}

void WarpPanel::Draw(sf::RenderTarget& target, const Warp& warp, const PanelScreen& now)
{
    screen = now;
    Build(warp);
    Place(warp);
    target.draw(background);
    // The list is filled again on each draw: each text shown is entered with the picture it lies
    // on.
    shownTexts.clear();
    const sf::FloatRect picture = background.getGlobalBounds();
    if (!warp.placed)
    {
        nameField->label.text.setFillColor(nameField->active ? nameField->activeColour
                                                             : Torvane::TextInputBox::kPlaceholderColour);
        nameField->Draw(target);
        shownTexts.push_back({nameField->label.text, picture});
        target.draw(valid);
        return;
    }
    target.draw(title);
    const float s = Unit(1.0f);
    sf::Font& font = resources.GetFont(kNameFont);
    const unsigned n = Torvane::TextSize(25 * s, font);
    // The heading says what the naming field says while it is empty: the same text, looked up once.
    // It lies on the title's plate as the world list's labels lie on theirs: in from its left end,
    // across its middle.
    sf::Text heading(nameField->placeholder, font, Torvane::TextSize(Unit(30), font));
    const sf::FloatRect plate = title.getGlobalBounds();
    const sf::FloatRect letters = heading.getLocalBounds();
    // A text's letters do not start at its own origin. With a top of 8 and a height of 20 the
    // origin goes to 18, which puts the middle of the letters, not of the line, on the plate's
    // middle.
    heading.setOrigin(letters.left, letters.top + letters.height / 2.f);
    heading.setPosition(plate.left + Unit(40), plate.top + plate.height / 2.f);
    panels::KeepOn(heading, plate);
    panels::DrawText(target, heading, plate, &shownTexts);
    if (!warp.UpDisabled()) target.draw(up);
    if (!warp.DownDisabled()) target.draw(down);
    for (size_t k = 0;
         k < Warp::kRowsShown && warp.scroll + k < warp.rows.size() && warp.scroll + k < widgets.size(); ++k)
    {
        RowWidgets& w = widgets[warp.scroll + k];
        target.draw(w.teleport);
        target.draw(w.rename);
        if (warp.rows[warp.scroll + k].editing)
        {
            w.field->Draw(target);
            shownTexts.push_back({w.field->label.text, picture});
        }
        else
        {
            const Warp* listed = warp.RowWarp(warp.scroll + k);
            // The name is read from the warp itself where there is one, so a change shows without
            // rebuilding the widgets. The row's own text is used only when no warp is found.
            const std::string& text = listed ? listed->name : warp.rows[warp.scroll + k].text;
            // Names are held as UTF-8; given to sf::String directly, the bytes would be read in
            // the current locale and accented letters could break.
            sf::Text label(sf::String::fromUtf8(text.begin(), text.end()), font, n);
            label.setFillColor(sf::Color::White);
            // The label stands where the field's text stands, so the name does not jump when
            // renaming starts.
            label.setPosition(w.field->label.text.getPosition());
            panels::DrawText(target, label, picture, &shownTexts);
        }
    }
}
