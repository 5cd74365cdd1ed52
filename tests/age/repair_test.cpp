/*
 * Damages one password-encrypted armoured message the way mail programs and editors do, then
 * checks that it still opens to the original text or fails with a fitting kind of failure. A
 * Damage is a function from text to text; the larger ones are chained from small ones that split
 * the text into lines, change them and join them again. The Repair fixture encrypts once for its
 * whole suite, and its tests damage copies of that text before handing them to Open or to the
 * repair itself.
 */
#include "age/repair.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "age/age.h"
#include "age/armor.h"
#include "age/header.h"
#include "test_support.h"

namespace age {
namespace {

constexpr std::string_view kMessage =
    "Meet me at the old mill, 9 o'clock. Bring the map — çà ünd ß.";
constexpr std::string_view kPassword = "mill 9";
constexpr std::string_view kNbsp = "\xC2\xA0";

using Damage = std::function<std::string(const std::string&)>;

// Drops every CR and ends a line at each LF, so LF and CR LF text give the same lines, while text
// with bare CRs becomes one line. A final LF adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append(lineBreak);
    return text;
}

// The result ends its lines with LF whatever the input used, so a CR LF left by an earlier damage
// is gone after this one.
Damage EachLine(std::function<std::string(const std::string&)> change) {
    return [change](const std::string& text) {
        std::vector<std::string> lines = SplitLines(text);
        for (std::string& line : lines)
            line = change(line);
        return JoinLines(lines, "\n");
    };
}

// The lambda keeps the view, not its characters, so `lineBreak` must outlive the returned
// function, as string literals do.
Damage LineBreaks(std::string_view lineBreak) {
    return [lineBreak](const std::string& text) { return JoinLines(SplitLines(text), lineBreak); };
}

// A mail program's re-wrap: words moved onto lines of at most `width`, a word longer than
// that (every base64 line) broken wherever the width runs out.
Damage Rewrapped(std::size_t width) {
    return [width](const std::string& text) {
        std::vector<std::string> lines(1);
        std::istringstream words(JoinLines(SplitLines(text), " "));
        for (std::string word; words >> word;) {
            // The 1 is the joining space. At width 13, "-----BEGIN" (10) and "AGE" (3) would need
            // 14, so AGE starts a new line, where "AGE ENCRYPTED" fits exactly.
            if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) {
                lines.emplace_back();
            }
            // Cuts only from an empty line, since a word that does not fit has just been given
            // one. At width 40 a word of 64 characters leaves 40 on one line and 24 on the next.
            for (; lines.back().size() + word.size() > width; word.erase(0, width)) {
                lines.back().append(word, 0, width);
                lines.emplace_back();
            }
            lines.back().append(lines.back().empty() ? "" : " ").append(word);
        }
        return JoinLines(lines, "\r\n");
    };
}

Damage Then(Damage first, Damage second) {
    return [first, second](const std::string& text) { return second(first(text)); };
}

// `mark` put into every line after each `every` bytes (armour lines are ASCII, so this never
// splits a character).
Damage Sprinkled(std::string_view mark, std::size_t every) {
    return EachLine([mark, every](const std::string& line) {
        std::string out;
        // The last piece may be shorter, and it gets a mark too: 64 characters with `every` 7 give
        // ten pieces, the last a single character. `every` must not be 0, or the loop would not
        // advance.
        for (std::size_t at = 0; at < line.size(); at += every)
            out.append(line, at, every).append(mark);
        return out;
    });
}

// What a signing tool does: "- " in front of each line that starts with a dash.
std::string DashEscaped(const std::string& text) {
    // Applied twice it escapes its own output, because "- -----BEGIN" starts with a dash again and
    // becomes "- - -----BEGIN".
    return EachLine([](const std::string& l) { return l.starts_with('-') ? "- " + l : l; })(text);
}

std::string InAnEmail(const std::string& armor) {
    return "From: Ann <ann@example.org>\nSubject: Fwd: the plan\n\nHi Bob,\n\nhere it is:\n\n" +
           armor + "\nCheers,\nAnn\n-- \nAnn Example | +44 20 7946 0000\n";
}

