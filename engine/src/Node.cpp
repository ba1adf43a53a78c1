/*
 * Keeps a tree of counted nodes with cached transforms and passes stage entry, exit, clean-up and
 * drawing down it. A parent holds one reference to each child; the child points back without one.
 * Removal only empties the child's slot, and getChildren closes the gaps and sorts before handing
 * the list out, so code that reads m_children directly must expect nulls. Actions and timers live
 * in the director's managers under the node as target, and are added paused while the node is not
 * running.
 */
#include "engine/Node.hpp"

#include "engine/ActionManager.hpp"
#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/PortableMath.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Scheduler.hpp"
#include "engine/TouchDispatcher.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// A counted copy of a child list, so that the callbacks run during a walk
// may add, remove or destroy children without the walk touching freed nodes.
class ChildSnapshot {
public:
    // Every entry is retained without a null test, so the list must come from getChildren, which
    // has closed the gaps.
    explicit ChildSnapshot(const std::vector<Node*>& children) : m_nodes(children)
    {
        for (Node* child : m_nodes)
            child->retain();
    }
    ~ChildSnapshot()
    {
        for (Node* child : m_nodes)
            child->release();
    }
    // A copied snapshot would release nodes it never retained.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return m_nodes; }

private:
    std::vector<Node*> m_nodes;
};

} // namespace

Node::~Node()
{
    // A node can die without a clean-up (its last holder just let go); its
    // actions and timers must not outlive it.
    if (Director* director = Director::current()) {
        director->actionManager().removeAllActionsFromTarget(this);
        director->scheduler().unscheduleAll(this);
    }
    // The list is taken out of the node first, so code that runs when a child is released finds no
    // children here. Null entries are the slots of children already detached.
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        if (!child)
            continue;
        // Someone else may still hold the child, which must not keep a pointer to a dead parent.
        child->m_parent = nullptr;
        child->release();
    }
}

// --- geometry ---

