// Whole-game runs of what can go wrong with the player's files and the start: a save that is
// partly unreadable, a folder that refuses writes at an ending, a boot that cannot finish, the
// leftovers of a killed write, and quitting while a routine waits.
#include "support/HeadlessGame.h"
#include "support/PlayScript.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using PlayScript::StartOfRun;
const std::string& kPanel = PlayScript::kGamePanel;

// Two answers, the buy-buff guide declined, then answers until the reign ends (seed 7).
std::string RunToTheEnding(const std::string& beforeTheEnd) {
    std::string script = StartOfRun() + "swipe right\nwait 1.0\nswipe right\nwait 1.0\n";
    script += PlayScript::DeclineFirstBuff();
    script += beforeTheEnd;
    for (int i = 0; i < 40; ++i) script += "swipe right\nwait 1.0\n";
    return script;
}

// Makes a folder refuse new files, also for root (who passes over access rights): the
// folder is made immutable when the file system allows, else read-only.
class WriteRefusal {
public:
    explicit WriteRefusal(const fs::path& folder) : folder_(folder) {}
    ~WriteRefusal() { Allow(); }
    void Refuse() { Set(true); }
    void Allow() { Set(false); }

private:
    void Set(bool refuse) {
        if (refuse == refused_) return;
        refused_ = refuse;
        if (::geteuid() == 0) {
            int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags = refuse ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
                bool done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
                ::close(fd);
                if (done) return;
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
        ::chmod(folder_.c_str(), refuse ? 0555 : 0755);
    }
    fs::path folder_;
    bool refused_ = false;
};

// A "screenshot" into a named pipe holds the game at that action until the test opens the
// pipe: the test changes the world while the game waits, then lets it go on.
class Pause {
public:
    explicit Pause(fs::path pipe) : pipe_(std::move(pipe)) { ::mkfifo(pipe_.c_str(), 0644); }
    std::string Action() const { return "screenshot " + pipe_.string() + "\n"; }
    // Blocks until the game has reached the action, runs `change`, then lets the game go on.
    template <class F>
    bool When(F change) {
        int fd = ::open(pipe_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        change();
        char buffer[65536];
        while (::read(fd, buffer, sizeof buffer) > 0) {}
        ::close(fd);
        return true;
    }

private:
    fs::path pipe_;
};

class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestFolder("qm_e2e_safety_");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // QM_KEEP_SCREENSHOTS=DIR keeps the screens a test drew, for a person to look at.
    static void KeepScreenshot(const fs::path& shot) {
        std::error_code ec;
        if (const char* keep = std::getenv("QM_KEEP_SCREENSHOTS")) {
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing, ec);
        }
    }
    fs::path SaveFile(const HeadlessGame& game) const { return game.dataDir() / "SaveData.json"; }
    static std::vector<fs::path> DamagedCopies(const HeadlessGame& game) {
        std::vector<fs::path> copies;
        for (const auto& e : fs::directory_iterator(game.dataDir())) {
            if (e.path().filename().string().starts_with("SaveData.json.damaged-")) copies.push_back(e.path());
        }
        return copies;
    }
    static int Unlocked(const std::string& save, const std::string& list) {
        size_t from = save.find("\"" + list + "\":");
        size_t to = save.find("]", from);
        int n = 0;
        for (size_t at = save.find("\"lockState\":", from); at != std::string::npos && at < to;
             at = save.find("\"lockState\":", at + 1)) {
            n += save[at + 12] != '0';
        }
        return n;
    }

    fs::path dir;
};

