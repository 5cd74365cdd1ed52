#pragma once
// A key derivation run beside the caller's own work (scrypt takes most of a second; decoding or
// sealing the rest meanwhile costs no extra time). scrypt leaves copies of the passphrase on the
// stack of the thread it runs on, which the caller's scrub cannot reach: that thread scrubs its
// own before it ends.

#include <future>
#include <utility>

#include "age/secret_bytes.h"

namespace age {

template <class Derive>
auto Beside(Derive derive) {
    return std::async(std::launch::async | std::launch::deferred,
                      [derive = std::move(derive)]() mutable {
                          auto result = derive();
                          ScrubStack();
                          return result;
                      });
}

}  // namespace age
