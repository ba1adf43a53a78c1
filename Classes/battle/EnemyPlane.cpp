/*
 * Runs an enemy plane from its spawn record to its removal. The constructor copies the record,
 * puts a bullet batch on the layer, sets picture, field and path, and starts the frame update, the
 * volley timer and, if the record asks for it, the strip timer. During play, update moves the
 * plane and hurt takes its blood; both report the end only by setting isDead. destory then reads
 * leftField to tell a plane that flew away from one shot down. Hit tests use the boxes updateRect
 * last stored, so it must run again after a move.
 */
#include "battle/EnemyPlane.hpp"

#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "battle/Effect.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/EnemyFlight.hpp"
#include "battle/EnemyTypes.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"
#include "data/EnemyAttr.hpp"

#include "catalogue/Pictures.hpp"

#include "engine/ActionComposite.hpp"
#include "engine/ActionInterval.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <climits>
#include <span>

namespace {

constexpr int kLastStripFrame = kStripFrames - 1;
constexpr int kItemValue = 20;
constexpr int kFirstBonusKind = Props::kMissiles;
constexpr int kBonusKinds = 7;
constexpr int kLargeItemKinds[] = {Props::kGold, Props::kRepair, Props::kShield};

// One bullet of a volley: its kind, its start relative to the plane (dx
// points sideways, and heights times the plane's height upwards) and its
// angle, or aimed at the player's plane.
struct Shot {
    int kind;
    float dx;
    double heights;
    float angle;
    bool aimed = false;
};

// EnemyBullet takes an angle of 0 as no aim and keeps the given speed, here the plane's
// bulletSpeed of (0, -5).
constexpr float kStraightDown = 0;

// Each volley's shots laid out by their side and their kind.
// clang-format off
constexpr Shot kBomberVolley[] = {
    {2, -45, 0, 0, true}, {2, 45, 0, 0, true},
    {2, -50, -0.1, -110}, {2, -58, -0.3, -110}, {2, -66, -0.5, -110},
    {2, 50, -0.1, -70},   {2, 58, -0.3, -70},   {2, 66, -0.5, -70},
    {1, -30, -0.1, -110}, {1, -30, -0.1, -97},  {1, -30, -0.1, -85},
    {1, 30, -0.1, -70},   {1, 30, -0.1, -80},   {1, 30, -0.1, -93},
};

constexpr Shot kRaiderVolley[] = {
    {2, -45, 0, 0, true}, {2, 45, 0, 0, true},
    {2, -50, -0.1, -110}, {2, -58, -0.25, -110}, {2, -66, -0.4, -110}, {2, -74, -0.55, -110},
    {2, 50, -0.1, -70},   {2, 58, -0.25, -70},   {2, 66, -0.4, -70},   {2, 74, -0.55, -70},
    {2, -40, -0.1, kStraightDown}, {2, -40, -0.3, kStraightDown}, {2, -40, -0.5, kStraightDown},
    {2, 40, -0.1, kStraightDown},  {2, 40, -0.3, kStraightDown},  {2, 40, -0.5, kStraightDown},
};
// clang-format on

// The fan of modes 10 to 12; its kind changes from volley to volley.
constexpr Shot kFan[] = {
    {0, -35, -0.2, -80}, {0, -45, -0.2, -93}, {0, -60, -0.2, -100},
    {0, 35, -0.2, -100}, {0, 45, -0.2, -87},  {0, 60, -0.2, -80},
};

void fire(EnemyPlane& plane, const Shot& shot)
{
    const engine::Vec2 at = plane.getPosition();
    const float h = plane.getContentSize().height;
    // heights grows with the picture while dx stays in points: on a plane 100 high, -0.3 starts
    // the bullet 30 below the plane's position.
    const engine::Vec2 from(at.x + shot.dx, float(double(at.y) + shot.heights * double(h)));
    // The angle is measured from the bullet's own start, so a pair fired from both sides converges
    // on the player. player must be valid whenever an aimed shot is fired.
    const float angle = shot.aimed ? BasePlane::getShootDegree(from, plane.player->getPosition()) : shot.angle;
    EnemyBullet::fire(plane.bulletBatch.get(), from, plane.bulletSpeed, shot.kind, angle);
}

void fire(EnemyPlane& plane, std::span<const Shot> shots)
{
    for (const Shot& shot : shots)
        fire(plane, shot);
}

// The aimed pair on even volleys (or its left bullet alone on odd ones),
// then the fan, of another kind on every fourth volley.
void fireFanVolley(EnemyPlane& plane, const FanKinds& kinds, int volley)
{
    // Volleys count from 1, so a plane opens with an odd one. Volleys 4, 8 and 12 are even as
    // well, so the fan's fourth-volley kind comes together with the aimed pair.
    if (volley % 2 == 0) {
        fire(plane, Shot{kinds.pair, -45, 0, 0, true});
        fire(plane, Shot{kinds.pair, 45, 0, 0, true});
    } else if (kinds.leftOnOdd) {
        fire(plane, Shot{kinds.pair, -45, 0, 0, true});
    }
    const int fanKind = volley % 4 == 0 ? kinds.everyFourth : kinds.fan;
    // The loop copies each shot because kFan is constant and its kind of 0 has no row in the
    // bullet table; fanKind must be set before firing.
    for (Shot shot : kFan) {
        shot.kind = fanKind;
        fire(plane, shot);
    }
}

// A plane's batch once the plane is gone: off the layer now when it holds
// nothing, else at the first frame that its last bullet has left.
void removeWhenEmpty(engine::SpriteBatchNode* batch)
{
    if (batch->getChildrenCount() == 0) {
        batch->removeFromParent(true);
        return;
    }
    // The timer belongs to the batch, so it goes on after the plane is freed. For the same reason
    // the lambda may capture the batch but nothing of the plane.
    batch->schedule("removeWhenEmpty", [batch](float) {
        if (batch->getChildrenCount() == 0)
            batch->removeFromParent(true);
    });
}

} // namespace

