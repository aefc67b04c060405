// The sprite setter puts the sprite of the latest call on an image, whatever order the loads
// complete in: a book cell given a locked entry and then an unlocked one shows the unlocked look.
#include "support/GameTestWorld.h"

#include "core/base/AssetbankLoader.h"
#include "core/base/SpriteSetter.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class SpriteSetterTest : public GameTestWorld {
protected:
    Image* MakeImage() { return GameObject::Create("Cell", GameObject::TransformKind::Rect)->AddComponent<Image>(); }
    static constexpr const char* kLocked = "Assets/HotUpDate/Sprites/Ending_BookItem_Unlocked.png";
    static constexpr const char* kUnlocked = "Assets/HotUpDate/Sprites/PeopleAndEnding.png";
};

TEST_F(SpriteSetterTest, ALoadThatCompletesAfterALaterCallDoesNotPutItsSpriteBack) {
    Sprite* unlocked = AssetbankLoader::Instance()->Load<Sprite>(kUnlocked);
    ASSERT_NE(unlocked, nullptr);
    Image* image = MakeImage();
    SpriteSetter::Set(image, kLocked); // not cached: loads over the next frames
    SpriteSetter::Set(image, kUnlocked); // cached: set at once
    EXPECT_EQ(image->sprite(), unlocked);
    StepFrames(10);
    EXPECT_EQ(image->sprite(), unlocked);
}

TEST_F(SpriteSetterTest, OfTwoLoadsTheLaterCallsSpriteIsShownAndAnUnrelatedImageKeepsItsOwn) {
    Image* image = MakeImage();
    Image* other = MakeImage();
    SpriteSetter::Set(image, kUnlocked);
    SpriteSetter::Set(other, kUnlocked);
    SpriteSetter::Set(image, kLocked);
    StepFrames(10);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite(), AssetbankLoader::Instance()->GetLoadDicsPerfabs<Sprite>(kLocked));
    ASSERT_NE(other->sprite(), nullptr);
    EXPECT_EQ(other->sprite(), AssetbankLoader::Instance()->GetLoadDicsPerfabs<Sprite>(kUnlocked));
}

} // namespace
