// Whole-game runs: the real program, headless, played by a script the way a person would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> log;
    fs::path dataDir;
};

class PlayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm_e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult Play(const std::string& script, const std::string& extra = "") {
        fs::path scriptFile = dir / "play.txt";
        std::ofstream(scriptFile) << script;
        RunResult r;
        r.dataDir = dir / "data";
        fs::path logFile = dir / "log.txt";
        std::string cmd = std::string("cd '") + QM_SOURCE_DIR + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                          QM_BINARY_DIR + "/quellmark' --headless --seed 7 --data-dir '" + r.dataDir.string() +
                          "' --log '" + logFile.string() + "' --script '" + scriptFile.string() + "' " + extra +
                          " > /dev/null 2>&1";
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);) r.log.push_back(line);
        return r;
    }
    static int Count(const RunResult& r, const std::string& line) {
        int n = 0;
        for (const auto& l : r.log) n += l == line;
        return n;
    }
    static std::string Errors(const RunResult& r) {
        std::string all;
        for (const auto& l : r.log) {
            if (l.rfind("ERROR ", 0) == 0) all += l + "\n";
        }
        return all;
    }

    fs::path dir;
};

const char* const kPanel = "GameRoot/UICamera/Canvas/GamePanel(Clone)/";

std::string StartOfRun() {
    return std::string("wait 1.5\n"
                       "click GameRoot/UICamera/Canvas/MainPanel(Clone)/StartPanel\n"
                       "wait 0.3\n"
                       "click GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton\n"
                       "wait 1.5\n"
                       "click ") +
           kPanel + "LevelTip/Frame\nwait 0.5\n";
}

TEST_F(PlayRunTest, ANewPlayerPlaysARunToItsEndingAndStartsAgain) {
    std::string script = StartOfRun();
    script += "swipe right\nwait 1.0\nswipe right\nwait 1.0\n";
    // The counter reached 2: the buy-buff guide points at the buff bar until a slot is opened.
    script += std::string("click ") + kPanel + "Panel/DonwFrame/Buff/Slot1/BuffSell\nwait 0.3\n";
    script += std::string("click ") + kPanel + "BuyBuffPanel/Farme/ButtonList/FButton\nwait 0.3\n";
    for (int i = 0; i < 40; ++i) script += "swipe right\nwait 1.0\n";
    script += std::string("click ") + kPanel + "EndingPanel/UpFrame/ButtonList/Btn_F\nwait 1.5\nquit\n";
    RunResult r = Play(script);

    EXPECT_EQ(r.exitCode, 0) << Errors(r);
    EXPECT_TRUE(Errors(r).empty()) << Errors(r);
    // The boot's steps, in order, then two runs with an ending between them.
    EXPECT_EQ(Count(r, "开始读取"), 11);
    EXPECT_EQ(Count(r, "游戏界面需要打开结局界面"), 1);
    EXPECT_EQ(Count(r, "计数系统初始化"), 2);
    EXPECT_GE(Count(r, "现在设置为正面了"), 10);

    // The save written at the ending and again at the restart keeps the guides as done.
    fs::path save = r.dataDir / "SaveData.json";
    ASSERT_TRUE(fs::exists(save));
    std::ifstream in(save, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("\"isCoure_1\":false"), std::string::npos);
    EXPECT_NE(text.find("\"isCoure_2\":false"), std::string::npos);
    EXPECT_EQ(std::ifstream(r.dataDir / "isPresmission.txt").get(), 'T');
}

TEST_F(PlayRunTest, AnActionThatCannotBeDoneIsAnErrorNamingTheScriptLineAndFailsTheRun) {
    RunResult r = Play("wait 1.5\nclick GameRoot/UICamera/Canvas/NoSuchPanel\nquit\n");
    EXPECT_NE(r.exitCode, 0);
    std::string errors = Errors(r);
    EXPECT_NE(errors.find("play.txt:2:"), std::string::npos) << errors;
}

TEST_F(PlayRunTest, TheProgressOfOneStartIsThereOnTheNext) {
    RunResult first = Play(StartOfRun() + "swipe left\nwait 1.0\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << Errors(first);
    // The second start reads the save of the first: no new data is made, and no question asked.
    RunResult second = Play("wait 1.5\nquit\n");
    EXPECT_EQ(second.exitCode, 0) << Errors(second);
    EXPECT_EQ(Count(first, "新建数据"), 1);
    EXPECT_EQ(Count(second, "新建数据"), 0);
}

} // namespace
