// Whole-game run of the third course: a player who has seen the first two courses opens it from
// the start screen, and its branch chains play card after card before the draw goes back to the
// stage pool.
#include "support/HeadlessGame.h"
#include "support/PlayScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kDequeued = "卡片出队啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦";
const char* const kDrawn = "随机选取的键: ";

// The data lines of a shipped table, split at the commas: the lines whose first cell is a number.
std::vector<std::vector<std::string>> DataLines(const std::string& table) {
    std::ifstream in(fs::path(QM_SOURCE_DIR) / "Assets/HotUpDate/Tables" / table);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

struct BranchRow {
    int rightNextId = 0, rightEndingId = 0, jumpGroup = 0, course = 0;
};

// Replaces every `from` by `to` between the first `begin` and the first `end` after it.
int ReplaceBetween(std::string& text, const std::string& begin, const std::string& end, const std::string& from,
                   const std::string& to) {
    size_t at = text.find(begin);
    size_t stop = text.find(end, at);
    int n = 0;
    while (at != std::string::npos && (at = text.find(from, at)) != std::string::npos && at < stop) {
        text.replace(at, from.size(), to);
        at += to.size();
        ++n;
    }
    return n;
}

class CourseThreeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm_course3_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CourseThreeRunTest, ASeasonedPlayerOpensTheThirdCourseAndItsChainsPlayThrough) {
    HeadlessGame game(dir);
    ASSERT_EQ(game.Play("wait 1.5\nquit\n"), 0) << game.Errors();

    // Every event of courses 1 and 2 seen, the guides and the intro already shown.
    fs::path save = game.dataDir() / "SaveData.json";
    std::string data = HeadlessGame::ReadBytes(save);
    ASSERT_GT(ReplaceBetween(data, "\"eventCountBaseDatas_1\"", "\"eventCountBaseDatas_3\"", "\"lockState\":0",
                             "\"lockState\":2"),
              0);
    for (const char* flag : {"\"isCoure_1\":", "\"isCoure_2\":"}) {
        ASSERT_EQ(ReplaceBetween(data, flag, "}", std::string(flag) + "true", std::string(flag) + "false"), 1);
    }
    ASSERT_EQ(ReplaceBetween(data, "\"isStartPanel\":", "}", "\"isStartPanel\":false", "\"isStartPanel\":true"), 1);
    std::ofstream(save, std::ios::binary | std::ios::trunc) << data;

    const std::string root = "GameRoot/UICamera/Canvas/";
    std::string script = "wait 1.5\nclick " + root + "MainPanel(Clone)/MiFrame/BG/GameObject/Item3\nwait 0.5\n";
    script += "click " + root + "MainPanel(Clone)/MiFrame/BG/GameStartButton\nwait 1.5\n";
    script += "click " + PlayScript::kGamePanel + "LevelTip/Frame\nwait 0.5\n";
    for (int i = 0; i < 14; ++i) script += "swipe right\nwait 1.2\n";
    ASSERT_EQ(game.Play(script + "quit\n"), 0) << game.Errors();
    EXPECT_EQ(game.Errors(), "");

    std::map<int, BranchRow> branch;
    for (const auto& c : DataLines("BranchEvent.CSV")) {
        branch[std::stoi(c.at(0))] = {std::stoi(c.at(4)), std::stoi(c.at(5)), std::stoi(c.at(22)), std::stoi(c.at(24))};
    }
    std::map<int, int> randomCourse;
    for (const auto& c : DataLines("OrdinaryRandomEvent.CSV")) randomCourse[std::stoi(c.at(0))] = std::stoi(c.at(19));

    // The draws from the stage pool, each with the cards answered before the next draw.
    struct Draw {
        bool isBranch;
        int id;
        int answered;
    };
    std::vector<Draw> draws;
    for (const std::string& line : game.Log()) {
        if (line.rfind(kDrawn, 0) == 0) {
            const std::string rest = line.substr(std::string(kDrawn).size());
            draws.push_back({rest.rfind("支线", 0) == 0, std::stoi(rest.substr(rest.rfind(' ') + 1)), 0});
        } else if (line == kDequeued && !draws.empty()) {
            ++draws.back().answered;
        }
    }
    ASSERT_GE(draws.size(), 3u);
    int chainsChecked = 0;
    for (size_t i = 0; i + 1 < draws.size(); ++i) {
        const Draw& d = draws[i];
        if (!d.isBranch) {
            EXPECT_EQ(randomCourse[d.id], 3) << "random event " << d.id;
            EXPECT_EQ(d.answered, 1) << "random event " << d.id;
            continue;
        }
        ASSERT_TRUE(branch.count(d.id)) << d.id;
        EXPECT_EQ(branch[d.id].course, 3) << "branch event " << d.id;
        // Right answers follow the right next ids to the chain's end; a jump group's pick is
        // the game's own, so such a chain is not counted.
        int expected = 0;
        bool known = true;
        for (int id = d.id; id != 0 && known; id = branch[id].rightNextId) {
            ++expected;
            known = branch.count(id) && branch[id].jumpGroup == 0 && branch[id].rightEndingId == 0;
        }
        if (!known) continue;
        EXPECT_EQ(d.answered, expected) << "the chain of branch event " << d.id;
        chainsChecked += expected >= 3;
    }
    EXPECT_GE(chainsChecked, 1) << "no chain of three cards came up";
}

} // namespace
