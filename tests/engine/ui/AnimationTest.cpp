// Animation clips: key-framed properties sampled with game time in the animation phase, named
// clips and a default clip, and events that call a named method on the object.

#include "UiFixture.h"

#include "engine/scene/Debug.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Counts the calls of its named method, and remembers the card's turn at the call.
class FlipListener : public Component {
public:
    // Registers the method under the name that the clip's event uses; the event finds it by that
    // string.
    FlipListener() { DeclareMethod("SetIsFront", &FlipListener::SetIsFront); }
    void SetIsFront() {
        ++calls;
        // Taken during the call, so a test can tell whether the clip's last pose was applied
        // before the event ran.
        turnAtCall = transform()->localEulerAngles().y;
    }
    int calls = 0;
    // Starts at a value that cannot pass for the expected final turn of 0.
    float turnAtCall = -1.0f;
};

// Half a second long: the card turns from -180 to 0 about y, while at 0.25 s the face reaches full
// alpha and the back is switched off. An empty path means the animated object itself, other paths
// name a child. The event sits exactly at the clip's length.
AnimationClip FlipClip() {
    return AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Flip", "length": 0.5,
        "curves": [
            {"path": "", "property": "localEulerAngles", "keys": [[0, [0, -180, 0]], [0.5, [0, 0, 0]]]},
            {"path": "Face", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
            {"path": "Back", "property": "active", "keys": [[0, 1], [0.25, 0]]}
        ],
        "events": [{"time": 0.5, "method": "SetIsFront"}]
    })"));
}

class AnimationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        card = MakeImage("Card");
        face = MakeImage("Face", card);
        // The test reads the clip's alpha curve for "Face" back from this group.
        face->AddComponent<CanvasGroup>();
        back = MakeImage("Back", card);
        // Sits on the same object as the Animation, which is where the event looks for its method.
        listener = card->AddComponent<FlipListener>();
        anim = card->AddComponent<Animation>();
        anim->AddClip(FlipClip());
        card->transform()->SetLocalEulerAngles({0, 180, 0});
    }
    static void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) Scene::Get().Step(dt);
    }
    // The signed turn about y, in (-180, 180].
    float Turn() const {
        // The angle may come back as 225 for a turn of -135; 225 - 360 gives the signed form,
        // while 180 stays 180.
        float y = card->transform()->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    GameObject* card = nullptr;
    GameObject* face = nullptr;
    GameObject* back = nullptr;
    FlipListener* listener = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, DefaultClipTurnsTheCardAndCallsItsMethodAtTheEnd) {
    EXPECT_EQ(anim->defaultClip(), "Flip");
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying());
    // 0.125 of 0.5 s gives -180 + 45 = -135, and 0.125 of the 0.25 s alpha curve gives 0.5.
    Frames(1, 0.125); // a quarter of the way
    EXPECT_NEAR(Turn(), -135.0f, 0.01f);
    EXPECT_NEAR(face->GetComponent<CanvasGroup>()->alpha(), 0.5f, 0.001f);
    EXPECT_TRUE(back->activeSelf());
    Frames(1, 0.125); // half way: the back goes, the face is fully there
    EXPECT_NEAR(Turn(), -90.0f, 0.01f);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(listener->calls, 0);
    // Now at 0.45 s, just short of the event at 0.5 s.
    Frames(1, 0.2);
    EXPECT_EQ(listener->calls, 0);
    EXPECT_TRUE(anim->IsPlaying());
    Frames(1, 0.2); // passes the end: the last frame is applied before the event runs
    EXPECT_EQ(listener->calls, 1);
    EXPECT_NEAR(listener->turnAtCall, 0.0f, 0.01f);
    EXPECT_FALSE(anim->IsPlaying());
    Frames(5);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(AnimationTest, PlayingAgainStartsOverAndUnknownClipsAreRefused) {
    anim->Play();
    Frames(3); // 0.15 s
    anim->Play("Flip");
    // Had the clip carried on from 0.15 s it would be at 0.275 s and a turn of -81; -135 shows
    // that it began again at 0.
    Frames(1, 0.125);
    EXPECT_NEAR(Turn(), -135.0f, 0.01f);
    // A refused name must leave the running clip alone.
    EXPECT_FALSE(anim->Play("NoSuchClip"));
    EXPECT_TRUE(anim->IsPlaying("Flip"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    // One second is twice the clip's length, so a clip still running would have fired its event.
    Frames(20);
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(AnimationTest, DeactivationStopsAndInactiveObjectsDoNotPlay) {
    anim->Play();
    Frames(1);
    card->SetActive(false);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play());
    // Activating the object again does not resume the clip: a second of frames brings no event.
    card->SetActive(true);
    Frames(20);
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(AnimationTest, LoopingClipFiresItsEventEveryLoop) {
    // A renamed copy, so that it can be played by name beside the default clip.
    AnimationClip clip = FlipClip();
    clip.name = "Spin";
    clip.wrapMode = AnimationClip::WrapMode::Loop;
    anim->AddClip(clip);
    anim->Play("Spin");
    // Loops end at 0.5, 1.0, 1.5, 2.0 and 2.5 s. Stopping at 2.6 keeps the count clear of rounding
    // at a loop's edge.
    Frames(26, 0.1); // 2.6 s: five loops ended
    EXPECT_EQ(listener->calls, 5);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimationTest, EventWithoutReceiverIsLoggedAsAnError) {
    // The pointer in the fixture must not be used after this.
    GameObject::Destroy(listener);
    Debug::SetCapture(true);
    Debug::ClearLines();
    anim->Play();
    // 0.55 s, one frame past the event's time.
    Frames(11);
    bool found = false;
    for (const auto& line : Debug::Lines()) {
        // rfind with position 0 matches only at the start, so this asks for an error line that
        // also names the missing method.
        found = found || (line.find("SetIsFront") != std::string::npos && line.rfind("ERROR ", 0) == 0);
    }
    EXPECT_TRUE(found);
    // Reached even if the check above fails, since EXPECT does not leave the test; capture is not
    // left on.
    Debug::SetCapture(false);
}

TEST_F(AnimationTest, InstantiatedCopyHasTheClipsButIsNotPlaying) {
    anim->Play();
    GameObject* copy = GameObject::Instantiate(card, canvasObject->transform());
    auto* copied = copy->GetComponent<Animation>();
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_NE(copied->GetClip("Flip"), nullptr);
    // The copy can start its own playback although the original was playing when it was copied.
    EXPECT_TRUE(copied->Play());
}

struct BadClip {
    const char* json;
    // Text that must appear in the exception's message.
    const char* fault;
};

class AnimationClipJson : public testing::TestWithParam<BadClip> {};

TEST_P(AnimationClipJson, RefusesMalformedClipsNamingTheFault) {
    // Only std::invalid_argument is caught. JSON that does not parse throws the library's own
    // exception type instead and fails the test, so the cases must be well-formed JSON with a bad
    // clip inside.
    try {
        AnimationClip::FromJson(nlohmann::json::parse(GetParam().json));
        FAIL() << "accepted " << GetParam().json;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().fault), std::string::npos) << e.what();
    }
}

// The faults in turn: no name, an unknown property, key times that go backwards, a number where a
// pair is needed, an event at 0.5 s in a clip of 0.1 s, an unknown wrap mode and an unknown field.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimationClipJson,
    testing::Values(BadClip{R"({"length": 1})", "\"name\""},
                    BadClip{R"({"name": "A", "curves": [{"property": "colour", "keys": [[0, 1]]}]})", "colour"},
                    BadClip{R"({"name": "A", "curves": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]})",
                            "ascending"},
                    BadClip{R"({"name": "A", "curves": [{"property": "localScale", "keys": [[0, 1]]}]})", "[x, y]"},
                    BadClip{R"({"name": "A", "length": 0.1, "events": [{"time": 0.5, "method": "X"}]})", "shorter"},
                    BadClip{R"({"name": "A", "wrap": "Sometimes"})", "wrap"},
                    BadClip{R"({"name": "A", "speed": 2})", "speed"}));

} // namespace
