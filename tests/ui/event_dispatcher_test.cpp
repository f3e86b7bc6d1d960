/*
 * Checks a process-wide dispatcher that calls listeners by event name, in the order they were
 * added. Receiver supplies the listeners and writes their calls into a journal it shares with the
 * test, so an expected delivery reads as a list of short labels. Deliver clears the journal,
 * triggers a name and returns what was heard. The cases cover duplicates, removal, changes and
 * triggers made from inside a delivery, exceptions, and separate registries for different payload
 * types.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

using Journal = std::vector<std::string>;

struct Position {
    float x, y, z;
};

// The registries live for the whole process, so every test works under names of its own.
std::string Name(std::string_view suffix) {
    // current_test_info is null while no test runs, so Name must be called from within a test.
    // Listeners left registered still refer to a receiver local to their test, which is why no
    // other test may trigger the same name.
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
           std::string(suffix);
}

// A receiver whose handlers note their calls; `during` lets a test act from inside a delivery.
class Receiver {
public:
    Receiver(Journal& journal, std::string label) : mJournal(journal), mLabel(std::move(label)) {}

    void OnA() { Note("A"); }
    void OnB() { Note("B"); }
    void OnPosition(const Position& p) { Note("@" + std::to_string(static_cast<int>(p.x + p.y + p.z))); }

    // Built anew on every call, as the game's screens do when they remove themselves.
    EventDispatcher::Func A() { return EventDispatcher::Func::Of<&Receiver::OnA>(this); }
    EventDispatcher::Func B() { return EventDispatcher::Func::Of<&Receiver::OnB>(this); }

    std::function<void()> during;

private:
    void Note(const std::string& what) {
        // The line is written before during runs, so calls made by a nested trigger appear after
        // the call that caused them.
        mJournal.push_back(mLabel + what);
        if (during) during();
    }
    // Held by reference: the journal has to outlive the receiver, so the tests declare it first.
    Journal& mJournal;
    std::string mLabel;
};

Journal Deliver(Journal& journal, const std::string& name) {
    journal.clear();
    EventDispatcher::TriggerEvent(name);
    // Returns a copy, which stays as it is when a later delivery clears the journal.
    return journal;
}

TEST(EventDispatcher, ListenerIdentityIsReceiverAndMethod) {
    Journal j;
    Receiver r(j, "r"), s(j, "s");
    // Removal rests on this equality: a receiver can build a new Func and still take out the one
    // it added earlier. Receiver and method both count, and an empty Func does not equal a bound
    // one.
    EXPECT_EQ(r.A(), r.A()) << "built anew from the same receiver and method";
    EXPECT_FALSE(r.A() == r.B());
    EXPECT_FALSE(r.A() == s.A());
    EXPECT_FALSE(EventDispatcher::Func() == r.A());
    EXPECT_FALSE(static_cast<bool>(EventDispatcher::Func()));
}

TEST(EventDispatcher, DuplicatesRunTwiceAndRemoveTakesTheLastOccurrence) {
    Journal j;
    Receiver r(j, "r"), s(j, "s");
    const std::string twice = Name("twice"), aba = Name("aba");

    EventDispatcher::AddEventListener(twice, r.A());
    EventDispatcher::AddEventListener(twice, r.A());
    EXPECT_EQ(Deliver(j, twice), (Journal{"rA", "rA"}));
    EventDispatcher::RemoveEventListener(twice, r.A());
    EXPECT_EQ(Deliver(j, twice), (Journal{"rA"}));

    EventDispatcher::AddEventListener(aba, r.A());
    EventDispatcher::AddEventListener(aba, s.B());
    EventDispatcher::AddEventListener(aba, r.A());
    // The chain is rA, sB, rA and the last rA goes. Taking the first would leave sB, rA and so
    // change the order of calls.
    EventDispatcher::RemoveEventListener(aba, r.A());
    EXPECT_EQ(Deliver(j, aba), (Journal{"rA", "sB"}));
    EventDispatcher::RemoveEventListener(aba, s.A());  // never added: nothing changes
    EXPECT_EQ(Deliver(j, aba), (Journal{"rA", "sB"}));
}

TEST(EventDispatcher, EmptiedEntryBehavesLikeAFreshName) {
    Journal j;
    Receiver r(j, "r");
    const std::string name = Name("e");
    EventDispatcher::AddEventListener(name, r.A());
    EventDispatcher::RemoveEventListener(name, r.A());
    EXPECT_TRUE(Deliver(j, name).empty());
    // The chain is already empty, and removing once more must change nothing: the listener added
    // next is then the only one called.
    EventDispatcher::RemoveEventListener(name, r.A());
    EventDispatcher::AddEventListener(name, r.B());
    EXPECT_EQ(Deliver(j, name), (Journal{"rB"}));

    const std::string never = Name("never");
    EventDispatcher::RemoveEventListener(never, r.A());
    EXPECT_TRUE(Deliver(j, never).empty());
    EventDispatcher::AddEventListener(never, EventDispatcher::Func());
    EXPECT_TRUE(Deliver(j, never).empty()) << "an empty listener makes an entry with nothing to call";
}

TEST(EventDispatcher, NamesAreExactAndCaseSensitive) {
    Journal j;
    Receiver r(j, "r");
    const std::string name = Name("Round");
    EventDispatcher::AddEventListener(name, r.A());
    EXPECT_TRUE(Deliver(j, Name("round")).empty());
    EXPECT_TRUE(Deliver(j, Name("Round ")).empty());
    EXPECT_EQ(Deliver(j, name), (Journal{"rA"}));
}

// Changes made by a listener during delivery: the running chain is delivered in full, the next trigger
// sees the change.
TEST(EventDispatcher, ChangesDuringDeliveryTakeEffectOnTheNextTrigger) {
    struct Case {
        const char* what;
        std::function<void(const std::string&, Receiver&, Receiver&, Receiver&)> onFirst;
        Journal first, second;
    };
    const Case cases[] = {
        {"first removes itself",
         [](const std::string& n, Receiver& a, Receiver&, Receiver&) {
             EventDispatcher::RemoveEventListener(n, a.A());
         },
         {"aA", "bA"},
         {"bA"}},
        {"first removes the one after it",
         [](const std::string& n, Receiver&, Receiver& b, Receiver&) {
             EventDispatcher::RemoveEventListener(n, b.A());
         },
         {"aA", "bA"},
         {"aA"}},
        {"first adds a third",
         [](const std::string& n, Receiver&, Receiver&, Receiver& c) {
             EventDispatcher::AddEventListener(n, c.A());
         },
         {"aA", "bA"},
         {"aA", "bA", "cA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal j;
        // extra carries the label "c" because the name c is taken by the loop's case.
        Receiver a(j, "a"), b(j, "b"), extra(j, "c");
        const std::string name = Name(c.what);
        bool once = true;
        a.during = [&] {
            // The exchange gives true once, so the change happens in the first delivery and is not
            // repeated in the second. Without it the third case would add c's listener again on
            // the second trigger.
            if (std::exchange(once, false)) c.onFirst(name, a, b, extra);
        };
        EventDispatcher::AddEventListener(name, a.A());
        EventDispatcher::AddEventListener(name, b.A());
        // In the second case b is removed before its turn and still hears this trigger; it is
        // missing only from the next one.
        EXPECT_EQ(Deliver(j, name), c.first);
        EXPECT_EQ(Deliver(j, name), c.second);
    }
}

TEST(EventDispatcher, NestedTriggerRunsToItsEndBeforeTheOuterGoesOn) {
    Journal j;
    Receiver outer(j, "o"), inner(j, "i"), later(j, "l");
    const std::string outerName = Name("outer"), innerName = Name("inner");
    EventDispatcher::AddEventListener(innerName, inner.A());
    EventDispatcher::AddEventListener(innerName, inner.B());
    EventDispatcher::AddEventListener(outerName, outer.A());
    EventDispatcher::AddEventListener(outerName, later.A());
    outer.during = [&] { EventDispatcher::TriggerEvent(innerName); };
    // The inner trigger runs inside the handler that wrote oA, so both inner listeners finish
    // before lA gets its turn in the outer chain.
    EXPECT_EQ(Deliver(j, outerName), (Journal{"oA", "iA", "iB", "lA"}));
}

TEST(EventDispatcher, ExceptionStopsTheDeliveryAndLeavesTheChain) {
    Journal j;
    Receiver first(j, "f"), thrower(j, "t"), last(j, "l");
    const std::string name = Name("x");
    bool fail = true;
    thrower.during = [&] {
        if (fail) throw std::runtime_error("listener failed");
    };
    EventDispatcher::AddEventListener(name, first.A());
    EventDispatcher::AddEventListener(name, thrower.A());
    EventDispatcher::AddEventListener(name, last.A());
    j.clear();
    // The exception passes through TriggerEvent to its caller, so the listener after the thrower
    // is not called this time. All three are still registered, as the full delivery below shows.
    EXPECT_THROW(EventDispatcher::TriggerEvent(name), std::runtime_error);
    EXPECT_EQ(j, (Journal{"fA", "tA"}));
    fail = false;
    EXPECT_EQ(Deliver(j, name), (Journal{"fA", "tA", "lA"}));
}

// A free function has no receiver to hold a journal, so its calls are counted in a global.
int gFreeCalls = 0;
void CountFreeCall() {
    ++gFreeCalls;
}

TEST(EventDispatcher, FreeFunctionsAreListenersToo) {
    const std::string name = Name("free");
    auto f = EventDispatcher::Func::Of<&CountFreeCall>();
    // Without a receiver the function alone is the identity, which lets the removal below pass a
    // newly built Func.
    EXPECT_EQ(f, EventDispatcher::Func::Of<&CountFreeCall>());
    EventDispatcher::AddEventListener(name, f);
    EventDispatcher::TriggerEvent(name);
    EventDispatcher::RemoveEventListener(name, EventDispatcher::Func::Of<&CountFreeCall>());
    EventDispatcher::TriggerEvent(name);
    EXPECT_EQ(gFreeCalls, 1);
}

TEST(EventDispatcher, PayloadFlavourHasItsOwnRegistry) {
    using PositionEvents = EventDispatcherOf<Position>;
    Journal j;
    Receiver onPlain(j, "plain"), onPosition(j, "pos");
    const std::string name = Name(GameEvent::OnAddTagGift);
    // The same name goes into two registries here, so a listener has to be added, triggered and
    // removed through the dispatcher of its own payload type.
    PositionEvents::AddEventListener(name, PositionEvents::Func::Of<&Receiver::OnPosition>(&onPosition));
    EventDispatcher::AddEventListener(name, onPlain.A());

    j.clear();
    PositionEvents::TriggerEvent(name, Position{1, 2, 3});
    // 1 + 2 + 3 = 6, so all three fields reached the listener, and the plain listener under the
    // same name stayed silent.
    EXPECT_EQ(j, (Journal{"pos@6"}));
    EXPECT_EQ(Deliver(j, name), (Journal{"plainA"}));
    j.clear();
    // There is no int listener under this name, so the trigger finds nothing to call and does no
    // harm.
    EventDispatcherOf<int>::TriggerEvent(name, 5);
    EXPECT_TRUE(j.empty()) << "another payload type is another registry";

    PositionEvents::RemoveEventListener(name, PositionEvents::Func::Of<&Receiver::OnPosition>(&onPosition));
    PositionEvents::TriggerEvent(name, Position{1, 2, 3});
    EXPECT_TRUE(j.empty());
}

}  // namespace
}  // namespace rebound
