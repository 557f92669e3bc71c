/*
 * Checks how eng::Event stores, raises and drops its listeners, both those added from code and
 * persistent ones that name an operation as text. Listeners write short strings into the fixture's
 * journal, so one vector comparison shows which ran, in what order and with which arguments. A
 * parameterised suite changes the listener list from inside a raise and compares two raises in a
 * row. The threaded test at the end uses an atomic counter in place of the journal, which has no
 * lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Notes "<object>.<method>[:<value>]" into a journal the test owns.
class EventProbe : public eng::Behaviour {
    ENG_TYPE(EventProbe, eng::Behaviour)
public:
    // Persistent listeners are looked up by these texts. TakeAlso is left out of the table, and
    // the tests reach it through its member pointer.
    static void Operations(eng::OpTable<EventProbe>& ops) {
        ops("Ping", &EventProbe::Ping);
        ops("Take", &EventProbe::Take);
    }
    void Ping() { journal->push_back(name() + ".Ping"); }
    void Take(int v) { journal->push_back(name() + ".Take:" + std::to_string(v)); }
    void TakeAlso(int v) { journal->push_back(name() + ".TakeAlso:" + std::to_string(v)); }

    // Not owned. Ping, Take and TakeAlso dereference it unchecked, so it must be set before an
    // event reaches the probe; EventTest::Probe does this right after creating the component.
    Journal* journal = nullptr;
};

class EventTest : public EngineTest {
protected:
    // Puts each probe on a game object of its own, so the name given here tells the entries apart:
    // Probe("one") leads to "one.Take:1".
    EventProbe* Probe(const std::string& name) {
        auto* p = eng::GameObject::Create(name)->AddComponent<EventProbe>();
        p->journal = &journal;
        return p;
    }
    // Copies the tag, because the listener outlives the argument. It reaches the journal through
    // this, so the event must not be raised once the fixture is gone.
    std::function<void()> Note(const std::string& tag) {
        return [this, tag] { journal.push_back(tag); };
    }
    // Clears the journal first, so the result holds this raise's entries alone and earlier ones
    // are lost. Returning a copy lets a later raise clear the journal without changing a result
    // already taken.
    Journal Raise(eng::Event<>& e) {
        journal.clear();
        e.Invoke();
        return journal;
    }

    Journal journal;
};

TEST_F(EventTest, CodeListenersRunInAddingOrderWithTheRaisedArguments) {
    eng::Event<int, std::string> e;
    e.AddListener([&](int n, std::string s) { journal.push_back("first " + std::to_string(n) + s); });
    e.AddListener([&](int n, std::string s) { journal.push_back("second " + std::to_string(n) + s); });
    e.Invoke(3, "x");
    e(4, "y");
    EXPECT_EQ(journal, (Journal{"first 3x", "second 3x", "first 4y", "second 4y"}));
}

TEST_F(EventTest, RaisingWithNoListenersDoesNothing) {
    eng::Event<int> e;
    e.Invoke(1);
    // An event that has lost its last listener must be as quiet as one that never had any, so both
    // states are raised.
    auto id = e.AddListener([](int) {});
    e.RemoveListener(id);
    e.Invoke(2);
    EXPECT_EQ(e.ListenerCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EventTest, RemovingByIdRemovesOnlyThatListener) {
    eng::Event<> e;
    auto a = e.AddListener(Note("a"));
    auto b = e.AddListener(Note("b"));
    auto c = e.AddListener(Note("c"));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    e.RemoveListener(b);
    e.RemoveListener(b);  // already gone
    e.RemoveListener(0);  // never issued
    EXPECT_EQ(Raise(e), (Journal{"a", "c"}));
}

TEST_F(EventTest, MemberListenerIsRemovedBySameTargetAndMethodOnly) {
    auto* one = Probe("one");
    auto* two = Probe("two");
    eng::Event<int> e;
    // Take on "one" is added twice from code and once as persistent, mixed with a different method
    // and a different target, so a removal that matches too much or too little shows in the
    // journal.
    e.AddListener(one, &EventProbe::Take);
    e.AddListener(one, &EventProbe::TakeAlso);
    e.AddListener(two, &EventProbe::Take);
    e.AddListener(one, &EventProbe::Take);
    e.AddPersistentListener(one, "Take");

    e.RemoveListener(one, &EventProbe::Take);  // one of the two code-added pairs
    e.Invoke(1);
    // The order tells which duplicate went. Removing the first leaves TakeAlso, two, one and then
    // the persistent entry; removing the later one would have put "one.Take:1" at the front.
    EXPECT_EQ(journal, (Journal{"one.TakeAlso:1", "two.Take:1", "one.Take:1", "one.Take:1"}));

    journal.clear();
    e.RemoveListener(one, &EventProbe::Take);
    e.RemoveListener(one, &EventProbe::Take);  // only the persistent one is left: it stays
    e.Invoke(2);
    EXPECT_EQ(journal, (Journal{"one.TakeAlso:2", "two.Take:2", "one.Take:2"}));
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
}

TEST_F(EventTest, PersistentListenerJoinsANamedOperationOfMatchingSignature) {
    auto* probe = Probe("p");
    eng::Event<int> withInt;
    eng::Event<> plain;
    EXPECT_TRUE(withInt.AddPersistentListener(probe, "Take"));
    EXPECT_TRUE(plain.AddPersistentListener(probe, "Ping"));

    // A refused join returns false and must add nothing, which the counts of 1 below confirm. The
    // cases are a wrong signature in both directions, an unknown name and a null target.
    EXPECT_FALSE(withInt.AddPersistentListener(probe, "Ping"));  // takes no int
    EXPECT_FALSE(plain.AddPersistentListener(probe, "Take"));
    EXPECT_FALSE(plain.AddPersistentListener(probe, "Missing"));
    EXPECT_FALSE(plain.AddPersistentListener(nullptr, "Ping"));
    EXPECT_EQ(withInt.GetPersistentEventCount(), 1);
    EXPECT_EQ(plain.GetPersistentEventCount(), 1);

    withInt.Invoke(7);
    plain.Invoke();
    EXPECT_EQ(journal, (Journal{"p.Take:7", "p.Ping"}));
}

TEST_F(EventTest, RemoveAllListenersKeepsThePersistentOnes) {
    auto* probe = Probe("p");
    eng::Event<> e;
    e.AddListener(Note("code"));
    e.AddPersistentListener(probe, "Ping");
    e.AddListener(Note("more code"));
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
    // ListenerCount covers both kinds: two from code plus one persistent make 3, and clearing the
    // code ones leaves 1.
    EXPECT_EQ(e.ListenerCount(), 3);

    e.RemoveAllListeners();
    EXPECT_EQ(e.GetPersistentEventCount(), 1);
    EXPECT_EQ(e.ListenerCount(), 1);
    EXPECT_EQ(Raise(e), Journal{"p.Ping"});
}

TEST_F(EventTest, CopiesKeepOnlyThePersistentListeners) {
    auto* probe = Probe("p");
    eng::Event<> original;
    original.AddListener(Note("code"));
    original.AddPersistentListener(probe, "Ping");

    eng::Event<> copied(original);
    eng::Event<> assigned;
    // Gives the destination a code listener of its own, so the test also shows that assignment
    // drops what was there before.
    assigned.AddListener(Note("replaced"));
    assigned = original;
    EXPECT_EQ(Raise(copied), Journal{"p.Ping"});
    EXPECT_EQ(Raise(assigned), Journal{"p.Ping"});
    EXPECT_EQ(Raise(original), (Journal{"code", "p.Ping"}));
}

TEST_F(EventTest, ListenersOfADestroyedComponentAreSkipped) {
    auto* gone = Probe("gone");
    auto* kept = Probe("kept");
    eng::Event<int> e;
    // Both targets get a listener of each kind, so skipping is checked for member pointers and for
    // named operations alike.
    e.AddListener(gone, &EventProbe::Take);
    e.AddPersistentListener(gone, "Take");
    e.AddListener(kept, &EventProbe::Take);
    e.AddPersistentListener(kept, "Take");

    eng::Destroy(gone->gameObject());
    Frame();  // destroyed and freed at the end of the frame
    // Nothing was removed by hand, so the event itself has to pass over the two entries of the
    // destroyed probe. The two left are the code and the persistent listener of "kept".
    e.Invoke(5);
    EXPECT_EQ(journal, (Journal{"kept.Take:5", "kept.Take:5"}));
}

// A raise goes over the listeners as they were when it began.
struct RaiseCase {
    // Also becomes the suffix of the test name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs before the first raise. Its listeners may keep both references, since the event and the
    // journal outlive the two raises.
    std::function<void(eng::Event<>& e, Journal& j)> setUp;
    Journal firstRaise;
    Journal secondRaise;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.name;
}

class EventDuringRaise : public EventTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(EventDuringRaise, ChangesTakeEffectFromTheNextRaise) {
    eng::Event<> e;
    GetParam().setUp(e, journal);
    // The first raise must still follow the old list, and the second shows the change. Both use
    // the same event, so the order of these two lines matters.
    EXPECT_EQ(Raise(e), GetParam().firstRaise);
    EXPECT_EQ(Raise(e), GetParam().secondRaise);
}

INSTANTIATE_TEST_SUITE_P(Event, EventDuringRaise,
                         ::testing::Values(RaiseCase{"ListenerRemovesItself",
                                                     [](eng::Event<>& e, Journal& j) {
                                                         // The id exists only after AddListener returns, yet
                                                         // the listener needs it. A shared cell solves this
                                                         // and stays alive after setUp has returned, where a
                                                         // reference to a local would dangle.
                                                         auto id = std::make_shared<eng::ListenerId>();
                                                         *id = e.AddListener([&e, &j, id] {
                                                             j.push_back("self");
                                                             e.RemoveListener(*id);
                                                         });
                                                         e.AddListener([&j] { j.push_back("other"); });
                                                     },
                                                     {"self", "other"},
                                                     {"other"}},
                                           RaiseCase{"ListenerAddsAnother",
                                                     [](eng::Event<>& e, Journal& j) {
                                                         auto added = std::make_shared<bool>(false);
                                                         e.AddListener([&e, &j, added] {
                                                             j.push_back("adder");
                                                             // The exchange yields the old value: false on the
                                                             // first raise, so a listener is added, and true on
                                                             // the second, so no further one is.
                                                             if (std::exchange(*added, true)) return;
                                                             e.AddListener([&j] { j.push_back("added"); });
                                                         });
                                                     },
                                                     {"adder"},
                                                     {"adder", "added"}},
                                           RaiseCase{"ListenerRemovesALaterOne",
                                                     [](eng::Event<>& e, Journal& j) {
                                                         // Filled after the remover is added, because the
                                                         // remover must run first for the removal to hit a
                                                         // listener whose turn has not yet come.
                                                         auto victim = std::make_shared<eng::ListenerId>();
                                                         e.AddListener([&e, &j, victim] {
                                                             j.push_back("remover");
                                                             e.RemoveListener(*victim);
                                                         });
                                                         *victim =
                                                             e.AddListener([&j] { j.push_back("victim"); });
                                                     },
                                                     {"remover", "victim"},
                                                     {"remover"}},
                                           RaiseCase{"ListenerRemovesAll",
                                                     [](eng::Event<>& e, Journal& j) {
                                                         e.AddListener([&e, &j] {
                                                             j.push_back("clearer");
                                                             // "next" still runs in this raise because it was on
                                                             // the list at the start; the second raise then finds
                                                             // nothing to call.
                                                             e.RemoveAllListeners();
                                                         });
                                                         e.AddListener([&j] { j.push_back("next"); });
                                                     },
                                                     {"clearer", "next"},
                                                     {}},
                                           RaiseCase{"ListenerRaisesTheEventAgain",
                                                     [](eng::Event<>& e, Journal& j) {
                                                         // Limits the nesting to one level. The outer "a"
                                                         // raises again, the inner raise writes "a" and "b",
                                                         // and the outer one goes on to its own "b".
                                                         // Resetting the flag makes the second raise give the
                                                         // same four entries.
                                                         auto inner = std::make_shared<bool>(false);
                                                         e.AddListener([&e, &j, inner] {
                                                             j.push_back("a");
                                                             if (*inner) return;
                                                             *inner = true;
                                                             e.Invoke();
                                                             *inner = false;
                                                         });
                                                         e.AddListener([&j] { j.push_back("b"); });
                                                     },
                                                     {"a", "a", "b", "b"},
                                                     {"a", "a", "b", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, RaisingAndAddingFromSeveralThreadsAtOnceIsSafe) {
    constexpr int kAdders = 3;
    constexpr int kRaisers = 3;
    constexpr int kPerAdder = 100;
    eng::Event<int> e;
    std::atomic<long> calls{0};
    // Raisers loop until this reaches zero, so they keep raising while listeners are still being
    // added.
    std::atomic<int> addersLeft{kAdders};
    // Sized before the threads start, and each adder writes to its own inner vector, so no lock is
    // needed.
    std::vector<std::vector<eng::ListenerId>> ids(kAdders);
    // The count must equal the number of threads, 6 here, since each one waits until all have
    // arrived. With fewer threads the test would hang.
    std::latch go(kAdders + kRaisers);

    std::vector<std::thread> threads;
    for (int a = 0; a < kAdders; ++a)
        threads.emplace_back([&, a] {
            go.arrive_and_wait();
            for (int i = 0; i < kPerAdder; ++i) {
                // Adds its argument, so the raises with 0 leave the total alone however the
                // threads interleave.
                ids[a].push_back(e.AddListener([&calls](int n) { calls += n; }));
                e.Invoke(0);
            }
            --addersLeft;
        });
    for (int r = 0; r < kRaisers; ++r)
        threads.emplace_back([&] {
            go.arrive_and_wait();
            while (addersLeft > 0) e.Invoke(0);
        });
    for (auto& t : threads) t.join();

    std::set<eng::ListenerId> unique;
    for (const auto& v : ids) unique.insert(v.begin(), v.end());
    // The set drops duplicates, so a size of 300 means no id was handed out twice.
    EXPECT_EQ(unique.size(), static_cast<size_t>(kAdders * kPerAdder));
    EXPECT_EQ(e.ListenerCount(), kAdders * kPerAdder);
    // With the threads joined, one raise with 1 must add exactly 300; a lost or doubled listener
    // would change the sum.
    e.Invoke(1);
    EXPECT_EQ(calls.load(), kAdders * kPerAdder);
}

}  // namespace
