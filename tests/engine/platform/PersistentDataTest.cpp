/*
 * Tests PersistentData on a real folder: where the folder lies, how text and lines survive a round
 * trip, and what is left on disk when a write fails. A write goes to a temporary file that is then
 * renamed over the target, and a fault hook is asked at the write's steps, where answering true
 * makes that step fail. Folder and hook are static state, so the fixture sets the folder before
 * each test and puts both back afterwards. Several tests list the folder to prove that no
 * temporary stayed behind.
 */
#include "engine/platform/PersistentData.h"
#include "engine/platform/PersistentDataError.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// SetUp only names the folder and does not create it, so a test that needs it before its first
// write has to make it itself.
class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder("qm_data_");
        fs::remove_all(folder);
        PersistentData::SetFolder(folder);
    }
    void TearDown() override {
        PersistentData::SetFaultHook(nullptr);
        // An empty path drops the override, so later code gets the default folder again and not
        // the one deleted next.
        PersistentData::SetFolder({});
        fs::remove_all(folder);
    }
    // Hidden names are listed too, so a leftover temporary shows up. The order is unspecified, so
    // a test expecting several entries sorts them first. The iterator throws if the folder does
    // not exist.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        return names;
    }
    fs::path folder;
};

TEST_F(PersistentDataTest, DefaultFolderFollowsXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the pointers from getenv may become invalid when the test calls
    // setenv. The optional keeps an unset variable apart from an empty one.
    std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    std::string savedHome = oldHome ? oldHome : "";

    PersistentData::SetAppName("Quellmark");
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PersistentData::DefaultFolder(), fs::path("/srv/xdg/Quellmark"));
    setenv("XDG_DATA_HOME", "relative/xdg", 1); // the XDG rules say to ignore a relative one
    EXPECT_EQ(PersistentData::DefaultFolder(), fs::path("/home/player/.local/share/Quellmark"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PersistentData::DefaultFolder(), fs::path("/home/player/.local/share/Quellmark"));

    // Takes away the folder chosen in SetUp, so that Folder has to fall back to the default.
    PersistentData::SetFolder({});
    EXPECT_EQ(PersistentData::Folder(), fs::path("/home/player/.local/share/Quellmark"));
    PersistentData::SetFolder(folder);
    EXPECT_EQ(PersistentData::Folder(), folder) << "--data-dir overrides the default";

    // The variable was unset above, so if it did not exist before the test there is nothing to
    // restore.
    if (savedXdg) setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PersistentDataTest, LinesAndTextRoundTripAndTheFolderIsMadeOnTheFirstWrite) {
    EXPECT_FALSE(fs::exists(folder));
    // A missing folder makes Exists answer false instead of throwing; the write after it creates
    // the folder.
    EXPECT_FALSE(PersistentData::Exists("isPresmission.txt"));
    PersistentData::WriteAllLines("isPresmission.txt", {"True"});
    EXPECT_TRUE(PersistentData::Exists("isPresmission.txt"));
    // WriteAllLines ends the last line as well, hence the final newline.
    EXPECT_EQ(PersistentData::ReadAllText("isPresmission.txt"), "True\n");
    EXPECT_EQ(PersistentData::ReadAllLines("isPresmission.txt"), std::vector<std::string>{"True"});

    // The empty line and the outer spaces must come back unchanged: neither writing nor reading
    // may trim or skip.
    std::vector<std::string> lines{"第一行", "", "  spaced  ", "last"};
    PersistentData::WriteAllLines("lines.txt", lines);
    EXPECT_EQ(PersistentData::ReadAllLines("lines.txt"), lines);

    // Bytes are kept as they are: a byte-order mark and no final line end.
    std::string save = "\xEF\xBB\xBF{\"a\":1}";
    PersistentData::WriteAllText("SaveData.json", save);
    EXPECT_EQ(PersistentData::ReadAllText("SaveData.json"), save);
}

