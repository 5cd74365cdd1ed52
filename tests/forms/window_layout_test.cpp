// The windows and their controls where the design puts them, with its captions and looks.
#include <QSet>
#include <QtTest>
#include <cmath>
#include <optional>

#include "forms/program.h"

namespace {

// The font a control is expected to have. Family and weight must match exactly, and so must the
// size unless shrinksToFit turns it into an upper limit.
struct Font {
    const char* family;
    double points;
    bool bold;
    bool shrinksToFit =
        false;  // a wrapped caption may be drawn smaller when the host's font is wide
};

// One row of the layout table: a control, the widget that must be its direct parent, and what it
// must look like. The pointers lead into a Program's windows, so a row is valid only while that
// Program lives.
struct Expected {
    const char* name;
    QWidget* control;
    QWidget* container;  // null for a window, whose box is on the screen
    // Measured from the container's top left corner, in twips. Pixels() converts it before it is
    // compared with the widget.
    platform::Twips box;
    QString content;  // caption, text or picture; empty where there is none
    // Left out of a row, it is nullopt and the control's font is not checked.
    std::optional<Font> font;
};

// Converts at 15 twips to the pixel, which is 1440 twips to the inch at 96 dpi. A stud of {840,
// 240, 375, 495} becomes 25 by 33 pixels at (56, 16). Position and size are rounded separately, so
// a value that is no multiple of 15 could shift an edge by a pixel against its neighbour.
QRect Pixels(const platform::Twips& t) {
    const auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
    return {px(t.left), px(t.top), px(t.width), px(t.height)};
}

// Finds the kind of control by trying one cast after another, since qobject_cast gives null for a
// widget of another class. That lets one column of the table hold a window title, a caption, a
// picture's resource path or a text. A new kind of control that shows content needs a branch here,
// or its rows will compare against an empty string.
QString ContentOf(QWidget* control) {
    if (auto* form = qobject_cast<platform::Form*>(control)) {
        return form->windowTitle();
    }
    if (auto* button = qobject_cast<platform::SSCommand*>(control)) {
        return button->Caption();
    }
    if (auto* panel = qobject_cast<platform::SSPanel*>(control)) {
        return panel->Caption();
    }
    if (auto* label = qobject_cast<platform::Label*>(control)) {
        return label->Caption();
    }
    if (auto* image = qobject_cast<platform::Image*>(control)) {
        return image->Picture();
    }
    if (auto* box = qobject_cast<platform::TextBox*>(control)) {
        return box->Text();
    }
    if (auto* paragraphs = qobject_cast<platform::Paragraphs*>(control)) {
        return paragraphs->Text();
    }
    // Controls of other kinds, such as the Shape1 rows, have nothing to compare, so their rows
    // must give "" as content.
    return {};
}

// A text box's editor, its scroll bars and viewport are the box's own parts, and so are those
// of the help's paragraphs.
bool InsideATextBox(QWidget* widget) {
    // The walk starts at the parent, so a text box is not inside itself and must still be listed
    // in the table. It goes all the way up because a viewport lies more than one level below its
    // box.
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (qobject_cast<platform::TextBox*>(up) != nullptr ||
            qobject_cast<platform::Paragraphs*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

// A text box shows its text in an editor of its own, which carries the font.
QFont FontOf(QWidget* control) {
    // Asking the box itself could give a font other than the one the text is drawn in.
    if (auto* box = qobject_cast<platform::TextBox*>(control)) {
        return box->Editor()->font();
    }
    return control->font();
}

// Gives the box in the terms the table uses: on the screen for a window, within the parent for a
// child.
QRect BoxOf(QWidget* control) {
    // For a window, geometry() leaves out the title bar and frame, while pos() is the outer
    // corner. Pairing pos() with size() therefore places the frame but measures the inside, which
    // is how the table states a window's box.
    return control->isWindow() ? QRect(control->pos(), control->size()) : control->geometry();
}

// The sizes 8.25, 9.75 and 12 points are 11, 13 and 16 pixels at 96 dpi. All three are exact in
// binary, so comparing them with == holds.
const Font kButton{"MS Sans Serif", 8.25, false};
const Font kBoldButton{"MS Sans Serif", 8.25, true};
// The last value sets shrinksToFit: 8.25 points is the most the help text may use, not what it
// must use.
const Font kHelpText{"MS Sans Serif", 8.25, false, true};
const Font kTextArea{"Comic Sans MS", 9.75, true};
const Font kBigButton{"Comic Sans MS", 12, false};
const Font kPasswordBox{"MS Sans Serif", 12, true};

// The three help texts are joined with "\n" in the row for Form6.Text1, in the order they are
// declared here, so a change of wording or order in the window must be repeated here.
const QString kEncryptingHelp =
    "Encrypting Text - After entering password in initial screen the user keys the text to be "
    "encrypted into the box provided - the user can also use (ctrl) + c and (ctrl) + v to cut and "
    "paste text from another document to be encrypted. 'Quillmoor' will automatically copy the "
    "encrypted text to the clipboard once it has completed encrypting it - this enables the user "
    "to use the paste facility in most major e-mail packages or (ctrl) + v to paste it into the "
    "e-mail they wish to send.";
// The comparison is character by character, so the two spaces after "should" and the space before
// some commas are part of what is expected. Tidying them here alone makes the test fail.
const QString kDecryptingHelp =
    "Decrypting Text - the user should  highlight the text sent in their e-mail and use (ctrl) + "
    "c to copy it to the windows clipboard. When the user opens 'Quillmoor' , and presses the "
    "decrypt button , the encrypted text will automatically appear in the decryption box. On "
    "entering the correct password the user can successfully read the message they have "
    "received.";
const QString kCode2Help =
    "Encrypt Using Code 2 - seals the message with the password in the standard 'age' format. "
    "Code 1 only disguises the text: anyone with a copy of 'Quillmoor' can read it. Without the "
    "password nobody can read a Code 2 message, and any change made to it on the way is detected. "
    "The recipient opens it here with the decrypt button, or with the free 'age' tool (age "
    "--decrypt). Never use a password for Code 2 that you have ever used for Code 1: a Code 1 "
    "message carries its password for anyone to read.";

// The five studs of a panel, 480 twips apart from (360, 240).
constexpr platform::Twips Stud(int left) {
    // Only the left edge varies. The calls pass 360, 840, 1320, 1800 and 2280, which are pixels
    // 24, 56, 88, 120 and 152.
    return {left, 240, 375, 495};
}

// The share of pixels in area of the colour, each channel within tolerance of it.
double Share(const QImage& image, QRect area, std::uint32_t bgr, int tolerance = 0) {
    // Compares pixel by pixel and returns a value from 0 to 1. The area must not be empty, or the
    // division has no meaning, and it must lie inside the image. Coordinates are image pixels, so
    // widget coordinates fit as long as the device pixel ratio is 1. With the default tolerance of
    // 0 the colour must match exactly.
    const QRgb wanted = platform::FromBgr(bgr);
    int matching = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb seen = image.pixel(x, y);
            // The condition counts as 1 or 0. All three channels have to be close at once, so a
            // pixel that matches in red alone adds nothing.
            matching += std::abs(qRed(seen) - qRed(wanted)) <= tolerance &&
                        std::abs(qGreen(seen) - qGreen(wanted)) <= tolerance &&
                        std::abs(qBlue(seen) - qBlue(wanted)) <= tolerance;
        }
    }
    // The cast comes before the division, which would otherwise be done in whole numbers and give
    // 0 for anything short of a full match.
    return double(matching) / (area.width() * area.height());
}

}  // namespace

