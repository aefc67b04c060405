/*
 * Exercises the object pool manager in a small scene made of a GameRoot, a CardList parent and a
 * Card template whose component counts spawn and despawn messages. The tests take objects through
 * one helper that fixes position, rotation and parent, give them back, and then check the
 * hierarchy, the active state and the manager's own lists. The fixture resets the scene and
 * rebuilds these objects before each test, so pools and counts start from nothing.
 */
#include "core/base/ObjectPoolsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts the pool's messages on the pooled object.
class Pooled : public Component {
public:
    // Both handlers are registered by name, which lets the counts rise without the pool knowing
    // this type.
    Pooled() {
        DeclareMethod("OnSpawn", &Pooled::OnSpawn);
        DeclareMethod("OnDespawn", &Pooled::OnDespawn);
    }
    void OnSpawn() { ++spawns; }
    void OnDespawn() { ++despawns; }
    int spawns = 0;
    int despawns = 0;
};

class ObjectPoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Reset();
        gameRoot = GameObject::Create("GameRoot");
        list = GameObject::Create("CardList");
        cardTemplate = GameObject::CreateAsset("Card");
        cardTemplate->AddComponent<Pooled>();
    }
    // Asked for on each call and not kept in the fixture, so no pointer outlives a scene reset.
    ObjectPoolsManager& pools() { return *ObjectPoolsManager::Instance(); }
    GameObject* Spawn(GameObject* t) { return pools().Spawn(t, {}, Quaternion::Identity(), list->transform()); }

    GameObject* gameRoot = nullptr;
    GameObject* list = nullptr;
    GameObject* cardTemplate = nullptr;
};

TEST_F(ObjectPoolsTest, FirstSpawnMakesThePoolsRootUnderGameRootAndOnePoolPerTemplate) {
    GameObject* tipTemplate = GameObject::CreateAsset("TextTipSell");
    Spawn(cardTemplate);
    Spawn(tipTemplate);
    // The third spawn finds the card pool made by the first, so the root keeps two children, in
    // the order in which their templates were first used.
    Spawn(cardTemplate);
    Transform* root = gameRoot->transform()->Find("ObjectPools");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "ObjectPoolCard");
    EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "ObjectPoolTextTipSell");
}

TEST_F(ObjectPoolsTest, GivenBackObjectsAreReusedOldestFirstAndNewOnesMadeOnlyWhenNoneIsFree) {
    GameObject* a = Spawn(cardTemplate);
    GameObject* b = Spawn(cardTemplate);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Card(Clone)");
    // b goes back before a and so must come out first; a last-in, first-out free list would hand
    // out a.
    pools().Despawn(b);
    pools().Despawn(a);
    EXPECT_EQ(Spawn(cardTemplate), b);
    EXPECT_EQ(Spawn(cardTemplate), a);
    // Both objects are out again, so the free list is empty and this one has to be new.
    GameObject* c = Spawn(cardTemplate);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(ObjectPoolsTest, GivenBackObjectIsInactiveUnderItsPoolAndReusedOneActiveUnderTheParent) {
    GameObject* a = Spawn(cardTemplate);
    Pooled* p = a->GetComponent<Pooled>();
    EXPECT_EQ(p->spawns, 1);
    pools().Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "ObjectPoolCard");
    EXPECT_EQ(p->despawns, 1);
    GameObject* again = Spawn(cardTemplate);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), list->transform());
    EXPECT_EQ(p->spawns, 2);
}

TEST_F(ObjectPoolsTest, SecondGiveBackAndForeignObjectsChangeNothing) {
    GameObject* a = Spawn(cardTemplate);
    pools().Despawn(a);
    // A repeated message would bring the count to 2.
    pools().Despawn(a);
    EXPECT_EQ(a->GetComponent<Pooled>()->despawns, 1);
    GameObject* stranger = GameObject::Create("Stranger");
    stranger->transform()->SetParent(list->transform(), false);
    pools().Despawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), list->transform());
    pools().Despawn(nullptr);
}

TEST_F(ObjectPoolsTest, TemplatesOfOneNameAreToldApartByIdentity) {
    // Shares the name Card but is another object, so pools looked up by name would wrongly merge
    // into one.
    GameObject* twin = GameObject::CreateAsset("Card");
    Spawn(cardTemplate);
    Spawn(twin);
    EXPECT_EQ(pools().objectPoolsList.size(), 2u);
}

TEST_F(ObjectPoolsTest, DespawnAllGivesBackEverythingHandedOut) {
    std::vector<GameObject*> out = {Spawn(cardTemplate), Spawn(cardTemplate), Spawn(cardTemplate)};
    pools().DespawnAll();
    for (GameObject* g : out) EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(pools().objectsDictionary.empty());
    EXPECT_TRUE(pools().objectPoolsList[0]->usedObjectList.empty());
    EXPECT_EQ(pools().objectPoolsList[0]->unusedObjectList.size(), 3u);
}

TEST_F(ObjectPoolsTest, SpawnWithoutTemplateReturnsNoneAndMakesNothing) {
    // Fetched before counting, so an object made by the first Instance() call is not blamed on
    // Spawn.
    ObjectPoolsManager& manager = pools();
    size_t before = Scene::Get().objectCount();
    EXPECT_EQ(manager.Spawn(nullptr, {}, Quaternion::Identity(), list->transform()), nullptr);
    EXPECT_EQ(Scene::Get().objectCount(), before);
}

} // namespace
