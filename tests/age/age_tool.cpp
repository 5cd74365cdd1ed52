// age_tool encrypt [WORK_FACTOR] | decrypt | decrypt-received
// Reads stdin, writes stdout; the passphrase comes from AGE_TOOL_PASSPHRASE. A harness for the
// interop test and the benchmark, not a program for people: an environment variable is no
// place for a real password.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "age/age.h"
#include "tool_io.h"

namespace {

std::string ReadAll(std::FILE* in) {
    std::string data;
    char buffer[1 << 16];
    std::size_t got = 0;
    // A short count does not end the loop, as a pipe may deliver less than a full buffer; just a
    // count of 0 does.
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        data.append(buffer, got);
    }
    return data;
}

void WriteAll(age::ByteView bytes) {
    // An empty view may carry a null pointer, which fwrite should not be handed.
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
}

// Status 2 means the age call failed; wrong usage exits with 1, so scripts can tell them apart.
int Fail(age::Failure failure) {
    std::fprintf(stderr, "age_tool: %s\n", std::string(age::FailureName(failure)).c_str());
    return 2;
}

template <typename T>
int Finish(const age::Result<T>& result) {
    if (!result.ok()) {
        return Fail(result.failure());
    }
    // Decided at compile time, since std::string has no view() and the other branch would not
    // compile for it.
    if constexpr (std::is_same_v<T, std::string>) {
        WriteAll(age::AsBytes(result.value()));
    } else {
        WriteAll(result.value().view());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before stdin is read or stdout written: text mode on Windows would alter line breaks
    // in the data.
    UseBinaryStandardStreams();
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    const std::optional<std::string> passphrase = Utf8Environment("AGE_TOOL_PASSPHRASE");
    const std::string command = arguments.size() > 1 ? arguments[1] : std::string();
    // Just an absent passphrase stops here; an empty one goes on to the age call, which refuses it
    // with its own failure.
    if (!passphrase || command.empty()) {
        std::fprintf(stderr, "usage: AGE_TOOL_PASSPHRASE=... age_tool encrypt [N] | decrypt\n");
        return 1;
    }
    const std::string input = ReadAll(stdin);
    if (command == "encrypt") {
        const int workFactor =
            arguments.size() > 2 ? std::atoi(arguments[2].c_str()) : age::kDefaultWorkFactor;
        return Finish(age::Encrypt(age::AsBytes(input), *passphrase, workFactor));
    }
    if (command == "decrypt") {
        return Finish(age::Decrypt(input, *passphrase));
    }
    if (command == "decrypt-received") {
        return Finish(age::DecryptReceived(input, *passphrase));
    }
    std::fprintf(stderr, "age_tool: unknown command\n");
    return 1;
}
