#pragma once
// What the windows share: the studs, and the looks of text areas and password boxes.

#include "platform/geometry.h"
#include "platform/look.h"
#include "platform/text_box.h"

namespace forms {

// A decorative stud: a small bevelled square with no caption.
constexpr platform::Twips Stud(int left, int top = 240) {
    return {left, top, 375, 495};
}

inline constexpr const char* kLogoPicture = ":/logo.svg";
// What the logo reads to a screen reader: the word-mark's word.
inline constexpr const char* kLogoName = "Quillmoor";

// Maroon on peach in Comic Sans, multi-line with a vertical scroll bar.
inline constexpr platform::TextBoxLook TextArea{.multiLine = true,
                                                .font = platform::ComicSans975Bold,
                                                .foreground = platform::Maroon,
                                                .background = platform::Peach};

// The decrypt window's spare box over the logo: multi-line without a scroll bar, and no stop
// for Tab, so nothing is typed there by mistake.
inline constexpr platform::TextBoxLook SpareTextArea{.multiLine = true,
                                                     .scrollBar = false,
                                                     .tabStop = false,
                                                     .font = platform::ComicSans975Bold,
                                                     .foreground = platform::Maroon,
                                                     .background = platform::Peach};

inline constexpr platform::TextBoxLook ReadOnlyTextArea{.multiLine = true,
                                                        .readOnly = true,
                                                        .font = platform::ComicSans975Bold,
                                                        .foreground = platform::Maroon,
                                                        .background = platform::Peach};

inline constexpr platform::TextBoxLook PasswordBox{.password = true,
                                                   .font = platform::SansSerif12Bold,
                                                   .foreground = platform::Maroon,
                                                   .background = platform::Peach};

}  // namespace forms
