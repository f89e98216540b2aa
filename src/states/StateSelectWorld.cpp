#include "states/StateSelectWorld.h"

#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "level/World.h"
#include "states/PlainSpriteButton.h"
#include "states/SaveObstacleText.h"
#include "states/StateCreateWorld.h"
#include "states/StateLoading.h"
#include "states/StateMainMenu.h"
#include "states/TextPlate.h"
#include "world/WorldFolderCheck.h"
#include "world/WorldNames.h"
#include "world/WorldRemoval.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";
// The rows' notes (the delete confirmation, what is wrong with a damaged world) are the screen's
// smallest texts, in 1920 x 1080 pixels.
constexpr float kSmallestText = 15.0f;
// How far the panel reaches above its centre, in the screen's unit.
constexpr float kPanelTop = 388.0f;
// How far it reaches below its centre.
constexpr float kPanelBottom = 236.0f;

void PlaySound(Torvane::SoundPlayer& sounds, const char* path)
{
    sounds.Play(path, Torvane::SoundType::UI, 1.0f);
}

std::string Narrow(const sf::String& text)
{
    const auto utf8 = text.toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

std::string UpperCaseAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

sf::String Wide(const std::string& utf8)
{
    return sf::String::fromUtf8(utf8.begin(), utf8.end());
}

} // namespace

StateSelectWorld::StateSelectWorld(const Torvane::Context& context, std::string failure)
    : GameState("Select World"), failure(std::move(failure)), context(context)
{
}

bool StateSelectWorld::IsWorldFolder(const fs::path& folder)
{
    return WorldFolderCheck::Inspect(folder).Listed();
}

