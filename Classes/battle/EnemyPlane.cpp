#include "battle/EnemyPlane.hpp"

#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "battle/Effect.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/EnemyFlight.hpp"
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

constexpr int kLastStripFrame = catalogue::kEnemyStripFrames - 1;
constexpr int kItemValue = 20;
constexpr int kFirstBonusKind = Props::kMissiles;
constexpr int kBonusKinds = 7;
constexpr int kGemKind = 0;
constexpr int kLargeItemKinds[] = {Props::kGold, Props::kRepair, Props::kShield};

// The level's share of a record's life: 1.0 in level 1, 10 % more for each
// level after it.
std::int32_t scaledBlood(std::int32_t bloods, std::int32_t level)
{
    const double blood = double(bloods) * (0.9 + 0.1 * level);
    // A life too large for 32 bits would be undefined when narrowed.
    return std::int32_t(std::clamp(blood, double(INT32_MIN), double(INT32_MAX)));
}

// The part boxes of types 8 and 9 around the plane's position: the two
// engines, then the two wing tips.
struct PartBox {
    float dx;
    float dy;
    float width;
    float height;
};
constexpr PartBox kBomberParts[4] = {{-65, -20, 35, 80}, {30, -20, 35, 80}, {-110, 10, 45, 40}, {65, 10, 45, 40}};
constexpr PartBox kRaiderParts[4] = {{-50, -15, 20, 80}, {30, -15, 20, 80}, {-93, 20, 43, 40}, {50, 20, 43, 40}};

// How many of partRects a type's shape sets; the rest stay empty and are no
// part of the plane.
int partCount(int type)
{
    switch (type) {
    case 8:
    case 9:
        return 4;
    case 10:
        return 2;
    default:
        return 0;
    }
}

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

constexpr float kStraightDown = 0;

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

// The fan of modes 10 to 12; its kind changes from volley to volley.
constexpr Shot kFan[] = {
    {0, -35, -0.2, -80}, {0, -45, -0.2, -93}, {0, -60, -0.2, -100},
    {0, 35, -0.2, -100}, {0, 45, -0.2, -87},  {0, 60, -0.2, -80},
};

void fire(EnemyPlane& plane, const Shot& shot)
{
    const engine::Vec2 at = plane.getPosition();
    const float h = plane.getContentSize().height;
    const engine::Vec2 from(at.x + shot.dx, float(double(at.y) + shot.heights * double(h)));
    const float angle = shot.aimed ? BasePlane::getShootDegree(from, plane.player->getPosition()) : shot.angle;
    auto* bullet = engine::make<EnemyBullet>(from, plane.bulletSpeed, shot.kind, angle);
    plane.bulletBatch->addChild(bullet);
    enemy_Bullet->add(bullet);
}

void fire(EnemyPlane& plane, std::span<const Shot> shots)
{
    for (const Shot& shot : shots)
        fire(plane, shot);
}

// Modes 10 to 12: an aimed pair on even volleys (mode 12 fires its left
// half on odd ones), then the fan, heavier on every fourth volley.
void fireFanVolley(EnemyPlane& plane, int volley)
{
    const int mode = plane.mode;
    const bool even = volley % 2 == 0;
    const bool fourth = volley % 4 == 0;
    const int pairKind = mode == 10 ? 8 : mode == 11 ? 10 : 6;
    if (even) {
        fire(plane, Shot{pairKind, -45, 0, 0, true});
        fire(plane, Shot{pairKind, 45, 0, 0, true});
    } else if (mode == 12) {
        fire(plane, Shot{pairKind, -45, 0, 0, true});
    }
    const int fanKind = mode == 12 ? 2 : fourth ? 8 : mode == 10 ? 7 : 9;
    for (Shot shot : kFan) {
        shot.kind = fanKind;
        fire(plane, shot);
    }
}

} // namespace