// gtest makes a new fixture object for each test, so the armour is static to be encrypted only
// once, and const so that no test can leave its damage behind for the next.
class Repair : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        armor_ = new std::string(Encrypt(AsBytes(kMessage), kPassword, 10).value());
    }
    static void TearDownTestSuite() { delete armor_; }

    static Result<SecretBytes> Open(const std::string& received) {
        return DecryptReceived(received, kPassword);
    }

    static const std::string* armor_;
};

const std::string* Repair::armor_ = nullptr;

TEST_F(Repair, UndoesWhatMailAndEditorsDo) {
    // The order inside a mix matters. In the last entry the doubled breaks create empty lines, the
    // indent turns those into lines of two spaces, and only then do the breaks become CR LF.
    const std::pair<const char*, Damage> damages[] = {
        {"nothing", [](const std::string& t) { return t; }},
        {"LF only", LineBreaks("\n")},
        {"CR only", LineBreaks("\r")},
        {"inside an e-mail", InAnEmail},
        {"quoted", EachLine([](const std::string& l) { return "> " + l; })},
        {"quoted twice", EachLine([](const std::string& l) { return ">> " + l; })},
        {"quoted with a bar", EachLine([](const std::string& l) { return "| " + l; })},
        {"indented", EachLine([](const std::string& l) { return "    \t" + l; })},
        {"trailing spaces", EachLine([](const std::string& l) { return l + "  \t"; })},
        {"no-break spaces", EachLine([](const std::string& l) {
             return std::string(kNbsp) + l + std::string(kNbsp);
         })},
        {"no-break spaces between the words of BEGIN",
         [](const std::string& t) {
             std::string out = t;
             // Adding 5 skips the word BEGIN and lands on the space after it, which is one byte;
             // the no-break space that replaces it takes two.
             out.replace(out.find("BEGIN AGE ") + 5, 1, kNbsp);
             return out;
         }},
        {"blank lines between", LineBreaks("\n\n")},
        {"rewrapped at 40", Rewrapped(40)},
        {"rewrapped at 76", Rewrapped(76)},
        {"rewrapped at 13", Rewrapped(13)},
        {"joined with spaces", [](const std::string& t) { return JoinLines(SplitLines(t), " "); }},
        {"quoted e-mail, rewrapped at 72",
         Then(Then(InAnEmail, Rewrapped(72)),
              EachLine([](const std::string& l) { return "> " + l; }))},
        {"blank lines, indented, CR LF",
         Then(Then(LineBreaks("\n\n"), EachLine([](const std::string& l) { return "  " + l; })),
              LineBreaks("\r\n"))},
    };
    for (const auto& [name, damage] : damages) {
        const std::string received = damage(*armor_);
        EXPECT_TRUE(ContainsArmor(received)) << name;
        const auto opened = Open(received);
        ASSERT_TRUE(opened.ok()) << name << ": " << FailureName(opened.failure()) << "\n"
                                 << received;
        EXPECT_EQ(AsText(opened.value().view()), kMessage) << name;
    }
}

