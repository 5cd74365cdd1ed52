#pragma once
// Colours written as &H00BBGGRR& and the fonts the windows ask for.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

namespace platform {

// &H00BBGGRR&: blue in the third byte, red in the lowest.
constexpr QRgb FromBgr(std::uint32_t bgr) {
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline constexpr std::uint32_t Peach = 0x00C0E0FF;
inline constexpr std::uint32_t Maroon = 0x00000080;
// The grey of buttons and panels on a classic desktop.
inline constexpr std::uint32_t ButtonFace = 0x00C0C0C0;

struct FontSpec {
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
};

inline constexpr FontSpec ComicSans975Bold{"Comic Sans MS", 9.75, true};
inline constexpr FontSpec ComicSans12{"Comic Sans MS", 12, false};
inline constexpr FontSpec SansSerif825{"MS Sans Serif", 8.25, false};
inline constexpr FontSpec SansSerif825Bold{"MS Sans Serif", 8.25, true};
inline constexpr FontSpec SansSerif12Bold{"MS Sans Serif", 12, true};

QFont MakeFont(const FontSpec& wanted);

// Hosts without the classic fonts get the closest ones they have.
void InstallFontSubstitutes();

}  // namespace platform
