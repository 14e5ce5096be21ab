/*
 * Tests the step that turns a file into a JSON tree before any scene or template code sees it.
 * Reading first refuses what is not a regular file or is too big, and parsing then refuses empty,
 * broken or too deeply nested text. A refusal sets the error and leaves the root null. Repeated
 * keys are milder: they are listed as faults with their paths while the file still counts as read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/data/DataFile.h"
#include "engine/data/DataJsonParser.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike::test {
namespace {

// Builds balanced arrays: Nested(2, "1") is "[[1]]", and the default gives an empty innermost
// array, so `depth` is exactly the nesting level.
std::string Nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(DataFileTest, OnlyRegularFilesOfASaneSizeAreRead) {
    TempDir dir;
    const auto fifo = dir.Path() / "Pipe.json";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The kind
    // of file therefore has to be checked without such an open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = dir.Path() / "Zero.json";
    // The link is followed to the device it names, so the check is about the target and not about
    // the link.
    std::filesystem::create_symlink("/dev/zero", zero);
    std::filesystem::create_directory(dir.Path() / "Folder.json");
    WriteFile(dir.Path() / "Small.json", "0123456789");

    struct Case {
        const char* name;
        std::size_t maxBytes;
        const char* why;  // nullptr: read
    };
    // The limit is inclusive: the ten bytes of Small.json pass with a limit of 10 and fail with 9.
    const Case cases[] = {
        {"Pipe.json", 100, "not a regular file"},  // would block forever
        {"Zero.json", 100, "not a regular file"},  // would never end
        {"Folder.json", 100, "not a regular file"},         {"Missing.json", 100, "no such file"},
        {"Small.json", 9, "10 bytes, over the limit of 9"}, {"Small.json", 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" within ") + std::to_string(c.maxBytes));
        std::string text, why;
        const bool read = ReadWholeFile(dir.Path() / c.name, text, c.maxBytes, &why);
        EXPECT_EQ(read, c.why == nullptr);
        if (c.why)
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        else
            EXPECT_EQ(text, "0123456789");
    }
    // Data files are held to the data limit.
    const DataFile pipe = ReadDataFile(fifo);
    // ReadDataFile takes no limit from the caller, but refuses the pipe in the same way and
    // reports it in its result.
    EXPECT_FALSE(pipe.ok());
    EXPECT_TRUE(pipe.root.is_null());
}

TEST(DataFileTest, NestingIsRefusedPastTheLimitWithoutExhaustingTheStack) {
    struct Case {
        std::string text;
        bool read;
    };
    // Objects and arrays count alike: one object around kMaxDataDepth - 1 arrays is exactly at the
    // limit and is read, while one more level is refused. The last case also lacks its closing
    // brackets but must give the nesting error, so the depth check has to act on the way down,
    // before the end of the text is reached.
    const Case cases[] = {
        {Nested(kMaxDataDepth), true},
        {"{\"a\": " + Nested(kMaxDataDepth - 1) + "}", true},
        {Nested(kMaxDataDepth + 1), false},
        {Nested(100000), false},
        {std::string(100000, '[') + "{\"a\": 1", false},  // unbalanced too
    };
    for (const Case& c : cases) {
        // Only the start of the text goes into the trace, because the longest case has 200000
        // characters.
        SCOPED_TRACE(c.text.substr(0, 40) + "... of " + std::to_string(c.text.size()));
        const DataFile file = ParseDataText("deep.json", c.text);
        EXPECT_EQ(file.ok(), c.read) << file.error;
        if (c.read) continue;
        EXPECT_TRUE(file.root.is_null());
        EXPECT_NE(file.error.find("nested more than 128"), std::string::npos) << file.error;
    }
}

TEST(DataFileTest, AKeyGivenTwiceIsNotedWhereItRepeatsAndTheLastValueCounts) {
    // Objects past sixteen members are looked up another way; both must notice.
    std::string many = "{";
    // Twenty distinct keys, k0 to k19, take the object past sixteen members before k3 and k19
    // repeat, so the repeats are met by the second way of looking up.
    for (int i = 0; i < 20; ++i)
        many += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    many += "\"k3\": 99, \"k19\": 100}";

    struct Case {
        std::string text;
        std::vector<std::string> paths;
        const char* key;  // its value after reading: the last one given
        int value;
    };
    // In a path "~" becomes "~0" and "/" becomes "~1", so the key "c~/d" appears as "c~0~1d". A
    // key given three times is two faults, one for each repeat after the first, and both have the
    // same path.
    const Case cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "tag": "x", "name": 3}]})",
         {"/objects/1/name"},
         nullptr,
         0},
        {R"({"a": {"b": [0, {"c~/d": 1, "c~/d": 2}]}})", {"/a/b/1/c~0~1d"}, nullptr, 0},
        {R"({"x": 1, "x": 2, "x": 3})", {"/x", "/x"}, "x", 3},
        {many, {"/k3", "/k19"}, "k3", 99},
        {R"({"x": 1, "y": {"x": 2}})", {}, "x", 1},  // one name at two levels is fine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataFile file = ParseDataText("dup.json", c.text);
        ASSERT_TRUE(file.ok()) << file.error;
        std::vector<std::string> paths;
        // Faults come in the order of the text, which the comparison below relies on: k3 is
        // repeated before k19.
        for (const DataFault& f : file.faults) {
            paths.push_back(f.jsonPath);
            EXPECT_NE(f.message.find("given twice"), std::string::npos) << f.message;
        }
        EXPECT_EQ(paths, c.paths);
        if (c.key) {
            EXPECT_EQ(file.root[c.key], c.value);
        }
    }
    // The repeated key keeps its first place, so components stay in file order.
    const DataFile ordered = ParseDataText("dup.json", R"({"a": 1, "b": 2, "a": 3})");
    // The repeat replaces the value of "a" and adds no member. Its key must still come first,
    // ahead of "b".
    ASSERT_EQ(ordered.root.size(), 2u);
    EXPECT_EQ(ordered.root.begin().key(), "a");
}

TEST(DataFileTest, EmptyAndBrokenTextSaySoPlainly) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"", "the file is empty"},
        {"  \n\t ", "the file is empty"},
        {"{\"a\": 1,\n \"b\": }", "line 2"},
        {"{} {}", "fix the JSON syntax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataFile file = ParseDataText("x.json", c.text);
        EXPECT_FALSE(file.ok());
        EXPECT_NE(file.error.find(c.fragment), std::string::npos) << file.error;
    }
    // Comments are allowed.
    EXPECT_TRUE(ParseDataText("x.json", "// note\n{\"a\": /* one */ 1}").ok());
}

}  // namespace
}  // namespace strike::test