// Each category of damage alone, then together with what mail does anyway (an e-mail around it,
// re-wrapping, quoting), because a repair that handles each alone can still fail on the mix.
// Line breaks change last, as the receiving side does; the rest happens before the reply quotes.
TEST_F(Repair, UndoesEachKindOfInvisibleChangeAloneAndWithTheUsualDamage) {
    struct Row {
        const char* name;
        Damage damage;
        // Set where the damage has to follow the quoting. EachLine splits at LF only, so if the
        // breaks were already U+2028, the whole message would get a single quote mark.
        bool afterQuoting;
    };
    const Row rows[] = {
        {"zero-width spaces", Sprinkled("\u200B", 7), false},
        {"zero-width joiners and non-joiners", Sprinkled("\u200D\u200C", 11), false},
        {"soft hyphens", Sprinkled("\u00AD", 5), false},
        {"a byte order mark at every line start",
         EachLine([](const std::string& l) { return "\uFEFF" + l; }), true},
        {"directional marks", Sprinkled("\u200E\u200F\u202A\u202C", 9), false},
        {"word joiners and invisible operators", Sprinkled("\u2060\u2062", 13), false},
        {"a tag character (4 bytes)", Sprinkled("\U000E0041", 17), false},
        {"vertical tabs as line breaks", LineBreaks("\v"), true},
        {"form feeds as line breaks", LineBreaks("\f"), true},
        {"NEL as line breaks", LineBreaks("\u0085"), true},
        {"line separators", LineBreaks("\u2028"), true},
        {"paragraph separators", LineBreaks("\u2029"), true},
        {"ideographic and thin spaces",
         EachLine([](const std::string& l) { return "\u3000" + l + "\u2009"; }), false},
        {"dash-escaped once", DashEscaped, false},
        {"dash-escaped twice", Then(DashEscaped, DashEscaped), false},
        {"quoted without a space", EachLine([](const std::string& l) { return ">" + l; }), true},
        {"quoted five deep, mixed", EachLine([](const std::string& l) { return ">> >|>" + l; }),
         true},
    };
    const Damage quoted = EachLine([](const std::string& l) { return "> " + l; });
    for (const Row& row : rows) {
        // The chains read from the inside out: e-mail, re-wrap at 60, then the damage and the
        // quoting in the order the row asks for.
        const Damage usual = row.afterQuoting
                                 ? Then(Then(Then(InAnEmail, Rewrapped(60)), quoted), row.damage)
                                 : Then(Then(Then(InAnEmail, Rewrapped(60)), row.damage), quoted);
        for (const bool withUsual : {false, true}) {
            const std::string received = withUsual ? usual(*armor_) : row.damage(*armor_);
            const auto opened = Open(received);
            ASSERT_TRUE(opened.ok()) << row.name << (withUsual ? ", with the usual damage" : "")
                                     << ": " << FailureName(opened.failure()) << "\n"
                                     << received;
            EXPECT_EQ(AsText(opened.value().view()), kMessage) << row.name;
        }
    }
}

// A mail program that breaks one long line in two leaves a block that looks canonical up to
// that line: every other line keeps its 64 columns. Each data line broken at its start, middle
// and end, with LF and with CR LF.
TEST_F(Repair, MendsASingleLineBrokenInTwo) {
    const std::vector<std::string> lines = SplitLines(*armor_);
    ASSERT_GE(lines.size(), 5u);
    for (std::size_t broken = 1; broken + 2 < lines.size(); ++broken) {
        for (const std::size_t at : {std::size_t{1}, std::size_t{32}, std::size_t{63}}) {
            for (const std::string_view lineBreak : {"\n", "\r\n"}) {
                std::vector<std::string> damaged = lines;
                damaged[broken] = lines[broken].substr(0, at);
                damaged.insert(damaged.begin() + long(broken) + 1, lines[broken].substr(at));
                const std::string received = JoinLines(damaged, lineBreak);
                const auto opened = Open(received);
                ASSERT_TRUE(opened.ok()) << "line " << broken << " broken after " << at << ": "
                                         << FailureName(opened.failure()) << "\n"
                                         << received;
                EXPECT_EQ(AsText(opened.value().view()), kMessage);
            }
        }
    }
}

TEST_F(Repair, GivesCanonicalArmourTheStrictReaderAccepts) {
    const auto repaired = RepairArmor(Rewrapped(30)(InAnEmail(*armor_)));
    ASSERT_TRUE(repaired.has_value());
    // The original goes through split and join as well, so the comparison does not depend on how
    // Encrypt ends its lines.
    EXPECT_EQ(*repaired, JoinLines(SplitLines(*armor_), "\n"));
    EXPECT_TRUE(Dearmor(*repaired).ok());
}

