#include "engine/SaveTransaction.h"

#include "engine/Fnv1a.h"
#include "engine/SafeFile.h"
#include "engine/SharedWork.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <system_error>

namespace Torvane
{
namespace
{
constexpr std::string_view kMagic = "CDKSAVE1";
// A copy made to patch a file shared with another name is swept as a staged file when a kill
// leaves it behind.
static_assert(std::string_view(kPrivateCopySuffix) == SaveTransaction::kStagedSuffix);

template <class T> void Put(std::string& out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

// Reads the journal's fields front to back; any read past the end leaves it spoilt.
struct Cursor
{
    std::string_view bytes;
    size_t at = 0;
    bool good = true;

    template <class T> T Get()
    {
        if (!good || bytes.size() - at < sizeof(T))
        {
            good = false;
            return T{};
        }
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += sizeof(T);
        return static_cast<T>(value);
    }
    std::string_view Take(uint64_t count)
    {
        if (!good || bytes.size() - at < count)
        {
            good = false;
            return {};
        }
        const std::string_view taken = bytes.substr(at, count);
        at += count;
        return taken;
    }
};

std::filesystem::path Staged(const std::filesystem::path& file)
{
    std::filesystem::path staged = file;
    staged += SaveTransaction::kStagedSuffix;
    return staged;
}

// The path as a log line can show it: control bytes as '?', and not without end.
std::string Printable(std::string_view text)
{
    constexpr size_t kShown = 200;
    std::string shown(text.substr(0, kShown));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (text.size() > kShown) shown += "...";
    return shown;
}

// Why a path from a journal does not plainly name something inside the journal's folder, or
// empty. The game writes '/'-separated paths of plain parts and nothing else.
std::string PathProblem(std::string_view text)
{
    if (text.empty()) return "the path is empty";
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the path holds a control character";
        if (c == '\\') return "the path holds a backslash";
    }
    if (text.front() == '/') return "the path is absolute";
    const std::filesystem::path path{std::string(text)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "the path is absolute";
    for (size_t start = 0; start <= text.size();)
    {
        const size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty()) return "the path has an empty part";
        if (part == "." || part == "..") return "the path has a \"" + std::string(part) + "\" part";
        start = end + 1;
    }
    return {};
}

// The first symbolic link on the way from `base` to the folder `relative` below it (a plain
// relative path, '/'-separated), or nothing. A place the player chose (see LinkedPlaces) may be a
// link itself: the way is looked at from the deepest place it goes through.
std::optional<std::filesystem::path> LinkOnTheWay(const std::filesystem::path& base,
                                                  std::string_view relative, const LinkedPlaces& places)
{
    std::string_view root;
    for (const std::string& place : places)
    {
        const bool inside =
            relative == place ||
            (relative.size() > place.size() && relative.starts_with(place) && relative[place.size()] == '/');
        if (!place.empty() && inside && place.size() > root.size()) root = place;
    }
    const std::filesystem::path from = root.empty() ? base : base / std::filesystem::path(std::string(root));
    if (relative.empty()) return std::nullopt;
    return LinkBelow(from, base / std::filesystem::path(std::string(relative)));
}

// The folder part of a plain relative path ("" for a file at the top).
std::string_view FolderOf(std::string_view relative)
{
    const size_t slash = relative.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

// Why `entries` cannot be one save of files inside `base`, or empty: what every journal must
// hold, then the game's own rules.
std::string CheckEntries(const std::filesystem::path& base, std::span<const JournalEntry> entries,
                         const JournalRules& rules, const LinkedPlaces& places)
{
    std::set<std::string, std::less<>> foldersClear; // folders seen to be reached through no link
    for (const JournalEntry& entry : entries)
    {
        const std::string where = Printable(entry.relative) + ": ";
        if (const std::string problem = PathProblem(entry.relative); !problem.empty()) return where + problem;
        const std::filesystem::path file = base / std::filesystem::path(entry.relative);
        const std::string_view folder = FolderOf(entry.relative);
        if (!foldersClear.contains(folder))
        {
            if (const auto link = LinkOnTheWay(base, folder, places))
                return where + link->generic_string() + " is a symbolic link";
            foldersClear.insert(std::string(folder));
        }
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
        if (entry.whole)
        {
            // What is renamed into place must be what the save staged: a file of its own. (A
            // folder renamed over an empty folder would take its place.) Something in the way of
            // the file's own name only fails the rename, and the journal waits for the next try.
            const std::filesystem::file_status staged = std::filesystem::symlink_status(Staged(file), ec);
            if (std::filesystem::is_symlink(staged)) return where + "its staged file is a symbolic link";
            if (std::filesystem::exists(staged) && !std::filesystem::is_regular_file(staged))
                return where + "its staged file is not a file";
            continue;
        }
        if (entry.offset > std::numeric_limits<uint64_t>::max() - entry.length)
            return where + "the patch ends past any file's end";
        if (status.type() == std::filesystem::file_type::not_found) continue; // skipped when replayed
        if (!std::filesystem::is_regular_file(status)) return where + "the patch is not of a file";
        if (!rules)
        {
            // Without a layout to go by, a patch stays inside the file as it is.
            const uintmax_t size = std::filesystem::file_size(file, ec);
            if (ec || entry.offset + entry.length > size)
                return where + "the patch ends past the end of the file";
        }
    }
    return rules ? rules(entries) : std::string();
}

struct Parsed
{
    std::filesystem::path file;
    bool whole = true;
    uint64_t offset = 0;
    std::string_view bytes;
};

// Puts every entry in place; repeating it is harmless. False when one could not be: each that
// could not is told on `log` with the system's reason and added to `obstacles`.
bool Apply(const std::vector<Parsed>& entries, std::ostream& log, std::vector<SaveObstacle>* obstacles)
{
    bool ok = true;
    std::set<std::filesystem::path> folders;
    const auto failed = [&](const char* what, const std::filesystem::path& file, std::error_code reason)
    {
        log << what << file.string() << " (" << reason.message() << ")" << std::endl;
        if (obstacles) obstacles->push_back({file, reason});
        ok = false;
    };
    for (const Parsed& entry : entries)
    {
        std::error_code ec;
        if (entry.whole)
        {
            const std::filesystem::path staged = Staged(entry.file);
            // Gone already: it was renamed into place before the save was cut.
            if (!std::filesystem::exists(std::filesystem::symlink_status(staged, ec))) continue;
            std::filesystem::rename(staged, entry.file, ec);
            if (ec) failed("Failed to replace file: ", entry.file, ec);
            folders.insert(entry.file.parent_path());
        }
        else if (!std::filesystem::exists(std::filesystem::symlink_status(entry.file, ec)))
            log << "Skipped the save of a file that is gone: " << entry.file.string() << std::endl;
        else if (std::error_code why; !WriteInPlace(entry.file, {BytesAt{entry.offset, entry.bytes}}, &why))
            failed("Failed to write into file: ", entry.file, why);
    }
    for (const std::filesystem::path& folder : folders)
        SyncFolder(folder);
    return ok;
}

// Whether the bytes at `offset` of the file are `bytes`: nothing when the file is not a file of its
// own (gone, a link) or cannot be read that far.
std::optional<bool> HoldsBytes(const std::filesystem::path& file, uint64_t offset, std::string_view bytes)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    std::string there(bytes.size(), '\0');
    in.read(there.data(), static_cast<std::streamsize>(there.size()));
    if (static_cast<size_t>(in.gcount()) != bytes.size()) return false;
    return there == bytes;
}
} // namespace

SaveTransaction::SaveTransaction(std::filesystem::path journalFile, JournalRules rules, LinkedPlaces places)
    : journalFile(std::move(journalFile)), rules(std::move(rules)), places(std::move(places))
{
    // An earlier save whose journal is still here counts, and its staged files are waiting to be
    // renamed into place: staging this one would write over them, and its journal over that one.
    std::error_code ec;
    earlierSaveUnfinished = std::filesystem::exists(std::filesystem::symlink_status(this->journalFile, ec));
    if (earlierSaveUnfinished) good = false;
}

SaveTransaction::~SaveTransaction()
{
    if (!committed) RemoveStaged();
}

bool SaveTransaction::Relative(const std::filesystem::path& file, std::string& relative, std::ostream& log)
{
    const std::filesystem::path base = journalFile.parent_path().lexically_normal();
    const std::filesystem::path inside = file.lexically_normal().lexically_relative(base.empty() ? "." : base);
    relative = inside.generic_string();
    if (!PathProblem(relative).empty())
    {
        log << "Cannot save " << file.string() << " with " << journalFile.string() << std::endl;
        good = false;
        return false;
    }
    // A folder on the way that is a link leads somewhere else: nothing is staged through it.
    if (const auto link =
            LinkOnTheWay(base.empty() ? std::filesystem::path(".") : base, FolderOf(relative), places))
    {
        log << "Cannot save " << file.string() << ": " << link->string() << " is a symbolic link"
            << std::endl;
        good = false;
        return false;
    }
    return true;
}

bool SaveTransaction::Write(const std::filesystem::path& file, std::string_view data, std::ostream& log)
{
    const WholeFile one{file, data};
    return WriteAll(std::span<const WholeFile>(&one, 1), log);
}

bool SaveTransaction::WriteAll(std::span<const WholeFile> files, std::ostream& log, size_t* failed)
{
    if (!good) return true; // nothing of this save will be written: its failure is told already
    std::vector<Entry> staged(files.size());
    std::vector<char> written(files.size(), 0);
    std::vector<std::error_code> reasons(files.size());
    for (size_t i = 0; i < files.size(); i++)
    {
        if (!Relative(files[i].file, staged[i].relative, log))
        {
            if (failed) *failed = i;
            return false;
        }
        staged[i].file = files[i].file;
    }
    std::atomic<size_t> next{0};
    auto write = [&]()
    {
        for (size_t i = next++; i < files.size(); i = next++)
        {
            // Something other than a file in the way could not be replaced once the save counts:
            // it fails the save now, while the previous one still stands.
            std::error_code ec;
            const std::filesystem::file_status status = std::filesystem::symlink_status(files[i].file, ec);
            // A link is replaced by the file, as a rename does; nothing is written through it.
            const bool replaceable =
                status.type() == std::filesystem::file_type::not_found ||
                (!ec && (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)));
            if (!replaceable)
                reasons[i] = ec ? ec
                                : std::make_error_code(std::filesystem::is_directory(status)
                                                           ? std::errc::is_a_directory
                                                           : std::errc::file_exists);
            written[i] = replaceable && WriteAndSync(Staged(files[i].file), files[i].data, &reasons[i], files[i].file);
        }
    };
    RunShared(std::min(files.size(), kWritersAtOnce), write);

