#include "engine/SaveTransaction.h"

#include "engine/Fnv1a.h"
#include "engine/SafeFile.h"
#include "engine/SharedWork.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <system_error>

namespace Torvane
{
namespace
{
constexpr std::string_view kMagic = "CDKSAVE1";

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

// A path from the journal may only name something inside the journal's folder.
bool SafeRelative(std::string_view text)
{
    if (text.empty() || text.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(text)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const std::filesystem::path& part : path)
        if (part == ".." || part == ".") return false;
    return true;
}

bool WriteInPlace(const std::filesystem::path& file, uint64_t offset, std::string_view bytes)
{
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) return false;
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const bool written = static_cast<bool>(out);
    out.close();
    return written && SyncFile(file);
}

struct Parsed
{
    std::filesystem::path file;
    bool whole = true;
    uint64_t offset = 0;
    std::string_view bytes;
};

// Puts every entry in place; repeating it is harmless. False when one could not be.
bool Apply(const std::vector<Parsed>& entries, std::ostream& log)
{
    bool ok = true;
    std::set<std::filesystem::path> folders;
    for (const Parsed& entry : entries)
    {
        std::error_code ec;
        if (entry.whole)
        {
            const std::filesystem::path staged = Staged(entry.file);
            // Gone already: it was renamed into place before the save was cut.
            if (!std::filesystem::exists(staged, ec)) continue;
            std::filesystem::rename(staged, entry.file, ec);
            if (ec)
            {
                log << "Failed to replace file: " << entry.file.string() << " (" << ec.message() << ")" << std::endl;
                ok = false;
            }
            folders.insert(entry.file.parent_path());
        }
        else if (!std::filesystem::exists(entry.file, ec))
            log << "Skipped the save of a file that is gone: " << entry.file.string() << std::endl;
        else if (!WriteInPlace(entry.file, entry.offset, entry.bytes))
        {
            log << "Failed to write into file: " << entry.file.string() << std::endl;
            ok = false;
        }
    }
    for (const std::filesystem::path& folder : folders)
        SyncFolder(folder);
    return ok;
}
} // namespace

SaveTransaction::SaveTransaction(std::filesystem::path journalFile) : journalFile(std::move(journalFile)) {}

SaveTransaction::~SaveTransaction()
{
    if (!committed) RemoveStaged();
}

bool SaveTransaction::Relative(const std::filesystem::path& file, std::string& relative, std::ostream& log)
{
    const std::filesystem::path base = journalFile.parent_path().lexically_normal();
    const std::filesystem::path inside = file.lexically_normal().lexically_relative(base.empty() ? "." : base);
    relative = inside.generic_string();
    if (!SafeRelative(relative))
    {
        log << "Cannot save " << file.string() << " with " << journalFile.string() << std::endl;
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
            const bool replaceable = status.type() == std::filesystem::file_type::not_found ||
                                     (!ec && std::filesystem::is_regular_file(status));
            written[i] = replaceable && WriteAndSync(Staged(files[i].file), files[i].data);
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
        log << "Failed to open file for writing: " << files[i].file.string() << std::endl;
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
    if (!WriteFileAtomic(journalFile, journal, log))
    {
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
    if (!Apply(parsed, log))
    {
        log << "The save is finished when the game opens it next: " << journalFile.string() << std::endl;
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(journalFile, ec);
    SyncFolder(journalFile.parent_path());
    return true;
}

bool SaveTransaction::Recover(const std::filesystem::path& journalFile,
                              const std::vector<std::filesystem::path>& sweepFolders, std::ostream& log,
                              uintmax_t maxJournalBytes)
{
    std::error_code ec;
    std::filesystem::path unfinished = journalFile;
    unfinished += ".tmp";
    std::filesystem::remove(unfinished, ec); // a journal cut while written: the save never counted

    const auto sweep = [&]
    {
        for (const std::filesystem::path& folder : sweepFolders)
        {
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

    if (!std::filesystem::exists(journalFile, ec))
    {
        sweep();
        return true;
    }

    // Anything that is not a readable journal of a size a save can make (a folder in its place, a
    // file grown past what a save stages) is refused like a damaged one.
    const std::optional<std::string> text = ReadWholeFile(journalFile, maxJournalBytes);
    std::vector<Parsed> entries;
    bool whole = text && text->size() >= kMagic.size() + 4 + 8;
    if (whole)
    {
        const std::string_view body = std::string_view(*text).substr(0, text->size() - 8);
        Cursor hash{std::string_view(*text), text->size() - 8};
        whole = body.substr(0, kMagic.size()) == kMagic && hash.Get<uint64_t>() == Fnv1a(body);
        Cursor in{body, kMagic.size()};
        const uint32_t count = in.Get<uint32_t>();
        const std::filesystem::path base = journalFile.parent_path();
        for (uint32_t i = 0; whole && i < count; ++i)
        {
            Parsed entry;
            const char kind = static_cast<char>(in.Get<uint8_t>());
            const std::string_view relative = in.Take(in.Get<uint32_t>());
            whole = in.good && (kind == 'W' || kind == 'P') && SafeRelative(relative);
            if (!whole) break;
            entry.file = base / std::filesystem::path(std::string(relative));
            entry.whole = kind == 'W';
            if (!entry.whole)
            {
                entry.offset = in.Get<uint64_t>();
                entry.bytes = in.Take(in.Get<uint64_t>());
            }
            whole = in.good;
            entries.push_back(entry);
        }
        whole = whole && in.good && in.at == body.size();
    }
    if (!whole)
    {
        // Written aside and renamed, a journal is whole unless the disk damaged it: it is kept for
        // a person to look at, and the files stay as they are.
        log << "Found a damaged save journal: " << journalFile.string() << std::endl;
        SetAsideBadFile(journalFile);
        return false;
    }
    if (!Apply(entries, log))
    {
        log << "Failed to finish an interrupted save: " << journalFile.string() << std::endl;
        return false;
    }
    std::filesystem::remove(journalFile, ec);
    SyncFolder(journalFile.parent_path());
    sweep();
    log << "Finished an interrupted save: " << journalFile.string() << std::endl;
    return true;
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
