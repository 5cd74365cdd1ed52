/*
 * Looks for a secret's bytes by listing a process's mappings from /proc/PID/maps and reading them
 * through /proc/PID/mem. A Secret keeps its encoded forms in a mapping entered in a shared, locked
 * list; FindIn turns the forms into needles and has Search run on a separate thread, with a read
 * buffer entered in the same list. When the process is "self", the listed ranges are cut out of
 * each region first, so the scan finds neither its needles nor its own buffer. Matches come back
 * as addresses with mapping names, which Copies::Describe turns into text.
 */
#include "memory_scan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <alloca.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

// In a build with AddressSanitizer: where a block was allocated and freed.
extern "C" void __asan_describe_address(void* address) __attribute__((weak));

namespace memory_scan {
namespace {

// The scan's own memory, which holds the secrets looked for and what was read.
struct Range {
    std::uintptr_t from;
    std::uintptr_t to;
};

// Guards the list below, which the searching thread reads and changes while other threads may
// create or destroy a Secret.
std::mutex skippedLock;
std::vector<Range> skipped;

// Takes whole pages from mmap rather than the heap, so that no allocator data shares them. The
// size must not be zero, which mmap refuses.
void* MapSkipped(std::size_t size) {
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::runtime_error("mmap failed");
    }
    const std::lock_guard lock(skippedLock);
    const auto from = reinterpret_cast<std::uintptr_t>(memory);
    skipped.push_back({from, from + size});
    return memory;
}

// The size must be the one given to MapSkipped, since it bounds both the zeroing and the
// unmapping. The list entry is found by its start address alone.
void UnmapSkipped(void* memory, std::size_t size) {
    std::memset(memory, 0, size);
    munmap(memory, size);
    const std::lock_guard lock(skippedLock);
    const auto from = reinterpret_cast<std::uintptr_t>(memory);
    std::erase_if(skipped, [from](const Range& range) { return range.from == from; });
}

// The parts of [from, to) that are not the scan's own. The kernel merges a mapping of the scan's
// with anonymous neighbours of the same access into one line of the maps, such as a thread's
// stack or the sanitizer's stack frames: only the scan's own part of that line is left out.
std::vector<Range> Unskipped(std::uintptr_t from, std::uintptr_t to) {
    std::vector<Range> own;
    {
        const std::lock_guard lock(skippedLock);
        own = skipped;
    }
    // The sweep below needs ascending order. For [0, 100) with own ranges [20, 30) and [50, 120)
    // it yields [0, 20) and [30, 50); `at` then stands at 120, so no tail is added.
    std::sort(own.begin(), own.end(),
              [](const Range& a, const Range& b) { return a.from < b.from; });
    std::vector<Range> parts;
    std::uintptr_t at = from;
    for (const Range& range : own) {
        if (range.to <= at || range.from >= to) {
            continue;
        }
        if (range.from > at) {
            parts.push_back({at, range.from});
        }
        at = std::max(at, range.to);
    }
    if (at < to) {
        parts.push_back({at, to});
    }
    return parts;
}

struct Region {
    std::uintptr_t from;
    std::uintptr_t to;
    std::string name;
};

// Sanitizer shadow memory is terabytes of address space, almost none of it in use, and holds
// no data of the program's own.
constexpr std::uintptr_t kLargestRegion = std::uintptr_t(16) << 30;

// Despite the name, read-only regions are returned too when no file backs them.
std::vector<Region> WritableRegions(const std::string& process) {
    std::ifstream maps("/proc/" + process + "/maps");
    std::vector<Region> regions;
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, name;
        fields >> range >> permissions >> offset >> device >> inode;
        // Takes the rest of the line, so a path with spaces stays whole. An anonymous mapping has
        // nothing here and keeps an empty name.
        std::getline(fields >> std::ws, name);
        const auto dash = range.find('-');
        const std::uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
        const bool readable = !permissions.empty() && permissions[0] == 'r';
        const bool writable = permissions.size() > 1 && permissions[1] == 'w';
        const bool ofFile = !name.empty() && name[0] == '/';
        // The kernel's own mappings have names in brackets rather than paths, so the file test
        // does not catch them and they are named one by one.
        if (!readable || (!writable && ofFile) || to - from > kLargestRegion || name == "[vvar]" ||
            name == "[vsyscall]" || name == "[vdso]") {
            continue;
        }
        regions.push_back({from, to, name});
    }
    return regions;
}

