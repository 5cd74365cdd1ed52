// The C2SP community vectors, each run for its expected outcome class. Passphrase vectors (and
// those that fail before any key is needed) go through Decrypt; vectors written for other
// recipients go through the file-key entry, which still exercises header, MAC and payload.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "age/age.h"
#include "age/armor.h"
#include "age/file_key_entry.h"
#include "age/header.h"
#include "test_support.h"

namespace age {
namespace {

namespace fs = std::filesystem;

// A: passphrase end to end. B, C: refused before a key is needed. D: via the file key.
// E: need X25519 or hybrid identities, which Quillmoor does not have.
const std::map<std::string, char>& VectorClasses() {
    // Filled on the first call; later calls return the same map.
    static const std::map<std::string, char> classes = [] {
        std::map<std::string, char> table;
        // Neighbouring string pieces join into one list, so the space at the end of each piece is
        // needed. Without it the last name of one line and the first of the next would become a
        // single unknown name.
        const std::pair<char, const char*> lists[] = {
            {'A',
             "armor_scrypt scrypt scrypt_and_x25519 scrypt_bad_tag scrypt_double "
             "scrypt_extra_argument scrypt_long_file_key scrypt_no_match "
             "scrypt_not_canonical_body scrypt_not_canonical_salt scrypt_salt_long "
             "scrypt_salt_missing scrypt_salt_short scrypt_uppercase scrypt_work_factor_23 "
             "scrypt_work_factor_hex scrypt_work_factor_leading_garbage "
             "scrypt_work_factor_leading_plus scrypt_work_factor_leading_zero_decimal "
             "scrypt_work_factor_leading_zero_octal scrypt_work_factor_missing "
             "scrypt_work_factor_negative scrypt_work_factor_overflow "
             "scrypt_work_factor_trailing_garbage scrypt_work_factor_wrong "
             "scrypt_work_factor_zero"},
            {'B', "armor_empty empty"},
            {'C',
             "armor_empty_last_line armor_empty_line_begin armor_empty_line_end "
             "armor_eol_between_padding armor_garbage_leading armor_garbage_trailing "
             "armor_header_crlf armor_headers armor_invalid_character_header "
             "armor_invalid_character_payload armor_long_line armor_lowercase "
             "armor_no_end_line armor_no_padding armor_not_canonical armor_pgp_checksum "
             "armor_short_line armor_whitespace_begin armor_whitespace_end "
             "armor_whitespace_eol armor_whitespace_last_line armor_whitespace_line_start "
             "armor_wrong_type header_crlf hmac_extra_space hmac_garbage hmac_missing "
             "hmac_no_space hmac_not_canonical hmac_trailing_space hmac_truncated "
             "hybrid_not_canonical_body stanza_bad_start stanza_base64_padding "
             "stanza_empty_argument stanza_invalid_character stanza_long_line "
             "stanza_missing_body stanza_missing_final_line stanza_multiple_short_lines "
             "stanza_no_arguments stanza_not_canonical stanza_spurious_cr "
             "version_unsupported x25519_not_canonical_body"},
            {'D',
             "armor_crlf armor_full_last_line armor_garbage_encoded armor_hybrid armor_no_eol "
             "armor_whitespace_outside armor_x25519 hmac_bad hybrid hybrid_and_x25519 "
             "hybrid_grease hybrid_multiple_recipients stanza_empty_body "
             "stanza_empty_last_line stanza_valid_characters stream_257_chunks "
             "stream_257_chunks_full stream_258_chunks stream_bad_tag "
             "stream_bad_tag_second_chunk stream_bad_tag_second_chunk_full "
             "stream_empty_payload stream_last_chunk_empty stream_last_chunk_full "
             "stream_last_chunk_full_second stream_missing_tag stream_no_chunks "
             "stream_no_final stream_no_final_full stream_no_final_two_chunks "
             "stream_no_final_two_chunks_full stream_no_nonce stream_short_chunk "
             "stream_short_nonce stream_short_second_chunk stream_three_chunks "
             "stream_trailing_garbage_long stream_trailing_garbage_short stream_two_chunks "
             "stream_two_final_chunks stream_two_final_chunks_full "
             "stream_two_final_chunks_second stream_two_final_chunks_short x25519 "
             "x25519_grease x25519_multiple_recipients"},
            {'E',
             "armor_no_match x25519_bad_tag x25519_extra_argument x25519_identity "
             "x25519_long_file_key x25519_long_share x25519_low_order x25519_lowercase "
             "x25519_no_match x25519_not_canonical_share x25519_short_share hybrid_bad_tag "
             "hybrid_currupted_enc_mlkem hybrid_currupted_enc_x25519 hybrid_extra_argument "
             "hybrid_identity hybrid_long_file_key hybrid_long_share hybrid_low_order "
             "hybrid_no_match hybrid_not_canonical_enc hybrid_short_share hybrid_uppercase "
             "hybrid_x25519_arg"},
        };
        // A name standing in two lists would silently get the class of the later one.
        for (const auto& [vectorClass, names] : lists) {
            std::istringstream words(names);
            for (std::string name; words >> name;)
                table[name] = vectorClass;
        }
        return table;
    }();
    return classes;
}

// Where the vectors' classes are too coarse for what the window must tell the person.
const std::map<std::string, Failure> kExactKinds = {
    {"scrypt_work_factor_23", Failure::kWorkFactorTooHigh},
    {"version_unsupported", Failure::kUnsupportedVersion},
    {"scrypt_uppercase", Failure::kNotForPassword},
    {"scrypt_bad_tag", Failure::kWrongPassword},
    {"scrypt_no_match", Failure::kWrongPassword},
    {"hmac_bad", Failure::kHeaderAuthentication},
};

// Folds the failure kinds into the phrases used by the vectors' `expect` field, which are compared
// as strings and so must match to the letter. Several kinds share a phrase: a work factor too high
// and a malformed header are both "header failure", and kExactKinds tells them apart where it
// matters.
std::string OutcomeClass(Failure failure) {
    switch (failure) {
        case Failure::kArmor:
            return "armor failure";
        case Failure::kHeader:
        case Failure::kUnsupportedVersion:
        case Failure::kWorkFactorTooHigh:
            return "header failure";
        case Failure::kWrongPassword:
        case Failure::kNotForPassword:
            return "no match";
        case Failure::kHeaderAuthentication:
            return "HMAC failure";
        case Failure::kPayload:
            return "payload failure";
        default:
            // Equals no expected phrase, so the comparison fails and its message names the kind.
            return "unexpected: " + std::string(FailureName(failure));
    }
}

// One test vector: its named header fields and the bytes that follow them. The fields are a
// multimap because a key such as `passphrase` may occur more than once.
struct Vector {
    std::multimap<std::string, std::string> fields;
    Bytes body;

