#include "WholeLines.h"

#include <SFML/System/Err.hpp>

#include <atomic>
#include <iostream>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Torvane
{
namespace
{
// Made once and never destroyed: threads may still write while the process ends.
std::mutex& WriteLock()
{
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

// The buffers alive, by id, under WriteLock: where a thread that ends hands its unfinished lines.
std::unordered_map<uint64_t, std::streambuf*>& Live()
{
    static auto* const live = new std::unordered_map<uint64_t, std::streambuf*>;
    return *live;
}

std::atomic<uint64_t> lastId{0};

// Hands `count` bytes to the target and flushes it; the caller holds WriteLock.
bool HandOn(std::streambuf& target, const char* text, std::streamsize count)
{
    return target.sputn(text, count) == count && target.pubsync() == 0;
}

struct Unfinished
{
    uint64_t id = 0;
    std::string text;
};

// This thread's unfinished lines, one per buffer it has written to. A plain pointer, so that a
// write from a destructor run while the thread ends finds it gone rather than destroyed.
thread_local std::vector<Unfinished>* unfinished = nullptr;

// Hands the thread's unfinished lines on, ended, when the thread ends.
struct ThreadEnd
{
    void Arm() {}
    ~ThreadEnd()
    {
        std::vector<Unfinished>* const lines = std::exchange(unfinished, nullptr);
        if (!lines) return;
        {
            std::lock_guard lock(WriteLock());
            for (Unfinished& line : *lines)
            {
                if (line.text.empty()) continue;
                const auto it = Live().find(line.id);
                if (it == Live().end()) continue;
                line.text += '\n';
                HandOn(*it->second, line.text.data(), static_cast<std::streamsize>(line.text.size()));
            }
        }
        delete lines;
    }
};
thread_local ThreadEnd threadEnd;

std::string& UnfinishedLine(uint64_t id)
{
    if (!unfinished)
    {
        unfinished = new std::vector<Unfinished>;
        threadEnd.Arm();
    }
    for (Unfinished& line : *unfinished)
        if (line.id == id) return line.text;
    return unfinished->emplace_back(Unfinished{id, {}}).text;
}

// Hands on the whole lines at the start of `line` and keeps the rest.
bool HandOnWholeLines(std::streambuf& target, std::string& line)
{
    const size_t last = line.rfind('\n');
    if (last == std::string::npos) return true;
    const auto count = static_cast<std::streamsize>(last + 1);
    bool written = false;
    {
        std::lock_guard lock(WriteLock());
        written = HandOn(target, line.data(), count);
    }
    // A line that could not be written is dropped, as the stream it was written to would have.
    line.erase(0, last + 1);
    return written;
}
} // namespace

WholeLines::WholeLines(std::streambuf* target) : target(target), id(++lastId)
{
    setp(nullptr, nullptr);
    std::lock_guard lock(WriteLock());
    Live().emplace(id, target);
}

WholeLines::~WholeLines()
{
    std::lock_guard lock(WriteLock());
    Live().erase(id);
}

WholeLines::int_type WholeLines::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    std::string& line = UnfinishedLine(id);
    line += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n' && !HandOnWholeLines(*target, line)) return traits_type::eof();
    return c;
}

std::streamsize WholeLines::xsputn(const char* text, std::streamsize count)
{
    if (count <= 0) return 0;
    std::string& line = UnfinishedLine(id);
    line.append(text, static_cast<size_t>(count));
    if (std::char_traits<char>::find(text, static_cast<size_t>(count), '\n') != nullptr &&
        !HandOnWholeLines(*target, line))
        return 0;
    return count;
}

int WholeLines::sync()
{
    // Every whole line has been handed on already; the unfinished one waits for its end.
    return 0;
}

void WriteWholeLines()
{
    static WholeLines* const out = new WholeLines(std::cout.rdbuf());
    static WholeLines* const errors = new WholeLines(std::cerr.rdbuf());
    static WholeLines* const log = new WholeLines(std::clog.rdbuf());
    std::cout.rdbuf(out);
    std::cerr.rdbuf(errors);
    std::clog.rdbuf(log);
    sf::err().rdbuf(errors);
}
} // namespace Torvane