// Checks the windows in two ways. The first reads widget properties: a table of expected controls
// is compared with the real ones, and the windows are then searched for controls the table lacks;
// flags and size limits are read in the same way. The second draws a window into an image and
// measures how much of an area has a given colour, for looks that no property tells. Twips from
// the design go through Pixels() before they meet a widget or an image.
class WindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // Works in two passes. The first takes each row and checks parent, box, content and font; the
    // second goes from the windows back to the table. A control added to a window therefore needs
    // a row here, and one taken away must lose its row. The windows are never shown, so what is
    // checked is how they are built.
    void controlsStandWhereTheDesignPutsThem() {
        forms::Program p;
        auto& f5 = *p.form5;
        auto& f1 = *p.form1;
        auto& f6 = *p.form6;
        auto& f4 = *p.form4;
        auto& f2 = *p.form2;
        auto& f3 = *p.form3;
        const Expected table[] = {
            {"Form5", &f5, nullptr, {3960, 2925, 3495, 2430}, ""},
            {"Form5.Text1", &f5.Text1, &f5, {360, 0, 1215, 375}, "Text1"},
            {"Form5.SSPanel1", &f5.SSPanel1, &f5, {120, 120, 3255, 2175}, ""},
            {"Form5.SSPanel4", &f5.SSPanel4, &f5.SSPanel1, {120, 120, 3015, 1935}, ""},
            {"Form5.Image4", &f5.Image4, &f5.SSPanel4, {120, 120, 2805, 735}, ":/logo.svg"},
            {"Form5.Image1", &f5.Image1, &f5.SSPanel4, {120, 960, 2805, 735}, ":/encryption.svg"},
            {"Form5.Shape1", &f5.Shape1, &f5, {0, 0, 3495, 2415}, ""},

            {"Form1", &f1, nullptr, {3945, 2910, 3510, 4200}, "Quillmoor Encryption 2.0"},
            {"Form1.SSPanel1", &f1.SSPanel1, &f1, {120, 120, 3255, 3975}, ""},
            {"Form1.SSPanel4", &f1.SSPanel4, &f1.SSPanel1, {120, 120, 3015, 975}, ""},
            {"Form1.Image4", &f1.Image4, &f1.SSPanel4, {120, 120, 2805, 735}, ":/logo.svg"},
            {"Form1.SSPanel2", &f1.SSPanel2, &f1.SSPanel1, {120, 1200, 1455, 1935}, ""},
            {"Form1.Image1",
             &f1.Image1,
             &f1.SSPanel2,
             {120, 120, 1215, 1095},
             ":/computer-scrawl.svg"},
            {"Form1.SSCommand1",
             &f1.SSCommand1,
             &f1.SSPanel2,
             {120, 1440, 1215, 375},
             "Encrypt",
             kButton},
            {"Form1.SSPanel3", &f1.SSPanel3, &f1.SSPanel1, {1680, 1200, 1455, 1935}, ""},
            {"Form1.Image2", &f1.Image2, &f1.SSPanel3, {120, 120, 1215, 1095}, ":/computer-a.svg"},
            {"Form1.SSCommand2",
             &f1.SSCommand2,
             &f1.SSPanel3,
             {120, 1440, 1215, 375},
             "Decrypt",
             kButton},
            {"Form1.SSPanel5", &f1.SSPanel5, &f1.SSPanel1, {120, 3240, 3015, 615}, ""},
            {"Form1.SSCommand4",
             &f1.SSCommand4,
             &f1.SSPanel5,
             {120, 120, 735, 375},
             "Help",
             kButton},
            {"Form1.SSCommand3",
             &f1.SSCommand3,
             &f1.SSPanel5,
             {960, 120, 1935, 375},
             "Exit To Windows",
             kButton},

            {"Form6", &f6, nullptr, {2670, 795, 6390, 7650}, "Help and Info................"},
            {"Form6.SSPanel1", &f6.SSPanel1, &f6, {0, 0, 6375, 6495}, ""},
            {"Form6.SSPanel4", &f6.SSPanel4, &f6.SSPanel1, {120, 120, 3015, 975}, ""},
            {"Form6.Image4", &f6.Image4, &f6.SSPanel4, {120, 120, 2805, 735}, ":/logo.svg"},
            {"Form6.SSPanel5", &f6.SSPanel5, &f6.SSPanel1, {3240, 120, 3015, 975}, ""},
            {"Form6.SSPanel8", &f6.SSPanel8, &f6.SSPanel5, {360, 240, 375, 495}, ""},
            {"Form6.SSPanel9", &f6.SSPanel9, &f6.SSPanel5, {840, 240, 375, 495}, ""},
            {"Form6.SSPanel10", &f6.SSPanel10, &f6.SSPanel5, {1320, 240, 375, 495}, ""},
            {"Form6.SSPanel11", &f6.SSPanel11, &f6.SSPanel5, {1800, 240, 375, 495}, ""},
            {"Form6.SSPanel12", &f6.SSPanel12, &f6.SSPanel5, {2280, 240, 375, 495}, ""},
            {"Form6.SSPanel2", &f6.SSPanel2, &f6.SSPanel1, {120, 1200, 6135, 5175}, ""},
            {"Form6.Shape1", &f6.Shape1, &f6.SSPanel2, {120, 120, 5895, 4935}, ""},
            {"Form6.Text1",
             &f6.Text1,
             &f6.SSPanel2,
             {120, 120, 5895, 4935},
             kEncryptingHelp + "\n" + kDecryptingHelp + "\n" + kCode2Help},
            {"Form6.SSPanel7", &f6.SSPanel7, &f6, {0, 6600, 3735, 975}, ""},
            {"Form6.SSPanel13", &f6.SSPanel13, &f6.SSPanel7, {0, 0, 3735, 975}, ""},
            {"Form6.SSPanel14", &f6.SSPanel14, &f6.SSPanel13, {240, 240, 375, 495}, ""},
            {"Form6.SSPanel15", &f6.SSPanel15, &f6.SSPanel13, {720, 240, 375, 495}, ""},
            {"Form6.SSPanel16", &f6.SSPanel16, &f6.SSPanel13, {1200, 240, 375, 495}, ""},
            {"Form6.SSPanel17", &f6.SSPanel17, &f6.SSPanel13, {1680, 240, 375, 495}, ""},
            {"Form6.SSPanel18", &f6.SSPanel18, &f6.SSPanel13, {2160, 240, 375, 495}, ""},
            {"Form6.SSPanel19", &f6.SSPanel19, &f6.SSPanel13, {2640, 240, 375, 495}, ""},
            {"Form6.SSPanel20", &f6.SSPanel20, &f6.SSPanel13, {3120, 240, 375, 495}, ""},
            {"Form6.SSPanel3", &f6.SSPanel3, &f6, {3960, 6600, 2415, 975}, ""},
            {"Form6.SSPanel6", &f6.SSPanel6, &f6.SSPanel3, {120, 120, 2175, 735}, ""},
            {"Form6.SSCommand1",
             &f6.SSCommand1,
             &f6.SSPanel6,
             {120, 120, 1935, 495},
             "Return To Program",
             kBoldButton},

            {"Form4",
             &f4,
             nullptr,
             {2625, 4065, 6360, 2385},
             "Recipient Will Need This Password To Access Document"},
            {"Form4.SSPanel1", &f4.SSPanel1, &f4, {120, 120, 6135, 2175}, ""},
            {"Form4.SSPanel4", &f4.SSPanel4, &f4.SSPanel1, {120, 120, 2775, 975}, ""},
            {"Form4.Image4", &f4.Image4, &f4.SSPanel4, {120, 120, 2565, 735}, ":/logo.svg"},
            {"Form4.SSPanel2", &f4.SSPanel2, &f4.SSPanel1, {120, 1200, 5895, 855}, ""},
            {"Form4.Label1",
             &f4.Label1,
             &f4.SSPanel2,
             {255, 285, 3495, 375},
             "Enter 6 Digit Encryption Password",
             kTextArea},
            {"Form4.Text1", &f4.Text1, &f4.SSPanel2, {3720, 240, 855, 420}, "", kPasswordBox},
            {"Form4.SSCommand1",
             &f4.SSCommand1,
             &f4.SSPanel2,
             {4920, 240, 735, 435},
             "Ok",
             kBoldButton},
            {"Form4.SSPanel5", &f4.SSPanel5, &f4.SSPanel1, {3000, 120, 3015, 975}, ""},
            {"Form4.Text2", &f4.Text2, &f4.SSPanel5, {1800, 600, 855, 285}, ""},
            {"Form4.SSPanel8", &f4.SSPanel8, &f4.SSPanel5, Stud(360), ""},
            {"Form4.SSPanel9", &f4.SSPanel9, &f4.SSPanel5, Stud(840), ""},
            {"Form4.SSPanel10", &f4.SSPanel10, &f4.SSPanel5, Stud(1320), ""},
            {"Form4.SSPanel11", &f4.SSPanel11, &f4.SSPanel5, Stud(1800), ""},
            {"Form4.SSPanel12", &f4.SSPanel12, &f4.SSPanel5, Stud(2280), ""},

            {"Form2",
             &f2,
             nullptr,
             {1155, 2265, 9735, 5655},
             "Type Text In Text Box And Then Choose Encryption Code"},
            {"Form2.SSPanel1", &f2.SSPanel1, &f2, {120, 120, 9495, 5415}, ""},
            {"Form2.SSPanel4", &f2.SSPanel4, &f2.SSPanel1, {120, 120, 3015, 975}, ""},
            {"Form2.Image4", &f2.Image4, &f2.SSPanel4, {120, 120, 2805, 735}, ":/logo.svg"},
            {"Form2.SSPanel5", &f2.SSPanel5, &f2.SSPanel1, {3240, 120, 3015, 975}, ""},
            {"Form2.SSPanel8", &f2.SSPanel8, &f2.SSPanel5, Stud(360), ""},
            {"Form2.SSPanel9", &f2.SSPanel9, &f2.SSPanel5, Stud(840), ""},
            {"Form2.SSPanel10", &f2.SSPanel10, &f2.SSPanel5, Stud(1320), ""},
            {"Form2.SSPanel11", &f2.SSPanel11, &f2.SSPanel5, Stud(1800), ""},
            {"Form2.SSPanel12", &f2.SSPanel12, &f2.SSPanel5, Stud(2280), ""},
            {"Form2.SSPanel3", &f2.SSPanel3, &f2.SSPanel1, {6360, 120, 3015, 975}, ""},
            {"Form2.SSPanel7", &f2.SSPanel7, &f2.SSPanel3, Stud(360), ""},
            {"Form2.SSPanel13", &f2.SSPanel13, &f2.SSPanel3, Stud(840), ""},
            {"Form2.SSPanel14", &f2.SSPanel14, &f2.SSPanel3, Stud(1320), ""},
            {"Form2.SSPanel15", &f2.SSPanel15, &f2.SSPanel3, Stud(1800), ""},
            {"Form2.SSPanel16", &f2.SSPanel16, &f2.SSPanel3, Stud(2280), ""},
            {"Form2.SSPanel2", &f2.SSPanel2, &f2.SSPanel1, {120, 1200, 9255, 3255}, ""},
            {"Form2.Text1", &f2.Text1, &f2.SSPanel2, {120, 120, 9015, 3015}, "", kTextArea},
            {"Form2.Text2", &f2.Text2, &f2.SSPanel2, {120, 120, 9015, 3015}, "", kTextArea},
            {"Form2.SSPanel6", &f2.SSPanel6, &f2.SSPanel1, {120, 4560, 9255, 735}, ""},
            {"Form2.SSCommand1",
             &f2.SSCommand1,
             &f2.SSPanel6,
             {120, 120, 2895, 495},
             "Encrypt Using Code 1",
             kBigButton},
            {"Form2.SSCommand2",
             &f2.SSCommand2,
             &f2.SSPanel6,
             {3120, 120, 2895, 495},
             "Encrypt Using Code 2",
             kBigButton},
            {"Form2.SSCommand3",
             &f2.SSCommand3,
             &f2.SSPanel6,
             {6120, 120, 3015, 495},
             "Return To Main Menu",
             kBigButton},

            {"Form3",
             &f3,
             nullptr,
             {1155, 2265, 9720, 5640},
             "Enter Decryption Password And Press \"Decrypt Message\" Button"},
            {"Form3.SSPanel1", &f3.SSPanel1, &f3, {120, 120, 9495, 5415}, ""},
            {"Form3.SSPanel4", &f3.SSPanel4, &f3.SSPanel1, {120, 120, 3015, 975}, ""},
            {"Form3.Image4", &f3.Image4, &f3.SSPanel4, {120, 120, 2805, 735}, ":/logo.svg"},
            {"Form3.SSPanel2", &f3.SSPanel2, &f3.SSPanel1, {120, 1200, 9255, 3255}, ""},
            {"Form3.Text2", &f3.Text2, &f3.SSPanel2, {120, 120, 9015, 3015}, "", kTextArea},
            {"Form3.Text3", &f3.Text3, &f3.SSPanel2, {120, 120, 9015, 3015}, "", kTextArea},
            {"Form3.Text1", &f3.Text1, &f3.SSPanel1, {360, 480, 2535, 375}, ""},
            {"Form3.SSPanel3", &f3.SSPanel3, &f3.SSPanel1, {3240, 120, 3015, 975}, ""},
            {"Form3.Label3",
             &f3.Label3,
             &f3.SSPanel3,
             {240, 285, 1935, 375},
             "Enter Password",
             kTextArea},
            {"Form3.Text4", &f3.Text4, &f3.SSPanel3, {1920, 240, 855, 420}, "", kPasswordBox},
            {"Form3.Label1", &f3.Label1, &f3.SSPanel1, {3240, 480, 1815, 375}, ""},
            {"Form3.Label2", &f3.Label2, &f3.SSPanel1, {4920, 480, 1095, 255}, ""},
            {"Form3.SSPanel6", &f3.SSPanel6, &f3.SSPanel1, {120, 4560, 3255, 735}, ""},
            {"Form3.SSCommand1",
             &f3.SSCommand1,
             &f3.SSPanel6,
             {120, 120, 3015, 495},
             "Decrypt Message",
             kBigButton},
            {"Form3.SSPanel7", &f3.SSPanel7, &f3.SSPanel1, {6120, 4560, 3255, 735}, ""},
            {"Form3.SSCommand3",
             &f3.SSCommand3,
             &f3.SSPanel7,
             {120, 120, 3015, 495},
             "Return To Main Menu",
             kBigButton},
            {"Form3.SSPanel5", &f3.SSPanel5, &f3.SSPanel1, {6360, 120, 3015, 975}, ""},
            {"Form3.SSPanel8", &f3.SSPanel8, &f3.SSPanel5, Stud(360), ""},
            {"Form3.SSPanel9", &f3.SSPanel9, &f3.SSPanel5, Stud(840), ""},
            {"Form3.SSPanel10", &f3.SSPanel10, &f3.SSPanel5, Stud(1320), ""},
            {"Form3.SSPanel11", &f3.SSPanel11, &f3.SSPanel5, Stud(1800), ""},
            {"Form3.SSPanel12", &f3.SSPanel12, &f3.SSPanel5, Stud(2280), ""},
        };
        for (const Expected& row : table) {
            const QByteArray name = row.name;
            // The parent comes first because a box means nothing until it is known what it is
            // measured from. A window has no parent widget, which matches the nullptr in its row.
            QVERIFY2(row.control->parentWidget() == row.container, name);
            const QRect box = BoxOf(row.control);
            // For example, {120, 1440, 1215, 375} has to be 81 by 25 pixels at (8, 96). The
            // message gives the real box in pixels, not in twips.
            QVERIFY2(box == Pixels(row.box),
                     name + QString::asprintf(" at %d,%d %dx%d", box.x(), box.y(), box.width(),
                                              box.height())
                                .toUtf8());
            // The table gives "" for controls without content, so a stray caption on a plain panel
            // fails here too.
            QVERIFY2(ContentOf(row.control) == row.content,
                     name + ": " + ContentOf(row.control).toUtf8());
            if (row.font) {
                const QFont font = FontOf(row.control);
                // The size that Qt resolved is compared, so a font set in pixels would fail:
                // pointSizeF() is -1 for it.
                const bool size = row.font->shrinksToFit ? font.pointSizeF() <= row.font->points
                                                         : font.pointSizeF() == row.font->points;
                QVERIFY2(font.family() == row.font->family && size && font.bold() == row.font->bold,
                         name + ": " + font.toString().toUtf8());
            }
        }
        // Nothing stands on the windows that the table does not list.
        QSet<QWidget*> listed;
        // The set is filled before the search below, because a child may turn up in any order
        // relative to the table.
        for (const Expected& row : table) {
            listed.insert(row.control);
        }
        // Each window is named here by hand, so a new one has to be added to this list as well as
        // to the table.
        for (QWidget* form : std::initializer_list<QWidget*>{&f5, &f1, &f6, &f4, &f2, &f3}) {
            // findChildren() searches all levels, so controls nested in panels are found as well.
            // The window itself is not among them.
            for (QWidget* child : form->findChildren<QWidget*>()) {
                if (!InsideATextBox(child)) {
                    // A control that is not in the table has no name to report, so the message
                    // gives its class.
                    QVERIFY2(listed.contains(child), child->metaObject()->className());
                }
            }
        }
    }

    // Reads the flags and size limits Qt was given, not what the window manager draws from them,
    // so no window has to be shown.
    void titleBarsAreAsDesigned() {
        forms::Program p;
        const Qt::WindowFlags splash = p.form5->windowFlags();
        // The mask is needed because Qt's window types share bits: SplashScreen contains the bits
        // of Dialog and Tool, so testing it with & alone would also accept those.
        QCOMPARE(splash & Qt::WindowType_Mask, Qt::SplashScreen);  // no task-bar entry
        QVERIFY(splash & Qt::FramelessWindowHint);

        const Qt::WindowFlags menu = p.form1->windowFlags();
        QVERIFY(menu & Qt::WindowCloseButtonHint);
        QVERIFY(!(menu & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(menu & Qt::WindowMaximizeButtonHint));

        const Qt::WindowFlags help = p.form6->windowFlags();
        QVERIFY(help & Qt::WindowMinimizeButtonHint);
        QVERIFY(help & Qt::WindowMaximizeButtonHint);

        // Equal minimum and maximum sizes are how Qt expresses a window that can't be resized.
        QCOMPARE(p.form5->minimumSize(), p.form5->maximumSize());
        QCOMPARE(p.form1->minimumSize(), p.form1->maximumSize());
        // The help window has a maximize button, so its upper limit must leave room to grow.
        QVERIFY(p.form6->maximumSize().width() > p.form6->width());
    }

    // Takes positions before and after a resize. A layout or an anchor to the right or bottom edge
    // would move or stretch the panels.
    void enlargingTheHelpWindowMovesNothing() {
        forms::Program p;
        p.form6->Show();
        const QRect frame = p.form6->SSPanel1.geometry();
        const QRect button = p.form6->SSCommand1.geometry();
        const QRect studs = p.form6->SSPanel7.geometry();
        // From 426 by 510 pixels to 852 by 1020, enough for any stretching to show. SSPanel7
        // starts 440 pixels down, so it would move if it followed the bottom edge.
        p.form6->resize(p.form6->size() * 2);
        // Lets posted events run first, so that a move done late by a layout is not missed.
        QCoreApplication::processEvents();
        QCOMPARE(p.form6->SSPanel1.geometry(), frame);
        QCOMPARE(p.form6->SSCommand1.geometry(), button);
        QCOMPARE(p.form6->SSPanel7.geometry(), studs);
    }

    // Samples four strips 5 pixels thick along the edges of Shape1, which is 233 by 161 pixels in
    // a window 162 high. They overlap at the corners, which does no harm because each strip is
    // measured separately.
    void splashHasAMaroonFrame() {
        forms::Program p;
        p.form5->Show();
        const QImage shot = p.form5->grab().toImage();
        const int w = p.form5->width(),
                  h = 161;  // the shape stops one pixel short of the bottom
        for (const QRect edge :
             {QRect(0, 0, w, 5), QRect(0, 0, 5, h), QRect(w - 5, 0, 5, h), QRect(0, h - 5, w, 5)}) {
            // A share of 1.0 means that not one pixel may differ. In a side strip of 5 by 161, one
            // wrong pixel out of 805 is enough to fail.
            QCOMPARE(Share(shot, edge, platform::Maroon), 1.0);
        }
    }

    // Peach text on maroon boxes in a black line, over a peach ground, each box where the
    // design puts its label, in the help font, and each text whole inside its box.
    void helpTextsArePeachOnMaroonOverPeach() {
        // Works in the window's own coordinates, since that is what the image uses. Positions
        // within the panel or the help control are moved there before they are compared or
        // sampled.
        forms::Program p;
        p.form6->Show();
        const QImage shot = p.form6->grab().toImage();
        // SSPanel2 is the origin for the expected boxes and the areas between them, while the
        // control's own paragraph boxes start from its corner, which is 8 pixels further right and
        // down.
        const QPoint panel = p.form6->SSPanel2.mapTo(&*p.form6, QPoint(0, 0));
        const platform::Paragraphs& help = p.form6->Text1;
        const QPoint text = help.mapTo(&*p.form6, QPoint(0, 0));
        // In twips from SSPanel2. The first box ends at 240 + 1215 = 1455 and the second starts at
        // 1560, which leaves a gap of 105 twips, or 7 pixels. The third is taller, as its text is
        // the longest.
        const platform::Twips boxes[] = {
            {120, 240, 5895, 1215}, {120, 1560, 5895, 1215}, {120, 2880, 5895, 1455}};
        // Checked before the loop because its index also runs through boxes, which has three
        // entries.
        QCOMPARE(help.ParagraphCount(), 3);
        for (qsizetype i = 0; i < help.ParagraphCount(); ++i) {
            const QRect line = help.ParagraphBox(i).translated(text);
            QCOMPARE(line, Pixels(boxes[i]).translated(panel));
            // Drops the black line, one pixel on each side, so that it doesn't count against the
            // maroon.
            const QRect inside = line.adjusted(1, 1, -1, -1);
            const double maroon = Share(shot, inside, platform::Maroon);
            // Anti-aliased strokes of regular type are rarely the exact colour.
            const double peach = Share(shot, inside, platform::Peach, 64);
            // The lower limits are loose because the mix depends on the host's font. Maroon has to
            // stay the ground of the box, and at least some peach has to be there, so an empty box
            // fails the second check.
            QVERIFY2(maroon > 0.6, qPrintable(QString::number(maroon)));
            QVERIFY2(peach > 0.02, qPrintable(QString::number(peach)));
            // The colour 0 is black. A strip one pixel thick must be black throughout, so a line
            // that is broken, rounded off or a pixel out of place fails.
            QCOMPARE(Share(shot, QRect(line.topLeft(), QSize(line.width(), 1)), 0), 1.0);
            QCOMPARE(Share(shot, QRect(line.topLeft(), QSize(1, line.height())), 0), 1.0);
            QCOMPARE(Share(shot, QRect(line.bottomLeft(), QSize(line.width(), 1)), 0), 1.0);
            const QFont font = help.ParagraphFont(i);
            QCOMPARE(font.family(), QString(kHelpText.family));
            // The text may be drawn smaller to fit its box, so the size has an upper limit but no
            // exact value.
            QVERIFY(font.pointSizeF() <= kHelpText.points && !font.bold());
            // Colours can't show that the last words are missing, so the control is asked whether
            // the whole text fits.
            QVERIFY2(help.ParagraphFits(i), "a help text is cut off");
        }
        // Rows below the panel's top. The first gap covers rows 97 to 103 and is sampled at 98 to
        // 102; the second covers 185 to 191 and is sampled at 187 to 191. If a box moves, these
        // numbers must be worked out again.
        for (int top : {98, 187}) {
            // The boxes span columns 8 to 400 of the panel, so columns 16 to 395 stay clear of the
            // ground's left and right edges.
            const QRect between{panel + QPoint(16, top), QSize(380, 5)};
            QCOMPARE(Share(shot, between, platform::Peach), 1.0);
        }
        // Below the Code 2 text, which ends at 4335 twips, down to the ground's end at 5055.
        const QRect below{panel + QPoint(16, 292), QSize(380, 44)};
        // The text ends at 4335 / 15 = 289 and the ground at 5055 / 15 = 337. The sample takes
        // rows 292 to 335, just inside both limits.
        QCOMPARE(Share(shot, below, platform::Peach), 1.0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because a Q_OBJECT class declared in a .cpp file has its generated code compiled there.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
