#pragma once
// Clipboard contents a careless mail program or a malicious sender can produce, each with the
// failure a careful reader must answer with. Shared by the library's and the window's tables.

#include <string>
#include <vector>

#include "age/age.h"
#include "age/armor.h"
#include "age/failure.h"
#include "age/repair.h"

namespace hostile {

inline constexpr std::string_view kPassphrase = "secret";

struct HostileInput {
    std::string name;
    std::string text;       // UTF-8, as the window hands it to Code 2
    bool code2;             // holds a BEGIN line, so the window takes the Code 2 path
    age::Failure expected;  // for Code 2; the Code 1 path refuses every password
};

inline std::string Armoured(std::string_view file) {
    return age::Armor(age::AsBytes(file), "\r\n");
}

// 43 'A's decode to 32 zero bytes canonically; 22 to 16.
inline const std::string kZeroMac(43, 'A');
inline const std::string kZeroSalt(22, 'A');

inline std::string HeaderWithStanzas(std::size_t count) {
    std::string file = "age-encryption.org/v1\n";
    for (std::size_t i = 0; i < count; ++i) {
        file += "-> X\n\n";
    }
    return file + "--- " + kZeroMac + "\n" + std::string(32, '\0');
}

inline std::string ScryptHeader(std::string_view workFactor) {
    return "age-encryption.org/v1\n-> scrypt " + kZeroSalt + " " + std::string(workFactor) + "\n" +
           kZeroMac + "\n--- " + kZeroMac + "\n" + std::string(32, '\0');
}

// A real message sealed at a low work factor, to be cut or stretched.
inline std::string SealedBinary(std::size_t plaintextSize) {
    const std::string plaintext(plaintextSize, 'm');
    const auto sealed = age::EncryptBinary(age::AsBytes(plaintext), kPassphrase, 10);
    return sealed.ok() ? std::string(age::AsText(sealed.value())) : std::string();
}

inline std::vector<HostileInput> HostileInputs() {
    using age::Failure;
    std::vector<HostileInput> inputs;
    inputs.push_back({"100 MB of text", std::string(100 << 20, 'x'), false, Failure::kArmor});
    inputs.push_back({"one 10 MB line of armour",
                      "-----BEGIN AGE ENCRYPTED FILE-----\r\n" + std::string(10 << 20, 'A') +
                          "\r\n-----END AGE ENCRYPTED FILE-----\r\n",
                      true, Failure::kHeader});
    std::string begins;
    for (int i = 0; i < 200000; ++i) {
        begins += "-----BEGIN AGE ENCRYPTED FILE-----\r\n";
    }
    inputs.push_back({"200 000 BEGIN lines and no END", std::move(begins), true, Failure::kArmor});
    std::string withNul = Armoured(SealedBinary(100));
    withNul.insert(40, 3, '\0');
    inputs.push_back({"NUL bytes inside the armour", withNul, true, Failure::kArmor});
    inputs.push_back(
        {"ten thousand stanzas", Armoured(HeaderWithStanzas(10000)), true, Failure::kHeader});
    inputs.push_back({"a stanza line of 1 MB",
                      Armoured("age-encryption.org/v1\n-> " + std::string(1 << 20, 'a') +
                               "\n\n--- " + kZeroMac + "\n"),
                      true, Failure::kHeader});
    for (const char* factor : {"23", "30", "64"}) {
        inputs.push_back({std::string("work factor ") + factor, Armoured(ScryptHeader(factor)),
                          true, Failure::kWorkFactorTooHigh});
    }
    const std::string armour = Armoured(SealedBinary(1000));
    inputs.push_back(
        {"armour cut in half", armour.substr(0, armour.size() / 2), true, Failure::kArmor});
    std::string big = Armoured(SealedBinary(size_t(37) << 20));
    big[big.size() / 2] = big[big.size() / 2] == 'A' ? 'B' : 'A';
    inputs.push_back(
        {"armour of 50 MB, changed in the middle", std::move(big), true, Failure::kPayload});
    const std::string chunked = SealedBinary(3 * 65536 + 100);
    const std::size_t payloadStart = chunked.size() - (16 + 3 * 65552 + 116);
    for (std::size_t chunks = 0; chunks <= 3; ++chunks) {
        inputs.push_back({"payload cut after " + std::to_string(chunks) + " chunks",
                          Armoured(chunked.substr(0, payloadStart + 16 + chunks * 65552)), true,
                          Failure::kPayload});
    }
    return inputs;
}

}  // namespace hostile