std::int32_t EnemyPlane::levelLife(std::int32_t bloods, std::int32_t level)
{
    // The result is cut off, not rounded: 25 bloods in level 2 make 27.5 and so a life of 27.
    const double blood = double(bloods) * (0.9 + 0.1 * level);
    // A life too large for 32 bits would be undefined when narrowed.
    return std::int32_t(std::clamp(blood, double(INT32_MIN), double(INT32_MAX)));
}

EnemyPlane::EnemyPlane(const EnemyAttr& attr, engine::Layer* battleObjects, PlayerPlane* target, bool lastOfGroup)
{
    leftField = false;
    dropsBonus = lastOfGroup;
    type = attr.type;
    blood = levelLife(attr.bloods, CurrentLevel);
    degree = attr.degree;
    speed = attr.speed;
    shootTime = attr.shoottime;
    startPosition = attr.position;
    mode = attr.mode;
    player = target;
    layer = battleObjects;
    rotationAngle = float(attr.rotate);
    shotCount = 0;
    // Taken from the record's speed now, because each turning step replaces speed whole and the
    // original pace could not be read back from it.
    cruiseSpeed = cruiseSpeedOf(speed);

    // The batch is a sibling of the plane, not its child: bullets in flight do not move or turn
    // with the plane, and they can outlive it.
    bulletBatch = engine::SpriteBatchNode::create("e_bullets.png");
    layer->addChild(bulletBatch.get(), kBulletBatchZ, kBulletBatchTag);

    turnAngle = 0;
    turnRate = turnRateOf(degree);

    setRotation(float(attr.rotate));
    // Must come before enemyField and updateRect below, which both read the content size that the
    // picture's first frame sets.
    initTexture(type);
    setPosition(attr.position);
    scheduleUpdate();

    isDead = false;
    enterState = 0;
    fieldRect = enemyField(getContentSize(), m_winSize);
    followsPath = false;
    bulletSpeed = engine::Vec2(0, -5);

    if (engine::FiniteTimeAction* path = makePathAction(mode)) {
        followsPath = true;
        runAction(path);
    } else if (enemyMode(mode).drifts) {
        // The tilt of a plane drifting in from a side turns only the picture.
        const bool fromRight = attr.position.x > 100;
        // From the right the tilt goes from 45 to 5 in 0.8 seconds and then to 0 in 5 more; from
        // the left it goes -45, -5, 5.
        setRotation(fromRight ? 45 : -45);
        runAction(engine::Sequence::create(engine::RotateBy::create(0.8f, fromRight ? -40 : 40),
                                           engine::RotateBy::create(5, fromRight ? -5 : 10)));
    }

    stripFrame = 0;
    schedule(
        "shootBullet", [this](float dt) { shootBullet(dt); }, shootTime);
    // The record's animation value is both switch and interval: 0 keeps the first frame, 2 shows
    // the next one every two seconds.
    if (attr.animation != 0)
        schedule(
            "changeTextureRect", [this](float dt) { changeTextureRect(dt); }, float(attr.animation));
    updateRect();
}

void EnemyPlane::update(float dt)
{
    if (isDead)
        return;
    // Tested before the path check below, so planes on a scripted path can fly away too.
    if (hasLeftField(enterState, enterCollider())) {
        leftField = true;
        isDead = true;
        return;
    }
    if (followsPath)
        return;
    flyFreely(*this, dt);
}