TEST_F(PersistentDataTest, AFileIsReadWholeWhateverTheSizeItReports) {
    // Larger than a read's spare buffer, and one whose size is not known ahead (a system file
    // that reports none, through a link in the folder).
    std::string big(100000, 'x');
    // Every seventh byte becomes a changing letter, a pattern that repeats only after 7 * 26 = 182
    // bytes. A block read twice, left out or swapped would break it, where plain x's would only
    // show a wrong length.
    for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    PersistentData::WriteAllText("big.bin", big);
    EXPECT_EQ(PersistentData::ReadAllText("big.bin"), big);
    // The folder exists by now, since big.bin was written into it.
    fs::create_symlink("/proc/self/status", folder / "status");
    // Checks the premise: if the system reported a size here, the read below would not cover the
    // case of an unknown size.
    ASSERT_EQ(fs::file_size(folder / "status"), 0u);
    const std::string status = PersistentData::ReadAllText("status");
    EXPECT_EQ(status.substr(0, 5), "Name:");
    EXPECT_NE(status.find("\nPid:"), std::string::npos);
}

TEST_F(PersistentDataTest, ReadAllLinesAcceptsEveryLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another, so "a\nb\n" gives two lines, "\n" one
    // empty line and an empty text none. "\r\n" counts as a single end: taken as two, the last row
    // would give four lines instead of two.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const Case& c : cases) {
        PersistentData::WriteAllText("f.txt", c.text);
        EXPECT_EQ(PersistentData::ReadAllLines("f.txt"), c.lines) << ::testing::PrintToString(c.text);
    }
}

TEST_F(PersistentDataTest, CreateEmptyMakesAnEmptyFile) {
    PersistentData::CreateEmpty("isPresmission.txt");
    EXPECT_TRUE(PersistentData::Exists("isPresmission.txt"));
    EXPECT_EQ(PersistentData::ReadAllText("isPresmission.txt"), "");
    EXPECT_TRUE(PersistentData::ReadAllLines("isPresmission.txt").empty());
}

TEST_F(PersistentDataTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    const std::string old = "{\"old\":true}";
    PersistentData::WriteAllText("SaveData.json", old);
    using Step = PersistentData::WriteStep;
    // FlushFolder is left out because it comes after the rename, when the old file is already
    // replaced; the next test covers it.
    for (Step failing : {Step::CreateTemporary, Step::Permissions, Step::Write, Step::Flush, Step::Rename}) {
        PersistentData::SetFaultHook([failing](Step s) { return s == failing; });
        try {
            PersistentData::WriteAllText("SaveData.json", std::string(100000, 'n'));
            // ADD_FAILURE records the failure without leaving the test, so the state of the folder
            // is still checked below.
            ADD_FAILURE() << "the write reported success at step " << int(failing);
        } catch (const PersistentDataError& e) {
            EXPECT_NE(std::string(e.what()).find("SaveData.json"), std::string::npos) << e.what();
        }
        EXPECT_EQ(PersistentData::ReadAllText("SaveData.json"), old) << "step " << int(failing);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SaveData.json"}) << "step " << int(failing);
    }
    PersistentData::SetFaultHook(nullptr);
    // The same name can be written again once the hook is gone, so the failed attempts left
    // nothing that blocks it.
    PersistentData::WriteAllText("SaveData.json", "new");
    EXPECT_EQ(PersistentData::ReadAllText("SaveData.json"), "new");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SaveData.json"});
}

TEST_F(PersistentDataTest, AFolderThatCannotBeFlushedAfterTheRenameIsAFailedWrite) {
    PersistentData::WriteAllText("SaveData.json", "old");
    PersistentData::SetFaultHook(
        [](PersistentData::WriteStep s) { return s == PersistentData::WriteStep::FlushFolder; });
    try {
        PersistentData::WriteAllText("SaveData.json", "new");
        ADD_FAILURE() << "an unflushed folder was reported as a finished write";
    } catch (const PersistentDataError& e) {
        EXPECT_NE(std::string(e.what()).find("could not be flushed"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
    }
    // The rename had happened: the file is whole (the new one) and nothing is left over.
    EXPECT_EQ(PersistentData::ReadAllText("SaveData.json"), "new");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"SaveData.json"});
}

