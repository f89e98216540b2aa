#pragma once
// Helpers for files that hold the player's work: a save is written beside the old file, flushed
// to disk and renamed over it, so a crash or a full disk mid-write leaves either the old file or
// the new one, never a broken one.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Torvane
{
// Writes `data` to "<file>.tmp", flushes it and renames it over `file`, keeping the permissions
// `file` had. On failure prints
// "Failed to open file for writing: <file> (<why>)" (or the failing step) to `log`, removes the
// temporary file, leaves `file` as it was and returns false, with the system's reason in `why`.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::ostream& log = std::cout,
                     std::error_code* why = nullptr);

// Writes `data` to a new file at `path` and waits until it is on the disk. False on any failure,
// with the system's reason in `why`.
// Whatever was at `path` is replaced, never written into: a symbolic link, or a file with a second
// hard link (a backup's copy of a staged file), keeps what it held or led to.
// The new file takes the permissions of the file `replacing` (the file it is written to replace,
// when it is a file and not a link): a save keeps a file read-only that the player made so.
bool WriteAndSync(const std::filesystem::path& path, std::string_view data, std::error_code* why = nullptr,
                  const std::filesystem::path& replacing = {});

// One run of bytes to write at an offset of a file.
struct BytesAt
{
    uint64_t offset = 0;
    std::string_view bytes;
};
// Writes each run at its offset inside the existing regular file `file` and waits until it is on
// the disk. The file is never made, and never reached through a symbolic link: the open itself
// refuses one, so nothing can swap a link in between a check and the write. False on any failure,
// with the system's reason in `why`.
// A file with more than one hard link (a snapshot backup made with links, or a link to a file
// anywhere else) is not written in place, which would change every copy: the runs go into a
// private copy of it ("<file>.saving"), which is then renamed over it, so only this name gets
// the new bytes. A file the game may not write (a world received with read-only files) goes the
// same way when its folder may be written: it is replaced, not patched, and keeps its
// permissions. A copy left by a kill is an unfinished staged file like any other.
bool WriteInPlace(const std::filesystem::path& file, const std::vector<BytesAt>& runs,
                  std::error_code* why = nullptr);
inline constexpr const char* kPrivateCopySuffix = ".saving";

// The first folder or file on `path` below `root` that is a symbolic link, or nothing. `path` is
// `root` joined with more parts; `root` itself (and what lies above it) may be a link: the player
// may keep the whole saves folder on another disk. What does not exist yet is no link.
std::optional<std::filesystem::path> LinkBelow(const std::filesystem::path& root,
                                               const std::filesystem::path& path);
// Waits until what was written to the file, or to the folder's entries (renames), is on the disk.
bool SyncFile(const std::filesystem::path& file);
void SyncFolder(const std::filesystem::path& folder);

// Why ReadWholeFile gave nothing.
enum class ReadFailure
{
    None,
    Missing,    // nothing at that path
    NotAFile,   // a folder, a device or anything else that is not a regular file
    Unreadable, // the file is there but could not be read to its end
    TooLarge,   // larger than the most the file can hold: refused before any of it is read
    Link,       // a symbolic link: a save file is never read, nor written, through one
};
// "it is missing", "it is not a file", "it cannot be read", "it is larger than such a file can be",
// "it is a symbolic link".
const char* DescribeReadFailure(ReadFailure failure);

// The most any save file of the game is read up to when its reader names no smaller limit.
inline constexpr uintmax_t kMaxSaveFileBytes = 64u << 20;

// Whether a symbolic link at a file's own name is followed. A save file never is: a world folder
// received from someone else keeps its links, and one could lead anywhere on the disk. The
// player's settings and the game's assets may be links.
enum class Links
{
    Refuse,
    Follow,
};

// The whole file, or nothing (with the reason in `failure`) when it is missing, is not a regular
// file, is a symbolic link (unless `links` follows them), cannot be read, or holds more than
// `maxBytes`. Never throws: a folder, a link or an unreadable file where a save file should be is
// one more damaged file for the caller to refuse.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         uintmax_t maxBytes = kMaxSaveFileBytes,
                                         ReadFailure* failure = nullptr, Links links = Links::Refuse);

// The byte at each of `offsets` in an open file, each read on its own (nothing around it is read):
// -1 for an offset at or past the end. Nothing when the file cannot be opened, is a symbolic link
// or a read fails.
std::optional<std::vector<int>> ReadBytesAt(const std::filesystem::path& file, const std::vector<uint64_t>& offsets);

// A file that was refused as unreadable is moved to "<file>.bad" (replacing an older one) so
// that no later save can overwrite what the player had. A symbolic link is moved as the link (what
// it points to is not touched). Returns false when it could not be moved.
bool SetAsideBadFile(const std::filesystem::path& file);

// Whether a save may write `file` now: not over a file that was refused when it was read and could
// not be set aside (`refusedAndKept`), nor where its folder cannot be made. Each refusal is one
// line: the first on the standard output, a folder that cannot be made on `errors`.
bool MayWriteSaveFile(const std::filesystem::path& file, bool refusedAndKept, std::ostream& errors = std::cerr);
} // namespace Torvane