void StateSelectWorld::Init()
{
    menuBackground.Init(context.game.DisplaySize());
    Torvane::ResourceManager& cache = context.resources;
    background.setTexture(cache.GetTexture("UI/SelectCreateWorld/Background.png"), true);
    const sf::Vector2u backgroundSize = background.getTexture()->getSize();
    background.setOrigin(backgroundSize.x / 2.0f, backgroundSize.y / 2.0f);
    cursors.Load("Assets/Sprites/Cursor.png", "Assets/Sprites/Selector.png", "Assets/Sprites/Pickor.png");

    createButton = PlainSpriteButton("UI/SelectCreateWorld/New_Game.png");
    tutorialButton = PlainSpriteButton("UI/SelectCreateWorld/New_Game.png");
    createLabel = Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.create"), {0, 0}, 30);
    tutorialLabel = Torvane::UIText(
        kFont, Wide(UpperCaseAscii(Narrow(Torvane::Localization::Get("selectworld.tutorial")))), {0, 0}, 30);
    emptyText = Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.noworlds"), {0, 0}, 30, true);
    emptyText.colour = sf::Color(0x90, 0x90, 0x90, 0xFF);
    if (!failure.empty())
    {
        std::cout << "The world could not be opened: " << failure << std::endl;
        failureText = Torvane::UIText(kFont, FailureMessage(), {0, 0}, 20, true);
        failureText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
    }
    upArrow = PlainSpriteButton("UI/SelectCreateWorld/Up.png");
    downArrow = PlainSpriteButton("UI/SelectCreateWorld/Down.png");
    backButton =
        Torvane::ImageButton("Fonts/Rexlia-Rg.ttf", "UI/Settings/Button_Background.png", "menu.back", {0, 0});

    worlds.clear();
    deletesNotice.clear();
    unfinishedSave.reset();
    saveObstacles.clear();
    noticeAsideButton = PlainSpriteButton("UI/SelectCreateWorld/Confirm.png");
    noticeAsideText = Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.aside"), {0, 0}, 15, true);
    noticeAsidePending = false;
    // While another game holds the saves, this one lists, sweeps, recovers and writes nothing of
    // them: a save that game is making right now would look like one cut short.
    savesInUse = !context.game.ClaimSaves();
    // A worlds folder kept on a disk that is not connected: nothing is listed, and nothing is made
    // where its link leads (that would be the wrong disk, or nowhere).
    unreachable = savesInUse ? std::nullopt : WorldFolderCheck::UnreachableWorldsFolder(kWorldsFolder);
    const bool refused = savesInUse || unreachable.has_value();
    createButton.disabled = refused;
    tutorialButton.disabled = refused;
    // Greyed while refused.
    const sf::Color tint = refused ? sf::Color(110, 110, 110) : sf::Color::White;
    createButton.sprite.setColor(tint);
    tutorialButton.sprite.setColor(tint);
    // What became of the last thing asked here is told whatever the list shows.
    if (!actionNotice.isEmpty())
    {
        actionText = Torvane::UIText(kFont, actionNotice, {0, 0}, 20, true);
        actionText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
    }
    if (savesInUse)
    {
        inUseText = Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.inuse"), {0, 0}, 24, true);
        inUseText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
        firstVisible = 0;
        return;
    }
    if (unreachable)
    {
        std::cout << unreachable->link.generic_string() << " leads to " << unreachable->target.string()
                  << ", which cannot be reached (" << unreachable->reason.message()
                  << "): no world is listed, made or copied there" << std::endl;
        unreachableText = Torvane::UIText(kFont, UnreachableMessage(), {0, 0}, 24, true);
        unreachableText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
        firstVisible = 0;
        return;
    }
    // A save cut short the last time is finished first, so each world is listed as it was saved.
    // A journal that no save of the game could have written is kept aside unreplayed: the player
    // hears of it for as long as this screen stays.
    // One that cannot be replayed now (a file that cannot be written, a full disk) still counts:
    // its world is shown as waiting for it and is not opened, and it is tried again on each visit;
    // the player is told what is in the way and why, and may set it aside from the world's row.
    const Torvane::SaveTransaction::Recovery recovery = World::FinishInterruptedSave({}, &saveObstacles);
    if (recovery == Torvane::SaveTransaction::Recovery::SetAside) journalSetAside = true;
    if (recovery == Torvane::SaveTransaction::Recovery::Unfinished)
    {
        unfinishedSave = World::UnfinishedSaveWorld();
        std::cout << "A save could not be finished: " << World::kSaveJournal << " stays, "
                  << (unfinishedSave->empty() ? std::string("holding the player's files")
                                              : "holding World " + *unfinishedSave)
                  << "; it is tried again when this list is shown again" << std::endl;
        for (const Torvane::SaveObstacle& obstacle : saveObstacles)
            std::cout << "The save waits for " << Torvane::DescribeObstacle(obstacle) << std::endl;
        waitingText = Torvane::UIText(kFont, WaitingMessage(), {0, 0}, 20, true);
        waitingText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
    }
    // The refusal of a save that no longer waits is no longer true.
    if (!failureWeighed) failureFromWaitingSave = !failure.empty() && unfinishedSave.has_value();
    failureWeighed = true;
    if (failureFromWaitingSave && !unfinishedSave) failure.clear();
    if (journalSetAside)
    {
        journalText = Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.journalsetaside"),
                                      {0, 0}, 20, true);
        journalText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
    }
    std::error_code ec;
    fs::create_directories(kWorldsFolder, ec);
    if (ec) std::cout << "Failed to create " << kWorldsFolder << ": " << ec.message() << std::endl;
    // A delete cut short (a kill, or a file that could not go then) is finished.
    FinishCutDeletes();
    std::vector<fs::path> folders;
    fs::directory_iterator it(kWorldsFolder, ec);
    if (ec)
        std::cout << "Failed to list " << kWorldsFolder << ": " << ec.message() << std::endl;
    else
        for (const fs::directory_iterator end; it != end; it.increment(ec))
        {
            if (ec)
            {
                std::cout << "Failed to list " << kWorldsFolder << ": " << ec.message() << std::endl;
                break;
            }
            if (!WorldRemoval::IsAside(it->path().filename().string()) && IsWorldFolder(it->path()))
                folders.push_back(it->path());
        }
    // By name, so that the rows keep their places from one visit (and one rename) to the next
    // whatever order the file system lists them in.
    std::sort(folders.begin(), folders.end());
    worlds.reserve(folders.size());
    for (const fs::path& folder : folders)
    {
        // A damaged world stays in the list, saying what is wrong, so the player knows it is there.
        WorldFolderCheck check = WorldFolderCheck::Inspect(folder);
        std::string damageKey;
        if (IsWaitingForItsSave(folder.filename().string()))
        {
            // Whatever else the files say, they are not this world's last save yet.
            damageKey = "selectworld.damaged.unfinished";
            std::cout << "World " << folder.filename().string()
                      << " cannot be played: its last save is not finished (" << World::kSaveJournal << ")"
                      << std::endl;
            worlds.emplace_back(folder, damageKey);
            worlds.back().SetWaiting(SaveCanBeSetAside());
            continue;
        }
        if (check.state == WorldFolderCheck::State::MixedSave)
        {
            // Left mixing two saves by a set-aside: the save kept in its folder is finished as soon
            // as its files can be written, and the world is one save again. Until then its row
            // says what is in the way, and its plate tries again.
            std::vector<Torvane::SaveObstacle> kept;
            if (World::FinishKeptSave(folder, &kept) != Torvane::SaveTransaction::Recovery::Finished)
            {
                std::cout << "World " << folder.filename().string() << " cannot be played: " << check.why
                          << (kept.empty() ? std::string() : "; its kept save waits for " +
                                                                 Torvane::DescribeObstacle(kept.front()))
                          << std::endl;
                worlds.emplace_back(folder, "selectworld.damaged.mixed");
                worlds.back().SetKeptSave(kept.empty() ? sf::String() : saves::ObstacleLine(kept.front()));
                continue;
            }
            check = WorldFolderCheck::Inspect(folder);
        }
        if (check.state == WorldFolderCheck::State::HeaderRefused)
            damageKey = "selectworld.damaged.header";
        else if (check.state == WorldFolderCheck::State::NoRegions)
            damageKey = "selectworld.damaged.regions";
        else if (check.state == WorldFolderCheck::State::Linked)
            damageKey = "selectworld.damaged.link";
        if (!damageKey.empty())
            std::cout << "World " << folder.filename().string() << " cannot be played: " << check.why << std::endl;
        worlds.emplace_back(folder, damageKey);
    }

    // The page must show at least one row when there is any (the list may have shrunk).
    while (firstVisible > 0 && firstVisible >= worlds.size())
        firstVisible = firstVisible >= kRowsPerPage ? firstVisible - kRowsPerPage : 0;
}