constexpr std::size_t kPiece = 1 << 20;

// What one search reads with: /proc/PID/mem, and a buffer of the scan's own.
struct Reader {
    int memory;
    char* buffer;
    std::size_t bufferSize;
};

// Reads [part.from, part.to) in pieces that overlap by the needle's length, so a copy across
// two pieces is found once.
void SearchPart(const Reader& reader, const Range& part, const std::string& name,
                const std::vector<std::string_view>& needles,
                std::vector<std::vector<Copy>>& found) {
    // Each step is kPiece, but a read asks for up to the longest needle more. A 40-byte needle
    // starting 10 bytes before the end of a piece is therefore still whole in the buffer.
    for (std::uintptr_t at = part.from; at < part.to; at += kPiece) {
        const std::size_t want = std::min<std::uintptr_t>(reader.bufferSize, part.to - at);
        const ssize_t got = pread(reader.memory, reader.buffer, want, off_t(at));
        if (got <= 0) {
            break;  // unmapped meanwhile, or never readable
        }
        const std::string_view piece(reader.buffer, std::size_t(got));
        for (std::size_t n = 0; n < needles.size(); ++n) {
            const std::string_view needle = needles[n];
            // find() would match an empty needle at every offset. A Secret made from bytes has an
            // empty UTF-16 form, so this case does occur.
            if (needle.empty()) {
                continue;
            }
            // A match starting in the overlap is the next piece's.
            const std::size_t starts = std::min<std::size_t>(piece.size(), kPiece);
            for (std::size_t i = piece.find(needle); i != std::string_view::npos && i < starts;
                 i = piece.find(needle, i + 1)) {
                found[n].push_back({at + i, name});
            }
        }
    }
}

