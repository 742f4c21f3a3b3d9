#include <gtest/gtest.h>

#include "game/core/BaseMonoManger.h"
#include "kit/TestWorld.h"

namespace Sample {
class Keeper : public BaseMonoManger<Keeper> {
    HC_COMPONENT(Keeper)
public:
    int value = 0;
};
// Declares its own creation routine: not kept across loads, not guarded against duplicates.
class PerScene : public BaseMonoManger<PerScene> {
    HC_COMPONENT(PerScene)
public:
    void Awake() override {}
};
} // namespace Sample
HC_REGISTER(Sample::Keeper, eng::Component)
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
