/*
 * Follows the permission question from the marker file to the start of the game.
 * RequestPermissions reads the marker: an answered one boots at once, otherwise the platform's
 * question opens, and the simulated answer records True and boots. The fixture replaces the real
 * boot with a counter and captures the log, so the tests can check how often and in what order
 * things happen. Scene, permissions, persistent folder and GameRoot::Instance are shared by the
 * whole process, so setup and teardown both put them back.
 */
#include "core/boot/GameRoot.h"
#include "core/boot/PermissionManager.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/RuntimePermissions.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The read permission comes before the write one in the question and in the log, and the expected
// lists below depend on that order.
const std::string R = PermissionManager::kReadExternalStorage;
const std::string W = PermissionManager::kWriteExternalStorage;

class PermissionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Reset();
        RuntimePermissions::Reset();
        folder = TestFolder("qm_perm_");
        // A marker left by an interrupted run would count as an answer, so the folder is emptied
        // first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        PersistentData::SetFolder(folder);
        // Boots are only counted here. The lambda holds this fixture, so TearDown has to take it
        // out again.
        PermissionManager::SetBootStarterForTests([this] { ++boots; });
        Debug::SetCapture(true);
        Debug::SetEcho(false);
        Debug::ClearLines();
    }
    void TearDown() override {
        PermissionManager::SetBootStarterForTests(nullptr);
        Scene::Get().Reset();
        RuntimePermissions::Reset();
        // Cleared by hand, so that a GameRoot in the next test is not judged against the one from
        // this test.
        GameRoot::Instance = nullptr;
        PersistentData::SetFolder({});
        fs::remove_all(folder);
    }

    // A new process: the scene, the manager and the platform's question gone, the files kept.
    void Restart() {
        // The boots counter is left alone, so tests that loop over cases set it back to 0
        // themselves.
        Scene::Get().Reset();
        RuntimePermissions::Reset();
        Debug::ClearLines();
    }

    fs::path Marker() const { return folder / "isPresmission.txt"; }
    // Read as binary, so line ends and a byte order mark compare exactly. An absent marker gives
    // an empty string, just like an empty one.
    std::string MarkerText() const {
        std::ifstream in(Marker(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteMarker(const std::string& text) const { std::ofstream(Marker(), std::ios::binary) << text; }
    static PermissionManager& Manager() { return *PermissionManager::Instance(); }

    fs::path folder;
    int boots = 0;
};

TEST_F(PermissionManagerTest, FirstStartBothGrantedBootsOnceOnTheFirstGrant) {
    Manager().RequestPermissions();
    EXPECT_EQ(MarkerText(), "False\n") << "the question is recorded as not answered yet";
    EXPECT_EQ(boots, 0);
    EXPECT_EQ(RuntimePermissions::OpenQuestion(), (std::vector<std::string>{R, W}));

    // One call answers for both permissions, but the callbacks arrive one by one. Both are already
    // held at the first, which boots; the second must not boot again.
    RuntimePermissions::Answer(PermissionAnswer::Grant);
    EXPECT_EQ(boots, 1);
    EXPECT_EQ(MarkerText(), "True\n");
    // The second callback prints the lines gathered so far, so the read line appears twice, while
    // the message between them appears once because only the first grant starts the game.
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"OnPermissionGranted:" + R, "权限申请通过",
                                                        "OnPermissionGranted:" + R, "OnPermissionGranted:" + W}));
    EXPECT_EQ(GameObject::Find("PermissionManager"), Manager().gameObject());
}

TEST_F(PermissionManagerTest, FirstStartBothRefusedBootsOnceOnTheFirstRefusal) {
    struct Case {
        PermissionAnswer answer;
        std::string line;
    } cases[] = {
        {PermissionAnswer::Deny, "OnPermissionDenied:"},
        {PermissionAnswer::Never, "OnPermissionDeniedAndDontAskAgain:"},
    };
    for (const Case& c : cases) {
        // The case before left True in the marker, which would boot at once without a question.
        fs::remove(Marker());
        Restart();
        boots = 0;
        Manager().RequestPermissions();
        RuntimePermissions::Answer(c.answer);
        EXPECT_EQ(boots, 1);
        EXPECT_EQ(MarkerText(), "True\n");
        EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{c.line + R, c.line + R, c.line + W}))
            << "each answer prints the request's lines so far";
    }
}

TEST_F(PermissionManagerTest, OneGrantedOneDeniedBootsOnTheDenial) {
    // Write is held beforehand, so the same request ends with a denial for read and a grant for
    // write.
    RuntimePermissions::SetState(W, RuntimePermissions::State::Granted);
    Manager().RequestPermissions();
    RuntimePermissions::Answer(PermissionAnswer::Deny);
    EXPECT_EQ(boots, 1);
    EXPECT_EQ(Debug::Lines(), (std::vector<std::string>{"OnPermissionDenied:" + R, "OnPermissionDenied:" + R,
                                                        "OnPermissionGranted:" + W}))
        << "the grant finds the read permission missing and starts nothing";
}

