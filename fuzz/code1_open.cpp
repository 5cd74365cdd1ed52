// Opening whatever text the clipboard holds as a Code 1 envelope, and sealing what the fuzzer
// makes up: reading the password back and opening always give the message and the password.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cipher/envelope.h"
#include "fuzz/check.h"

using namespace cipher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TextView received(reinterpret_cast<const char*>(data), size);

    const Text reference = ReadReferencePassword(received);
    Check(reference.size() == std::min(size, PasswordLength));
    Check(OpenEnvelope(Text(received)).size() == size);

    if (size >= PasswordLength) {
        const TextView password = received.substr(0, PasswordLength);
        const TextView message = received.substr(PasswordLength);
        const Text envelope = SealMessage(message, EncodePassword(password));
        Check(envelope.size() == message.size() + EnvelopeOverhead);
        Check(ReadReferencePassword(envelope) == password);
        const Text opened = OpenEnvelope(envelope);
        Check(TextView(opened).substr(0, message.size()) == message);
        Check(TextView(opened).substr(message.size(), RefCodeMarker.size()) == RefCodeMarker);
    }
    return 0;
}