TEST_F(SaveSafetyTest, ASaveWithAListUnderAnotherLetterCaseIsKeptBesideTheRebuiltOne) {
    HeadlessGame game(dir);
    ASSERT_EQ(game.Play(RunToTheEnding("") + "quit\n"), 0) << game.Errors();
    std::string save = HeadlessGame::ReadBytes(SaveFile(game));
    const int unlocked = Unlocked(save, "i_Book_Characters");
    ASSERT_GT(unlocked, 0) << "the run met characters";
    // The player's file, its character book under a key of another letter case.
    std::string damaged = save;
    damaged.replace(damaged.find("\"i_Book_Characters\""), 19, "\"I_Book_Characters\"");
    std::ofstream(SaveFile(game), std::ios::binary | std::ios::trunc) << damaged;

    EXPECT_EQ(game.Play("wait 1.5\nquit\n"), 0) << game.Errors();
    std::vector<fs::path> copies = DamagedCopies(game);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(HeadlessGame::ReadBytes(copies[0]), damaged) << "the file as it was, byte for byte";
    EXPECT_NE(game.Errors().find("no list i_Book_Characters; it starts anew, all its entries locked; the file as it "
                                 "was is kept as " +
                                 copies[0].string()),
              std::string::npos)
        << game.Errors();
    EXPECT_EQ(Unlocked(HeadlessGame::ReadBytes(copies[0]), "I_Book_Characters"), unlocked);
    // The rest of the progress is in the new save.
    std::string after = HeadlessGame::ReadBytes(SaveFile(game));
    EXPECT_EQ(Unlocked(after, "eventCountBaseDatas_1"), Unlocked(save, "eventCountBaseDatas_1"));
}

TEST_F(SaveSafetyTest, AFolderThatRefusesTheSaveAtAnEndingStillOpensTheEndingAndTheNextSaveCarriesTheRun) {
    HeadlessGame game(dir);
    fs::create_directories(game.dataDir());
    Pause refuse(dir / "refuse.png"), allow(dir / "allow.png");
    const fs::path ending = dir / "ending.png";
    std::string script = RunToTheEnding(refuse.Action()) + "screenshot " + ending.string() + "\n" + allow.Action() +
                         "click " + kPanel + "EndingPanel/UpFrame/ButtonList/Btn_F\nwait 1.5\nquit\n";
    game.Start(script);
    WriteRefusal refusal(game.dataDir());
    std::string beforeTheRun;
    ASSERT_TRUE(refuse.When([&] {
        beforeTheRun = HeadlessGame::ReadBytes(SaveFile(game));
        refusal.Refuse();
    }));
    ASSERT_TRUE(allow.When([&] {
        // The ending was reached with the folder refusing: the save is the one from before.
        EXPECT_EQ(HeadlessGame::ReadBytes(SaveFile(game)), beforeTheRun);
        refusal.Allow();
    }));
    EXPECT_EQ(game.Wait(), 0) << game.Errors();

    EXPECT_EQ(game.Count("游戏界面需要打开结局界面"), 1) << "the ending panel opened";
    EXPECT_NE(game.Errors().find("ERROR the progress could not be saved: cannot write " + SaveFile(game).string()),
              std::string::npos)
        << game.Errors();
    EXPECT_EQ(game.Count("计数系统初始化"), 2) << "the player went on to a new run from the ending panel";
    // The restart's save, the first that worked, holds what the run unlocked.
    std::string after = HeadlessGame::ReadBytes(SaveFile(game));
    EXPECT_GT(Unlocked(after, "i_Book_Characters"), Unlocked(beforeTheRun, "i_Book_Characters"));
    EXPECT_NE(after.find("\"isCoure_2\":false"), std::string::npos);
    EXPECT_TRUE(fs::exists(ending));
    KeepScreenshot(ending);
}

TEST_F(SaveSafetyTest, ABootThatCannotFinishSaysWhyOnTheLoadingScreenAndTheRunFails) {
    // A copy of the assets with one bad cell in a table.
    fs::path assets = dir / "assets";
    fs::create_directories(assets / "Assets");
    fs::copy(fs::path(QM_SOURCE_DIR) / "Assets", assets / "Assets", fs::copy_options::recursive);
    fs::path buff = assets / "Assets/HotUpDate/Tables/Buff.CSV";
    std::string table = HeadlessGame::ReadBytes(buff);
    size_t line5 = 0;
    for (int i = 0; i < 4; ++i) line5 = table.find('\n', line5) + 1;
    size_t cell = table.find(',', table.find(',', table.find(',', table.find(',', line5) + 1) + 1) + 1) + 1;
    table.replace(cell, table.find(',', cell) - cell, "abc");
    std::ofstream(buff, std::ios::binary | std::ios::trunc) << table;

    HeadlessGame game(dir);
    const fs::path shot = dir / "failed-boot.png";
    EXPECT_EQ(game.Play("wait 2\nscreenshot " + shot.string() + "\n", {"--assets", assets.string()}), 3);
    EXPECT_NE(game.Errors().find("Assets/HotUpDate/Tables/Buff.CSV:5: column 4: \"abc\" is not an integer"),
              std::string::npos)
        << game.Errors();
    EXPECT_NE(game.Errors().find("ERROR the game did not finish starting"), std::string::npos) << game.Errors();
    EXPECT_TRUE(fs::exists(shot));
    KeepScreenshot(shot);

    // With --frames too: the frames ran out before the start screen.
    EXPECT_EQ(game.Play("", {"--assets", assets.string(), "--frames", "120"}), 3);
}

