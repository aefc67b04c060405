/*
 * Checks the floating tip that shows a value change: first which sprites SetData picks for its
 * three slots, then how Show moves, fades and returns it to the pool. Each test takes its tips
 * from the object pool through Spawn, using the prefab loaded in SetUp.
 */
#include "support/GameTestWorld.h"

#include "core/base/AssetbankLoader.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "play/TextTipSell.h"

using namespace engine;

namespace {

class TextTipSellTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        // The root has to be set before the prefab and sprites below are loaded by their relative
        // paths.
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        BuildRunScene();
        list = GameObject::Create("TextTipList", GameObject::TransformKind::Rect);
        tipTemplate = AssetbankLoader::Instance()->Load<GameObject>("Assets/HotUpDate/UI/TextTipSell.prefab");
        // The sprites are cached so that SetData sets them at once.
        for (const char* s : {"0", "1", "2", "3", "5", "+", "-", "lucency"}) {
            // SpriteName is read right after SetData, so a new case with another digit needs that
            // digit in this list.
            AssetbankLoader::Instance()->Load<Sprite>(std::string("Assets/HotUpDate/Sprites/") + s + ".png");
        }
    }
    GameObject* Spawn() {
        GameObject* tip =
            ObjectPoolsManager::Instance()->Spawn(tipTemplate, {}, Quaternion{0, 0, 0, 0}, list->transform());
        // The rise is measured from this height: 75 at the start, 90 at the end.
        dynamic_cast<RectTransform*>(tip->transform())->SetAnchoredPosition({-431, 75});
        tip->SetActive(true);
        return tip;
    }
    static std::string SpriteName(GameObject* tip, const char* child) {
        Sprite* s = tip->transform()->Find(child)->gameObject()->GetComponent<Image>()->sprite();
        return s ? s->name() : "";
    }
    GameObject* list = nullptr;
    GameObject* tipTemplate = nullptr;
};

// The sprite names expected in the three slots for one change.
struct DigitsCase {
    int change;
    const char* symbol;
    const char* decade;
    const char* unit;
};

TEST_F(TextTipSellTest, ChangesAreDrawnAsSignTensAndUnits) {
    // With one digit the sign moves into the Decade slot and Symbol shows "lucency"; with two it
    // stands in Symbol. Only the last two digits are drawn, so -123 gives "-", "2", "3", and zero
    // counts as positive.
    const DigitsCase cases[] = {
        {5, "lucency", "+", "5"}, {-5, "lucency", "-", "5"}, {12, "+", "1", "2"},
        {-30, "-", "3", "0"},     {-123, "-", "2", "3"},     {0, "lucency", "+", "0"},
    };
    for (const auto& c : cases) {
        GameObject* tip = Spawn();
        tip->GetComponent<TextTipSell>()->SetData(c.change);
        EXPECT_EQ(SpriteName(tip, "Symbol"), c.symbol) << c.change;
        EXPECT_EQ(SpriteName(tip, "Decade"), c.decade) << c.change;
        EXPECT_EQ(SpriteName(tip, "Unit"), c.unit) << c.change;
        ObjectPoolsManager::Instance()->Despawn(tip);
    }
    // Below ten there is no tens digit at all, rather than a zero, which is what tells the two
    // layouts apart.
    EXPECT_FALSE(TextTipSell::GetUnitsAndTensDigit(9).second.has_value());
    EXPECT_EQ(TextTipSell::GetUnitsAndTensDigit(10).second, 1);
}

TEST_F(TextTipSellTest, ATipRisesFifteenUnitsWhileItFadesOverOneSecondThenGoesBackToThePool) {
    GameObject* tip = Spawn();
    auto* rect = dynamic_cast<RectTransform*>(tip->transform());
    auto* sell = tip->GetComponent<TextTipSell>();
    sell->SetData(7);
    sell->Show();
    Image* unit = tip->transform()->Find("Unit")->gameObject()->GetComponent<Image>();
    EXPECT_FLOAT_EQ(unit->color().a, 1.0f);
    StepFrames(30);
    float midY = rect->anchoredPosition().y;
    EXPECT_GT(midY, 75.0f);
    EXPECT_LT(midY, 90.0f);
    EXPECT_GT(unit->color().a, 0.0f);
    EXPECT_LT(unit->color().a, 1.0f);
    // 59 frames have now run, just short of one second at 60 frames a second; the next three go
    // past it.
    StepFrames(29);
    EXPECT_TRUE(tip->activeSelf());
    StepFrames(3);
    EXPECT_NEAR(rect->anchoredPosition().y, 90.0f, 0.01f);
    EXPECT_NEAR(unit->color().a, 0.0f, 0.01f);
    EXPECT_FALSE(tip->activeSelf()); // back in the pool
}

} // namespace
