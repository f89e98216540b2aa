// Every text drawn in play, as the sandbox draws its frames on a real small world, is readable
// (TextFit.h), inside the window and clear of the others: the HUD, the hotbar's counts and the
// hint; the inventory and the crafting panel with an item's tooltip; each station's panel beside
// them (the altar with its slot's tooltip, a warp's naming panel and its list); the skill tree
// with a skill's description; the pause menu with its notice of a failed save; the respawn button
// of a dead player. Nothing is named: whatever a frame draws is checked, so that a text added to
// play is checked too. In the smallest window, the usual ones and odd-shaped and large screens, at
// each interface size, in both languages.
//
// The frames are updated without drawing the window (a large one costs much to draw without a
// graphics card); each frame checked is drawn into a small canvas, which places the texts alike.
#include "SandboxTestKit.h"
#include "TextFit.h"
#include "engine/DrawnTexts.h"
#include "engine/FrameInput.h"
#include "engine/Localization.h"
#include "items/ItemStack.h"
#include "stations/MagiqueModule.h"
#include "support/TestServices.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <iterator>
#include <vector>

namespace
{
class PlayTextsFit : public SandboxScreens
{
protected:
    void TearDown() override
    {
        SandboxScreens::TearDown();
        Torvane::Settings::Instance().Language = 0;
        Torvane::Localization::Instance().Load(0);
    }

    // The game's window made `window` large, as a player resizes it, at the interface size `scale`.
    void Resize(sf::Vector2u window, float scale)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        Torvane::Settings::Instance().UIScale = scale;
        game.GetWindow().setSize(window);
        sf::Event resized;
        resized.type = sf::Event::Resized;
        resized.size = {window.x, window.y};
        game.HandleEvent(resized);
        ASSERT_EQ(game.GetWindow().getSize(), window);
    }

    // The pointer resting on `at` for the next frame.
    void Hover(sf::Vector2f at)
    {
        Torvane::FrameInput::NotePressAt({static_cast<int>(at.x), static_cast<int>(at.y)});
        Frames(1);
    }

    // The frame as the sandbox draws it: every text readable, inside the window and apart but for
    // a tooltip's box over what it covers.
    void ExpectEveryText(const std::string& what, sf::Vector2u window, fit::Rules rules = {},
                         const std::vector<sf::String>& shown = {})
    {
        if (const TooltipBox* tooltip = sandbox->ShownTooltip())
        {
            rules.covers.push_back(tooltip->box.getGlobalBounds());
            EXPECT_TRUE(drawn::Within(tooltip->box.getGlobalBounds(), drawn::WindowRect(window)))
                << what << "'s tooltip " << drawn::Describe(tooltip->box.getGlobalBounds());
        }
        Torvane::DrawnTexts drawn;
        sandbox->Render(canvas);
        EXPECT_GT(fit::ExpectEveryTextReadable(what, drawn, window, rules), 0u) << what << " drew no text";
        fit::ExpectDrawn(what, drawn, shown);
    }

    // What the HUD shows in play: its numbers and its keys.
    std::vector<sf::String> HudTexts() const
    {
        const HUD& hud = sandbox->hud;
        return {hud.manaText.getString(), hud.healthText.getString(), hud.xpText.getString(),
                hud.levelText.getString(), hud.inventoryKeyText.getString(), hud.skillTreeKeyText.getString()};
    }

    // Over a layer that hides play (the skill tree, the pause menu), the texts of play under it
    // are not compared with the layer's; the layer's own are, drawn alone.
    template <class Layer>
    void ExpectEveryTextOver(const std::string& what, sf::Vector2u window, Layer&& layer,
                             fit::Rules rules = {}, const std::vector<sf::String>& shown = {})
    {
        fit::Rules under = rules;
        under.apart = false;
        ExpectEveryText(what, window, under);
        Torvane::DrawnTexts drawn;
        layer(canvas);
        EXPECT_GT(fit::ExpectEveryTextReadable(what + " alone", drawn, window, rules), 0u) << what;
        fit::ExpectDrawn(what, drawn, shown);
    }

