#pragma once
// Looks for copies of a secret in the whole writable memory of the test's own process: heap,
// stacks, freed blocks, thread arenas. A test hands a secret to the code, lets it finish, wipes
// its own copies and then expects none to be left. The secret looked for is kept in a mapping
// the scan skips, and memory is read through /proc/self/mem, so freed blocks are read without
// the sanitizers objecting.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace memory_scan {

// Where a copy was found: the address and the name of its mapping ("[heap]", "[stack]", "" for
// anonymous memory), for a message that says where to look.
struct Copy {
    std::uintptr_t address;
    std::string mapping;
};

// A text looked for in two forms, UTF-8 and UTF-16, held where no scan looks.
class Secret {
  public:
    explicit Secret(std::u16string_view text);
    // Bytes looked for as they are, such as a key; no UTF-16 form.
    explicit Secret(std::string_view bytes);
    ~Secret();
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    std::string_view Utf8() const { return {utf8_, utf8Size_}; }
    std::u16string_view Utf16() const { return {utf16_, utf16Size_}; }

  private:
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    char* utf8_ = nullptr;
    std::size_t utf8Size_ = 0;
    char16_t* utf16_ = nullptr;
    std::size_t utf16Size_ = 0;
};

struct Copies {
    std::vector<Copy> utf8;
    std::vector<Copy> utf16;

    std::size_t Count() const { return utf8.size() + utf16.size(); }
    // "2 UTF-8 ([heap], [stack]), 0 UTF-16", for failure messages.
    std::string Describe() const;
};

// Every copy of the secret in writable memory, and in read-only memory of no file (where a
// program may protect a secret). A freed block's allocator bookkeeping overwrites
// its first 16 bytes, so of a form at least 32 bytes long only the part after them is looked for:
// a copy in a freed block is found too.
[[nodiscard]] Copies Find(const Secret& secret);
// The same in another process ("1234"), which the caller may trace; "self" is this one.
[[nodiscard]] Copies FindIn(const std::string& process, const Secret& secret);

// Runs `work` 32 KiB further down the stack than the caller, out of reach of the caller's own
// later calls: what `work` leaves on the stack stays there for a scan to find. (Find itself reads
// memory from a thread of its own.)
void RunDeep(const std::function<void()>& work);

// A text of `length` characters drawn at random from `alphabet`, distinctive enough that no
// unrelated memory holds it by chance.
[[nodiscard]] std::u16string RandomText(std::size_t length, std::u16string_view alphabet);

// Overwrites a test's own copy, which would be found otherwise.
void Wipe(std::u16string& text);
void Wipe(std::string& text);

}  // namespace memory_scan
