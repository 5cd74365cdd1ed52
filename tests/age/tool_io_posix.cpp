/*
 * Passes arguments and environment values through byte for byte, neither converting them nor
 * checking that they are UTF-8.
 */
#include <cstdlib>

#include "tool_io.h"

void UseBinaryStandardStreams() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::optional<std::string> Utf8Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}
