/*
 * Checks the event hub, where listeners are registered under an event name together with a list of
 * argument types, and a trigger calls those whose types match. The fixture starts each test with a
 * new hub and a captured log, and the receiver writes down the calls it gets, so both the order
 * and the number of calls can be compared. Adding, triggering and removing must all name the same
 * types.
 */
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "engine/scene/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns each call into a line of text; floats are cut to whole numbers, so 55.0f appears as "value
// 55".
struct Receiver {
    std::vector<std::string> calls;
    void OnValue(float v, int d) { calls.push_back("value " + std::to_string(int(v)) + " " + std::to_string(d)); }
    void OnCount(int c) { calls.push_back("count " + std::to_string(c)); }
    void OnOther(int c) { calls.push_back("other " + std::to_string(c)); }
};

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The receiver dies with its test, so a listener left in the hub would point to a
        // destroyed object.
        EventCenter::ResetInstanceForTests();
        engine::Debug::SetCapture(true);
        engine::Debug::SetEcho(false);
        engine::Debug::ClearLines();
    }
    EventCenter& hub() { return *EventCenter::Instance(); }
    Receiver r;
};

TEST_F(EventCenterTest, TriggerCallsOnlyListenersOfExactlyTheSameArgumentTypes) {
    hub().AddListener<float, int>(EventName::UpdatalandTax, EventListener<float, int>::Of(&r, &Receiver::OnValue));
    // The listener takes (float, int). Neither a lone float nor (int, float) matches, and nothing
    // is converted. As the name itself is known, the mismatch is not logged either.
    hub().TriggerEvent<float>(EventName::UpdatalandTax, 3.0f);
    hub().TriggerEvent<int, float>(EventName::UpdatalandTax, 3, 4.0f);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(engine::Debug::Lines().empty());
    hub().TriggerEvent<float, int>(EventName::UpdatalandTax, 55.0f, 5);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"value 55 5"}));
}

TEST_F(EventCenterTest, UnknownNameIsLoggedOnTriggerAndRemoval) {
    hub().TriggerEvent(EventName::UpdataPP);
    hub().RemoveListener<int>(EventName::OpenEventTip, EventListener<int>::Of(&r, &Receiver::OnCount));
    EXPECT_EQ(engine::Debug::Lines(), (std::vector<std::string>{"未找到事件：UpdataPP", "未找到事件：OpenEventTip"}));
}

TEST_F(EventCenterTest, DuplicatesAreCalledTwiceAndOneRemovalLeavesOne) {
    // The same listener added twice makes two entries, and a removal takes away one: two calls for
    // the value 1, one for the value 2.
    auto l = EventListener<int>::Of(&r, &Receiver::OnCount);
    hub().AddListener<int>(EventName::UpdataEventCount, l);
    hub().AddListener<int>(EventName::UpdataEventCount, l);
    hub().TriggerEvent<int>(EventName::UpdataEventCount, 1);
    hub().RemoveListener<int>(EventName::UpdataEventCount, l);
    hub().TriggerEvent<int>(EventName::UpdataEventCount, 2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"count 1", "count 1", "count 2"}));
}

TEST_F(EventCenterTest, RemovalGoesByReceiverAndMethod) {
    // Same type and same method, but another object: the address of the receiver is part of what a
    // removal compares.
    Receiver other;
    hub().AddListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(&r, &Receiver::OnCount));
    hub().AddListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(&r, &Receiver::OnOther));
    // Another receiver's method and this receiver's unregistered method change nothing.
    hub().RemoveListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(&other, &Receiver::OnCount));
    hub().TriggerEvent<int>(EventName::UpdataEventCount, 7);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"count 7", "other 7"}));
    EXPECT_TRUE(engine::Debug::Lines().empty());
    hub().RemoveListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(&r, &Receiver::OnCount));
    r.calls.clear();
    hub().TriggerEvent<int>(EventName::UpdataEventCount, 8);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"other 8"}));
}

TEST_F(EventCenterTest, NameWithAllListenersRemovedStaysSilentAndKeepsItsTypes) {
    // A name keeps the types of its first registration even when its last listener has gone.
    // Registering other types later fails without a log line, so one event name should be used
    // with one list of arguments throughout.
    auto l = EventListener<int>::Of(&r, &Receiver::OnCount);
    hub().AddListener<int>(EventName::OpenAchTipPanel, l);
    hub().RemoveListener<int>(EventName::OpenAchTipPanel, l);
    hub().TriggerEvent<int>(EventName::OpenAchTipPanel, 1);
    // A later registration of other types is dropped: the name keeps (int).
    hub().AddListener<float, int>(EventName::OpenAchTipPanel, EventListener<float, int>::Of(&r, &Receiver::OnValue));
    hub().TriggerEvent<float, int>(EventName::OpenAchTipPanel, 1.0f, 1);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(EventCenterTest, ListenerAddedDuringATriggerIsFirstCalledByTheNext) {
    int nested = 0;
    int calls = 0;
    // The numbers 1 and 2 tell the lambdas of one receiver apart, as there is no method to
    // compare.
    auto adder = EventListener<int>::Of(&r, 1, [&](int) {
        ++calls;
        // Adds the second listener on the first call alone; otherwise the second trigger would add
        // another.
        if (nested++ == 0) {
            hub().AddListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(&r, 2, [&](int) { ++calls; }));
        }
    });
    hub().AddListener<int>(EventName::UpdataEventCount, adder);
    hub().TriggerEvent<int>(EventName::UpdataEventCount, 0);
    EXPECT_EQ(calls, 1);
    hub().TriggerEvent<int>(EventName::UpdataEventCount, 0);
    // The first trigger made one call, the second two: the adder and the listener it had added. A
    // trigger thus does not reach listeners that join while it runs.
    EXPECT_EQ(calls, 3);
}

TEST_F(EventCenterTest, FailingListenerStopsTheTriggerAndPassesTheError) {
    int after = 0;
    hub().AddListener<int>(EventName::UpdataEventCount,
                           EventListener<int>::Of(&r, 1, [](int) { throw std::runtime_error("boom"); }));
    hub().AddListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(&r, 2, [&](int) { ++after; }));
    // Listeners run in the order they were added, so the second would have been next. The error
    // goes to whoever triggered the event, and the listeners after the failing one miss it.
    EXPECT_THROW(hub().TriggerEvent<int>(EventName::UpdataEventCount, 1), std::runtime_error);
    EXPECT_EQ(after, 0);
}

} // namespace