void EnemyPlane::destory()
{
    const EnemyDrop drop = enemyType(type).drop;
    if (!leftField && drop != EnemyDrop::Nothing) {
        const engine::Vec2 at = getPosition();
        Effect::bombEffect(layer, at, Effect::kSmall);
        engine::Node* battleLayer = layer->getParent();
        if (drop == EnemyDrop::ThreeItems) {
            for (int kind : kLargeItemKinds)
                engine::make<Props>(battleLayer, at, kind, kItemValue);
        } else if (dropsBonus) {
            // The random fraction can be exactly 1, which would make the
            // heavy weapon item, a kind no enemy is meant to drop.
            const int pick = std::min(int(kBonusKinds * UtilTool::randomFraction()), kBonusKinds - 1);
            // A fraction of 0.5 gives int(3.5) = 3 and so the kind kMissiles + 3. The sum needs
            // the seven bonus kinds to be numbered without a gap from kMissiles.
            engine::make<Props>(battleLayer, at, kFirstBonusKind + pick, kItemValue);
        } else {
            engine::make<Props>(battleLayer, at, Props::kGem, kItemValue);
        }
    }
    // Done before the base removal, after which the plane, and its hold on the batch with it, may
    // be gone.
    removeWhenEmpty(bulletBatch.get());
    BasePlane::destory();
}

void EnemyPlane::hurt(int damage)
{
    // The two tests are separate so that a plane that started with no blood still dies at its
    // first hit.
    if (blood > 0)
        loseBlood(damage);
    if (blood <= 0)
        isDead = true;
}

void EnemyPlane::shootBullet(float)
{
    const int volley = ++shotCount;
    const EnemyMode& pattern = enemyMode(mode);
    switch (pattern.volley) {
    case Volley::AimedFromNose: fire(*this, Shot{5, 0, 0.45, 0, true}); break;
    case Volley::DownFromNose: fire(*this, Shot{5, 0, 0.45, kStraightDown}); break;
    case Volley::Aimed: fire(*this, Shot{5, 0, 0, 0, true}); break;
    case Volley::Bomber: fire(*this, kBomberVolley); break;
    case Volley::Raider: fire(*this, kRaiderVolley); break;
    case Volley::Fan: fireFanVolley(*this, pattern.fan, volley); break;
    case Volley::None:
        // The volley still counts.
        break;
    }
}

void EnemyPlane::changeTextureRect(float)
{
    // From frame 0 the ticks show 1, 2, 3, 4 and then 4 again; the timer keeps running but the
    // picture no longer changes.
    stripFrame = std::min(stripFrame + 1, kLastStripFrame);
    // The content size is that of one frame, not of the strip, since firstFrame cut it so. With
    // frames 60 wide, frame 3 starts at 180.
    const engine::Size frame = getContentSize();
    setTextureRect(engine::Rect(float(stripFrame) * frame.width, 0, frame.width, frame.height));
}

void EnemyPlane::changeRotationSpeed(float step)
{
    turnFlier(*this, Turning::Rotation, step);
}

void EnemyPlane::changeRotateSpeed(float step)
{
    turnFlier(*this, Turning::Rotate, step);
}

void EnemyPlane::initTexture(int planeType)
{
    const EnemyPicture picture = enemyPicture(planeType, CurrentLevel);
    engine::Texture2D* texture = engine::Director::instance().textureCache().addImage(picture.file);
    setTexture(texture);
    setTextureRect(firstFrame(picture, texture->getContentSize()));
}

void EnemyPlane::updateRect()
{
    const engine::Vec2 p = getPosition();
    const engine::Size size = getContentSize();
    const EnemyType& shape = enemyType(type);
    // A bodyWidth of 0 means the whole picture. With 60, a plane at x 240 has a body from 210 to
    // 270, and its parts cover the rest.
    const float body = shape.bodyWidth > 0 ? shape.bodyWidth : size.width;
    colliderRect = engine::Rect(p.x - body / 2, p.y - size.height / 2, body, size.height);
    for (std::size_t i = 0; i < shape.parts.size(); ++i) {
        const PartBox& part = shape.parts[i];
        // dx counts from the plane's centre, or from the picture's left edge when fromLeftEdge is
        // set: with dx 0, a picture 200 wide at x 240 puts the part's left side at 140.
        const float left = p.x + part.dx - (part.fromLeftEdge ? size.width / 2 : 0);
        partRects[i] = engine::Rect(left, p.y + part.dy, part.width, part.height);
    }
}

std::span<const engine::Rect> EnemyPlane::partBoxes() const
{
    // Cannot reach past the array, because EnemyTypes checks at compile time that no type has more
    // than kMostParts parts.
    return std::span<const engine::Rect>(partRects).first(enemyType(type).parts.size());
}

bool EnemyPlane::intersectsRect(engine::Rect rect)
{
    if (rect.intersectsRect(colliderRect))
        return true;
    const std::span<const engine::Rect> parts = partBoxes();
    return std::any_of(parts.begin(), parts.end(),
                       [&rect](const engine::Rect& part) { return rect.intersectsRect(part); });
}

bool EnemyPlane::enterCollider() const
{
    // getColliderRect is inherited, so the narrower colliderRect and the part boxes have no say in
    // whether the plane is in its field.
    return getColliderRect().intersectsRect(fieldRect);
}
