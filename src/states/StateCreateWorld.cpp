/*
 * Runs the screen where a new world gets its name, seed, size and bonus chest. Init builds the
 * controls without real positions, and OnResize sizes and places them for the window, so it has to
 * come after Init. Typed text goes to the boxes and then through CheckName, whose result,
 * nameTaken, colours the name and locks the create button. A click on that button checks the name
 * once more and hands the four choices to StateLoading; cancelling by button or Escape goes back
 * to StateSelectWorld.
 */
#include "states/StateCreateWorld.h"

#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "states/StateLoading.h"
#include "states/StateSelectWorld.h"
#include "world/WorldNames.h"

#include <iostream>

namespace
{
constexpr const char* kTitleFont = "Fonts/RenegadePursuit.ttf";
constexpr const char* kBoxFont = "Fonts/Rexlia-Rg.ttf";
const sf::Color kTipColour(0xB0, 0xB0, 0xB0, 0xFF);
// The tips under the labels are the screen's smallest texts (in 1920 x 1080 pixels).
constexpr float kTipSize = 15.0f;

void PlaySound(Torvane::SoundPlayer& sounds, const char* path)
{
    sounds.Play(path, Torvane::SoundType::UI, 1.0f);
}

std::string DefaultName()
{
    // SFML gives the UTF-8 as a string of unsigned bytes, so it is copied byte by byte into a
    // std::string.
    const auto utf8 = Torvane::Localization::Get("createworld.name.default").toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

void CentreOrigin(sf::Sprite& sprite)
{
    // The sprite must already have its texture, since the pointer is used unchecked. Dividing by
    // 2.0f keeps the half pixel of an odd size: 75 gives 37.5.
    const sf::Vector2u size = sprite.getTexture()->getSize();
    sprite.setOrigin(size.x / 2.0f, size.y / 2.0f);
}

// Position and character size are only starting values; OnResize replaces both. The text is looked
// up once, when the label is made.
Torvane::UIText Label(const char* key, sf::Color colour = sf::Color::White)
{
    Torvane::UIText text(kTitleFont, Torvane::Localization::Get(key), {0, 0}, 30);
    text.colour = colour;
    return text;
}
} // namespace

StateCreateWorld::StateCreateWorld(const Torvane::Context& context)
    : GameState("Create World"), context(context)
{
}

void StateCreateWorld::Init()
{
    menuBackground.Init(context.game.DisplaySize());
    Torvane::ResourceManager& cache = context.resources;
    background.setTexture(cache.GetTexture("UI/SelectCreateWorld/Background.png"), true);
    CentreOrigin(background);
    banner.setTexture(cache.GetTexture("UI/SelectCreateWorld/New_Game.png"), true);
    CentreOrigin(banner);

    titleText = Label("createworld.creating");
    nameLabel = Label("createworld.name");
    nameTip = Label("createworld.name.tip", kTipColour);
    seedLabel = Label("createworld.seed");
    seedTip = Label("createworld.seed.tip", kTipColour);
    sizeLabel = Label("createworld.size");
    bonusChestLabel = Label("createworld.bonuschest");

    // The hint uses the same key as DefaultName, so the grey text in an empty box is the name the
    // world will get.
    nameBox = Torvane::TextInputBox(kBoxFont, "createworld.name.default", {0, 0}, true, 30);
    nameBox.maxLength = kMaxTextLength;
    seedBox = Torvane::TextInputBox(kBoxFont, "createworld.seed.default", {0, 0}, true, 30);
    seedBox.maxLength = kMaxTextLength;
    // What the player typed stays readable as text (red for a name that cannot be used) when
    // the other box has the focus; only an empty box shows its grey hint.
    nameBox.keepTextColour = true;
    seedBox.keepTextColour = true;

    // The order of these keys matters: the selector's index is passed to StateLoading as the size
    // class, so moving a key changes what a choice means.
    sizeSelector = Torvane::OptionSelector(kBoxFont,
                                           {"createworld.size.small", "createworld.size.medium",
                                            "createworld.size.large", "createworld.size.giant"},
                                           1, {0, 0});
    bonusChestBox = Torvane::SpriteButton("UI/Settings/Checkbox.png", {0, 0}, 0.75f, false);
    cancelButton =
        Torvane::ImageButton(kTitleFont, "UI/SelectCreateWorld/Cancel.png", "createworld.cancel", {0, 0});
    createButton =
        Torvane::ImageButton(kTitleFont, "UI/SelectCreateWorld/Create.png", "createworld.create", {0, 0});

    // Checked before anything is typed, as the default name may itself be in use; otherwise the
    // colour and the button would wait for the first text event.
    CheckName();
}

// The name the world would get if it were created now. CheckName judges this and not the raw box,
// so an empty box is no error in itself.
std::string StateCreateWorld::CandidateName() const
{
    return nameBox.value.empty() ? DefaultName() : nameBox.value;
}

void StateCreateWorld::CheckName()
{
    const std::string candidate = CandidateName();
    // True for an invalid name as well as for one in use. Validity is tested first, so the worlds
    // folder is not consulted for a name that could not be used anyway.
    nameTaken = !IsValidWorldName(candidate) || IsWorldNameTaken(StateSelectWorld::kWorldsFolder, candidate);
    nameBox.activeColour = nameTaken ? sf::Color::Red : sf::Color::White;
    createButton.disabled = nameTaken;
}

void StateCreateWorld::OnResize(sf::Vector2u size)
{
    // Everything is placed from the window's centre by offsets given for 1920 x 1080 and scaled by
    // s. At that size with s = 1 the title goes to (960 - 220, 540 - 265) = (740, 275); with s =
    // 0.5 the same offsets shrink to 110 and 132.5.
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // The screen's unit: UIScale(1), or larger where the tips would be too small to read (small
    // windows at a small interface size). The panel and everything on it keep their proportions.
    const float s = Torvane::ReadableUnit(Torvane::UIScale(1.0f), kTipSize);
    const auto u = [s](float x) { return x * s; };
    const unsigned size30 = Torvane::TextSize(u(30), titleText);
    const unsigned size15 = Torvane::TextSize(u(kTipSize), nameTip);
    // Measures a label as it stands, so each label needs its final size and position before the
    // tip beside it is placed. A label that ends at x = 900 with s = 1 puts its tip at 905,
    // however long the translated text is.
    const auto rightEdge = [](const Torvane::UIText& text)
    {
        const sf::FloatRect bounds = text.text.getGlobalBounds();
        return bounds.left + bounds.width;
    };

    menuBackground.Resize(size);
    background.setPosition(w / 2.0f, h / 2.0f);
    background.setScale(s, s);
    banner.setPosition(w / 2.0f, h / 2.0f - u(250));
    banner.setScale(s, s);

    titleText.SetCharacterSize(size30);
    titleText.SetPosition({w / 2.0f - u(220), h / 2.0f - u(265)});
    nameLabel.SetCharacterSize(size30);
    nameLabel.SetPosition({w / 2.0f - u(270), h / 2.0f - u(180)});
    nameTip.SetCharacterSize(size15);
    nameTip.SetPosition({rightEdge(nameLabel) + u(5), h / 2.0f - u(170)});
    seedLabel.SetCharacterSize(size30);
    seedLabel.SetPosition({w / 2.0f - u(270), h / 2.0f - u(70)});
    seedTip.SetCharacterSize(size15);
    seedTip.SetPosition({rightEdge(seedLabel) + u(5), h / 2.0f - u(60)});
    sizeLabel.SetCharacterSize(size30);
    sizeLabel.SetPosition({w / 2.0f - u(270), h / 2.0f + u(35)});
    bonusChestLabel.SetCharacterSize(size30);
    bonusChestLabel.SetPosition({w / 2.0f - u(270), h / 2.0f + u(85)});

    // The fields, the size's choices and the buttons: 25, in each one's own font.
    const auto n = [&](const Torvane::UIText& text) { return Torvane::TextSize(u(25), text); };
    for (Torvane::TextInputBox* box : {&nameBox, &seedBox})
    {
        box->unit = s;
        const unsigned size = n(box->label);
        box->label.SetCharacterSize(size);
        // The box picture follows the character size really chosen, not s, so that text and frame
        // stay in proportion when TextSize departs from u(25). Scale 1 belongs to size 30; size 25
        // gives about 0.83.
        box->background.setScale(size / 30.0f, size / 30.0f);
    }
    nameBox.SetPosition({w / 2.0f - u(260), h / 2.0f - u(125)});
    seedBox.SetPosition({w / 2.0f - u(260), h / 2.0f - u(20)});

    sizeSelector.unit = s;
    // The arrows' labels are texts of their own, so each is sized separately along with the choice
    // between them.
    for (Torvane::UIText* text :
         {&sizeSelector.label, &sizeSelector.previousArrow.label, &sizeSelector.nextArrow.label})
        text->SetCharacterSize(n(*text));
    sizeSelector.SetPosition({w / 2.0f + u(125), h / 2.0f + u(40)});

    bonusChestBox.SetScale(s * 0.15f);
    bonusChestBox.sprite.setPosition(w / 2.0f + u(190), h / 2.0f + u(105));

    createButton.SetSize(n(createButton.label));
    createButton.SetPosition({w / 2.0f - u(195), h / 2.0f + u(160)});
    cancelButton.SetSize(n(cancelButton.label));
    cancelButton.SetPosition({w / 2.0f + u(195), h / 2.0f + u(160)});
}

void StateCreateWorld::Update(float dt)
{
    menuBackground.Update(dt);
    sizeSelector.Update(dt);
    bonusChestBox.Update();
    createButton.Update(dt);
    cancelButton.Update(dt);
}

// Drawn from back to front: the menu's background, the panel and its banner, then the labels and
// the controls on top.
void StateCreateWorld::Render(sf::RenderTarget& target)
{
    menuBackground.DrawAll(target);
    target.draw(background);
    target.draw(banner);
    for (Torvane::UIText* text :
         {&titleText, &nameLabel, &nameTip, &seedLabel, &seedTip, &sizeLabel, &bonusChestLabel})
        text->Draw(target);
    nameBox.Draw(target);
    seedBox.Draw(target);
    sizeSelector.Draw(target);
    bonusChestBox.Draw(target);
    createButton.Draw(target);
    cancelButton.Draw(target);
}

void StateCreateWorld::HandleEvent(const sf::Event& event)
{
    if (event.type != sf::Event::TextEntered) return;
    nameBox.OnTextEntered(event.text.unicode);
    seedBox.OnTextEntered(event.text.unicode);
    // Has to come after the boxes have taken the character, because it reads nameBox.value. It
    // runs for seed input too, which leaves the result for the name as it was unless the worlds
    // folder has changed.
    CheckName();
}

void StateCreateWorld::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code != sf::Keyboard::Escape) return;
    PlaySound(context.sounds, "Sounds/UI/Cancel.ogg");
    context.game.RequestSwitch<StateSelectWorld>();
}