// Every base64 character of the block changed in turn: authentication refuses each one, and
// the kind says where the damage was. In the header a change usually breaks the syntax, and in
// the scrypt stanza it is indistinguishable from a wrong password; in the payload it is always
// payload damage.
TEST_F(Repair, RefusesEveryChangedCharacterWithTheKindOfItsPlace) {
    const std::size_t headerSize = ParseHeader(Dearmor(*armor_).value()).value().size;
    const std::string base64 = *RepairArmor(*armor_);
    const std::size_t dataStart = kArmorBegin.size() + 1;
    // Steps back from the END marker over breaks and padding to the last data character. The loop
    // stops before it: when padding follows, that character has spare bits that belong to no byte.
    const std::size_t dataEnd = base64.find_last_not_of("=\n", base64.find("-----END") - 1);
    for (std::size_t at = dataStart, character = 0; at < dataEnd; ++at) {
        if (base64[at] == '\n')
            continue;
        std::string damaged = base64;
        // The new character always differs from the old one and is itself base64, so the block
        // still decodes, but to other bytes.
        damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
        const auto opened = Open(InAnEmail(damaged));
        ASSERT_FALSE(opened.ok()) << "character " << character;
        // Each character carries 6 bits, so character 10 holds bits 60 to 65 and touches bytes 7
        // and 8. With a header of 8 bytes it would straddle the border; neither branch below then
        // applies, and only the refusal is checked.
        const std::size_t firstByte = character * 6 / 8;
        const std::size_t lastByte = (character * 6 + 5) / 8;
        if (firstByte >= headerSize) {
            EXPECT_EQ(opened.failure(), Failure::kPayload) << "character " << character;
        } else if (lastByte < headerSize) {
            EXPECT_NE(opened.failure(), Failure::kPayload) << "character " << character;
            EXPECT_NE(opened.failure(), Failure::kArmor) << "character " << character;
        }
        // Line breaks never get here, so this counts data characters only and the bit arithmetic
        // stays right.
        ++character;
    }
}

TEST_F(Repair, RefusesWhatItCannotMend) {
    const std::string& armor = *armor_;
    const std::size_t dataStart = armor.find('\n') + 1;
    std::string foreign = armor;
    foreign[dataStart + 10] = '*';
    std::string lostLine = armor;
    // Takes out the first data line together with its LF, so what remains has no gap to show that
    // the start of the file is gone.
    lostLine.erase(dataStart, armor.find('\n', dataStart) + 1 - dataStart);
    const std::pair<const char*, std::string> cases[] = {
        {"no END", armor.substr(0, armor.find("-----END"))},
        {"a character base64 does not use", foreign},
        {"a lost line", lostLine},
        {"no armour at all", "Hello, see you Tuesday."},
    };
    for (const auto& [name, received] : cases) {
        const auto opened = Open(received);
        ASSERT_FALSE(opened.ok()) << name;
        EXPECT_NE(opened.failure(), Failure::kWrongPassword) << name;
    }
    // The indexes follow the order of the table: 0 is the missing END and 1 the foreign character.
    // Only these two are held to an exact kind.
    EXPECT_EQ(Open(cases[0].second).failure(), Failure::kArmor);
    EXPECT_EQ(Open(cases[1].second).failure(), Failure::kArmor);
}

TEST(ContainsArmor, TellsCode2FromPlainText) {
    EXPECT_TRUE(ContainsArmor("> -----BEGIN AGE ENCRYPTED FILE-----\n> abc"));
    // A line break, a quote mark and extra spaces inside the marker do not hide it, and no END
    // line is needed.
    EXPECT_TRUE(ContainsArmor("text -----BEGIN AGE\n>  ENCRYPTED FILE----- more"));
    EXPECT_FALSE(ContainsArmor("An old Code 1 message <<<Ref Code >>> ab12cd"));
    EXPECT_FALSE(ContainsArmor("-----BEGIN PGP MESSAGE-----\nabc\n-----END PGP MESSAGE-----"));
    EXPECT_FALSE(ContainsArmor(""));
}

}  // namespace
}  // namespace age
