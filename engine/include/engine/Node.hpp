// The scene-graph node: position, anchor, size, scale, rotation, opacity,
// visibility, drawing order, tag, children; the actions and timers that run
// on it; and the stage notifications that pause and resume them.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class RenderContext;
class Touch;

// Seconds since the timer last fired (the frame step for per-frame callbacks).
using TimerCallback = std::function<void(float dt)>;

constexpr int kInvalidTag = -1;
constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public Ref {
public:
    static Node* create() { return make<Node>(); }
    Node() = default;
    ~Node() override;

    // Class name as shown in state dumps; game classes return their own.
    virtual const char* className() const { return "Node"; }

    // --- geometry (all in the parent's space unless said otherwise) ---
    void setPosition(Vec2 position)
    {
        m_position = position;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    // Fraction of the content size that sits at the position and that
    // rotation and scale turn around.
    void setAnchorPoint(Vec2 anchor)
    {
        m_anchor = anchor;
        m_transformDirty = true;
    }
    Vec2 getAnchorPoint() const { return m_anchor; }
    virtual void setContentSize(Size size)
    {
        m_contentSize = size;
        m_transformDirty = true;
    }
    Size getContentSize() const { return m_contentSize; }
    void setScale(float scale)
    {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScaleX(float sx)
    {
        m_scaleX = sx;
        m_transformDirty = true;
    }
    void setScaleY(float sy)
    {
        m_scaleY = sy;
        m_transformDirty = true;
    }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Clockwise degrees.
    void setRotation(float degrees)
    {
        m_rotation = degrees;
        m_transformDirty = true;
        m_turnDirty = true;
    }
    float getRotation() const { return m_rotation; }
    // 0 to 255; does not cascade to children.
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Maps this node's local space (origin at its bottom-left corner) into
    // its parent's space.
    const Affine& nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content box mapped into the parent's space (axis-aligned bounds).
    Rect boundingBox() const;

    // --- tree ---
    // Children are drawn in ascending z; equal z in order of arrival.
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    // cleanup also stops the child's actions and timers (and its subtree's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Changing z moves the child behind the others of its new z.
    void reorderChild(Node* child, int zOrder);
    void setZOrder(int zOrder);
    int getZOrder() const { return m_zOrder; }
    Node* getChildByTag(int tag) const;
    // In drawing order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size() - m_detachedChildren; }
    Node* getParent() const { return m_parent; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

    // --- stage ---
    // Entering the stage resumes the timers and actions of this node and its
    // whole subtree; leaving pauses them. Both may be called on a node that
    // stays in the tree (that is how a screen pauses everything below it).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops this node's actions and timers and those of its subtree.
    virtual void cleanup();

    // --- actions ---
    // Starts paused when the node is not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- timers (seconds on the frame clock); keys name a timer per node ---
    // Calls update(dt) every frame, in the order the updates were scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Fires every interval seconds (0: every frame), after an optional first
    // delay, repeat + 1 times in all (kRepeatForever: until unscheduled).
    // Scheduling an existing key replaces its interval and callback.
    void schedule(const std::string& key, TimerCallback callback, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    // Fires once after delay seconds and is then gone.
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllTimers();
    // Pauses or resumes only this node's own timers and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---
    // Draws this node and its children (sorted), skipping invisible subtrees.
    virtual void visit(RenderContext& context, const Affine& parentToWorld);
    // Draws this node alone; toWorld maps its local space to design space.
    virtual void draw(RenderContext& /*context*/, const Affine& /*toWorld*/) {}

protected:
    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    std::uint8_t m_opacity = 255;
    bool m_visible = true;
    // Layers keep their origin at their position whatever their anchor.
    bool m_ignoreAnchorForPosition = false;

private:
    void detachChild(Node* child, bool cleanup);
    // Drops the slots of removed children and puts the rest in drawing
    // order, then tells each child where it stands.
    void tidyChildren() const;

    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    unsigned m_orderOfArrival = 0;
    // Arrival numbers handed to this node's children; only siblings are
    // ever compared, so a counter per parent is enough.
    unsigned m_arrivalCounter = 0;
    Node* m_parent = nullptr;
    // A removed child leaves an empty slot that the next read of the
    // children drops, so that taking out many children costs one pass and
    // not one shift of the rest each (a batch of thousands of bullets).
    mutable std::vector<Node*> m_children;
    mutable std::size_t m_detachedChildren = 0;
    mutable bool m_childrenDirty = false;
    // This node's slot in its parent's m_children.
    mutable std::size_t m_slot = 0;
    bool m_running = false;
    mutable Affine m_transform;
    mutable bool m_transformDirty = true;
    // The turn's cosine and sine, kept apart from the transform: a bullet
    // moves every frame but keeps its turn, and the trigonometry would
    // otherwise be most of what a moved node's transform costs.
    mutable float m_turnCosine = 1;
    mutable float m_turnSine = 0;
    mutable bool m_turnDirty = true;
};

} // namespace engine