void StateCreateWorld::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button)
{
    // Both boxes are told of every click, wherever it lands, before the other controls are tried.
    nameBox.OnMousePressed(button);
    seedBox.OnMousePressed(button);

    if (sizeSelector.OnClick()) PlaySound(context.sounds, "Sounds/UI/Click.ogg");

    if (bonusChestBox.hovered)
    {
        bonusChestBox.SetToggled(!bonusChestBox.toggled);
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        return;
    }

    if (createButton.hovered && !createButton.disabled)
    {
        // The default is written into the box because the name passed on below is read from
        // nameBox.value, which would otherwise be empty.
        if (nameBox.value.empty()) nameBox.value = DefaultName();
        // Repeated at the click because a world of that name may have appeared since the last
        // typed character. If the name fails now, the screen stays open with the name in red and
        // the button disabled.
        CheckName();
        if (nameTaken) return;
        bool clamped = false;
        const int32_t seed = ParseSeed(seedBox.value, &clamped);
        // The player's seed is replaced rather than refused when it is out of range; the value
        // used is reported on the console only, and creation goes on.
        if (clamped) std::cout << "Seed out of range, using " << seed << std::endl;
        const std::string name = nameBox.value;
        const bool bonusChest = bonusChestBox.toggled;
        const auto sizeClass = static_cast<int32_t>(sizeSelector.index);
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        // This screen goes once the event that asked for it has been handled.
        context.game.RequestSwitch<StateLoading>(name, seed, bonusChest, sizeClass);
        return;
    }

    if (cancelButton.hovered)
    {
        PlaySound(context.sounds, "Sounds/UI/Cancel.ogg");
        context.game.RequestSwitch<StateSelectWorld>();
    }
}