// `found` must already hold one list for each needle, in the same order.
void Search(const std::string& process, const std::vector<std::string_view>& needles,
            std::vector<std::vector<Copy>>& found) {
    std::size_t longest = 0;
    for (std::string_view needle : needles) {
        longest = std::max(longest, needle.size());
    }
    const std::size_t bufferSize = kPiece + longest;
    auto* buffer = static_cast<char*>(MapSkipped(bufferSize));
    const int memory = open(("/proc/" + process + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (memory < 0) {
        UnmapSkipped(buffer, bufferSize);
        throw std::runtime_error("cannot open /proc/" + process + "/mem");
    }
    const Reader reader{memory, buffer, bufferSize};
    // The skipped list holds addresses of this process, which mean nothing in another one, so it
    // is applied only under the name "self".
    const bool self = process == "self";
    for (const Region& region : WritableRegions(process)) {
        const std::vector<Range> parts =
            self ? Unskipped(region.from, region.to) : std::vector<Range>{{region.from, region.to}};
        for (const Range& part : parts) {
            SearchPart(reader, part, region.name, needles, found);
        }
    }
    close(memory);
    UnmapSkipped(buffer, bufferSize);
}

// A 40-byte form is searched by its last 24 bytes, a 31-byte form whole. For the longer forms the
// address reported is thus 16 bytes past the start of the copy.
std::string_view Findable(std::string_view form) {
    return form.size() >= 32 ? form.substr(16) : form;
}

std::string Where(const std::vector<Copy>& copies) {
    std::string where;
    for (const Copy& copy : copies) {
        char address[32];
        std::snprintf(address, sizeof address, "@%#llx",
                      static_cast<unsigned long long>(copy.address));
        where += (where.empty() ? "" : ", ") + (copy.mapping.empty() ? "anonymous" : copy.mapping) +
                 address;
    }
    return where;
}

// Must agree with the encoding branches in the constructor, because the mapping is sized from
// these lengths.
std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

// Goes over the text twice, first to size the mapping and then to encode straight into it, so no
// UTF-8 copy passes through the heap, where a scan would find it.
Secret::Secret(std::u16string_view text) {
    std::size_t utf8Size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, four
            // bytes in UTF-8. A high surrogate at the very end of the text is taken as it is,
            // three bytes.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        utf8Size += Utf8Length(c);
    }
    // UTF-16 comes first because the start of a mapping is aligned for char16_t, and UTF-8 after
    // it needs no alignment. The extra 16 bytes keep the size above zero for an empty text.
    mappingSize_ = utf8Size + 2 * text.size() + 16;
    mapping_ = MapSkipped(mappingSize_);
    utf16_ = static_cast<char16_t*>(mapping_);
    utf16Size_ = text.size();
    std::copy(text.begin(), text.end(), utf16_);
    utf8_ = reinterpret_cast<char*>(utf16_ + utf16Size_);
    char* out = utf8_;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    utf8Size_ = std::size_t(out - utf8_);
}

Secret::Secret(std::string_view bytes) {
    mappingSize_ = bytes.size() + 16;
    mapping_ = MapSkipped(mappingSize_);
    utf8_ = static_cast<char*>(mapping_);
    utf8Size_ = bytes.size();
    std::copy(bytes.begin(), bytes.end(), utf8_);
}

// Views taken from Utf8() or Utf16() dangle from here on.
Secret::~Secret() {
    UnmapSkipped(mapping_, mappingSize_);
}

// With MEMORY_SCAN_DESCRIBE set, AddressSanitizer tells on standard error where each copy's
// block came from: the way to find the code that left it.
void DescribeBlocks(const std::vector<Copy>& copies) {
    // The weak symbol is null when the sanitizer is not linked in, so it is tested before the
    // call.
    if (std::getenv("MEMORY_SCAN_DESCRIBE") == nullptr || __asan_describe_address == nullptr) {
        return;
    }
    for (const Copy& copy : copies) {
        __asan_describe_address(reinterpret_cast<void*>(copy.address));
    }
}

std::string Copies::Describe() const {
    DescribeBlocks(utf8);
    DescribeBlocks(utf16);
    return std::to_string(utf8.size()) + " UTF-8 (" + Where(utf8) + "), " +
           std::to_string(utf16.size()) + " UTF-16 (" + Where(utf16) + ")";
}

Copies Find(const Secret& secret) {
    return FindIn("self", secret);
}

// The search runs on a thread of its own, so that its calls overwrite nothing the caller's
// stack held.
Copies FindIn(const std::string& process, const Secret& secret) {
    const std::u16string_view utf16 = secret.Utf16();
    const std::string_view utf16Bytes(reinterpret_cast<const char*>(utf16.data()),
                                      utf16.size() * sizeof(char16_t));
    // Slot 0 is for UTF-8 and slot 1 for UTF-16, matching the order of the needles passed below.
    std::vector<std::vector<Copy>> found(2);
    std::exception_ptr failure;
    std::thread searcher([&] {
        // An exception leaving a thread's function would end the program, so it is carried over
        // and thrown again in the caller after the join.
        try {
            Search(process, {Findable(secret.Utf8()), Findable(utf16Bytes)}, found);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    searcher.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return {std::move(found[0]), std::move(found[1])};
}

// Must not be inlined: alloca memory is released when its function returns, so the pad needs a
// frame of its own. The volatile write after work() keeps that frame in place while work() runs.
__attribute__((noinline)) void RunDeep(const std::function<void()>& work) {
    constexpr std::size_t kDepth = 32 * 1024;
    auto* pad = static_cast<volatile char*>(alloca(kDepth));
    pad[0] = 0;
    work();
    pad[kDepth - 1] = pad[0];
}

std::u16string RandomText(std::size_t length, std::u16string_view alphabet) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    // Both bounds are inclusive, hence the minus one. An empty alphabet would wrap it to the
    // largest value, so the alphabet must not be empty.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::u16string text(length, u' ');
    for (char16_t& c : text) {
        c = alphabet[pick(random)];
    }
    return text;
}

// Writes through a volatile pointer, since plain stores to a string about to be destroyed could be
// optimized away. The length stays the same.
void Wipe(std::u16string& text) {
    volatile char16_t* units = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        units[i] = 0;
    }
}

void Wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = 0;
    }
}

}  // namespace memory_scan
