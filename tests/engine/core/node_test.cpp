#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Records every hook it receives into a shared journal, tagged with its name.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : mJournal(journal), mName(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { mJournal.push_back(mName + "." + hook); }
    std::vector<std::string>& mJournal;
    std::string mName;
};

using Journal = std::vector<std::string>;

TEST(NodeLifecycle, HooksFollowActivityAndDeferredDestruction) {
    Journal j;  // outlives the scene, whose teardown still records hooks
    Scene scene;
    Node& a = scene.Root().CreateChild("a");
    a.AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    scene.Update();
    scene.Update();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

    j.clear();
    a.SetActive(false);
    scene.Update();
    a.SetActive(true);
    scene.Update();
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable", "a.Update"}));

    j.clear();
    a.Destroy();
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
    scene.FlushDestroyed();
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(NodeLifecycle, InactiveParentDelaysAwakeUntilActivated) {
    Journal j;  // outlives the scene, whose teardown still records hooks
    Scene scene;
    Node& parent = scene.Root().CreateChild("parent");
    parent.SetActive(false);
    Node& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(j, "c");
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.Update();
    EXPECT_TRUE(j.empty()) << "inactive subtrees are not updated";

    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
}

TEST(NodeLifecycle, ReparentingUnderInactiveNodeDisables) {
    Journal j;  // outlives the scene, whose teardown still records hooks
    Scene scene;
    Node& hidden = scene.Root().CreateChild("hidden");
    hidden.SetActive(false);
    Node& moving = scene.Root().CreateChild("moving");
    moving.AddComponent<Recorder>(j, "m");
    j.clear();
    moving.SetParent(hidden);
    EXPECT_EQ(j, (Journal{"m.OnDisable"}));
    EXPECT_EQ(moving.Parent(), &hidden);
    EXPECT_THROW(hidden.SetParent(moving), std::logic_error);
}

// Destroys its own node and a sibling while the tree is being walked.
class SelfDestroyer : public Component {
public:
    explicit SelfDestroyer(Node* sibling) : mSibling(sibling) {}
    void Update() override {
        GetNode().Destroy();
        if (mSibling) mSibling->Destroy();
        GetNode().Parent()->CreateChild("spawned");
    }

private:
    Node* mSibling;
};

TEST(NodeLifecycle, ChangingTheTreeDuringTheWalkIsSafe) {
    Journal j;  // outlives the scene, whose teardown still records hooks
    Scene scene;
    Node& later = scene.Root().CreateChild("later");
    Node& first = scene.Root().CreateChild("first");
    first.AddComponent<SelfDestroyer>(&later);
    Node& nested = first.CreateChild("nested");
    nested.AddComponent<Recorder>(j, "n");
    // Destroying a node and then its ancestor in one frame must not double-free.
    nested.Destroy();
    scene.Update();
    scene.FlushDestroyed();
    ASSERT_EQ(scene.Root().ChildCount(), 1u);
    EXPECT_EQ(scene.Root().Child(0).Name(), "spawned");
    EXPECT_EQ(j.back(), "n.OnDestroy");
}

TEST(NodeLifecycle, DisabledComponentGetsNoUpdate) {
    Journal j;  // outlives the scene, whose teardown still records hooks
    Scene scene;
    Node& a = scene.Root().CreateChild("a");
    auto& r = a.AddComponent<Recorder>(j, "a");
    j.clear();
    r.SetEnabled(false);
    scene.Update();
    r.SetEnabled(true);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable"}));
}

TEST(NodeTree, SiblingOrderAndLookup) {
    Scene scene;
    Node& root = scene.Root();
    Node& a = root.CreateChild("a");
    root.CreateChild("b");
    Node& c = root.CreateChild("c");
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "c");
    EXPECT_EQ(a.SiblingIndex(), 1u);
    EXPECT_EQ(root.FindDirectChild("b"), &root.Child(2));
    EXPECT_EQ(root.FindDirectChild("zzz"), nullptr);
    EXPECT_EQ(c.GetScene(), &scene);
}

TEST(Template, InstancesAreNamedAsClones) {
    Template brick("Brick", [] {
        auto node = std::make_unique<Node>("Brick");
        node->CreateChild("Number");
        return node;
    });
    Scene scene;
    Node& first = brick.Instantiate(scene.Root());
    Node& second = brick.Instantiate(scene.Root());
    EXPECT_EQ(first.Name(), "Brick(Clone)");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.ChildCount(), 1u);
    Template broken("Broken", [] { return std::unique_ptr<Node>(); });
    EXPECT_THROW((void)broken.Instantiate(), std::logic_error);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class StartOnly : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

class Ticker : public Component {
public:
    int ticks = 0;
    int steps = 0;
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++steps; }
};