void StateSelectWorld::OnResize(sf::Vector2u size)
{
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // The screen's unit: UIScale(1), or larger where the rows' notes would be too small to read
    // (small windows at a small interface size), in their own font: a note has the room on its
    // plate that it has at its own size. The panel and everything on it keep their proportions.
    const sf::Font& font = context.resources.GetFont(kFont);
    unit = Torvane::ReadableUnit(Torvane::UIScale(1.0f), kSmallestText, font);
    const float s = unit;
    const auto u = [s](float x) { return x * s; };

    menuBackground.Resize(size);

    // The notices at the top, each broken to the window's width; the panel goes down to make room
    // for them where the window is too short to hold both at their places.
    const float margin = u(10);
    const auto notice = [&](Torvane::UIText& text, const sf::String& message, float y, float below, float size)
    {
        const unsigned characterSize = Torvane::TextSize(u(size), font);
        text.SetCharacterSize(characterSize);
        text.SetString(Torvane::BreakText(message, font, characterSize, w - 2.0f * margin));
        text.SetPosition({w / 2.0f, y});
        const sf::FloatRect bounds = text.text.getGlobalBounds();
        const float top = std::max(margin, below + margin);
        if (bounds.top < top) text.SetPosition({w / 2.0f, y + top - bounds.top});
        const sf::FloatRect placed = text.text.getGlobalBounds();
        return placed.top + placed.height + characterSize / 10.0f;
    };
    // Each under the one before: why the world chosen last did not open, a journal kept aside, the
    // save that waits, and what became of the last thing asked here.
    const std::pair<Torvane::UIText*, sf::String> notices[] = {
        {failure.empty() ? nullptr : &failureText, failure.empty() ? sf::String() : FailureMessage()},
        {journalSetAside ? &journalText : nullptr, Torvane::Localization::Get("selectworld.journalsetaside")},
        {unfinishedSave ? &waitingText : nullptr, unfinishedSave ? WaitingMessage() : sf::String()},
        {actionNotice.isEmpty() ? nullptr : &actionText, actionNotice},
        {deletesNotice.isEmpty() ? nullptr : &deletesText, deletesNotice},
    };
    const bool asideInNotice = OffersSetAsideInNotice();
    noticeAsideButton.SetScale(s);
    const float asideHeight = noticeAsideButton.sprite.getGlobalBounds().height;
    const auto placeNotices = [&](float size)
    {
        float bottom = 0.0f;
        for (const auto& [text, message] : notices)
        {
            if (!text) continue;
            bottom = notice(*text, message, u(60), bottom, size);
            // The waiting save's way out, under its notice, when its world has no row to offer it.
            if (text == &waitingText && asideInNotice)
            {
                noticeAsideButton.sprite.setPosition(w / 2.0f, bottom + margin + asideHeight / 2.0f);
                bottom += margin + asideHeight;
            }
        }
        centreY = h / 2.0f;
        if (bottom > 0.0f) centreY = std::max(centreY, bottom + margin + u(kPanelTop));
    };
    // The way back, at the bottom right: where it stands beside the panel's lower corner (a
    // narrow window), the panel keeps above it.
    backButton.SetSize(Torvane::TextSize(u(30), backButton.label));
    backButton.SetPosition({w - u(125), h - u(50)});
    const sf::FloatRect back = backButton.background.getGlobalBounds();
    const float panelRight = w / 2.0f + background.getLocalBounds().width * s / 2.0f;
    const float floor = back.left < panelRight ? std::min(h, back.top - margin) : h;
    // Where the window is too short for the notices and the whole panel under them, they take the
    // screen's smallest readable size.
    placeNotices(20.0f);
    if (centreY + u(kPanelBottom) > floor) placeNotices(kSmallestText);
    if (centreY + u(kPanelBottom) > floor)
    {
        // A window too short for the notices, the panel and the way back one above the other: the
        // way back stands beside the panel's lower corner, as much smaller as it must be to fit
        // there (its label never below the readable size).
        const float room = w - panelRight - 2.0f * margin;
        const float size = static_cast<float>(backButton.label.text.getCharacterSize());
        if (back.width > room)
            backButton.SetSize(Torvane::TextSize(size * room / back.width, backButton.label));
        const sf::FloatRect smaller = backButton.background.getGlobalBounds();
        backButton.SetPosition({w - margin - smaller.width / 2.0f, h - margin - smaller.height / 2.0f});
    }

    FitNoticeAsideLabel();
    background.setPosition(w / 2.0f, centreY);
    background.setScale(s, s);

    createButton.SetScale(s);
    createButton.sprite.setPosition(w / 2.0f, centreY - u(250));
    tutorialButton.SetScale(s);
    tutorialButton.sprite.setPosition(w / 2.0f, centreY - u(337));

    const unsigned size30 = Torvane::TextSize(u(30), font);
    createLabel.SetCharacterSize(size30);
    createLabel.SetPosition({w / 2.0f - u(220), centreY - u(265)});
    tutorialLabel.SetCharacterSize(size30);
    tutorialLabel.SetPosition({w / 2.0f - u(220), centreY - u(352)});
    emptyText.SetCharacterSize(size30);
    emptyText.SetPosition({w / 2.0f, centreY});
    // Over the list's place, within the panel.
    const unsigned inUseSize = Torvane::TextSize(u(24), font);
    inUseText.SetCharacterSize(inUseSize);
    if (savesInUse)
        inUseText.SetString(Torvane::BreakText(Torvane::Localization::Get("selectworld.inuse"), font, inUseSize, u(700)));
    inUseText.SetPosition({w / 2.0f, centreY});
    unreachableText.SetCharacterSize(inUseSize);
    if (unreachable)
        unreachableText.SetString(Torvane::BreakText(UnreachableMessage(), font, inUseSize, u(700)));
    unreachableText.SetPosition({w / 2.0f, centreY});

    upArrow.SetScale(s);
    upArrow.sprite.setPosition(w / 2.0f + u(330), centreY + u(120));
    downArrow.SetScale(s);
    downArrow.sprite.setPosition(w / 2.0f + u(330), centreY + u(175));

    LayoutEntries();
}