const Affine& Node::nodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_transform;
    // Sine and cosine have their own flag, so a change that marks only the transform rebuilds the
    // matrix without the trigonometry.
    if (m_turnDirty) {
        // The minus sign makes positive angles turn clockwise with y pointing up: at 90 degrees
        // the cosine is 0 and the sine -1, so the point (1, 0) lands on (0, -1).
        const float radians = -m_rotation * kDegreesToRadians;
        m_turnCosine = float(portable::cos(radians));
        m_turnSine = float(portable::sin(radians));
        m_turnDirty = false;
    }
    const float cosine = m_turnCosine;
    const float sine = m_turnSine;
    const Vec2 anchorPoints(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
    // Layers put their origin at the position; everything else puts its
    // anchor there. Both turn and scale around the anchor.
    const Vec2 origin = m_ignoreAnchorForPosition ? m_position + anchorPoints : m_position;
    Affine t;
    t.a = cosine * m_scaleX;
    t.b = sine * m_scaleX;
    t.c = -sine * m_scaleY;
    t.d = cosine * m_scaleY;
    // The translation is chosen so that the anchor lands on origin. A 100 x 50 node anchored at
    // (0.5, 0.5), unrotated at scale 2 and position (300, 200), gets tx = 300 - 2 * 50 = 200 and
    // ty = 200 - 2 * 25 = 150.
    t.tx = origin.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = origin.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

Affine Node::nodeToWorldTransform() const
{
    // Each ancestor multiplies from the left, so a point goes through the node's own transform
    // first and the root's last.
    Affine t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const
{
    return convertToNodeSpace(touch.getLocation());
}

// The box is in the parent's space. All four corners count, because a turn or a negative scale can
// make any of them the extreme one: a 100 x 50 node turned by 90 degrees gives a box 50 wide and
// 100 high.
Rect Node::boundingBox() const
{
    const Affine& t = nodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({m_contentSize.width, 0}),
                             t.apply({m_contentSize.width, m_contentSize.height}), t.apply({0, m_contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- tree ---

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log(LogLevel::Error, "Node", "addChild: null child ignored");
        return;
    }
    // A child is not moved over from another parent; the caller has to remove it there first.
    if (child->m_parent || child == this) {
        log(LogLevel::Error, "Node", "addChild: %s already has a parent; not added to %s", child->className(),
            className());
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    if (tag != kInvalidTag)
        child->m_tag = tag;
    // The rising number breaks ties within one z, so equals keep the order in which they were
    // added or last reordered. std::sort alone would not keep it.
    child->m_orderOfArrival = ++m_arrivalCounter;
    // Behind the last one of its z or above it, the order holds; only a
    // lower z needs a sort.
    if (!m_children.empty() && (!m_children.back() || m_children.back()->m_zOrder > zOrder))
        m_childrenDirty = true;
    // Must be the child's index in m_children, since detachChild empties the slot it names without
    // searching.
    child->m_slot = m_children.size();
    m_children.push_back(child);
    // With the parent on stage the child enters at once; otherwise the parent's own onEnter brings
    // it in later.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keeps the child alive through its callbacks and past the release at the end, which may give
    // up the last other reference.
    RefPtr<Node> keep(child);
    if (m_running && child->m_running)
        child->onExit();
    // onExit may have taken the child away already.
    if (child->m_parent != this)
        return;
    if (cleanup)
        child->cleanup();
    // The clean-up may have detached the child as well; going on would empty a slot that is no
    // longer its own and release it twice.
    if (child->m_parent != this)
        return;
    // Emptying the slot leaves the siblings' indices valid, so removing many children does not
    // shift the list each time.
    m_children[child->m_slot] = nullptr;
    ++m_detachedChildren;
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log(LogLevel::Debug, "Node", "removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildren(bool cleanup)
{
    ChildSnapshot snapshot(getChildren());
    // removeChild tests the parent again, so a child that an earlier callback took away is passed
    // over.
    for (Node* child : snapshot.nodes())
        removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    // A fresh arrival number puts the child in front of its siblings of the same z, even when its
    // z has not changed.
    child->m_orderOfArrival = ++m_arrivalCounter;
    m_childrenDirty = true;
}

void Node::setZOrder(int zOrder)
{
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

Node* Node::getChildByTag(int tag) const
{
    // If several children share the tag, the first in drawing order is returned.
    for (Node* child : getChildren())
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

// The reference is to the live list, which later additions and removals change. Walks that run
// callbacks take a ChildSnapshot of it.
const std::vector<Node*>& Node::getChildren() const
{
    tidyChildren();
    return m_children;
}

void Node::tidyChildren() const
{
    if (m_detachedChildren == 0 && !m_childrenDirty)
        return;
    if (m_detachedChildren > 0) {
        // The gaps have to go before the sort, whose comparison reads through every pointer.
        std::erase(m_children, nullptr);
        m_detachedChildren = 0;
    }
    if (m_childrenDirty) {
        std::sort(m_children.begin(), m_children.end(), [](const Node* l, const Node* r) {
            return l->m_zOrder != r->m_zOrder ? l->m_zOrder < r->m_zOrder : l->m_orderOfArrival < r->m_orderOfArrival;
        });
        m_childrenDirty = false;
    }
    // Erasing and sorting both move entries, so every slot is written anew.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_slot = i;
}

// --- stage ---

void Node::onEnter()
{
    // Set before the children enter, so a child added by one of their callbacks enters through
    // addChild; the snapshot does not hold it, and it enters once.
    m_running = true;
    resumeSchedulerAndActions();
    ChildSnapshot snapshot(getChildren());
    // A sibling's callback may have removed this child after the copy was taken.
    for (Node* child : snapshot.nodes())
        if (child->m_parent == this)
            child->onEnter();
}

void Node::onExit()
{
    // Cleared first, so a child added during the exit is not entered, and actions or timers this
    // node starts meanwhile are added paused.
    m_running = false;
    pauseSchedulerAndActions();
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes())
        if (child->m_parent == this)
            child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    Director::instance().scheduler().unscheduleAll(this);
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes())
        if (child->m_parent == this)
            child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (!action) {
        log(LogLevel::Error, "Node", "runAction: null action ignored");
        return nullptr;
    }
    // An action given to a node that is not running is added paused and waits for onEnter to
    // resume it.
    Director::instance().actionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (action)
        Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::instance().actionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const
{
    return Director::instance().actionManager().numberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleUpdate()
{
    Director::instance().scheduler().scheduleNodeUpdate(this, !m_running);
}

void Node::unscheduleUpdate()
{
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat, float delay)
{
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay)
{
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllTimers()
{
    Director::instance().scheduler().unscheduleAllTimers(this);
}

void Node::pauseSchedulerAndActions()
{
    Director& director = Director::instance();
    director.scheduler().pauseTarget(this);
    director.actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    Director& director = Director::instance();
    director.scheduler().resumeTarget(this);
    director.actionManager().resumeTarget(this);
}

// --- drawing ---

void Node::visit(RenderContext& context, const Affine& parentToWorld)
{
    // Hiding a node hides its whole subtree, as the children are only reached from here.
    if (!m_visible)
        return;
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    // Drawing runs no game code, so the tree holds still during the walk:
    // the children need no counted copy, which would touch every bullet of
    // a batch twice more a frame.
    const std::vector<Node*>& nodes = getChildren();
    // The list is sorted by z, so one index splits it: with children at -1, 0 and 2, the first is
    // drawn, then this node, then the other two.
    std::size_t i = 0;
    // Children below zero are drawn behind this node, the rest in front.
    for (; i < nodes.size() && nodes[i]->m_zOrder < 0; ++i)
        nodes[i]->visit(context, toWorld);
    draw(context, toWorld);
    for (; i < nodes.size(); ++i)
        nodes[i]->visit(context, toWorld);
}

} // namespace engine