TEST(NodeWalk, PassiveSubtreesDropOutButStayReachable) {
    Scene scene;
    Node& passive = scene.Root().CreateChild("passive");
    auto& startOnly = passive.AddComponent<StartOnly>();
    for (int i = 0; i < 3; ++i) {
        scene.Update();
        scene.FixedUpdate();
    }
    EXPECT_EQ(startOnly.starts, 1);

    // Something that does update, added later deep inside the quiet subtree, is walked again.
    Node& deep = passive.CreateChild("deep").CreateChild("deeper");
    auto& ticker = deep.AddComponent<Ticker>();
    scene.Update();
    scene.FixedUpdate();
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(ticker.steps, 1);

    // Moving it elsewhere carries its count along; the old parent goes quiet again.
    Node& other = scene.Root().CreateChild("other");
    deep.SetParent(other);
    scene.Update();
    EXPECT_EQ(ticker.ticks, 2);
    std::unique_ptr<Node> detached = other.DetachChild(deep);
    scene.Update();
    EXPECT_EQ(ticker.ticks, 2);
    other.AddChild(std::move(detached));
    scene.Update();
    EXPECT_EQ(ticker.ticks, 3);
}

// Updates only while it has work; anyone may hand it work, which wakes it. Notes its updates in a journal
// shared with its neighbours, so the order of the walk shows.
class Napper : public Component {
public:
    Napper(std::vector<std::string>& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}
    int work = 0;
    int starts = 0;
    // Work handed to another napper at every update of this one.
    Napper* handsTo = nullptr;
    void Give(int more) {
        work += more;
        WakeUpdate();
    }
    void Start() override {
        ++starts;
        if (work == 0) SleepUpdate();
    }
    void Update() override {
        mJournal.push_back(mName);
        if (handsTo) handsTo->Give(1);
        if (--work <= 0) SleepUpdate();
    }

private:
    std::vector<std::string>& mJournal;
    std::string mName;
};

TEST(NodeWalk, ASleepingComponentWakesInItsPlaceInTheWalk) {
    Journal j;
    Scene scene;
    Node& first = scene.Root().CreateChild("first");
    Node& second = scene.Root().CreateChild("second");
    auto& a = first.AddComponent<Napper>(j, "a");
    auto& b = second.CreateChild("deep").AddComponent<Napper>(j, "b");
    // Asleep from its first walk on, which still starts it.
    scene.Update();
    scene.Update();
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(a.starts, 1);
    EXPECT_EQ(b.starts, 1);

    // Woken from outside the walk: updated at the next walk for as long as it has work, then asleep again.
    b.Give(2);
    for (int i = 0; i < 4; ++i) scene.Update();
    EXPECT_EQ(j, (Journal{"b", "b"}));

    // Woken by a component the walk reaches first: updated in the same walk, after it.
    j.clear();
    a.Give(1);
    a.handsTo = &b;
    scene.Update();
    EXPECT_EQ(j, (Journal{"a", "b"}));

    // Woken by a component the walk reaches later: the walk has passed it, so it waits for the next one.
    j.clear();
    a.handsTo = nullptr;
    b.handsTo = &a;
    b.Give(1);
    scene.Update();
    scene.Update();
    scene.Update();
    EXPECT_EQ(j, (Journal{"b", "a"}));

    // Work handed over while its node is inactive waits for the node to come back.
    j.clear();
    b.handsTo = nullptr;
    first.SetActive(false);
    a.Give(1);
    scene.Update();
    first.SetActive(true);
    scene.Update();
    EXPECT_EQ(j, (Journal{"a"}));
}

// Inactive subtrees leave the walk counts of their ancestors; every way in and out of activity must bring
// them back, or an updating component would be skipped (or a quiet board walked for nothing).
TEST(NodeWalk, InactiveSubtreesLeaveTheCountsAndComeBackWithTheirComponents) {
    Scene scene;
    Node& holder = scene.Root().CreateChild("holder");
    Node& hidden = holder.CreateChild("hidden");
    hidden.SetActive(false);
    // Added while hidden, below a node that is then moved, deactivated and detached.
    Node& inner = hidden.CreateChild("inner");
    auto& ticker = inner.AddComponent<Ticker>();
    const auto frame = [&scene] {
        scene.Update();
        scene.FixedUpdate();
    };
    frame();
    EXPECT_EQ(ticker.ticks, 0);
    hidden.SetActive(true);
    frame();
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(ticker.steps, 1);
    holder.SetActive(false);
    hidden.SetActive(false);
    holder.SetActive(true);
    frame();
    EXPECT_EQ(ticker.ticks, 1);
    Node& other = scene.Root().CreateChild("other");
    hidden.SetParent(other);
    frame();
    EXPECT_EQ(ticker.ticks, 1);
    hidden.SetActive(true);
    frame();
    EXPECT_EQ(ticker.ticks, 2);
    inner.SetActive(false);
    std::unique_ptr<Node> detached = hidden.DetachChild(inner);
    holder.AddChild(std::move(detached));
    frame();
    EXPECT_EQ(ticker.ticks, 2);
    inner.SetActive(true);
    frame();
    EXPECT_EQ(ticker.ticks, 3);
    EXPECT_EQ(ticker.steps, 3);
}

}  // namespace
}  // namespace engine
