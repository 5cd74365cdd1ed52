#pragma once
// Letting go of texts that may be secrets (a password, a message) so that no copy is left in
// freed memory. Qt shares a string's storage between its copies; the last holder to let go
// wipes it.

#include <QString>
#include <cstddef>
#include <utility>

namespace platform {

// Overwrites memory in a way the compiler may not leave out.
void WipeMemory(void* data, std::size_t size);

// Empties the string; when no other string shares its storage, that storage is wiped first, the
// whole of it, since an earlier, longer text may lie past the end of this one.
void Release(QString& text);

// What Release does to `text`, done to a string that `replace` would otherwise have to grow:
// the range [from, from + length) replaced by `with`, the old storage released, never given back
// unwiped by a reallocation.
void ReplaceInPlace(QString& text, qsizetype from, qsizetype length, QStringView with);

// A text that may be a secret on its way between owners (from a background task to a window):
// whichever path drops it, a result that arrived too late or one never delivered, lets go of it
// as Release does.
class SecretText {
  public:
    SecretText() = default;
    explicit SecretText(QString text) : text_(std::move(text)) {}
    SecretText(SecretText&& other) noexcept : text_(std::exchange(other.text_, QString())) {}
    SecretText& operator=(SecretText&& other) noexcept {
        if (this != &other) {
            Release(text_);
            text_ = std::exchange(other.text_, QString());
        }
        return *this;
    }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { Release(text_); }

    const QString& Text() const { return text_; }

  private:
    QString text_;
};

}  // namespace platform
