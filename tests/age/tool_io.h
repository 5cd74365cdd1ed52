#pragma once
// What the age harness needs of its process, the same on every system: standard input and
// output carrying bytes as they are, and the arguments and environment in UTF-8.

#include <optional>
#include <string>
#include <vector>

void UseBinaryStandardStreams();
[[nodiscard]] std::vector<std::string> Utf8Arguments(int argc, char** argv);
[[nodiscard]] std::optional<std::string> Utf8Environment(const char* name);