    // What was staged is kept (and removed if the save does not count); what failed is told.
    for (size_t i = 0; i < files.size(); i++)
    {
        if (written[i])
        {
            entries.push_back(std::move(staged[i]));
            continue;
        }
        log << "Failed to open file for writing: " << files[i].file.string() << " (" << reasons[i].message()
            << ")" << std::endl;
        obstacles.push_back({files[i].file, reasons[i]});
        std::error_code ec;
        std::filesystem::remove(Staged(files[i].file), ec);
        if (good && failed) *failed = i;
        good = false;
    }
    return good;
}

bool SaveTransaction::Patch(const std::filesystem::path& file, uint64_t offset, std::string bytes, std::ostream& log)
{
    if (!good) return true;
    Entry entry;
    if (!Relative(file, entry.relative, log)) return false;
    entry.file = file;
    entry.whole = false;
    entry.offset = offset;
    entry.bytes = std::move(bytes);
    entries.push_back(std::move(entry));
    return true;
}

void SaveTransaction::RemoveStaged()
{
    for (const Entry& entry : entries)
        if (entry.whole)
        {
            std::error_code ec;
            std::filesystem::remove(Staged(entry.file), ec);
        }
}

bool SaveTransaction::Commit(std::ostream& log)
{
    if (committed) return true;
    std::error_code inPlace;
    if (earlierSaveUnfinished ||
        std::filesystem::exists(std::filesystem::symlink_status(journalFile, inPlace)))
    {
        log << "An earlier save is not finished yet: " << journalFile.string() << std::endl;
        good = false;
    }
    if (!good)
    {
        log << "The save was not written: every file keeps the previous save" << std::endl;
        RemoveStaged();
        entries.clear();
        return false;
    }
    if (entries.empty())
    {
        committed = true;
        for (const auto& then : committedActions) then();
        return true;
    }

    // The save is held to the rules its journal is replayed by: a journal that a replay would
    // refuse is never written.
    std::vector<JournalEntry> listed;
    listed.reserve(entries.size());
    for (const Entry& entry : entries)
        listed.push_back({entry.relative, entry.whole, entry.offset, entry.whole ? 0 : entry.bytes.size()});
    if (const std::string problem = CheckEntries(journalFile.parent_path(), listed, rules, places);
        !problem.empty())
    {
        log << "Cannot save with " << journalFile.string() << ": " << problem << std::endl;
        log << "The save was not written: every file keeps the previous save" << std::endl;
        RemoveStaged();
        entries.clear();
        return false;
    }

    std::string journal(kMagic);
    Put<uint32_t>(journal, static_cast<uint32_t>(entries.size()));
    for (const Entry& entry : entries)
    {
        journal.push_back(entry.whole ? 'W' : 'P');
        Put<uint32_t>(journal, static_cast<uint32_t>(entry.relative.size()));
        journal += entry.relative;
        if (!entry.whole)
        {
            Put<uint64_t>(journal, entry.offset);
            Put<uint64_t>(journal, entry.bytes.size());
            journal += entry.bytes;
        }
    }
    Put<uint64_t>(journal, Fnv1a(journal));

    // From the moment the journal is in place, the new save is the one that counts.
    if (std::error_code why; !WriteFileAtomic(journalFile, journal, log, &why))
    {
        obstacles.push_back({journalFile, why});
        log << "The save was not written: every file keeps the previous save" << std::endl;
        RemoveStaged();
        entries.clear();
        return false;
    }
    committed = true;
    for (const auto& then : committedActions) then();

    std::vector<Parsed> parsed;
    parsed.reserve(entries.size());
    for (const Entry& entry : entries)
        parsed.push_back({entry.file, entry.whole, entry.offset, entry.bytes});
    if (!Apply(parsed, log, &obstacles))
    {
        log << "The save is finished when the game opens it next: " << journalFile.string() << std::endl;
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(journalFile, ec);
    SyncFolder(journalFile.parent_path());
    return true;
}

namespace
{
// Reads a journal's entries front to back: empty when it is whole, else why it is not.
std::string ParseJournal(const std::string& text, const std::filesystem::path& base,
                         std::vector<Parsed>& entries, std::vector<JournalEntry>& listed)
{
    if (text.size() < kMagic.size() + 4 + 8) return "it is cut short";
    const std::string_view body = std::string_view(text).substr(0, text.size() - 8);
    Cursor hash{std::string_view(text), text.size() - 8};
    if (body.substr(0, kMagic.size()) != kMagic || hash.Get<uint64_t>() != Fnv1a(body))
        return "its checksum does not match";
    Cursor in{body, kMagic.size()};
    const uint32_t count = in.Get<uint32_t>();
    for (uint32_t i = 0; i < count; ++i)
    {
        const char kind = static_cast<char>(in.Get<uint8_t>());
        const std::string_view relative = in.Take(in.Get<uint32_t>());
        if (!in.good || (kind != 'W' && kind != 'P')) return "an entry cannot be read";
        Parsed entry;
        entry.file = base / std::filesystem::path(std::string(relative));
        entry.whole = kind == 'W';
        if (!entry.whole)
        {
            entry.offset = in.Get<uint64_t>();
            entry.bytes = in.Take(in.Get<uint64_t>());
        }
        if (!in.good) return "an entry cannot be read";
        entries.push_back(entry);
        listed.push_back({std::string(relative), entry.whole, entry.offset, entry.bytes.size()});
    }
    if (in.at != body.size()) return "bytes follow its last entry";
    return {};
}

// Reads the journal in place and checks every entry: empty when it is a journal a save can have
// written (its entries then in `entries` and `listed`, pointing into `text`), else why not.
std::string ReadChecked(const std::filesystem::path& journalFile, uintmax_t maxJournalBytes,
                        const JournalRules& rules, const LinkedPlaces& places, std::string& text,
                        std::vector<Parsed>& entries, std::vector<JournalEntry>& listed)
{
    // Anything that is not a readable journal of a size a save can make (a folder or a link in its
    // place, a file grown past what a save stages) is refused like a damaged one.
    ReadFailure failure = ReadFailure::None;
    std::optional<std::string> read = ReadWholeFile(journalFile, maxJournalBytes, &failure);
    if (!read) return DescribeReadFailure(failure);
    text = std::move(*read);
    const std::filesystem::path base = journalFile.parent_path();
    std::string problem = ParseJournal(text, base, entries, listed);
    // Every entry is checked before any is replayed: a journal is replayed whole or not at all.
    if (problem.empty()) problem = CheckEntries(base, listed, rules, places);
    return problem;
}
} // namespace

std::string SaveTransaction::JournalProblem(const std::filesystem::path& journalFile, uintmax_t maxJournalBytes,
                                            const JournalRules& rules, const LinkedPlaces& places)
{
    std::string text;
    std::vector<Parsed> entries;
    std::vector<JournalEntry> listed;
    return ReadChecked(journalFile, maxJournalBytes, rules, places, text, entries, listed);
}

std::optional<std::vector<JournalEntry>>
SaveTransaction::ReadEntries(const std::filesystem::path& journalFile, uintmax_t maxJournalBytes)
{
    const std::optional<std::string> text = ReadWholeFile(journalFile, maxJournalBytes);
    if (!text) return std::nullopt;
    std::vector<Parsed> entries;
    std::vector<JournalEntry> listed;
    if (!ParseJournal(*text, journalFile.parent_path(), entries, listed).empty()) return std::nullopt;
    return listed;
}

SaveTransaction::Recovery SaveTransaction::Recover(const std::filesystem::path& journalFile,
                                                   const std::vector<std::filesystem::path>& sweepFolders,
                                                   std::ostream& log, uintmax_t maxJournalBytes,
                                                   const JournalRules& rules, const LinkedPlaces& places,
                                                   std::vector<SaveObstacle>* obstacles)
{
    std::error_code ec;
    std::filesystem::path unfinished = journalFile;
    unfinished += ".tmp";
    std::filesystem::remove(unfinished, ec); // a journal cut while written: the save never counted
    const std::filesystem::path base = journalFile.parent_path();

    const auto sweep = [&]
    {
        for (const std::filesystem::path& folder : sweepFolders)
        {
            // A folder reached through a link is not the game's: nothing in it is removed.
            const std::filesystem::path inside = folder.lexically_normal().lexically_relative(
                base.empty() ? std::filesystem::path(".") : base.lexically_normal());
            const std::string relative = inside == "." ? std::string() : inside.generic_string();
            if (!relative.empty() && (!PathProblem(relative).empty() || LinkOnTheWay(base, relative, places)))
                continue;
            std::error_code listing;
            std::filesystem::directory_iterator it(folder, listing);
            if (listing) continue;
            std::vector<std::filesystem::path> leftovers;
            for (const std::filesystem::directory_iterator end; it != end; it.increment(listing))
            {
                if (listing) break;
                const std::string name = it->path().filename().string();
                const std::string_view suffix = kStagedSuffix;
                if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                    leftovers.push_back(it->path());
            }
            for (const std::filesystem::path& leftover : leftovers)
                std::filesystem::remove(leftover, listing);
        }
    };

    if (!std::filesystem::exists(std::filesystem::symlink_status(journalFile, ec)))
    {
        sweep();
        return Recovery::NoJournal;
    }

    std::string text;
    std::vector<Parsed> entries;
    std::vector<JournalEntry> listed;
    const std::string problem = ReadChecked(journalFile, maxJournalBytes, rules, places, text, entries, listed);
    if (!problem.empty())
    {
        // A journal a save wrote is whole and keeps to the rules unless the disk damaged it, or it
        // did not come from the game: it is kept for a person to look at, and the files stay as
        // they are.
        log << "Found a damaged save journal: " << journalFile.string() << " (" << problem << ")"
            << std::endl;
        SetAsideBadFile(journalFile);
        return Recovery::SetAside;
    }
    if (!Apply(entries, log, obstacles))
    {
        // Still the save that counts: it stays in place for the next try, and no later save may
        // replace it.
        log << "Failed to finish an interrupted save: " << journalFile.string() << std::endl;
        return Recovery::Unfinished;
    }
    std::filesystem::remove(journalFile, ec);
    SyncFolder(journalFile.parent_path());
    sweep();
    log << "Finished an interrupted save: " << journalFile.string() << std::endl;
    return Recovery::Finished;
}
SaveTransaction::SetAsideOutcome SaveTransaction::SetAside(const std::filesystem::path& journalFile,
                                                           const FinishNow& finishNow, const KeepJournal& keep,
                                                           std::ostream& log, uintmax_t maxJournalBytes,
                                                           const JournalRules& rules, const LinkedPlaces& places,
                                                           bool finishWholeFirst)
{
    SetAsideOutcome outcome;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(journalFile, ec))) return outcome;
    std::string text;
    std::vector<Parsed> entries;
    std::vector<JournalEntry> listed;
    if (!ReadChecked(journalFile, maxJournalBytes, rules, places, text, entries, listed).empty())
    {
        outcome.result = SetAsideOutcome::Result::Damaged;
        return outcome;
    }
    // The way may be clear by now: then nothing is given up.
    std::vector<SaveObstacle> obstacles;
    if (!finishWholeFirst)
    {
        // Only what must be finished now is tried.
        std::vector<Parsed> now;
        for (size_t i = 0; i < entries.size(); ++i)
            if (finishNow(listed[i])) now.push_back(entries[i]);
        Apply(now, log, &obstacles);
    }
    else if (Apply(entries, log, &obstacles))
    {
        std::filesystem::remove(journalFile, ec);
        SyncFolder(journalFile.parent_path());
        log << "Finished an interrupted save: " << journalFile.string() << std::endl;
        outcome.result = SetAsideOutcome::Result::Finished;
        return outcome;
    }
    // What must be finished now could not be: the journal stays, still the save that counts.
    for (size_t i = 0; i < entries.size(); ++i)
        if (finishNow(listed[i]))
            for (const SaveObstacle& obstacle : obstacles)
                if (obstacle.file == entries[i].file) outcome.obstacles.push_back(obstacle);
    if (!outcome.obstacles.empty())
    {
        outcome.result = SetAsideOutcome::Result::Blocked;
        return outcome;
    }
    // What is left behind holds the previous save, this one, or some of each. A staged file still
    // beside its place did not land (unless it holds what is there already); one gone did. A patch
    // whose bytes are in the file counts as landed: the bytes it replaced are known nowhere, and
    // taking it for landed can only mark the files as mixed, never miss a mix.
    bool landed = false;
    bool pending = false;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (finishNow(listed[i])) continue;
        const Parsed& entry = entries[i];
        if (entry.whole)
        {
            const std::filesystem::path staged = Staged(entry.file);
            if (!std::filesystem::exists(std::filesystem::symlink_status(staged, ec)))
                landed = true;
            else
            {
                const std::optional<std::string> now = ReadWholeFile(entry.file);
                const std::optional<std::string> next = ReadWholeFile(staged);
                if (!now || !next || *now != *next) pending = true;
            }
            continue;
        }
        const std::optional<bool> there = HoldsBytes(entry.file, entry.offset, entry.bytes);
        if (!there) continue; // a file that is gone holds neither save
        (*there ? landed : pending) = true;
    }
    outcome.mixed = landed && pending;
    if (!keep(text, outcome.mixed, outcome.obstacles))
    {
        outcome.result = SetAsideOutcome::Result::Blocked;
        return outcome;
    }
    std::filesystem::remove(journalFile, ec);
    if (ec)
    {
        log << "Failed to remove " << journalFile.string() << " (" << ec.message() << ")" << std::endl;
        outcome.obstacles.push_back({journalFile, ec});
        outcome.result = SetAsideOutcome::Result::Blocked;
        return outcome;
    }
    SyncFolder(journalFile.parent_path());
    log << "Set aside the save that could not be finished: " << journalFile.string()
        << (outcome.mixed ? " (the files it leaves mix two saves)" : "") << std::endl;
    outcome.result = SetAsideOutcome::Result::SetAside;
    return outcome;
}