    void EveryTextInPlay(unsigned language)
    {
        Torvane::Settings::Instance().Language = language;
        Torvane::Localization::Instance().Load(language);
        Enter(language ? "Textes" : "Texts");
        ASSERT_TRUE(sandbox) << capture.Out();
        ASSERT_TRUE(canvas.create(16, 16)); // where texts are placed does not depend on the target
        drawFrames = false;                 // each frame checked is drawn into the canvas
        // The widest counts in every slot of the hotbar and the inventory, a staff to show at the
        // altar.
        const ItemRegistry& items = testsupport::Items();
        for (ItemStack& slot : sandbox->inventory.hotbarSlots)
            slot = ItemStack::Of(items, "Raw_Iron", 999);
        for (ItemStack& slot : sandbox->inventory.inventorySlots)
            slot = ItemStack::Of(items, "Raw_Iron", 999);
        const ItemStack staff = ItemStack::Of(items, "Magical_Stick_Vanadium", 1);
        // The hint slides in at once.
        Torvane::Game::Instance().FixFrameTime(5.0f);
        Frames(1);
        Torvane::Game::Instance().FixFrameTime(1.f / 60.f);

        // In French, whose texts run longer, the windows where room is short: the smallest, the
        // usual one and a narrow one (the other windows are the English run's, and each panel's in
        // every window is TextsFit's).
        const std::vector<sf::Vector2u> windows =
            language ? std::vector<sf::Vector2u>{{800, 600}, {1280, 720}, {800, 1280}}
                     : std::vector<sf::Vector2u>(std::begin(fit::kWindows), std::end(fit::kWindows));
        for (const sf::Vector2u window : windows)
            for (const float scale : fit::kScales)
            {
                SCOPED_TRACE(fit::Case(window, scale) + (language ? " in French" : " in English"));
                Resize(window, scale);
                Frames(2);
                ExpectEveryText("play", window, {}, HudTexts());

                Key(sf::Keyboard::Tab);
                ASSERT_TRUE(sandbox->IsInventoryOpen());
                const sf::FloatRect cell =
                    sandbox->inventoryPanel.Layout().Cell({SlotRef::Group::Inventory, 0});
                Hover({cell.left + cell.width / 2, cell.top + cell.height / 2});
                EXPECT_NE(sandbox->ShownTooltip(), nullptr) << "an item's tooltip";
                ExpectEveryText("the inventory", window);
                Hover({-1000, -1000});
                Key(sf::Keyboard::Tab);

                EachStationOpened(
                    [&](const std::string& station)
                    {
                        Frames(1);
                        ExpectEveryText(station, window);
                        InteractableStore& store = sandbox->world.GetInteractables();
                        if (auto* altar = dynamic_cast<MagiqueModule*>(store.OpenStation()))
                        {
                            altar->slot = staff;
                            const sf::FloatRect slot =
                                AltarPanel::LayoutFor(sf::Vector2f(window),
                                                      sandbox->stationPanels.altar.Unit(),
                                                      sandbox->inventoryPanel.PanelLeft())
                                    .slot;
                            Hover({slot.left + slot.width / 2, slot.top + slot.height / 2});
                            EXPECT_NE(sandbox->ShownTooltip(), nullptr) << "the altar's slot's tooltip";
                            ExpectEveryText(station + " and its slot's tooltip", window);
                            altar->slot = ItemStack();
                            Hover({-1000, -1000});
                        }
                    });

                Key(sf::Keyboard::R);
                ASSERT_TRUE(sandbox->skillTreeOpen);
                Frames(2);
                Hover(sandbox->skillTreePanel.icons[1].getPosition());
                fit::Rules panning; // the tree pans: a name may lie out of the window
                panning.inWindow = false;
                if (sandbox->skillTreePanel.tooltipVisible)
                    panning.covers.push_back(sandbox->skillTreePanel.tooltipBox.getGlobalBounds());
                // Each skill's name and the points are shown.
                std::vector<sf::String> tree{sandbox->skillTreePanel.pointsText.getString()};
                for (const sf::Text& name : sandbox->skillTreePanel.nameTexts)
                    tree.push_back(name.getString());
                ExpectEveryTextOver(
                    "the skill tree", window, [&](sf::RenderTarget& t) { sandbox->skillTreePanel.Draw(t); },
                    panning, tree);
                Hover({-1000, -1000});
                Key(sf::Keyboard::R);

                sandbox->pauseMenu.ShowSaveFailed();
                Frames(1);
                ExpectEveryTextOver("the pause menu", window,
                                    [&](sf::RenderTarget& t) { sandbox->pauseMenu.Draw(t); });
                Key(sf::Keyboard::Escape);
                ASSERT_FALSE(sandbox->pauseMenu.paused);

                sandbox->player.Vitals().SetHealth(0.5f);
                Frames(2);
                ASSERT_TRUE(sandbox->hud.RespawnShown());
                ExpectEveryText("the death screen", window, {},
                                {sandbox->hud.respawnButton.label.text.getString()});
                // The label stands out from the world behind it.
                if (window == sf::Vector2u(800, 600) || window == sf::Vector2u(1280, 720))
                {
                    const sf::String respawn = sandbox->hud.respawnButton.label.text.getString();
                    sf::RenderTexture picture;
                    fit::ExpectEveryTextContrasted(
                        "the death screen", picture, window, [&](sf::RenderTarget& t) { sandbox->Render(t); },
                        [&](const Torvane::DrawnText& text) { return text.text.getString() == respawn; });
                }
                sandbox->RespawnPlayer();
                Frames(2);
            }
    }

    sf::RenderTexture canvas;
};
} // namespace

TEST_F(PlayTextsFit, EveryTextDrawnInPlayInEnglish)
{
    EveryTextInPlay(0);
}

TEST_F(PlayTextsFit, EveryTextDrawnInPlayInFrench)
{
    EveryTextInPlay(1);
}
