#include "battle/Props.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "battle/BattleGeometry.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/Texture.hpp"

namespace {

// Tag of the endless animation, so a gem's new colour replaces it.
constexpr int kLoopTag = 1;
// Gems and weapon items change once more than this has passed.
constexpr std::int32_t kChangeAfterMs = 4999;
// Kind 0 draws a colour; the rare draw of exactly 1 gives none at all.
constexpr int kNoColour = -1;

constexpr int kGemColours = 4;
const char* const kGemPictures[kGemColours] = {"item01.png", "item02.png", "item03.png", "item04.png"};
const char* const kGemAnimations[kGemColours] = {"greenGem", "redGem", "blueGem", "yellowGem"};
// Kinds 5 to 9 share one picture, a row of it each.
const char* const kAbilityAnimations[] = {"propgm", "propre", "propre", "propshield", "propbomb"};
constexpr int kWeaponKinds = 3;

bool isGem(int kind)
{
    return kind >= Props::kGem && kind <= Props::kYellowGem;
}
bool isAbility(int kind)
{
    return kind >= Props::kMissiles && kind <= Props::kBomb;
}
bool isWeapon(int kind)
{
    return kind >= Props::kWeaponStraight && kind <= Props::kWeaponHeavy;
}

// The largest drift per frame along each axis; 0 for kinds that do not drift.
float driftLimit(int kind)
{
    if (isGem(kind))
        return 2.5f;
    if (kind == Props::kGold)
        return 3;
    if (isAbility(kind))
        return 4;
    if (isWeapon(kind))
        return 5;
    return 0;
}

// A random number in [-1, 1].
float randomSpread()
{
    return 2 * UtilTool::randomFraction() - 1;
}

} // namespace

Props::Props(engine::Node* parent, engine::Vec2 position, int itemKind, int itemValue)
    : value(itemValue), kind(itemKind), parentNode(parent)
{
    int look = kind;
    if (kind == kGem) {
        look = int(kGemColours * UtilTool::randomFraction());
        if (look == kGemColours)
            look = kNoColour;
    }

    if (isGem(look)) {
        isCycling = true;
        cycleCounter = look;
        frameRects[0] = cellOf(catalogue::kGems[look], 0);
    } else if (look == kGold) {
        frameRects[0] = cellOf(catalogue::kCoins, 0);
    } else if (isAbility(look)) {
        // The first cell of the row of its kind.
        frameRects[0] = cellOf(catalogue::kAbilities, std::size_t(catalogue::kAbilityRow * (look - kMissiles)));
    } else if (isWeapon(look)) {
        isWeaponItem = 1;
        for (int i = 0; i < kWeaponKinds; ++i)
            frameRects[i] = cellOf(catalogue::kWeaponBadges, std::size_t(i));
        isCycling = true;
        lastChangeTime = UtilTool::millisecondNow();
    }
    if (const float limit = driftLimit(look); limit > 0) {
        const float x = randomSpread() * limit;
        const float y = randomSpread() * limit;
        drift = engine::Vec2(x, y);
    }

    initProp();

    setPosition(position);
    parent->addChild(this, 0);
    // A one-off push on top of the steady drift.
    runAction(engine::MoveBy::create(1, drift));
    scheduleUpdate();
    itemSize = getContentSize();
    props->add(this);
}

void Props::initProp()
{
    engine::Director& director = engine::Director::instance();
    const char* picture = nullptr;
    const char* animation = nullptr;
    engine::Rect frame = frameRects[0];
    if (isGem(kind)) {
        picture = kGemPictures[kind];
        animation = kGemAnimations[kind];
    } else if (kind == kGold) {
        picture = "item05.png";
        animation = "gold";
    } else if (isAbility(kind)) {
        picture = "item06.png";
        animation = kAbilityAnimations[kind - kMissiles];
    } else if (isWeapon(kind)) {
        picture = "item08.png";
        frame = frameRects[kind - kWeaponStraight];
    } else {
        return;
    }

    setTexture(director.textureCache().addImage(picture));
    setTextureRect(frame);
    stopActionByTag(kLoopTag);
    if (animation) {
        engine::Animation* frames = director.animationCache().animationByName(animation);
        engine::Action* loop = engine::RepeatForever::create(engine::Animate::create(frames));
        loop->setTag(kLoopTag);
        runAction(loop);
    }
}

void Props::update(float)
{
    if (isDead)
        return;

    // Each bounce halves the speed across the edge.
    const engine::Vec2 p = getPosition();
    if ((p.x > m_winSize.width - itemSize.width / 2 && drift.x > 0) || (p.x < itemSize.width / 2 && drift.x < 0))
        drift.x *= -0.5f;
    if ((p.y > m_winSize.height - itemSize.height / 2 && drift.y > 0) || (p.y < itemSize.height / 2 && drift.y < 0))
        drift.y *= -0.5f;
    setPosition(p + drift);

    if (!isCycling)
        return;
    const std::int32_t now = UtilTool::millisecondNow();
    if (millisecondsBetween(lastChangeTime, now) <= kChangeAfterMs)
        return;
    if (isWeaponItem) {
        kind = kWeaponStraight + cycleCounter % kWeaponKinds;
    } else {
        // The counter steps twice per change and the colour is taken between
        // the steps, so a gem alternates between two colours.
        ++cycleCounter;
        kind = cycleCounter % kGemColours;
    }
    initProp();
    ++cycleCounter;
    lastChangeTime = now;
}

engine::Rect Props::getColiderRect() const
{
    return centredBox(*this);
}

void Props::destory()
{
    // The parent may hold the last reference.
    engine::RefPtr<Props> keep(this);
    unscheduleAllTimers();
    removeFromParent(true);
}
