// The world list's part in saves that cannot be finished: what is told of a save that waits, the
// way out of it from its world's row (tried again, or set aside), a delete whole or not at all,
// new worlds refused while the worlds cannot be written, and the worlds out of reach.
#include "states/StateSelectWorld.h"

#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/UIScale.h"
#include "level/World.h"
#include "states/SaveObstacleText.h"
#include "states/StateLoading.h"
#include "world/WorldRemoval.h"

#include <algorithm>
#include <iostream>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";

sf::String Wide(const std::string& utf8)
{
    return sf::String::fromUtf8(utf8.begin(), utf8.end());
}
} // namespace

sf::String StateSelectWorld::UnreachableMessage() const
{
    if (!unreachable) return {};
    sf::String message = Torvane::Localization::Get("selectworld.unreachable");
    Torvane::FillField(message, "{link}", Wide(unreachable->link.generic_string()));
    Torvane::FillField(message, "{target}", Wide(unreachable->target.string()));
    Torvane::FillField(message, "{why}", saves::ReasonText(unreachable->reason));
    return message;
}

void StateSelectWorld::DeleteWorld(WorldEntry& entry)
{
    const std::string name = entry.Name();
    // Whole or not at all: a world half removed would be neither listed nor free.
    const WorldRemoval::Outcome outcome = WorldRemoval::Delete(entry.folder);
    const Torvane::SaveObstacle obstacle{outcome.file, outcome.reason};
    sf::String notice;
    switch (outcome.result)
    {
    case WorldRemoval::Outcome::Result::Deleted:
        std::cout << "Deleted World: " << name << std::endl;
        break;
    case WorldRemoval::Outcome::Result::NotDeleted:
        std::cout << "Failed to delete World " << name << ": " << Torvane::DescribeObstacle(obstacle)
                  << "; nothing of it was removed" << std::endl;
        notice = Torvane::Localization::Get("selectworld.deletefailed");
        break;
    case WorldRemoval::Outcome::Result::Partly:
        // The list made again tells what stays, and goes on telling it while it stays.
        std::cout << "Deleted World: " << name << ", but not all of it could be removed: "
                  << Torvane::DescribeObstacle(obstacle) << "; the rest stays in " << outcome.left.string()
                  << std::endl;
        break;
    case WorldRemoval::Outcome::Result::Aside:
        // The list made again moves it back, or tells where it waits.
        std::cout << "Failed to delete World " << name << ": nothing of it was removed, but it could not be "
                  << "moved back: " << Torvane::DescribeObstacle(obstacle) << std::endl;
        break;
    }
    if (!notice.isEmpty())
    {
        Torvane::FillField(notice, "{world}", Wide(name));
        Torvane::FillField(notice, "{why}", saves::ObstacleLine(obstacle));
    }
    actionNotice = notice;
    // Whatever is left on disk is shown again; an emptied last page goes back a page.
    Rebuild();
}

void StateSelectWorld::FinishCutDeletes()
{
    using Result = WorldRemoval::CutDelete::Result;
    for (const WorldRemoval::CutDelete& cut : WorldRemoval::FinishCutDeletes(kWorldsFolder))
    {
        const char* key = nullptr;
        switch (cut.result)
        {
        case Result::Removed: continue;
        case Result::PutBack:
            key = cut.folder.filename().string() == cut.world ? "selectworld.cutdelete.back"
                                                               : "selectworld.cutdelete.backas";
            break;
        case Result::LeftAside: key = "selectworld.cutdelete.aside"; break;
        case Result::RemainsLeft: key = "selectworld.cutdelete.left"; break;
        }
        sf::String line = Torvane::Localization::Get(key);
        Torvane::FillField(line, "{world}", Wide(cut.world));
        Torvane::FillField(line, "{name}", Wide(cut.folder.filename().string()));
        Torvane::FillField(line, "{folder}", Wide(cut.folder.generic_string()));
        // A file of a world that is listed again is named as in any world; what lies aside by
        // where it lies.
        const Torvane::SaveObstacle obstacle{cut.file, cut.reason};
        Torvane::FillField(line, "{why}",
                           cut.result == Result::PutBack ? saves::ObstacleLine(obstacle)
                                                         : Wide(cut.file.generic_string()) + ": " +
                                                               saves::ReasonText(cut.reason));
        if (!deletesNotice.isEmpty()) deletesNotice += "\n";
        deletesNotice += line;
    }
    if (deletesNotice.isEmpty()) return;
    deletesText = Torvane::UIText(kFont, deletesNotice, {0, 0}, 20, true);
    deletesText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
}

bool StateSelectWorld::AskingToSetAside() const
{
    return noticeAsidePending ||
           std::any_of(worlds.begin(), worlds.end(), [](const WorldEntry& row) { return row.asidePending; });
}

bool StateSelectWorld::WaitingWorldHasNoRow() const
{
    if (!unfinishedSave || unfinishedSave->empty()) return false;
    return std::none_of(worlds.begin(), worlds.end(),
                        [&](const WorldEntry& row) { return row.Name() == *unfinishedSave; });
}

bool StateSelectWorld::OffersSetAsideInNotice() const
{
    return WaitingWorldHasNoRow() && SaveCanBeSetAside();
}