sf::String StateSelectWorld::FailureMessage() const
{
    return Torvane::Localization::Get("selectworld.loadfailed") + "\n" + Wide(failure);
}

size_t StateSelectWorld::VisibleCount() const
{
    if (firstVisible >= worlds.size()) return 0;
    return std::min<size_t>(kRowsPerPage, worlds.size() - firstVisible);
}

void StateSelectWorld::LayoutEntries()
{
    const float w = static_cast<float>(context.game.DisplaySize().x);
    const float x0 = w / 2.0f - 65.0f * unit;
    for (size_t i = 0; i < VisibleCount(); ++i)
        worlds[firstVisible + i].Layout({x0, centreY - 143.0f * unit + static_cast<float>(i) * 95.0f * unit},
                                        unit);
}

void StateSelectWorld::Update(float dt)
{
    UpdateAt(dt, Torvane::FrameInput::MousePosition(context.window));
}

void StateSelectWorld::UpdateAt(float dt, sf::Vector2i mouse)
{
    cursorIndex = 0;
    menuBackground.Update(dt);

    const char* backgroundPath =
        worlds.empty() ? "UI/SelectCreateWorld/Background.png" : "UI/SelectCreateWorld/Background_Worlds.png";
    const sf::Texture& backgroundTexture = context.resources.GetTexture(backgroundPath);
    if (background.getTexture() != &backgroundTexture) background.setTexture(backgroundTexture);

    const bool overCreate = createButton.Update(mouse);
    const bool overTutorial = tutorialButton.Update(mouse);
    const bool overBack = backButton.Update(dt, mouse);
    if (overCreate || overTutorial || overBack) cursorIndex = 1;
    if (OffersSetAsideInNotice())
    {
        if (noticeAsideButton.Update(mouse)) cursorIndex = 1;
    }
    else
        noticeAsideButton.hovered = false;
    for (Torvane::SpriteButton* arrow : {&upArrow, &downArrow})
    {
        if (arrow->disabled)
            arrow->hovered = false; // a hidden arrow takes no clicks
        else if (arrow->Update(mouse))
            cursorIndex = 1;
    }

    for (size_t i = 0; i < VisibleCount(); ++i)
    {
        WorldEntry& row = worlds[firstVisible + i];
        // What is typed in a rename box keeps on the plate as it grows.
        row.FitName();
        // Buttons that are not shown are not hovered either.
        if (row.renameMode)
            row.playButton.hovered = false;
        else
            row.playButton.Update(mouse);
        if (row.Waiting())
        {
            row.renameButton.hovered = false;
            row.deleteButton.hovered = false;
            row.confirmButton.hovered = false;
            if (row.CanSetAside())
                row.asideButton.Update(mouse);
            else
                row.asideButton.hovered = false;
        }
        else if (!row.deletePending)
        {
            row.renameButton.Update(mouse);
            row.deleteButton.Update(mouse);
            row.confirmButton.hovered = false;
        }
        else
        {
            row.confirmButton.Update(mouse);
            row.renameButton.hovered = false;
            row.deleteButton.hovered = false;
        }
    }

    upArrow.disabled = firstVisible == 0;
    downArrow.disabled = worlds.size() <= static_cast<size_t>(firstVisible) + kRowsPerPage;
    cursors.Show(cursorIndex);
}

