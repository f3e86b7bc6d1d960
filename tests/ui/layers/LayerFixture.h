/*
 * Supplies the layer tests with a ready LayerManager and with screens and dialogs that log what
 * happens to them. SetUp places the three screens under the canvas, gives them the shared journal
 * and then hands them to the manager; dialogs come later, through templates that attach the same
 * journal. A test pushes or pops, runs frames with Settle, and compares StackNames and TakeJournal
 * with the order it expects. As layers write into one vector, the journal shows the order of hooks
 * across layers, not just within one.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Text.h"
#include "tests/ui/animation/AnimationFixture.h"
#include "ui/layers/Dialog.h"
#include "ui/layers/LayerManager.h"

namespace rebound::testing {

/// Writes every hook the manager calls as "Layer:Hook" into a shared journal.
template <typename Base>
class Recording : public Base {
public:
    // May stay null: Note then drops the entry, while the counters and messages still fill.
    std::vector<std::string>* journal = nullptr;
    std::vector<Message> messages;
    int clicks = 0;
    /// Some state a reused dialog must keep.
    int shownCount = 0;

    // The hooks down to HandleMessage do not forward to Base, so a layer under test reacts to them
    // by recording alone.
    void OnShow() override {
        ++shownCount;
        Note("OnShow");
    }
    void OnTranslucentShow() override { Note("OnTranslucentShow"); }
    void OnEnterAnimationEnd() override { Note("OnEnterAnimationEnd"); }
    void OnExitAnimationStart() override { Note("OnExitAnimationStart"); }
    void OnHide() override { Note("OnHide"); }
    void OnTranslucentHide() override { Note("OnTranslucentHide"); }
    void OnAppPause() override { Note("OnAppPause"); }
    void OnAppResume(float) override { Note("OnAppResume"); }
    // Keeps a copy of the message, so tests can check its fields after the push has returned.
    bool HandleMessage(const Message& msg) override {
        messages.push_back(msg);
        Note("HandleMessage");
        return true;
    }
    // Counts first and then forwards, so clicks also includes clicks that Base decides to ignore.
    // A test can thus tell a click that never arrived from one that was swallowed.
    void OnClick(engine::Node& go) override {
        ++clicks;
        Base::OnClick(go);
    }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(this->Name() + ":" + hook);
    }
};

using RecordingLayer = Recording<LayerMain>;
using RecordingDialog = Recording<Dialog>;

/// A layer manager on the fixture's canvas with screens "A", "B", "C" configured, and dialog templates
/// made on demand; transitions are short fades (two frames of DT).
class LayerFixture : public AnimationFixture {
protected:
    // The alpha frames read as pairs of time and value: 0 at time 0, rising to 1 at time 6.
    // FADE_OUT runs the same span backwards.
    static constexpr const char* FADE_IN = R"({"anim_name":"in","end_time":6,"alpha_frames":[0,0,6,1]})";
    static constexpr const char* FADE_OUT = R"({"anim_name":"out","end_time":6,"alpha_frames":[0,1,6,0]})";

    void SetUp() override {
        AnimationFixture::SetUp();
        manager.m_Container = canvas;
        manager.m_LayerDefaultEnterAnimation = FADE_IN;
        manager.m_LayerDefaultExitAnimation = FADE_OUT;
        manager.m_DialogDefaultEnterAnimation = FADE_IN;
        manager.m_DialogDefaultExitAnimation = FADE_OUT;
        manager.RegisterInstance();
        for (const char* name : {"A", "B", "C"}) {
            engine::Node& node = canvas->CreateChild(name);
            auto& layer = node.AddComponent<RecordingLayer>();
            // Attached before the layer joins the manager, so no hook can go unrecorded.
            layer.journal = &journal;
            manager.m_Layers.push_back(&layer);
        }
        // Runs last, once the container, the default animations and the three screens are in
        // place.
        manager.InitLayers();
    }

    RecordingLayer& Screen(const std::string& name) {
        return *canvas->FindDirectChild(name)->GetComponent<RecordingLayer>();
    }

    /// A dialog template: the dialog root with a "close" button (pressed without animation) inside.
    std::shared_ptr<const engine::Template> DialogTemplate(const std::string& name, bool banEscape = false) {
        // The factory captures this for the journal, so the template must not build a dialog after
        // the fixture is gone. Name and flag are captured by value, because the arguments end with
        // this call.
        return std::make_shared<engine::Template>(name, [this, name, banEscape] {
            auto root = std::make_unique<engine::Node>(name);
            auto& dialog = root->AddComponent<RecordingDialog>();
            dialog.journal = &journal;
            dialog.m_BanEscape = banEscape;
            engine::Node& close = root->CreateChild("close");
            close.SetTag("ButtonNoAnim");
            close.Transform().sizeDelta = {200, 100};
            return root;
        });
    }

    RecordingDialog* ShowDialog(const std::string& name, bool banEscape = false) {
        // The cast passes null through, so callers get null when AddLayer yields no layer.
        return dynamic_cast<RecordingDialog*>(manager.AddLayer(DialogTemplate(name, banEscape), true));
    }

    /// Runs frames until no transition runs (at most a second).
    void Settle() {
        // The cap on frames keeps a transition that never ends from hanging the test; the
        // expectations that follow then fail instead.
        for (int i = 0; i < 8 && manager.IsTransitionRunning(); ++i) Frame();
    }

    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const LayerMain* layer : manager.LayerStack()) names.push_back(layer->Name());
        return names;
    }

    std::vector<std::string> TakeJournal() {
        std::vector<std::string> taken;
        // The swap empties the journal, so the next call returns just what was recorded since this
        // one.
        taken.swap(journal);
        return taken;
    }

    std::vector<std::string> journal;
    LayerManager manager;
};

}  // namespace rebound::testing