void StateSelectWorld::FitNoticeAsideLabel()
{
    // On its button, at the size of a row's confirmation or smaller where the words are longer.
    const sf::FloatRect button = noticeAsideButton.sprite.getGlobalBounds();
    if (const sf::Font* font = noticeAsideText.text.getFont())
        noticeAsideText.SetCharacterSize(Torvane::FittingSize(noticeAsideText.text.getString(), *font,
                                                              Torvane::TextSize(15.0f * unit, *font),
                                                              button.width - 8.0f * unit));
    noticeAsideText.SetPosition(noticeAsideButton.sprite.getPosition());
}

bool StateSelectWorld::SaveCanBeSetAside() const
{
    if (!unfinishedSave || unfinishedSave->empty()) return false;
    const Torvane::SaveObstacle* obstacle = ShownObstacle();
    return !obstacle || !saves::IsPlayersFile(*obstacle);
}

const Torvane::SaveObstacle* StateSelectWorld::ShownObstacle() const
{
    for (const Torvane::SaveObstacle& obstacle : saveObstacles)
        if (saves::IsPlayersFile(obstacle)) return &obstacle;
    return saveObstacles.empty() ? nullptr : &saveObstacles.front();
}

sf::String StateSelectWorld::WaitingMessage() const
{
    if (!unfinishedSave) return {};
    const sf::String world = Wide(*unfinishedSave);
    const Torvane::SaveObstacle* obstacle = ShownObstacle();
    // Its world's folder is not there at all: it may be on a disk that is not connected.
    const bool folderAbsent = WaitingWorldHasNoRow() && obstacle && !saves::IsPlayersFile(*obstacle) &&
                              obstacle->file == fs::path(kWorldsFolder) / *unfinishedSave;
    if (AskingToSetAside())
    {
        sf::String question =
            Torvane::Localization::Get(folderAbsent ? "selectworld.aside.gone.question" : "selectworld.aside.question");
        Torvane::FillField(question, "{world}", world);
        return question;
    }
    if (folderAbsent)
    {
        sf::String message = Torvane::Localization::Get("selectworld.waiting.gone");
        Torvane::FillField(message, "{world}", world);
        Torvane::FillField(message, "{folder}", Wide(obstacle->file.generic_string()));
        return message;
    }
    sf::String message = Torvane::Localization::Get(unfinishedSave->empty() ? "selectworld.waiting.nameless"
                                                                            : "selectworld.waiting");
    Torvane::FillField(message, "{world}", world);
    Torvane::FillField(message, "{why}",
                       obstacle ? saves::ObstacleLine(*obstacle) : Torvane::Localization::Get("save.reason.unknown"));
    message += "\n";
    if (obstacle) message += saves::ObstacleAdvice(*obstacle) + " ";
    message += Torvane::Localization::Get(!SaveCanBeSetAside()    ? "selectworld.waiting.retry"
                                          : WaitingWorldHasNoRow() ? "selectworld.waiting.aside.here"
                                                                   : "selectworld.waiting.aside");
    return message;
}

void StateSelectWorld::Tell(const sf::String& notice)
{
    actionNotice = notice;
    actionText = Torvane::UIText(kFont, actionNotice, {0, 0}, 20, true);
    actionText.colour = sf::Color(0xFF, 0x90, 0x80, 0xFF);
    OnResize(context.game.DisplaySize());
}

bool StateSelectWorld::RefusedNewWorld()
{
    // Asked again now: the way may be clear by this time.
    Rebuild();
    if (unreachable || savesInUse) return true;
    if (!unfinishedSave) return false;
    std::cout << "No world is made while a save waits to be finished: " << World::kSaveJournal << std::endl;
    Tell(Torvane::Localization::Get("selectworld.waiting.nonew"));
    return true;
}

bool StateSelectWorld::RetrySave(const std::string& worldName)
{
    // The list made again tries the save again.
    Rebuild();
    if (unfinishedSave) return false;
    const auto row = std::find_if(worlds.begin(), worlds.end(),
                                  [&](const WorldEntry& entry) { return entry.Name() == worldName; });
    if (row == worlds.end() || row->Damaged()) return false;
    context.game.RequestSwitch<StateLoading>(worldName, 0, false, 0);
    return true;
}

void StateSelectWorld::SetAsideSave(const std::string& worldName)
{
    fs::path kept;
    const Torvane::SaveTransaction::SetAsideOutcome outcome = World::SetAsideUnfinishedSave(&kept);
    using Result = Torvane::SaveTransaction::SetAsideOutcome::Result;
    sf::String notice;
    switch (outcome.result)
    {
    case Result::SetAside:
        notice = Torvane::Localization::Get(outcome.mixed ? "selectworld.aside.mixed" : "selectworld.aside.done");
        std::cout << "Set aside the last save of World " << worldName << ", kept as " << kept.string()
                  << (outcome.mixed ? ": its files mix two saves" : ": it keeps its previous save") << std::endl;
        break;
    case Result::Finished:
        notice = Torvane::Localization::Get("selectworld.aside.finished");
        break;
    case Result::Blocked:
        notice = Torvane::Localization::Get("selectworld.aside.blocked");
        for (const Torvane::SaveObstacle& obstacle : outcome.obstacles)
            std::cout << "The save could not be set aside: " << Torvane::DescribeObstacle(obstacle) << std::endl;
        break;
    case Result::NoJournal:
    case Result::Damaged:
        break; // the list made again tells what became of it
    }
    Torvane::FillField(notice, "{world}", Wide(worldName));
    Torvane::FillField(notice, "{kept}", Wide(kept.generic_string()));
    Torvane::FillField(notice, "{why}", outcome.obstacles.empty() ? sf::String()
                                                                  : saves::ObstacleLine(outcome.obstacles.front()));
    actionNotice = notice;
    Rebuild();
}