void StateSelectWorld::Render(sf::RenderTarget& target)
{
    menuBackground.DrawAll(target);
    target.draw(background);
    createButton.Draw(target);
    createLabel.Draw(target);
    tutorialButton.Draw(target);
    tutorialLabel.Draw(target);
    backButton.Draw(target);
    if (!upArrow.disabled) upArrow.Draw(target);
    if (!downArrow.disabled) downArrow.Draw(target);
    for (size_t i = 0; i < VisibleCount(); ++i)
    {
        WorldEntry& row = worlds[firstVisible + i];
        row.playButton.Draw(target);
        if (row.Waiting())
        {
            if (row.CanSetAside())
            {
                row.asideButton.Draw(target);
                row.asideText.Draw(target);
            }
        }
        else if (!row.deletePending)
        {
            row.renameButton.Draw(target);
            row.deleteButton.Draw(target);
        }
        else
        {
            row.confirmButton.Draw(target);
            row.confirmText.Draw(target);
        }
        if (!row.renameMode)
            row.nameText.Draw(target);
        else
            row.renameBox.Draw(target);
        if (row.Damaged() && !row.renameMode) row.damageText.Draw(target);
    }
    // The notices lie on plates: over the scenes behind the menu, bright sky or dark cave, they
    // would be read against whatever passes under them.
    const auto onPlate = [&](Torvane::UIText& text)
    {
        target.draw(plates::Under(text));
        text.Draw(target);
    };
    if (savesInUse)
        onPlate(inUseText);
    else if (unreachable)
        onPlate(unreachableText);
    else if (worlds.empty())
        emptyText.Draw(target);
    if (!failure.empty()) onPlate(failureText);
    if (journalSetAside) onPlate(journalText);
    if (unfinishedSave) onPlate(waitingText);
    if (OffersSetAsideInNotice())
    {
        noticeAsideButton.Draw(target);
        noticeAsideText.Draw(target);
    }
    if (!actionNotice.isEmpty()) onPlate(actionText);
    if (!deletesNotice.isEmpty()) onPlate(deletesText);
}

