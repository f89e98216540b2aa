#pragma once
// Writes a set of files as one save: after a crash or a kill at any point, either every file holds
// what the previous save wrote or every file holds what this one wrote, never a mix (a chest
// holding an item the inventory holds too, or neither holding it).
//
// How: every whole file is first written beside its target as "<file>.saving" and flushed; the
// bytes rewritten in place inside existing files are kept in memory. Then the journal is written
// (aside and renamed into place, so it appears whole or not at all): its appearance is the moment
// the new save counts. Then each "<file>.saving" is renamed over its file, the in-place bytes are
// written and flushed, and the journal is removed. Opening the saves again first calls Recover: a
// journal there is finished (renaming what is left, rewriting the in-place bytes, both harmless to
// repeat); without a journal the save never counted and its "<file>.saving" files are removed.
//
// Journal (little-endian): "CDKSAVE1", u32 entry count, the entries, then a u64 FNV-1a hash of
// every byte before it. Entry: u8 kind ('W' a whole file, 'P' bytes in place), u32 path length and
// the path (UTF-8, relative to the journal's folder, '/' separated); a 'P' entry then has a u64
// offset, a u64 length and the bytes.
//
// A good hash says only that the journal is whole, not that a save wrote it. So every entry is
// checked before any is replayed, and a journal with one entry that a save could not have written
// is refused whole and kept aside: a path that is not plainly inside the journal's folder (absolute,
// with an empty, "." or ".." part, a backslash or a control character), one reached through a
// symbolic link below that folder (but for the folders named as the player's places, see
// LinkedPlaces), a patch of something that is not a regular file, a whole file over a folder or
// staged as anything but a file, and whatever the game's rules (JournalRules) refuse, such as a
// patch past the end of a file of fixed size. A save is checked by the same rules before its
// journal is written, so a journal the game wrote always passes.
//
// A journal that is whole but cannot be replayed now (a file that cannot be written, a full disk)
// is still the save that counts: it stays in place, and no later save may replace it. A save
// begun while it is there writes nothing (its caller finishes the old one first, see Recover).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Torvane
{
// A file a save could not write, and the system's reason ("permission denied", "no space left on
// device"): what the player is told, so that they can clear the way.
struct SaveObstacle
{
    std::filesystem::path file;
    std::error_code reason;
};
// "<file>: <reason>", for the log.
std::string DescribeObstacle(const SaveObstacle& obstacle);

// One entry of a save as its journal lists it.
struct JournalEntry
{
    std::string relative; // '/'-separated, relative to the journal's folder
    bool whole = true;    // a whole file, else a patch
    uint64_t offset = 0;  // a patch's place and length
    uint64_t length = 0;
};
// What a game's saves may hold beyond what every journal must: why `entries` cannot be one save,
// or empty when they can. Without rules, a patch must lie inside the file as it is (it never makes
// a file grow).
using JournalRules = std::function<std::string(std::span<const JournalEntry> entries)>;
// Folders below the journal's folder ('/'-separated, e.g. "Worlds") that stand for where the player
// chose to keep part of the saves: each may itself be a symbolic link (to a folder on another
// disk) and is followed; nothing below it is. The journal's own folder, and any folder above it,
// may always be a link.
using LinkedPlaces = std::vector<std::string>;

class SaveTransaction
{
public:
    // Every file of the save must lie inside the journal's folder, reached through no link below it
    // but `places`. A journal already in place is an earlier save that has not finished: this one
    // then stages nothing and its Commit writes nothing.
    explicit SaveTransaction(std::filesystem::path journalFile, JournalRules rules = {},
                             LinkedPlaces places = {});
    ~SaveTransaction(); // a transaction never committed removes what it staged
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // Stages a whole new content for `file` (written to disk now, beside it). False, with a line
    // on `log`, when it could not be: the transaction is then spoilt and Commit writes nothing.
    // Once spoilt, further files are not staged (and report no failure of their own).
    bool Write(const std::filesystem::path& file, std::string_view data, std::ostream& log = std::cout);
    // A whole file's new content, for WriteAll.
    struct WholeFile
    {
        std::filesystem::path file;
        std::string_view data;
    };
    // Stages several whole files as Write does, in that order, up to kWritersAtOnce of them
    // written and flushed at once: a large save mostly waits for the disk to take each file, and
    // those waits overlap, on a single processor as well. False, with a line on `log` for each
    // file that could not be staged, and the transaction spoilt, when any could not be; `failed`,
    // when given, is then set to the first of them.
    bool WriteAll(std::span<const WholeFile> files, std::ostream& log = std::cout, size_t* failed = nullptr);
    static constexpr size_t kWritersAtOnce = 4;
    // Stages bytes to be rewritten in place at `offset` of the existing `file`.
    bool Patch(const std::filesystem::path& file, uint64_t offset, std::string bytes, std::ostream& log = std::cout);
    // The rules the save is checked by when it is committed (the rules its journal is replayed by).
    void SetRules(JournalRules newRules) { rules = std::move(newRules); }
    // Runs `then` once the save counts (its journal is in place), e.g. to forget what is now saved.
    void OnCommitted(std::function<void()> then) { committedActions.push_back(std::move(then)); }
    // Marks the save as failed: Commit then writes nothing.
    void Spoil() { good = false; }
    // True when nothing failed so far.
    bool Good() const { return good; }
    // The files that could not be staged or put in place so far, each with the system's reason.
    const std::vector<SaveObstacle>& Obstacles() const { return obstacles; }
    bool Empty() const { return entries.empty(); }

    // Makes the save count and puts every file in place. False when the files were not replaced
    // (a staging step failed, the save breaks its rules, an earlier save's journal is still in
    // place, or the journal could not be written):
    // every file then holds the old save. Also false when the journal was written but a file could
    // not be put in place: the new save then counts and is finished by the next Recover.
    bool Commit(std::ostream& log = std::cout);

    // What Recover found.
    enum class Recovery
    {
        NoJournal, // the last save finished, or never counted (what it staged is removed)
        Finished,  // a save cut after it counted is finished now
        SetAside,  // a journal that a save cannot have written: kept as "<journal>.bad", no file changed
        Unfinished // a good journal that could not be replayed now: kept for the next try
    };
    // Finishes a save that was cut after its journal appeared, or removes what a save that never
    // counted left in `sweepFolders` ("*.saving" files). A journal that is not whole, is larger
    // than `maxJournalBytes` (the most a save can stage), or has an entry that a save checked by
    // `rules` could not have written, is refused whole before anything of it is replayed and set
    // aside.
    // An Unfinished journal stays in place, to be tried again; `obstacles` then gets the files that
    // could not be put in place and why.
    static Recovery Recover(const std::filesystem::path& journalFile,
                            const std::vector<std::filesystem::path>& sweepFolders = {},
                            std::ostream& log = std::cout, uintmax_t maxJournalBytes = kMaxJournalBytes,
                            const JournalRules& rules = {}, const LinkedPlaces& places = {},
                            std::vector<SaveObstacle>* obstacles = nullptr);

    // Giving up on a good journal that cannot be finished, so that it no longer keeps every later
    // save out: the entries `finishNow` picks are put in place now (all of them or the journal
    // stays), the others are left as the files hold them, and the journal leaves its place. Where
    // it goes is the caller's (`keep`, given the journal's bytes and whether the files it leaves
    // now mix the two saves); it is removed from its place only once `keep` says it is kept.
    struct SetAsideOutcome
    {
        enum class Result
        {
            Finished, // it could be finished after all: nothing was set aside
            SetAside, // finished in part, and moved out of the way
            Blocked,  // an entry to finish now could not be, or the journal could not be kept
            NoJournal,
            Damaged, // not a journal a save wrote: Recover sets it aside
        };
        Result result = Result::NoJournal;
        // Whether the files left out now hold some of this save and some of the one before: some
        // entry is in place (a staged file renamed, a patch's bytes there) while another is not.
        bool mixed = false;
        std::vector<SaveObstacle> obstacles;
    };
    using FinishNow = std::function<bool(const JournalEntry& entry)>;
    using KeepJournal = std::function<bool(std::string_view journal, bool mixed, std::vector<SaveObstacle>& obstacles)>;
    // `finishWholeFirst`: try the whole journal first, in case the way is clear by now. Not when
    // part of its files are known to be out of reach (a folder that is not there at all): each
    // of theirs would be skipped as done, and the journal taken for finished.
    static SetAsideOutcome SetAside(const std::filesystem::path& journalFile, const FinishNow& finishNow,
                                    const KeepJournal& keep, std::ostream& log = std::cout,
                                    uintmax_t maxJournalBytes = kMaxJournalBytes, const JournalRules& rules = {},
                                    const LinkedPlaces& places = {}, bool finishWholeFirst = true);

    // Finishes a journal that was set aside and kept away from its place (in the folder of the
    // files it left mixing two saves), once they can be written: the entries `relocate` gives a
    // path for (relative to `base`, the folder the journal's paths are relative to; the files may
    // have moved since) are put in place as Recover does, the others are not touched (they were
    // finished when it was set aside, and may hold a later save by now), and the kept journal is
    // removed. Finished when done; Unfinished when a file could not be put in place (`obstacles`
    // says which and why; the journal stays, for the next try); SetAside when it is not a journal
    // whose relocated entries a save could have written (left where it is, no file changed);
    // NoJournal when there is none.
    using Relocate = std::function<std::optional<std::string>(const JournalEntry& entry)>;
    static Recovery FinishKept(const std::filesystem::path& keptJournal, const std::filesystem::path& base,
                               const Relocate& relocate, std::ostream& log = std::cout,
                               uintmax_t maxJournalBytes = kMaxJournalBytes, const JournalRules& rules = {},
                               const LinkedPlaces& places = {}, std::vector<SaveObstacle>* obstacles = nullptr);
    // Why the journal in place is not one a save checked by `rules` can have written (as Recover
    // would refuse it), or empty when it is; nothing is replayed or moved.
    static std::string JournalProblem(const std::filesystem::path& journalFile,
                                      uintmax_t maxJournalBytes = kMaxJournalBytes, const JournalRules& rules = {},
                                      const LinkedPlaces& places = {});
    // The entries of the journal in place, read without checking or replaying anything; nothing
    // when there is none or it is not whole.
    static std::optional<std::vector<JournalEntry>> ReadEntries(const std::filesystem::path& journalFile,
                                                                uintmax_t maxJournalBytes = kMaxJournalBytes);

    static constexpr uintmax_t kMaxJournalBytes = uintmax_t{1} << 30;

    static constexpr const char* kStagedSuffix = ".saving";

private:
    struct Entry
    {
        std::filesystem::path file; // as given
        std::string relative;       // as written in the journal
        bool whole = true;
        uint64_t offset = 0;
        std::string bytes; // the in-place bytes of a patch
    };
    bool Relative(const std::filesystem::path& file, std::string& relative, std::ostream& log);
    void RemoveStaged();

    std::filesystem::path journalFile;
    JournalRules rules;
    LinkedPlaces places;
    bool earlierSaveUnfinished = false; // a journal was in place when this save began
    std::vector<Entry> entries;
    std::vector<SaveObstacle> obstacles;
    std::vector<std::function<void()>> committedActions;
    bool good = true;
    bool committed = false;
};

// A save file written on its own (aside and renamed, when `save` is null) or as part of a save.
bool SaveFile(SaveTransaction* save, const std::filesystem::path& file, std::string_view data,
              std::ostream& log = std::cout);
// Several, as SaveFile writes one (staged together with WriteAll as part of a save). False when any
// could not be written; `failed`, when given, is then set to the first of them.
bool SaveFiles(SaveTransaction* save, std::span<const SaveTransaction::WholeFile> files,
               std::ostream& log = std::cout, size_t* failed = nullptr);
} // namespace Torvane