EnemyPlane::EnemyPlane(const EnemyAttr& attr, engine::Layer* battleObjects, PlayerPlane* target, bool lastOfGroup)
{
    leftField = false;
    dropsBonus = lastOfGroup;
    type = attr.type;
    blood = scaledBlood(attr.bloods, CurrentLevel);
    degree = attr.degree;
    speed = attr.speed;
    shootTime = attr.shoottime;
    startPosition = attr.position;
    mode = attr.mode;
    player = target;
    layer = battleObjects;
    rotationAngle = float(attr.rotate);
    shotCount = 0;
    cruiseSpeed = cruiseSpeedOf(speed);

    bulletBatch = engine::SpriteBatchNode::create("e_bullets.png");
    layer->addChild(bulletBatch, kBulletBatchZ, kBulletBatchTag);

    turnAngle = 0;
    turnRate = turnRateOf(degree);

    setRotation(float(attr.rotate));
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
    } else if (mode == 3) {
        // The tilt of a plane drifting in from a side turns only the picture.
        const bool fromRight = attr.position.x > 100;
        setRotation(fromRight ? 45 : -45);
        runAction(engine::Sequence::create(engine::RotateBy::create(0.8f, fromRight ? -40 : 40),
                                           engine::RotateBy::create(5, fromRight ? -5 : 10)));
    }

    stripFrame = 0;
    schedule("shootBullet", [this](float dt) { shootBullet(dt); }, shootTime);
    if (attr.animation != 0)
        schedule("changeTextureRect", [this](float dt) { changeTextureRect(dt); }, float(attr.animation));
    updateRect();
}

void EnemyPlane::update(float dt)
{
    if (isDead)
        return;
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
    if (!leftField && type > 0) {
        const engine::Vec2 at = getPosition();
        Effect::bombEffect(layer, at, Effect::kSmall);
        engine::Node* battleLayer = layer->getParent();
        if (type >= 8) {
            for (int kind : kLargeItemKinds)
                engine::make<Props>(battleLayer, at, kind, kItemValue);
        } else if (dropsBonus) {
            // The random fraction can be exactly 1, which would make the
            // heavy weapon item, a kind no enemy is meant to drop.
            const int pick = std::min(int(kBonusKinds * UtilTool::randomFraction()), kBonusKinds - 1);
            engine::make<Props>(battleLayer, at, kFirstBonusKind + pick, kItemValue);
        } else {
            engine::make<Props>(battleLayer, at, kGemKind, kItemValue);
        }
    }
    BasePlane::destory();
}

void EnemyPlane::hurt(int damage)
{
    if (blood > 0)
        blood -= damage;
    if (blood <= 0)
        isDead = true;
}

void EnemyPlane::shootBullet(float)
{
    const int volley = ++shotCount;
    switch (mode) {
    case 0:
        fire(*this, Shot{5, 0, 0.45, 0, true});
        break;
    case 1:
        fire(*this, Shot{5, 0, 0.45, kStraightDown});
        break;
    case 2:
    case 6:
        fire(*this, Shot{5, 0, 0, 0, true});
        break;
    case 8:
        fire(*this, kBomberVolley);
        break;
    case 9:
        fire(*this, kRaiderVolley);
        break;
    case 10:
    case 11:
    case 12:
        fireFanVolley(*this, volley);
        break;
    default:
        // The other modes do not fire; their volleys still count.
        break;
    }
}

void EnemyPlane::changeTextureRect(float)
{
    stripFrame = std::min(stripFrame + 1, kLastStripFrame);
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
    const float x = p.x;
    const float y = p.y;
    const engine::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    switch (type) {
    case 8:
    case 9: {
        colliderRect = engine::Rect(x - 30, y - h / 2, 60, h);
        const PartBox* parts = type == 8 ? kBomberParts : kRaiderParts;
        for (int i = 0; i < 4; ++i)
            partRects[i] = engine::Rect(x + parts[i].dx, y + parts[i].dy, parts[i].width, parts[i].height);
        break;
    }
    case 10:
        colliderRect = engine::Rect(x - 43, y - h / 2, 86, h);
        partRects[0] = engine::Rect(x - w / 2, y - 18, 45, 45);
        partRects[1] = engine::Rect(x + 43, y - 18, 45, 45);
        break;
    default:
        colliderRect = engine::Rect(x - w / 2, y - h / 2, w, h);
        break;
    }
}

bool EnemyPlane::intersectsRect(engine::Rect rect)
{
    if (rect.intersectsRect(colliderRect))
        return true;
    const engine::Rect* parts = partRects;
    return std::any_of(parts, parts + partCount(type), [&rect](const engine::Rect& part) {
        return rect.intersectsRect(part);
    });
}

bool EnemyPlane::enterCollider() const
{
    return getColliderRect().intersectsRect(fieldRect);
}