void StateSelectWorld::HandleEvent(const sf::Event& event)
{
    if (event.type != sf::Event::TextEntered) return;
    for (size_t i = 0; i < VisibleCount(); ++i)
        worlds[firstVisible + i].renameBox.OnTextEntered(event.text.unicode);
}

void StateSelectWorld::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code != sf::Keyboard::Escape) return;
    PlaySound(context.sounds, "Sounds/UI/Cancel.ogg");
    context.game.RequestSwitch<StateMainMenu>();
}

void StateSelectWorld::Rebuild()
{
    Init();
    OnResize(context.game.DisplaySize());
}

bool StateSelectWorld::CopyTutorialWorld()
{
    // Refused before anything is copied: a world that could not be opened is not made either.
    if (RefusedNewWorld()) return false;
    std::error_code ec;
    if (!fs::is_directory(kTutorialWorld, ec))
    {
        std::cout << "Tutorial World not found: " << kTutorialWorld << std::endl;
        return false;
    }
    const std::string wanted = Narrow(Torvane::Localization::Get("selectworld.tutorial"));
    if (const WorldNameProblem problem = CheckWorldName(wanted); problem != WorldNameProblem::None)
    {
        std::cout << "Refused world name " << std::quoted(wanted) << ": " << DescribeWorldNameProblem(problem)
                  << std::endl;
        return false;
    }
    fs::create_directories(kWorldsFolder, ec);
    const std::string name = FreeWorldName(kWorldsFolder, wanted);
    const fs::path destination = fs::path(kWorldsFolder) / name;
    fs::copy(kTutorialWorld, destination, fs::copy_options::recursive, ec);
    if (ec)
    {
        std::cout << "Failed to copy Tutorial World to " << std::quoted(destination.string()) << ": "
                  << ec.message() << std::endl;
        // The name was free a moment ago: whatever is there now is our own half-made copy.
        std::error_code cleanup;
        fs::remove_all(destination, cleanup);
        return false;
    }
    std::cout << "Copied Tutorial World to: " << std::quoted(destination.string()) << std::endl;
    // This screen goes once the event that asked for it has been handled.
    context.game.RequestSwitch<StateLoading>(name, 0, false, 0);
    return true;
}

