/*
 * Overwrites the storage of strings with zeros before it goes back to the allocator.
 * ReplaceInPlace relies on Release, and Release on WipeMemory, and a wipe happens just when the
 * string is the sole holder of its storage.
 */
#include "platform/wipe.h"

#include <algorithm>
#include <atomic>

namespace platform {

void WipeMemory(void* data, std::size_t size) {
    auto* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = 0;
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void Release(QString& text) {
    if (text.isDetached()) {
        QArrayDataPointer<char16_t>& d = text.data_ptr();
        // The text may begin past the front of its allocation, so step back over the free space;
        // the capacity counts char16_t units.
        WipeMemory(d.data() - d.freeSpaceAtBegin(),
                   std::size_t(d.constAllocatedCapacity()) * sizeof(char16_t));
    }
    text = QString();
}

// Grown to twice the size it needs, as Qt grows a string typed into a character at a time.
void ReplaceInPlace(QString& text, qsizetype from, qsizetype length, QStringView with) {
    const qsizetype size = text.size() - length + with.size();
    if (text.isDetached() && size - text.size() <= text.data_ptr().freeSpaceAtEnd()) {
        text.replace(from, length, with.data(), with.size());
        return;
    }
    QString grown;
    grown.reserve(std::max<qsizetype>(size, 2 * text.size()));
    grown.append(QStringView(text).first(from));
    grown.append(with);
    grown.append(QStringView(text).sliced(from + length));
    // Comes after the last append, since those read the old storage.
    Release(text);
    text = std::move(grown);
}

}  // namespace platform
