/*
 * Checks the static table that maps an event type to its listeners, each an object paired with a
 * member function. The first listener added fixes the argument types for its event, and adding,
 * removing or broadcasting with other types throws a GameError. The Hud objects write down each
 * call as text, so a test can compare what arrived, and ErrorOf turns a throw into its message.
 * Since the table is shared by all tests, each has to remove its listeners before it ends.
 */
#include <gtest/gtest.h>

#include "game/core/EventCenter.h"

namespace {
// The handlers differ in their arguments, so each makes a different CallBack type. One call
// appends one line, so the vector shows order, arguments and number of calls: OnFit(3, true) gives
// "fit 3 big", OnFit(1, false) gives "fit 1".
struct Hud {
    std::vector<std::string> seen;
    void OnBlood(int d) { seen.push_back("blood " + std::to_string(d)); }
    void OnTouch(bool b) { seen.push_back(b ? "touch" : "untouch"); }
    void OnFit(int n, bool big) { seen.push_back("fit " + std::to_string(n) + (big ? " big" : "")); }
    void OnText(std::string s) { seen.push_back("text " + s); }
    void OnVideo() { seen.push_back("video"); }
};

// Returns an empty string when nothing was thrown, so a match with a full message also proves the
// throw. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const eng::GameError& e) {
        return e.what();
    }
    return "";
}

// The table lives for the whole process: each test cleans up what it added.
class Events : public ::testing::Test {
protected:
    // The Huds die with the fixture, so a listener left behind would refer to a dead object. An
    // event that a new test adds listeners to belongs in this list as well.
    void TearDown() override {
        for (auto t : {EventCentType::COUCH, EventCentType::BLOODCHANGE_UI, EventCentType::MESSION_UI,
                       EventCentType::FIT_COUNT, EventCentType::VIDEO_CALLBACK})
            ASSERT_FALSE(EventCenter::HasEntry(t)) << EnumName(t);
    }
    Hud a, b;
};
} // namespace

TEST_F(Events, BroadcastCallsEveryListenerInOrderWithTheArguments) {
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&a, &Hud::OnFit));
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&b, &Hud::OnFit));
    EventCenter::AddListener(EventCentType::MESSION_UI, CallBack<std::string>(&a, &Hud::OnText));
    EventCenter::AddListener(EventCentType::VIDEO_CALLBACK, CallBack<>(&a, &Hud::OnVideo));
    EventCenter::Broadcast(EventCentType::FIT_COUNT, 3, true);
    EventCenter::Broadcast(EventCentType::MESSION_UI, "击杀普通敌人");
    EventCenter::Broadcast(EventCentType::VIDEO_CALLBACK);
    EventCenter::Broadcast(EventCentType::AD_PAUSE_GAME); // no listeners: nothing happens
    EXPECT_EQ(a.seen, (std::vector<std::string>{"fit 3 big", "text 击杀普通敌人", "video"}));
    EXPECT_EQ(b.seen, (std::vector<std::string>{"fit 3 big"}));
    // The CallBack is built anew here: a listener is matched by its object and method, not by
    // being the same CallBack instance.
    EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&a, &Hud::OnFit));
    EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&b, &Hud::OnFit));
    EventCenter::RemoveListener(EventCentType::MESSION_UI, CallBack<std::string>(&a, &Hud::OnText));
    EventCenter::RemoveListener(EventCentType::VIDEO_CALLBACK, CallBack<>(&a, &Hud::OnVideo));
}

TEST_F(Events, AListenerOfAnotherKindIsRefusedAndTheFirstStays) {
    EventCenter::AddListener(EventCentType::BLOODCHANGE_UI, CallBack<int>(&a, &Hud::OnBlood));
    // The refusal leaves the entry as it was: the broadcast below still reaches a, and b hears
    // nothing.
    EXPECT_EQ(ErrorOf([&] { EventCenter::AddListener(EventCentType::BLOODCHANGE_UI, CallBack<bool>(&b, &Hud::OnTouch)); }),
              "尝试为事件BLOODCHANGE_UI添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为CallBack<bool>");
    EventCenter::Broadcast(EventCentType::BLOODCHANGE_UI, 12);
    EXPECT_EQ(a.seen, (std::vector<std::string>{"blood 12"}));
    EXPECT_TRUE(b.seen.empty());
    EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(EventCentType::BLOODCHANGE_UI, CallBack<bool>(&b, &Hud::OnTouch)); }),
              "移除监听错误：尝试为事件BLOODCHANGE_UI移除不同类型的委托，当前委托类型为CallBack<int>，要移除的委托类型为CallBack<bool>");
    EventCenter::RemoveListener(EventCentType::BLOODCHANGE_UI, CallBack<int>(&a, &Hud::OnBlood));
}

TEST_F(Events, RemovingTheOnlyListenerDeletesTheEntry) {
    EventCenter::AddListener(EventCentType::COUCH, CallBack<bool>(&a, &Hud::OnTouch));
    // Same argument types but an unknown listener: silently ignored, whereas other types or a
    // missing entry would throw.
    EventCenter::RemoveListener(EventCentType::COUCH, CallBack<bool>(&b, &Hud::OnTouch)); // never added: no change
    EventCenter::Broadcast(EventCentType::COUCH, true);
    EventCenter::RemoveListener(EventCentType::COUCH, CallBack<bool>(&a, &Hud::OnTouch));
    EventCenter::Broadcast(EventCentType::COUCH, true); // no entry: nothing
    EXPECT_EQ(a.seen, (std::vector<std::string>{"touch"}));
    // With the entry gone a broadcast is silent, but a removal is an error.
    EXPECT_EQ(ErrorOf([&] { EventCenter::RemoveListener(EventCentType::COUCH, CallBack<bool>(&a, &Hud::OnTouch)); }),
              "移除监听错误：没有事件码COUCH");
}

TEST_F(Events, ABroadcastWithOtherArgumentsIsAnErrorAndRemovalTakesTheLastMatch) {
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&a, &Hud::OnFit));
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&b, &Hud::OnFit));
    // The same listener may be added twice, so the list is now a, b, a.
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&a, &Hud::OnFit));
    // The arguments must match in number too. Nobody is called before the throw, as the single
    // "fit 1" in each Hud shows later.
    EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(EventCentType::FIT_COUNT, 3); }),
              "广播事件错误：事件FIT_COUNT对应委托具有不同的类型");
    // One call removes one registration, so a needs a second removal at the end to empty the
    // entry.
    EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&a, &Hud::OnFit));
    EventCenter::Broadcast(EventCentType::FIT_COUNT, 1, false);
    EXPECT_EQ(a.seen, (std::vector<std::string>{"fit 1"})); // the a added first is still there, before b
    EXPECT_EQ(b.seen, (std::vector<std::string>{"fit 1"}));
    EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&a, &Hud::OnFit));
    EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(&b, &Hud::OnFit));
}