bool StateSelectWorld::RenameWorld(WorldEntry& entry)
{
    const std::string oldName = entry.Name();
    const std::string wanted = entry.renameBox.value;
    if (wanted == oldName) return false;
    if (IsWaitingForItsSave(oldName))
    {
        // The save waiting to be finished names the world's folder: moved, it would find none of
        // its files.
        std::cout << "World " << oldName << " is not renamed: its last save is not finished" << std::endl;
        entry.renameBox.value = oldName;
        return false;
    }
    if (const WorldNameProblem problem = CheckWorldName(wanted); problem != WorldNameProblem::None)
    {
        std::cout << "Refused world name " << std::quoted(wanted) << ": " << DescribeWorldNameProblem(problem)
                  << std::endl;
        entry.renameBox.value = oldName;
        return false;
    }
    const std::string newName = FreeWorldName(kWorldsFolder, wanted, oldName);
    if (newName == oldName) return false;

    std::error_code ec;
    fs::rename(entry.folder, fs::path(kWorldsFolder) / newName, ec);
    if (ec)
    {
        std::cout << "Failed to rename World " << oldName << " to " << newName << ": " << ec.message()
                  << std::endl;
        // Show what is really on disk now (the folder may have gone meanwhile).
        Rebuild();
        return true;
    }
    std::cout << "Renamed World from: " << oldName << " to " << newName << std::endl;
    Rebuild();
    return true;
}

bool StateSelectWorld::IsWaitingForItsSave(const std::string& worldName) const
{
    return unfinishedSave && *unfinishedSave == worldName;
}

void StateSelectWorld::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& /*button*/)
{
    if ((savesInUse || unreachable) && (tutorialButton.hovered || createButton.hovered))
    {
        // Refused; the saves may be free by now (the other game has quit): the screen asks again.
        PlaySound(context.sounds, "Sounds/UI/Cancel.ogg");
        Rebuild();
        return;
    }
    if (tutorialButton.hovered)
    {
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        CopyTutorialWorld();
        return;
    }
    if (createButton.hovered)
    {
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        context.game.RequestSwitch<StateCreateWorld>();
        return;
    }
    if (backButton.hovered)
    {
        PlaySound(context.sounds, "Sounds/UI/Cancel.ogg");
        context.game.RequestSwitch<StateMainMenu>();
        return;
    }

    const bool askedToSetAside = AskingToSetAside();
    if (OffersSetAsideInNotice() && noticeAsideButton.hovered)
    {
        // Asked once, then confirmed, as from a row.
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        if (noticeAsidePending)
        {
            SetAsideSave(*unfinishedSave);
            return;
        }
        noticeAsidePending = true;
        noticeAsideText.SetString(Torvane::Localization::Get("selectworld.aside.sure"));
        OnResize(context.game.DisplaySize());
        return;
    }
    if (noticeAsidePending)
    {
        noticeAsidePending = false;
        noticeAsideText.SetString(Torvane::Localization::Get("selectworld.aside"));
    }
    for (size_t i = 0; i < VisibleCount(); ++i)
    {
        WorldEntry& row = worlds[firstVisible + i];
        switch (row.OnClick())
        {
        case WorldEntryAction::Play:
        {
            const std::string name = row.Name();
            context.game.RequestSwitch<StateLoading>(name, 0, false, 0);
            return;
        }
        case WorldEntryAction::Rename:
            // A rename rebuilds the list: the rows asked so far are gone.
            if (RenameWorld(row)) return;
            break;
        case WorldEntryAction::Delete:
            DeleteWorld(row);
            return;
        case WorldEntryAction::Retry:
            RetrySave(row.Name());
            return;
        case WorldEntryAction::SetAside:
            SetAsideSave(row.Name());
            return;
        case WorldEntryAction::None:
            break;
        }
    }
    // A set-aside asked or called off: the notice above says what it would lose, or why it waits.
    if (AskingToSetAside() != askedToSetAside) OnResize(context.game.DisplaySize());

    if (upArrow.hovered && !upArrow.disabled)
    {
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        firstVisible = firstVisible >= kRowsPerPage ? firstVisible - kRowsPerPage : 0;
        LayoutEntries();
    }
    if (downArrow.hovered && !downArrow.disabled)
    {
        PlaySound(context.sounds, "Sounds/UI/Click.ogg");
        firstVisible += kRowsPerPage;
        LayoutEntries();
    }
}