TEST_F(PermissionManagerTest, AnsweredMarkerBootsAtOnceWithoutAsking) {
    // Letter case, surrounding blanks, a carriage return and a byte order mark do not matter, and
    // only the first line counts: True followed by False is still answered.
    for (const char* text : {"True\n", "true", " TRUE \r\n", "\xEF\xBB\xBFTrue\n", "True\nFalse\n"}) {
        WriteMarker(text);
        Restart();
        boots = 0;
        Manager().RequestPermissions();
        EXPECT_EQ(boots, 1) << text;
        EXPECT_FALSE(RuntimePermissions::IsQuestionOpen()) << text;
        EXPECT_EQ(MarkerText(), text) << "the marker is only read";
    }
}

TEST_F(PermissionManagerTest, AppClosedBeforeAnsweringAsksAgainWithoutRewritingTheMarker) {
    Manager().RequestPermissions();
    // A rewrite would put the same False back, so the text cannot reveal it. The inode number can,
    // since a file replaced by a new one gets another number.
    struct stat before {};
    ASSERT_EQ(::stat(Marker().c_str(), &before), 0);
    Restart();
    Manager().RequestPermissions();
    struct stat after {};
    ASSERT_EQ(::stat(Marker().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "a marker saying False is not written again";
    EXPECT_TRUE(RuntimePermissions::IsQuestionOpen());
    EXPECT_EQ(boots, 0);
    RuntimePermissions::Answer(PermissionAnswer::Grant);
    EXPECT_EQ(boots, 1);
}

TEST_F(PermissionManagerTest, EmptyOrDamagedMarkerCountsAsNotAnswered) {
    // A blank first line counts as unanswered without a word; any other text that is not True or
    // False is also reported in the log.
    struct Case {
        std::string text;
        bool reported;
    } cases[] = {{"", false}, {"\n", false}, {"  \n", false}, {"Yes\n", true}, {"1\n", true}};
    for (const Case& c : cases) {
        WriteMarker(c.text);
        Restart();
        boots = 0;
        Manager().RequestPermissions();
        EXPECT_TRUE(RuntimePermissions::IsQuestionOpen()) << c.text;
        EXPECT_EQ(boots, 0);
        std::vector<std::string> expected;
        if (c.reported) {
            // The report quotes the first line without its line end, so "Yes\n" is quoted as Yes.
            std::string first = c.text.substr(0, c.text.find('\n'));
            expected.push_back("ERROR " + Marker().string() + ":1: the permission marker holds \"" + first +
                               "\" instead of True or False; asking for the permissions again");
        }
        EXPECT_EQ(Debug::Lines(), expected) << c.text;
        RuntimePermissions::Answer(PermissionAnswer::Deny);
        EXPECT_EQ(boots, 1);
        EXPECT_EQ(MarkerText(), "True\n") << "the answer repairs the marker";
    }
}

TEST_F(PermissionManagerTest, UnwritableMarkerStillLetsTheGameStart) {
    // With an ordinary file in the place of the folder, no marker can be created beneath it.
    fs::path notAFolder = folder / "file";
    std::ofstream(notAFolder) << "x";
    PersistentData::SetFolder(notAFolder);
    Manager().RequestPermissions();
    EXPECT_TRUE(RuntimePermissions::IsQuestionOpen());
    RuntimePermissions::Answer(PermissionAnswer::Grant);
    EXPECT_EQ(boots, 1);
    // Two writes fail: the False recorded with the question and the True recorded with the answer.
    EXPECT_GE(Debug::ErrorCount(), 2) << "the failed marker writes are logged";
}

TEST_F(PermissionManagerTest, CameraRequestAsksOnlyForAPermissionNotHeld) {
    RuntimePermissions::SetState("android.permission.CAMERA", RuntimePermissions::State::Granted);
    Manager().RequestCameraPermission("android.permission.CAMERA");
    EXPECT_FALSE(RuntimePermissions::IsQuestionOpen());
    Manager().RequestCameraPermission("android.permission.RECORD_AUDIO");
    EXPECT_EQ(RuntimePermissions::OpenQuestion(), std::vector<std::string>{"android.permission.RECORD_AUDIO"});
    RuntimePermissions::Answer(PermissionAnswer::Grant);
    // This grant belongs to a single request made during play, so it must not start the game as
    // the answer to the startup question does.
    EXPECT_EQ(boots, 0);
}

TEST_F(PermissionManagerTest, RootObjectHandsOverToTheRequestOnceAndASecondRootDestroysItself) {
    // With the question already answered, the whole chain from root to boot runs inside
    // AddComponent, with no Step or Answer needed.
    WriteMarker("True\n");
    GameObject* root = GameObject::Create("GameRoot");
    root->AddComponent<GameRoot>();
    EXPECT_EQ(boots, 1) << "an answered marker boots during the root's creation";
    GameObject* second = GameObject::Create("GameRoot");
    second->AddComponent<GameRoot>();
    EXPECT_EQ(boots, 1);
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(GameRoot::Instance.get(), root->GetComponent<GameRoot>());
}

} // namespace
