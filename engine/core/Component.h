#pragma once

namespace engine {

class Node;
class RectTransform;
struct Collision2D;
class Collider2D;

/// Behaviour attached to a node. The node owns it; the hooks follow the node's life:
/// Awake once when the node first becomes active, OnEnable/OnDisable with activity, Start before the
/// first Update, Update once per frame, FixedUpdate once per physics step, OnDestroy once at the end.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *mNode; }
    RectTransform& Transform() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Components that do not override Update (or FixedUpdate) are dropped from the per-frame walk after
    /// the first call, so a tree of thousands of passive nodes costs nothing per frame.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

protected:
    Component() = default;

    /// Takes this component out of the per-frame walk until WakeUpdate: a component whose Update has nothing
    /// to do for a while then costs nothing per frame, and neither do the nodes above it. Start still runs
    /// at the first walk that reaches it. Called from Update, the Update in progress finishes.
    void SleepUpdate();
    /// Brings it back into the walk in its place: the running walk updates it if it has not passed it yet.
    void WakeUpdate();

private:
    friend class Node;

    Node* mNode = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableCalled = false;
    bool mStarted = false;
    bool mDestroyed = false;
    bool mSkipsUpdate = false;       // set by the base Update and by SleepUpdate: nothing to run per frame
    bool mSkipsFixedUpdate = false;  // likewise per physics step
    bool mCountedUpdate = false;
    bool mCountedFixedUpdate = false;
};

}  // namespace engine
