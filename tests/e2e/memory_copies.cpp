// memory_copies PID: counts the copies, UTF-8 and UTF-16, of each secret in the memory of a
// running process. Secrets come on standard input, one "NAME TEXT" a line (UTF-8 text), so they
// never stand in a command line; each gets one line "NAME UTF8 UTF16 [WHERE...]".
#include <QString>
#include <iostream>
#include <string>

#include "memory_scan.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: memory_copies PID <secrets\n";
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) {
            continue;
        }
        const QString text = QString::fromUtf8(line.substr(space + 1));
        const memory_scan::Secret secret(text.toStdU16String());
        const memory_scan::Copies copies = memory_scan::FindIn(argv[1], secret);
        std::cout << line.substr(0, space) << ' ' << copies.utf8.size() << ' '
                  << copies.utf16.size() << ' ' << copies.Describe() << '\n';
    }
    return 0;
}
