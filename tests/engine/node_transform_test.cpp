// Where nodes land in design space: position, anchor, scale, clockwise
// rotation, layers that ignore the anchor, and conversions between spaces.
#include "EngineTestSupport.hpp"

#include "engine/Layer.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"

#include <cmath>

using namespace engine;

namespace {

// Rotations go through sines and cosines, so a quarter turn leaves tiny remainders where exact
// maths gives 0. Comparing exactly would fail on those.
constexpr float kEps = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
}

// Adds nothing of its own; the base fixture supplies the director, whose 480 x 800 design size the
// layer and scene checks expect.
class NodeTransform : public cbtest::DirectorTest {};

} // namespace

TEST_F(NodeTransform, DefaultsDifferBetweenNodesSpritesAndLayers)
{
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::create()->getContentSize(), Size(0, 0));
    // Layers and scenes take the design size on creation, while a sprite without a picture stays
    // at size 0.
    EXPECT_EQ(Layer::create()->getContentSize(), Size(480, 800));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(480, 800));
    EXPECT_EQ(Layer::create()->getPosition(), Vec2(0, 0));
}

TEST_F(NodeTransform, PositionAnchorScaleAndClockwiseRotationCompose)
{
    // local is a point in the node's own space and expected is where it lands in the parent's.
    // With scale (2, 3) around the centre, local (0, 0) is (-20, -10) from the anchor, becomes
    // (-40, -30) and lands on (60, 170). A clockwise quarter turn takes (10, 0) to (0, -10), hence
    // (100, 190).
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Vec2 local, expected;
    };
    // A 40 x 20 node placed at (100, 200).
    const Case cases[] = {
        {"anchor at origin", {0, 0}, 1, 1, 0, {0, 0}, {100, 200}},
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {80, 190}},
        {"centre maps to position", {0.5f, 0.5f}, 1, 1, 0, {20, 10}, {100, 200}},
        {"scaled around anchor", {0.5f, 0.5f}, 2, 3, 0, {0, 0}, {60, 170}},
        {"quarter turn clockwise", {0, 0}, 1, 1, 90, {10, 0}, {100, 190}},
        {"clockwise turn of the up axis", {0, 0}, 1, 1, 90, {0, 10}, {110, 200}},
        {"turn around centre", {0.5f, 0.5f}, 1, 1, 180, {0, 0}, {120, 210}},
        {"mirror by negative scale", {0, 0}, -1, 1, 0, {10, 5}, {90, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 200);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->nodeToParentTransform().apply(c.local), c.expected);
    }
}

TEST_F(NodeTransform, LayersPutTheirOriginAtTheirPositionWhateverTheAnchor)
{
    Layer* layer = Layer::create();
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setPosition(30, 40);
    // A plain node of this size with a centred anchor would put its origin 240 to the left of and
    // 400 below its position. A layer puts it right at (30, 40).
    expectNear(layer->nodeToParentTransform().apply({0, 0}), {30, 40});
    // Scaling still turns around the anchor.
    layer->setScale(0.5f);
    // The anchor is the middle of the layer, (240, 400), which sits at (30 + 240, 40 + 400).
    // Scaling around it leaves that one point where it was.
    expectNear(layer->nodeToParentTransform().apply({240, 400}), {270, 440});
}

TEST_F(NodeTransform, ChildPositionsAreRelativeToTheParentsBottomLeftCorner)
{
    Scene* scene = runScene();
    Sprite* group = Sprite::create(); // empty sprite: size 0, so its corner is its position
    group->setPosition(100, 100);
    scene->addChild(group);
    Node* parentBox = Node::create();
    parentBox->setContentSize(Size(50, 50));
    parentBox->setAnchorPoint(Vec2(0.5f, 0.5f));
    parentBox->setPosition(10, 10);
    group->addChild(parentBox);
    Node* child = Node::create();
    child->setPosition(5, 5);
    parentBox->addChild(child);

    // (100,100) + (10,10) - half of 50 + (5,5)
    expectNear(child->convertToWorldSpace({0, 0}), {90, 90});
    expectNear(child->convertToNodeSpace({90, 90}), {0, 0});
    // The child's origin is at (90, 90) in the world, so the touch at (95, 92) is (5, 2) from it.
    expectNear(child->convertTouchToNodeSpace(Touch(Vec2(95, 92))), {5, 2});

    // Only the round trip is checked here: with a turned parent, both conversions have to use the
    // same chain of transforms.
    parentBox->setRotation(90);
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, 4})), {3, 4});
}

TEST_F(NodeTransform, BoundingBoxIsTheContentBoxInTheParentsSpace)
{
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    EXPECT_EQ(node->boundingBox(), Rect(80, 90, 40, 20));
    // Scaling spreads the box around the anchor at (100, 100): 80 x 40 now starts at (100 - 40,
    // 100 - 20).
    node->setScale(2);
    EXPECT_EQ(node->boundingBox(), Rect(60, 80, 80, 40));
    // The scale is put back first, so that the box below shows the turn alone.
    node->setScale(1);
    node->setRotation(90);
    // A quarter turn swaps the sides to 20 x 40, still centred on (100, 100), so the corner is at
    // (90, 80).
    const Rect turned = node->boundingBox();
    EXPECT_NEAR(turned.origin.x, 90, kEps);
    EXPECT_NEAR(turned.origin.y, 80, kEps);
    EXPECT_NEAR(turned.size.width, 20, kEps);
    EXPECT_NEAR(turned.size.height, 40, kEps);
}

TEST_F(NodeTransform, InvertedUndoesATransformAndSurvivesAZeroScale)
{
    Affine t;
    // The skewed matrix has determinant 2 * 3 - 1 * -1 = 7, so an inverse exists and each of the
    // six values matters to it.
    t.a = 2, t.b = 1, t.c = -1, t.d = 3, t.tx = 5, t.ty = -7;
    expectNear(t.inverted().apply(t.apply({11, 13})), {11, 13});

    Node* node = Node::create();
    // A zero scale has no inverse, and dividing by its determinant would give infinities or NaN.
    // The test asks only for finite numbers, not for particular ones.
    node->setScale(0);
    const Vec2 p = node->convertToNodeSpace({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
