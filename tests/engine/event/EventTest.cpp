// Event semantics: ordered raise, removal of the latest equal registration, and safety when
// handlers change the list during a raise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace orv {
namespace {

// Listeners write each call they get into one shared list, and the tests raise an event and
// compare the list with the expected calls. A handler is named by a function as template argument
// plus, for a member function, the object to call it on. Some handlers change the event's list
// while it is being raised, which shows who is still called in that raise. The list carries over
// between tests, so each clears it first.
std::vector<std::string> calls;

// RemoveVictim and AddVictim need both event and victim set; a listener used only for On or Other
// can leave them null.
struct Listener {
    std::string name;
    Event<bool>* event = nullptr;
    Listener* victim = nullptr;
    void On(bool value) { calls.push_back(name + (value ? "+" : "-")); }
    void Other(bool) { calls.push_back(name + "/other"); }
    void RemoveVictim(bool) {
        calls.push_back(name + " removes");
        event->Unsubscribe<&Listener::On>(victim);
    }
    void AddVictim(bool) {
        calls.push_back(name + " adds");
        event->Subscribe<&Listener::On>(victim);
    }
};

void FreeHandler(bool) { calls.push_back("free"); }

TEST(Event, RaiseCallsInOrderAndEmptyDoesNothing) {
    calls.clear();
    Event<bool> event;
    event.Raise(true);
    EXPECT_TRUE(calls.empty());
    Listener a{"a"}, b{"b"};
    event.Subscribe<&Listener::On>(&a);
    event.Subscribe<&Listener::On>(&b);
    event.Subscribe<&FreeHandler>();
    event.Raise(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-", "b-", "free"}));
}

TEST(Event, UnsubscribeRemovesTheLatestEqualRegistrationOnly) {
    calls.clear();
    Event<bool> event;
    Listener a{"a"}, b{"b"};
    event.Subscribe<&Listener::On>(&a);
    event.Subscribe<&Listener::On>(&b);
    event.Subscribe<&Listener::On>(&a);
    event.Subscribe<&Listener::Other>(&a);
    // A registration matches only if both method and object are equal, so this leaves b.On and
    // a.Other alone. After the four removals one a.On and a.Other remain.
    event.Unsubscribe<&Listener::On>(&a);   // the second registration of a.On goes
    event.Unsubscribe<&Listener::On>(&b);
    event.Unsubscribe<&Listener::On>(&b);   // not registered any more: nothing happens
    event.Unsubscribe<&FreeHandler>();      // never registered
    event.Raise(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "a/other"}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    calls.clear();
    Event<bool> event;
    Listener victim{"v"};
    Listener remover{"r", &event, &victim};
    Listener adder{"d", &event, &victim};
    event.Subscribe<&Listener::RemoveVictim>(&remover);
    // Subscribed after the remover, so the victim's turn is still to come when it is taken out.
    event.Subscribe<&Listener::On>(&victim);
    event.Raise(true);
    EXPECT_EQ(calls, std::vector<std::string>{"r removes"}) << "a handler removed during the raise is not called";

    calls.clear();
    event.Clear();
    event.Subscribe<&Listener::AddVictim>(&adder);
    event.Raise(true);
    EXPECT_EQ(calls, std::vector<std::string>{"d adds"}) << "a handler added during the raise waits for the next";
    calls.clear();
    // This raise starts with AddVictim and the one On added last time. AddVictim appends a second
    // On, which has to wait, so "v-" appears once and not twice.
    event.Raise(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"d adds", "v-"}));
}

}  // namespace
}  // namespace orv
