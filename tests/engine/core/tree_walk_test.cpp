/*
 * Checks which nodes a scene update visits, and in what order, when components change the tree in
 * the middle of it. Components write node names into a shared journal, and the tests compare the
 * journal of the walk in which the change happens with that of the next one. The first walk shows
 * what the change does to a walk under way, the second shows the order the tree was left in. The
 * last test covers operations that throw during a walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes its node's name at every Update; in its first Update it also changes the tree as told.
class Walker : public Component {
public:
    Walker(Journal& journal, std::function<void(Node&)> once = {})
        : mJournal(journal), mOnce(std::move(once)) {}
    void Update() override {
        mJournal.push_back(GetNode().Name());
        // The name is written before the change, so the actor appears in the journal even if the
        // change throws. The exchange empties mOnce before the call, so the change runs at most
        // once, also when it ends in an exception.
        if (auto once = std::exchange(mOnce, {})) once(GetNode());
    }

private:
    Journal& mJournal;
    std::function<void(Node&)> mOnce;
};

// Four walking siblings A B C D under the root; `change` is run by `actor` when the walk reaches it.
struct Row {
    Scene scene;
    Journal journal;

    Row(const std::string& actor, std::function<void(Node&)> change) {
        for (const char* name : {"A", "B", "C", "D"}) {
            Node& n = scene.Root().CreateChild(name);
            // Only the actor gets the change; the others get an empty function, which Update tests
            // for before calling.
            n.AddComponent<Walker>(journal, name == actor ? change : std::function<void(Node&)>{});
        }
    }
    Node& Get(const char* name) { return *scene.Root().FindDirectChild(name); }
    Journal Walk() {
        journal.clear();
        scene.Update();
        // Destroyed nodes are flushed only after the update has returned, so a case that destroys
        // a node checks both the walk with the node still pending and the walk after its removal.
        scene.FlushDestroyed();
        return journal;
    }
};

TEST(TreeWalk, ChangesDuringTheWalkSkipNoNodeAndWalkNoneTwice) {
    struct Case {
        const char* name;
        const char* actor;
        std::function<void(Node&)> change;
        Journal first;
        Journal second;
    };
    // Each change leaves a new sibling order that the second journal spells out. When B moves D to
    // index 0 the order becomes D A B C; the walk is already past that place, so it ends with C
    // and D is first heard in the second walk. When A moves under D, it is walked after D, since a
    // parent is updated before its children.
    const Case cases[] = {
        {"a node moves itself to the end",
         "A",
         [](Node& a) { a.SetSiblingIndex(3); },
         {"A", "B", "C", "D"},
         {"B", "C", "D", "A"}},
        {"a node moves itself under a later sibling",
         "A",
         [](Node& a) { a.SetParent(*a.Parent()->FindDirectChild("D")); },
         {"A", "B", "C", "D"},
         {"B", "C", "D", "A"}},
        {"a node moves itself to the front",
         "C",
         [](Node& c) { c.SetSiblingIndex(0); },
         {"A", "B", "C", "D"},
         {"C", "A", "B", "D"}},
        {"a later node moved into the part already walked waits for the next walk",
         "B",
         [](Node& b) { b.Parent()->FindDirectChild("D")->SetSiblingIndex(0); },
         {"A", "B", "C"},
         {"D", "A", "B", "C"}},
        {"an earlier node moved ahead of the walk is not walked again",
         "C",
         [](Node& c) { c.Parent()->FindDirectChild("A")->SetSiblingIndex(3); },
         {"A", "B", "C", "D"},
         {"B", "C", "D", "A"}},
        {"a later sibling detached and dropped is simply gone",
         "B",
         [](Node& b) { b.Parent()->DetachChild(*b.Parent()->FindDirectChild("C")).reset(); },
         {"A", "B", "D"},
         {"A", "B", "D"}},
        {"a destroyed sibling is not walked again",
         "A",
         [](Node& a) { a.Parent()->FindDirectChild("B")->Destroy(); },
         {"A", "C", "D"},
         {"A", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row for each case, because the change stays in the tree and the actor runs it
        // only once.
        Row row(c.actor, c.change);
        EXPECT_EQ(row.Walk(), c.first);
        EXPECT_EQ(row.Walk(), c.second);
    }
}

// The walk jumps over idle children by a list it keeps while nothing changes; a change made in the middle
// of a walk that uses the list must be seen exactly as the child-by-child walk would see it. Under the
// root: A walks, two idle children, B walks but starts inactive, C walks. A changes the tree in the
// second walk, after a quiet walk that built the list.
TEST(TreeWalk, ChangesAfterAQuietWalkAreSeenAsTheWalkReachesThem) {
    struct Case {
        const char* name;
        std::function<void(Node& root, Journal&)> change;
        Journal changed;
        Journal after;
    };
    // In the last case idle2 goes from place 2 to 0, which pushes A to 1 and idle1 to 2 while B
    // and C keep 3 and 4. A walk that went on from a remembered place must still reach C exactly
    // once.
    const Case cases[] = {
        {"an inactive node ahead is activated",
         [](Node& root, Journal&) { root.FindDirectChild("B")->SetActive(true); },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"an idle node ahead is given something to update",
         [](Node& root, Journal& j) { root.FindDirectChild("idle2")->AddComponent<Walker>(j); },
         {"A", "idle2", "C"},
         {"A", "idle2", "C"}},
        {"a node ahead is deactivated",
         [](Node& root, Journal&) { root.FindDirectChild("C")->SetActive(false); },
         {"A"},
         {"A"}},
        {"a node ahead moves into the part already walked",
         [](Node& root, Journal&) { root.FindDirectChild("C")->SetSiblingIndex(0); },
         {"A"},
         {"C", "A"}},
        {"an idle node moves behind the walk and shifts the places of those ahead",
         [](Node& root, Journal&) { root.FindDirectChild("idle2")->SetSiblingIndex(0); },
         {"A", "C"},
         {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Journal journal;
        int walks = 0;
        Node& root = scene.Root();
        root.CreateChild("A").AddComponent<Walker>(journal);
        root.CreateChild("idle1");
        root.CreateChild("idle2");
        root.CreateChild("B").AddComponent<Walker>(journal);
        root.FindDirectChild("B")->SetActive(false);
        root.CreateChild("C").AddComponent<Walker>(journal);
        class Changer : public Component {
        public:
            std::function<void()> onSecond;
            int* walks = nullptr;
            void Update() override {
                // A stays active in all the cases, so this counts the walks: the first passes
                // quietly, the second makes the change, and the third only observes its result.
                if (++*walks == 2) onSecond();
            }
        };
        auto& changer = root.FindDirectChild("A")->AddComponent<Changer>();
        changer.walks = &walks;
        changer.onSecond = [&] { c.change(root, journal); };
        const auto walk = [&] {
            journal.clear();
            scene.Update();
            return journal;
        };
        // B is inactive and the idle children have no component, so just A and C are heard.
        EXPECT_EQ(walk(), (Journal{"A", "C"}));
        EXPECT_EQ(walk(), c.changed);
        EXPECT_EQ(walk(), c.after);
    }
}

TEST(TreeWalk, ANodeAddedDuringTheWalkStartsInTheSameWalk) {
    // The journal belongs to the row, which does not exist yet when the lambda is made. The lambda
    // holds the pointer by reference and reads it only during the walk, after it has been set.
    Journal* journal = nullptr;
    Row row("A", [&journal](Node& a) { a.Parent()->CreateChild("E").AddComponent<Walker>(*journal); });
    journal = &row.journal;
    EXPECT_EQ(row.Walk(), (Journal{"A", "B", "C", "D", "E"}));
}

TEST(TreeWalk, DetachingANodeTheWalkIsInsideIsRefusedAndTheWalkRecovers) {
    Row row("B", [](Node& b) { b.Parent()->DetachChild(b); });
    // The exception leaves through Scene::Update, which must clear its walking state on the way
    // out. B's change was already emptied before it threw, so the next walk does not try to detach
    // B again.
    EXPECT_THROW(row.Walk(), std::logic_error);
    EXPECT_FALSE(row.scene.IsWalking());
    EXPECT_EQ(row.Walk(), (Journal{"A", "B", "C", "D"}))
        << "the next walk runs as usual, B still in its place";

    // The lambda refers to the row being constructed, which is fine because it is called only
    // later, from Walk.
    Row nested("A", [&nested](Node&) { nested.scene.Update(); });
    EXPECT_THROW(nested.Walk(), std::logic_error) << "a walk inside a walk";
}

}  // namespace
}  // namespace engine
