// A toggle group keeps one choice; value-changed listeners hear every change, also those made
// by code, and no change is no event.

#include "UiFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class ToggleGroupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        groupObject = Make("Courses", nullptr, {0, 0}, {900, 200});
        group = groupObject->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* t = MakeImage("Course" + std::to_string(i), groupObject, {-300.0f + 300.0f * i, 0}, {200, 200});
            GameObject* mark = MakeImage("Checkmark", t, {0, 0}, {50, 50});
            mark->GetComponent<Image>()->SetRaycastTarget(false);
            auto* toggle = t->AddComponent<Toggle>();
            toggle->SetGraphic(mark->GetComponent<Image>());
            toggle->SetGroup(group);
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
        Frame(); // the group starts: with none on, the first is turned on
        heard.clear();
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }
    Vector2 CentreOf(int i) const { return At(-300.0f + 300.0f * i, 0); }

    GameObject* groupObject = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
};

TEST_F(ToggleGroupTest, StartsWithOneChoiceAndAClickMovesIt) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    Click(CentreOf(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The one that goes off is heard first, then the one that comes on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // The check marks follow.
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    EXPECT_TRUE(toggles[2]->graphic()->enabled());
}

TEST_F(ToggleGroupTest, ClickingTheChosenOneKeepsItWithoutEvents) {
    Click(CentreOf(0));
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleGroupTest, ListenersHearChangesMadeByCode) {
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+"}));
    heard.clear();
    // Setting the value it has is no change.
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(heard.empty());
    // The only choice cannot be switched off while the group needs one.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(heard.empty());
    // Without notification the values still change, silently.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGo) {
    group->SetAllowSwitchOff(true);
    Click(CentreOf(0));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"0-"}));
    group->SetAllowSwitchOff(false);
    toggles[2]->SetIsOn(true);
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroupTest, NonInteractableToggleIgnoresClicksButNotCode) {
    toggles[1]->SetInteractable(false);
    Click(CentreOf(1));
    EXPECT_FALSE(toggles[1]->isOn());
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());
}

TEST_F(ToggleGroupTest, AToggleThatLeavesTheGroupIsFree) {
    toggles[2]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    // A disabled toggle is not part of the group's choice either.
    toggles[0]->gameObject()->SetActive(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(ToggleAlone, FlipsBothWaysAndNotifiesEachTime) {
    Scene::Get().Reset();
    GameObject* g = GameObject::Create("Sound", GameObject::TransformKind::Rect);
    auto* t = g->AddComponent<Toggle>();
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    t->SetIsOn(true);
    t->SetIsOn(false);
    t->SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Scene::Get().Reset();
}

} // namespace