TEST_F(SaveSafetyTest, ADamagedSaveStopsTheStartNamesWhereItLiesAndIsNeverWrittenOver) {
    HeadlessGame game(dir);
    fs::create_directories(game.dataDir());
    const std::string damaged = "\xEF\xBB\xBF{\"isCoure_1\":true,\"isCoure_2\":\"yes\"}";
    std::ofstream(SaveFile(game), std::ios::binary) << damaged;
    std::ofstream(game.dataDir() / "isPresmission.txt") << "True\n";
    const fs::path shot = dir / "damaged-save.png";
    EXPECT_EQ(game.Play("wait 2\nscreenshot " + shot.string() + "\n"), 3);
    EXPECT_NE(game.Errors().find(SaveFile(game).string() + ":1:31: at $.isCoure_2: expected true or false"),
              std::string::npos)
        << game.Errors();
    EXPECT_EQ(HeadlessGame::ReadBytes(SaveFile(game)), damaged);
    EXPECT_TRUE(DamagedCopies(game).empty());
    KeepScreenshot(shot);
}

TEST_F(SaveSafetyTest, AStartRemovesTheTemporariesThatKilledWritesLeft) {
    HeadlessGame game(dir);
    fs::create_directories(game.dataDir());
    for (const char* name : {".SaveData.json.tmp-4194305-a1b2c3", ".SaveData.json.tmp-Zx9Yw8"}) {
        std::ofstream(game.dataDir() / name) << std::string(275000, '{');
    }
    EXPECT_EQ(game.Play("wait 1.5\nquit\n"), 0) << game.Errors();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(game.dataDir())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"SaveData.json", "isPresmission.txt"}));
}

TEST_F(SaveSafetyTest, AMissingAndAnOversizedPictureCostOnlyThemselvesOnTheStartScreen) {
    fs::path assets = dir / "assets";
    fs::create_directories(assets / "Assets");
    fs::copy(fs::path(QM_SOURCE_DIR) / "Assets", assets / "Assets", fs::copy_options::recursive);
    const fs::path sprites = assets / "Assets/HotUpDate/Sprites";
    fs::remove(sprites / "MainBackground.png");
    // The seal (on the loading and the start screen) says it is 20000 x 20000 pixels.
    const std::string side("\x00\x00\x4E\x20", 4);
    std::string seal = std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + side + side +
                       std::string("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9);
    std::ofstream(sprites / "Seal.png", std::ios::binary | std::ios::trunc) << seal;

    HeadlessGame game(dir);
    const fs::path shot = dir / "start-without-pictures.png";
    std::string script =
        "wait 1.5\nscreenshot " + shot.string() + "\n" + StartOfRun().substr(9) + "swipe right\nquit\n";
    EXPECT_EQ(game.Play(script, {"--assets", assets.string()}), 0) << game.Errors();
    std::string errors = game.Errors();
    EXPECT_NE(
        errors.find("the sprite \"Assets/HotUpDate/Sprites/MainBackground.png\" cannot be loaded: no such picture"),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("the sprite \"Assets/HotUpDate/Sprites/Seal.png\" cannot be loaded: "), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Seal.png: the picture is 20000 x 20000 pixels; at most 8192 pixels a side are read"),
              std::string::npos)
        << errors;
    EXPECT_EQ(game.Count("计数系统初始化"), 1) << "the start screen worked: a run was started from it";
    KeepScreenshot(shot);
}

TEST_F(SaveSafetyTest, QuittingWhileTheBuyBuffGuideWaitsEndsItsRoutine) {
    // After two answers the buy-buff guide waits for a slot to be opened; the run quits right
    // then. Under the address sanitizer a routine left waiting is a leak and fails the run.
    HeadlessGame game(dir);
    std::string script = StartOfRun() + "swipe right\nwait 1.0\nswipe right\nwait 0.2\nquit\n";
    EXPECT_EQ(game.Play(script), 0) << game.Errors();
}

} // namespace
