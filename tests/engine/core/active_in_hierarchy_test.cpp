#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// What the kept flag must always agree with: the node and every ancestor active themselves.
bool ActiveUpTheTree(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (!n->ActiveSelf()) return false;
    }
    return true;
}

// root ─ a ─ a1 ─ a1x
//        │  └ a2
//        └ b ─ b1
// plus, once a case detaches one, a subtree held outside the scene. Every node carries a probe that checks
// the whole tree whenever one of its hooks runs, so a flag brought up to date only after the hooks is seen.
struct Tree {
    class Probe : public Component {
    public:
        explicit Probe(Tree& tree) : mTree(tree) {}
        // One-shot actions, run after the check, as a game handler would change the tree from its hook.
        std::function<void()> onEnable;
        std::function<void()> onDisable;

    private:
        void OnEnable() override { Hook("OnEnable", onEnable); }
        void OnDisable() override { Hook("OnDisable", onDisable); }
        void Hook(const char* hook, std::function<void()>& action) {
            mTree.Check(GetNode().Name() + "." + hook);
            if (!action) return;
            auto once = std::move(action);
            action = nullptr;
            once();
        }
        Tree& mTree;
    };

    Tree() {
        root = &scene.Root();
        a = &Add(*root, "a");
        a1 = &Add(*a, "a1");
        a1x = &Add(*a1, "a1x");
        a2 = &Add(*a, "a2");
        b = &Add(*root, "b");
        b1 = &Add(*b, "b1");
        root->AddComponent<Probe>(*this);
    }
    // The teardown's hooks would look at nodes already deleted.
    ~Tree() { checking = false; }

    Node& Add(Node& parent, const char* name) {
        Node& node = parent.CreateChild(name);
        node.AddComponent<Probe>(*this);
        nodes.push_back(&node);
        return node;
    }

    static Probe& ProbeOf(Node& node) { return *node.GetComponent<Probe>(); }

    void Check(const std::string& when) {
        if (!checking) return;
        for (const Node* n : nodes) {
            if (n->ActiveInHierarchy() != ActiveUpTheTree(*n))
                mismatches.push_back(when + ": " + n->Name() + " answers " +
                                     (n->ActiveInHierarchy() ? "active" : "inactive"));
        }
    }

    Scene scene;
    Node* root = nullptr;
    Node *a = nullptr, *a1 = nullptr, *a1x = nullptr, *a2 = nullptr, *b = nullptr, *b1 = nullptr;
    std::vector<const Node*> nodes{&scene.Root()};
    // A subtree a case has detached: outside any scene, its top a root of its own.
    std::unique_ptr<Node> loose;
    std::vector<std::string> mismatches;
    bool checking = true;
};

using Step = std::function<void(Tree&)>;

TEST(NodeActivity, EveryNodeAnswersAsItsAncestorsAreAfterEveryChange) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"an ancestor goes inactive and comes back",
         {[](Tree& t) { t.a->SetActive(false); }, [](Tree& t) { t.a->SetActive(true); }}},
        {"a node changes itself below an inactive ancestor",
         {[](Tree& t) { t.a->SetActive(false); }, [](Tree& t) { t.a1->SetActive(false); },
          [](Tree& t) { t.a->SetActive(true); }, [](Tree& t) { t.a1->SetActive(true); }}},
        {"the scene root goes inactive and comes back",
         {[](Tree& t) { t.root->SetActive(false); }, [](Tree& t) { t.root->SetActive(true); }}},
        {"a subtree moves under an inactive parent and back",
         {[](Tree& t) { t.b->SetActive(false); }, [](Tree& t) { t.a1->SetParent(*t.b1); },
          [](Tree& t) { t.a1->SetParent(*t.a); }}},
        {"a subtree detached from an inactive parent, changed outside the scene and added again",
         {[](Tree& t) { t.a->SetActive(false); }, [](Tree& t) { t.loose = t.a->DetachChild(*t.a1); },
          [](Tree& t) { t.loose->SetActive(false); }, [](Tree& t) { t.loose->SetActive(true); },
          [](Tree& t) { t.a->AddChild(std::move(t.loose)); }, [](Tree& t) { t.a->SetActive(true); }}},
        {"an active subtree detached and added under an inactive parent",
         {[](Tree& t) { t.loose = t.a->DetachChild(*t.a1); }, [](Tree& t) { t.b->SetActive(false); },
          [](Tree& t) { t.b1->AddChild(std::move(t.loose)); }, [](Tree& t) { t.b->SetActive(true); }}},
        {"a handler deactivates a later sibling while the walk disables",
         {[](Tree& t) { Tree::ProbeOf(*t.a1).onDisable = [&t] { t.a2->SetActive(false); }; },
          [](Tree& t) { t.a->SetActive(false); }, [](Tree& t) { t.a->SetActive(true); },
          [](Tree& t) { t.a2->SetActive(true); }}},
        {"a handler deactivates its child while the walk enables",
         {[](Tree& t) { t.a->SetActive(false); },
          [](Tree& t) { Tree::ProbeOf(*t.a1).onEnable = [&t] { t.a1x->SetActive(false); }; },
          [](Tree& t) { t.a->SetActive(true); }, [](Tree& t) { t.a1x->SetActive(true); }}},
        {"a handler moves a subtree into the part being disabled",
         {[](Tree& t) { Tree::ProbeOf(*t.a).onDisable = [&t] { t.b->SetParent(*t.a2); }; },
          [](Tree& t) { t.a->SetActive(false); }, [](Tree& t) { t.a->SetActive(true); }}},
        {"a handler reactivates the ancestor whose change it is being told of",
         {[](Tree& t) { Tree::ProbeOf(*t.a1x).onDisable = [&t] { t.a->SetActive(true); }; },
          [](Tree& t) { t.a->SetActive(false); }}},
    };
    for (const Case& c : cases) {
        Tree t;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i](t);
            t.Check("after step " + std::to_string(i + 1));
        }
        EXPECT_EQ(t.mismatches, std::vector<std::string>{}) << c.name;
    }
}

// The hook of a node told it is going out asks below it, as a panel asks whether its parts are still shown.
TEST(NodeActivity, AHookSeesTheNewAnswerBelowItsNode) {
    class Asker : public Component {
    public:
        explicit Asker(const Node& below) : mBelow(below) {}
        std::vector<bool> answers;

    private:
        void OnEnable() override { answers.push_back(mBelow.ActiveInHierarchy()); }
        void OnDisable() override { answers.push_back(mBelow.ActiveInHierarchy()); }
        const Node& mBelow;
    };
    Scene scene;
    Node& panel = scene.Root().CreateChild("panel");
    Node& part = panel.CreateChild("row").CreateChild("part");
    auto& asker = panel.AddComponent<Asker>(part);
    Node& shelf = scene.Root().CreateChild("shelf");
    shelf.SetActive(false);
    panel.SetActive(false);
    panel.SetActive(true);
    panel.SetParent(shelf);
    shelf.SetActive(true);
    EXPECT_EQ(asker.answers, (std::vector<bool>{true, false, true, false, true}));
}

}  // namespace
}  // namespace engine
