#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/arena/LvCtrl.h"
#include "game/core/AudioManager.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/GameManager.h"
#include "game/core/TarnLoadScene.h"
#include "game/core/UIManager.h"
#include "kit/TestWorld.h"

namespace Sample {
class Keeper : public BaseMonoManger<Keeper> {
    HC_COMPONENT(Keeper)
public:
    int value = 0;
    static void Describe(eng::TypeBuilder<Keeper>& t) { t.field("value", &Keeper::value); }
};
// Declares its own creation routine: not kept across loads, not guarded against duplicates.
class PerScene : public BaseMonoManger<PerScene> {
    HC_COMPONENT(PerScene)
public:
    void Awake() override {}
};
// Asks for the keeper from its creation routine, as panels and managers loaded together do.
class Asker : public eng::Component {
    HC_COMPONENT(Asker)
public:
    int seen = -1;
    void Awake() override { seen = Keeper::Instance()->value; }
};
} // namespace Sample
HC_REGISTER(Sample::Keeper, eng::Component)
HC_REGISTER(Sample::Asker, eng::Component)
HC_REGISTER(Sample::PerScene, eng::Component)

TEST(Singletons, InstanceCreatesOneObjectNamedAfterTheFullTypeName) {
    eng::test::TestWorld t;
    auto* k = Sample::Keeper::Instance();
    EXPECT_EQ(k->gameObject()->name(), "Sample.Keeper");
    EXPECT_EQ(Sample::Keeper::Instance(), k);
    EXPECT_TRUE(k->gameObject()->isPersistent());
    auto* p = Sample::PerScene::Instance();
    EXPECT_FALSE(p->gameObject()->isPersistent());
    EXPECT_EQ(Sample::PerScene::Instance(), p);
}

TEST(Singletons, FindsAShownInstanceAndDestroysADuplicate) {
    eng::test::TestWorld t;
    auto* first = t.Add<Sample::Keeper>("Placed");
    first->value = 1;
    EXPECT_EQ(Sample::Keeper::Instance(), first);
    auto* dup = t.Add<Sample::Keeper>("Placed again"); // as when a second scene holds one too
    eng::Ref<eng::GameObject> dupObj(dup->gameObject());
    t.Frames(1);
    EXPECT_FALSE(dupObj.alive());
    EXPECT_EQ(Sample::Keeper::Instance()->value, 1);
    t->Destroy(first->gameObject());
    t.Frames(1);
    EXPECT_EQ(Sample::Keeper::Instance()->gameObject()->name(), "Sample.Keeper"); // a new one
}

TEST(Singletons, AnInstanceAskedForDuringASceneLoadIsTheAuthoredOneLaterInTheFile) {
    eng::test::TestWorld t;
    eng::Register<Sample::Asker>();
    eng::Register<Sample::Keeper>();
    t->LoadSceneFromJson("Singletons.json", R"({"name": "Singletons", "objects": [
        {"name": "Panel", "components": [{"type": "Sample.Asker"}]},
        {"name": "Managers", "children": [
            {"name": "Keeper", "components": [{"type": "Sample.Keeper", "fields": {"value": 7}}]}]}]})",
                         "Singletons");
    EXPECT_EQ(t->Find("Panel")->GetComponent<Sample::Asker>()->seen, 7);
    t.Frames(1);
    auto keepers = t->FindObjectsOfType<Sample::Keeper>(true);
    ASSERT_EQ(keepers.size(), 1u); // no second instance made
    EXPECT_EQ(keepers[0]->value, 7);
    EXPECT_EQ(keepers[0]->gameObject()->name(), "Keeper");
}

// Every authored scene, loaded after the boot scene's managers, holds at most one of each manager and no
// manager made on the fly next to an authored one.
TEST(Singletons, EveryAuthoredSceneKeepsOneInstanceOfEachManager) {
    eng::test::TestWorld t;
    t.Load("Boot");
    t.Frames(2);
    for (const char* scene : {"ManueScence", "FightingScence_9.14", "FreeModeGame", "ManueScence"}) {
        t->LoadSceneNow(scene);
        t.Frames(2);
        auto one = [&](const char* what, size_t n) { EXPECT_LE(n, 1u) << what << " in " << scene; };
        one("GameManager", t->FindObjectsOfType<GameManager>(true).size());
        one("UIManager", t->FindObjectsOfType<UIManager>(true).size());
        one("AudioManager", t->FindObjectsOfType<AudioManager>(true).size());
        one("AdsManager", t->FindObjectsOfType<AdsManager>(true).size());
        one("TarnLoadScene", t->FindObjectsOfType<TarnLoadScene>(true).size());
        one("FightingSpace.LvCtrl", t->FindObjectsOfType<FightingSpace::LvCtrl>(true).size());
    }
}