SaveTransaction::Recovery SaveTransaction::FinishKept(const std::filesystem::path& keptJournal,
                                                      const std::filesystem::path& base, const Relocate& relocate,
                                                      std::ostream& log, uintmax_t maxJournalBytes,
                                                      const JournalRules& rules, const LinkedPlaces& places,
                                                      std::vector<SaveObstacle>* obstacles)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(keptJournal, ec))) return Recovery::NoJournal;
    ReadFailure failure = ReadFailure::None;
    const std::optional<std::string> text = ReadWholeFile(keptJournal, maxJournalBytes, &failure);
    std::string problem = text ? std::string() : DescribeReadFailure(failure);
    std::vector<Parsed> read;
    std::vector<JournalEntry> readListed;
    if (problem.empty()) problem = ParseJournal(*text, base, read, readListed);
    // Only the entries still to finish, where their files are now; every one checked before any
    // is replayed, as a journal in its place is.
    std::vector<Parsed> entries;
    std::vector<JournalEntry> listed;
    for (size_t i = 0; problem.empty() && i < read.size(); ++i)
    {
        const std::optional<std::string> moved = relocate(readListed[i]);
        if (!moved) continue;
        Parsed entry = read[i];
        entry.file = base / std::filesystem::path(*moved);
        entries.push_back(entry);
        JournalEntry shown = readListed[i];
        shown.relative = *moved;
        listed.push_back(std::move(shown));
    }
    if (problem.empty()) problem = CheckEntries(base, listed, rules, places);
    if (!problem.empty())
    {
        // Not a save the game can finish: the files it names stay as they are, and so does it.
        log << "The kept save cannot be finished: " << keptJournal.string() << " (" << problem << ")" << std::endl;
        return Recovery::SetAside;
    }
    if (!Apply(entries, log, obstacles))
    {
        log << "Failed to finish the kept save: " << keptJournal.string() << std::endl;
        return Recovery::Unfinished;
    }
    // Finished: once it is gone, the files are one save again. Killed before, it is finished again,
    // which changes nothing.
    std::filesystem::remove(keptJournal, ec);
    if (ec)
    {
        log << "Failed to remove " << keptJournal.string() << " (" << ec.message() << ")" << std::endl;
        if (obstacles) obstacles->push_back({keptJournal, ec});
        return Recovery::Unfinished;
    }
    SyncFolder(keptJournal.parent_path());
    log << "Finished the kept save: " << keptJournal.string() << std::endl;
    return Recovery::Finished;
}

std::string DescribeObstacle(const SaveObstacle& obstacle)
{
    std::string reason = obstacle.reason.message();
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return obstacle.file.string() + ": " + reason;
}

bool SaveFile(SaveTransaction* save, const std::filesystem::path& file, std::string_view data, std::ostream& log)
{
    return save ? save->Write(file, data, log) : WriteFileAtomic(file, data, log);
}

bool SaveFiles(SaveTransaction* save, std::span<const SaveTransaction::WholeFile> files, std::ostream& log,
               size_t* failed)
{
    if (save) return save->WriteAll(files, log, failed);
    for (size_t i = 0; i < files.size(); i++)
    {
        if (!WriteFileAtomic(files[i].file, files[i].data, log))
        {
            if (failed) *failed = i;
            return false;
        }
    }
    return true;
}
} // namespace Torvane