TEST_F(PersistentDataTest, AStartRemovesTheTemporariesOfDeadProcessesOnly) {
    fs::create_directories(folder);
    auto touch = [&](const std::string& name) { std::ofstream(folder / name) << std::string(1000, 'x'); };
    // A process id that is not running: one above the highest the kernel hands out (2^22).
    touch(".SaveData.json.tmp-4194305-AbC123");
    touch(".SaveData.json.tmp-Qw12Er"); // the older form, without a process id
    touch(".isPresmission.txt.tmp-4194305-zz99zz");
    // The name is built as a dot, the target's name, .tmp-, a process id and a suffix. This
    // process is certainly running, so its temporary counts as a write under way and must stay.
    const std::string mine = ".SaveData.json.tmp-" + std::to_string(::getpid()) + "-x1y2z3";
    touch(mine); // a write of this very process
    touch("SaveData.json");
    touch("notes.tmp-1-2"); // not a hidden temporary: not ours to remove
    // The three are the two with the dead process id and the one without an id.
    EXPECT_EQ(PersistentData::RemoveStaleTemporaries(), 3);
    std::vector<std::string> left = FolderEntries();
    std::sort(left.begin(), left.end());
    // Strings sort by byte value: the dot comes before capitals, and capitals before small
    // letters.
    EXPECT_EQ(left, (std::vector<std::string>{mine, "SaveData.json", "notes.tmp-1-2"}));
    EXPECT_EQ(PersistentData::RemoveStaleTemporaries(), 0);
    fs::remove_all(folder);
    EXPECT_EQ(PersistentData::RemoveStaleTemporaries(), 0) << "no folder yet: nothing to do";
}

TEST_F(PersistentDataTest, AReplacedFileKeepsItsAccessRights) {
    PersistentData::WriteAllText("SaveData.json", "a");
    // Sets 0640. The second write puts a new file in place of this one, so the rights survive only
    // if they are carried over to it.
    fs::permissions(folder / "SaveData.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    PersistentData::WriteAllText("SaveData.json", "b");
    EXPECT_EQ(fs::status(folder / "SaveData.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PersistentDataTest, UnsafeNamesAreRefusedAndOpenNoFile) {
    // Created by hand because every write below is refused, and FolderEntries needs a folder to
    // list.
    fs::create_directories(folder);
    // The name with a zero byte is built with its length, 4 + 1 + 9 = 14; without it the string
    // would end at "Save" and test nothing. "sub/../../outside.txt" starts inside the folder but
    // climbs out of it.
    const std::string unsafe[] = {
        "",
        "/etc/passwd",
        "/SaveData.json",
        "../outside.txt",
        "sub/../../outside.txt",
        "..",
        std::string("Save\0Data.json", 14),
        "sub/",
    };
    for (const std::string& name : unsafe) {
        EXPECT_FALSE(PersistentData::IsSafeName(name)) << name;
        EXPECT_THROW(PersistentData::WriteAllText(name, "x"), std::invalid_argument) << name;
        EXPECT_THROW(PersistentData::ReadAllText(name), std::invalid_argument) << name;
        EXPECT_THROW(PersistentData::Exists(name), std::invalid_argument) << name;
    }
    // The names with ".." lead to the folder's parent, so a write that got out would have left its
    // file there.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.txt"));
    EXPECT_TRUE(FolderEntries().empty());
    // A subfolder is allowed, and so are two dots within a longer name; ".." is refused as a whole
    // path part.
    for (const char* name : {"SaveData.json", "isPresmission.txt", "sub/file.txt", "a..b.txt"}) {
        EXPECT_TRUE(PersistentData::IsSafeName(name)) << name;
    }
}

TEST_F(PersistentDataTest, ReadingAMissingFileThrowsNamingIt) {
    // EXPECT_THROW would check only the exception's type; catching it here lets the test look for
    // the full path in the message.
    try {
        PersistentData::ReadAllText("SaveData.json");
        ADD_FAILURE() << "a missing file was read";
    } catch (const PersistentDataError& e) {
        EXPECT_NE(std::string(e.what()).find((folder / "SaveData.json").string()), std::string::npos) << e.what();
    }
}

} // namespace
