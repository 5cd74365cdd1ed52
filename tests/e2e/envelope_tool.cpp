// envelope_tool seal PASSWORD | open: the Code 1 envelope of standard input (UTF-8), worked out
// by the cipher alone, for checking what the real program put on the clipboard.
#include <QString>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "cipher/charset.h"
#include "cipher/envelope.h"

namespace {

cipher::Text FromUtf8(const std::string& utf8) {
    const QString unicode = QString::fromStdString(utf8);
    cipher::SystemTextResult text = cipher::ToSystemText(
        std::u16string_view(reinterpret_cast<const char16_t*>(unicode.utf16()), unicode.size()));
    if (!text.ok()) {
        std::cerr << "envelope_tool: a character outside the 8-bit set\n";
        std::exit(2);
    }
    return std::move(text.text);
}

std::string ToUtf8(cipher::TextView text) {
    const std::u16string unicode = cipher::FromSystemText(text);
    return QString::fromStdU16String(unicode).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    if (argc == 3 && std::strcmp(argv[1], "seal") == 0) {
        std::cout << ToUtf8(
            cipher::SealMessage(FromUtf8(input), cipher::EncodePassword(FromUtf8(argv[2]))));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "open") == 0) {
        std::cout << ToUtf8(cipher::OpenEnvelope(FromUtf8(input)));
        return 0;
    }
    std::cerr << "usage: envelope_tool seal PASSWORD | envelope_tool open\n";
    return 2;
}