    // An absent key and an empty value both give "". For a repeated key it returns just one of the
    // values, so callers that need them all use equal_range.
    std::string Field(const std::string& key) const {
        const auto found = fields.find(key);
        return found == fields.end() ? "" : found->second;
    }
};

// Unpacks a whole zlib stream into a buffer that grows by 1 MiB per round. The checks are EXPECT
// because gtest's ASSERT needs a function that returns void.
Bytes Inflate(const Bytes& compressed) {
    Bytes out;
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        out.resize(out.size() + (1 << 20));
        // Resizing may have moved the buffer, so the write position is worked out afresh from
        // total_out. If the first round filled its 1048576 bytes, the second continues at that
        // offset.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    // The loop also ends on an error, for example when the input breaks off, and only this status
    // tells that from a finished stream.
    EXPECT_EQ(status, Z_STREAM_END);
    // Cuts off the unused rest of the last MiB.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

Vector ReadVector(const fs::path& path) {
    // Binary mode keeps CR and LF as they are in the file; the vectors about line ends depend on
    // these bytes.
    std::ifstream in(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first empty line ends the fields. Later ones belong to the body, which starts two bytes
    // on.
    const std::size_t blank = all.find("\n\n");
    EXPECT_NE(blank, std::string::npos) << path;
    Vector vector;
    std::istringstream lines(all.substr(0, blank));
    for (std::string line; std::getline(lines, line);) {
        // For "expect: success" the colon is at 6, so the key is the first 6 characters and the
        // value starts at 8. Each field line must contain ": ".
        const std::size_t colon = line.find(": ");
        vector.fields.emplace(line.substr(0, colon), line.substr(colon + 2));
    }
    vector.body.assign(all.begin() + static_cast<long>(blank) + 2, all.end());
    if (vector.Field("compressed") == "zlib") {
        vector.body = Inflate(vector.body);
    }
    return vector;
}

// Tries the vector's passphrases in file order and returns the first success. If none opens the
// file, the answer is the failure of the first attempt, whatever the later ones said.
Result<SecretBytes> RunWithPassphrases(const Vector& vector) {
    std::vector<std::string> passphrases;
    for (auto [it, end] = vector.fields.equal_range("passphrase"); it != end; ++it) {
        passphrases.push_back(it->second);
    }
    if (passphrases.empty()) {
        // Vectors that fail before a key is needed bring no passphrase. This entry makes sure
        // there is one attempt, without which `first` would be empty when it is read at the end.
        passphrases.push_back("no passphrase in this vector");
    }
    const bool armored = vector.Field("armored") == "yes";
    std::optional<Result<SecretBytes>> first;
    for (const std::string& passphrase : passphrases) {
        auto result = armored ? Decrypt(AsText(vector.body), passphrase)
                              : DecryptBinary(vector.body, passphrase);
        if (result.ok())
            return result;
        if (!first)
            first.emplace(std::move(result));
    }
    return std::move(*first);
}

// The file-key entry takes the binary form, so armour is removed first, and a failure there is
// returned as the outcome of the vector.
Result<SecretBytes> RunWithFileKey(const Vector& vector) {
    const Bytes fileKey = FromHex(vector.Field("file key"));
    if (vector.Field("armored") != "yes") {
        return DecryptBinaryWithFileKey(vector.body, fileKey);
    }
    const auto file = Dearmor(AsText(vector.body));
    if (!file.ok())
        return file.failure();
    return DecryptBinaryWithFileKey(file.value(), fileKey);
}

std::vector<std::string> VectorNames() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list and no exception.
    // That matters because gtest also calls this while it registers tests; the missing vectors
    // then show up as empty classes in FindsEveryVectorAndKnowsItsClass.
    for (const auto& entry : fs::directory_iterator(AGE_TESTKIT_DIR, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, and sorting keeps the order of the tests the same on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Checks in both directions: every file in the directory has a class, and every class has at least
// one file. Without the second check an empty directory would pass unnoticed.
TEST(Testkit, FindsEveryVectorAndKnowsItsClass) {
    const auto names = VectorNames();
    std::map<char, int> perClass;
    for (const std::string& name : names) {
        const auto found = VectorClasses().find(name);
        EXPECT_NE(found, VectorClasses().end()) << "vector of no known class: " << name;
        if (found != VectorClasses().end())
            ++perClass[found->second];
    }
    for (char vectorClass : std::string("ABCDE")) {
        // Indexing creates a missing entry as 0, so a class with no files fails here and is still
        // printed.
        EXPECT_GT(perClass[vectorClass], 0)
            << "no vectors of class " << vectorClass << " in " << AGE_TESTKIT_DIR;
        std::cout << "class " << vectorClass << ": " << perClass[vectorClass] << " vectors\n";
    }
}

class TestkitVector : public ::testing::TestWithParam<std::string> {};

// The file name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(C2sp, TestkitVector, ::testing::ValuesIn(VectorNames()),
                         [](const auto& info) { return info.param; });

// A canonical-only parser gives back exactly the bytes it parsed.
void ExpectHeaderRoundTrip(const Vector& vector) {
    Bytes file = vector.body;
    if (vector.Field("armored") == "yes") {
        auto dearmored = Dearmor(AsText(vector.body));
        // Armour that does not decode leaves no header to compare; whether that was the right
        // outcome is checked by the caller.
        if (!dearmored.ok())
            return;
        file = std::move(dearmored).value();
    }
    const auto parsed = ParseHeader(file);
    // `size` is how many bytes the header took, so the comparison stops where the payload part
    // begins. A header that was refused is not compared.
    if (parsed.ok()) {
        EXPECT_EQ(Marshal(parsed.value().header),
                  AsText(ByteView(file).first(parsed.value().size)));
    }
}

// Looks up the class of the vector, runs it through the entry that class calls for, and compares
// the outcome with its `expect` field.
TEST_P(TestkitVector, HasItsExpectedOutcome) {
    const std::string& name = GetParam();
    const auto found = VectorClasses().find(name);
    ASSERT_NE(found, VectorClasses().end()) << "unclassified";
    // Skipped before the file is read, so these vectors show as skipped and not as passed.
    if (found->second == 'E') {
        GTEST_SKIP() << "needs X25519 or hybrid identity code, which Quillmoor does not have";
    }
    const Vector vector = ReadVector(fs::path(AGE_TESTKIT_DIR) / name);
    const auto result = found->second == 'D' ? RunWithFileKey(vector) : RunWithPassphrases(vector);
    const std::string expected = vector.Field("expect");
    if (expected == "success") {
        ASSERT_TRUE(result.ok()) << FailureName(result.failure());
        // The field holds a SHA-256 in hex, not the plaintext. A vector without it is checked for
        // success alone.
        if (!vector.Field("payload").empty()) {
            EXPECT_EQ(Sha256Hex(result.value().view()), vector.Field("payload"));
        }
    } else {
        ASSERT_FALSE(result.ok()) << "expected " << expected;
        EXPECT_EQ(OutcomeClass(result.failure()), expected);
        // The phrase has already been compared; for the names listed in kExactKinds the precise
        // kind has to match as well.
        if (const auto exact = kExactKinds.find(name); exact != kExactKinds.end()) {
            EXPECT_EQ(result.failure(), exact->second);
        }
    }
    // Runs for expected failures too, since a file can have a well-formed header and still fail
    // later, at its MAC or payload.
    ExpectHeaderRoundTrip(vector);
}

}  // namespace
}  // namespace age
