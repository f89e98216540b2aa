#pragma once
// World creation: a name, an optional seed, one of four sizes and the bonus-chest box; the create
// button hands them to the loading screen. A name that cannot be a world's folder name, or that
// an existing entry of "Saves/Worlds" already has (ignoring letter case), disables the create
// button and shows the name in red while it is typed.
#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/ImageButton.h"
#include "engine/OptionSelector.h"
#include "engine/SpriteButton.h"
#include "engine/TextInputBox.h"
#include "engine/UIText.h"
#include "states/MenuBackground.h"

#include <SFML/Graphics/Sprite.hpp>

#include <string>

class StateCreateWorld : public Torvane::GameState
{
public:
    static constexpr uint32_t kMaxTextLength = 16;

    explicit StateCreateWorld(const Torvane::Context& context);

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void HandleEvent(const sf::Event& event) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void Update(float dt) override;
    void Render(sf::RenderTarget& target) override;

    // The name the world would get: the name box's text, or the default name when it is empty.
    std::string CandidateName() const;
    // Recomputes nameTaken (a name that cannot be used counts as taken) and what depends on it.
    void CheckName();

    MenuBackground menuBackground;
    sf::Sprite background;
    sf::Sprite banner;
    Torvane::UIText titleText;
    Torvane::UIText nameLabel;
    Torvane::UIText nameTip;
    Torvane::UIText seedLabel;
    Torvane::UIText seedTip;
    Torvane::UIText sizeLabel;
    Torvane::UIText bonusChestLabel;
    Torvane::TextInputBox nameBox;
    Torvane::TextInputBox seedBox;
    Torvane::OptionSelector sizeSelector;
    Torvane::SpriteButton bonusChestBox;
    Torvane::ImageButton cancelButton;
    Torvane::ImageButton createButton;
    bool nameTaken = false;

private:
    Torvane::Context context;
};
