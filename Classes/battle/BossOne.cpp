#include "battle/BossOne.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "battle/Effect.hpp"
#include "battle/Props.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

constexpr float kEntryFlight = 8;
constexpr float kEntryDrop = -650;
constexpr float kEntryHold = 2;
constexpr float kWarningBlink = 2.5f;
constexpr unsigned kWarningBlinks = 20;
// Height of the life bar's centre and of the warning, as fractions of H.
constexpr float kLifeBarHeight = 0.86f;
constexpr float kWarningHeight = 0.8f;

constexpr float kBodyFrameDelay = 0.14f;
// The emitters start on a rectangle that straddles two animation cells; the
// animation's first frame replaces it at once.
constexpr engine::Rect kEmitterStartRect = cellOf(catalogue::kBossEmitters, 4);
constexpr engine::Rect kSegmentRect = cellOf(catalogue::kBossBeams, 5);
constexpr int kSegmentZ = -10;
constexpr int kLaserLayerZ = -1;

// What the fallen boss leaves: gold, a repair item and a bomb, 20 each.
constexpr int kDroppedKinds[] = {Props::kGold, Props::kRepair, Props::kBomb};
constexpr int kDropValue = 20;

// The boss keeps a counted reference to every object it points at outside
// its own subtree, or that leaves it before the boss goes, so its fields
// stay valid for as long as the boss lives.
template <class T>
T* kept(T* object)
{
    object->retain();
    return object;
}

std::string bodyPicture(int index)
{
    char name[32] = {};
    std::snprintf(name, sizeof name, "boss02_%d.png", index + 1);
    return name;
}

// "BossOne": the whole of the third body picture, then the fourth cut to
// the third's size.
void storeBodyAnimation(engine::Texture2D* third, engine::Texture2D* fourth)
{
    const engine::Size size = third->getContentSize();
    const engine::Rect cut(0, 0, size.width, size.height);
    engine::Director::instance().animationCache().addAnimation(
        engine::Animation::create({engine::SpriteFrame::create(third, cut), engine::SpriteFrame::create(fourth, cut)},
                                  kBodyFrameDelay),
        "BossOne");
}

engine::Animation* animationNamed(const char* name)
{
    return engine::Director::instance().animationCache().animationByName(name);
}

} // namespace

BossOne::BossOne(const EnemyAttr& attr, engine::Layer* objectLayer, PlayerPlane* target)
    : layer(objectLayer), player(target)
{
    blood = attr.bloods;
    startPosition = attr.position;
    maxBlood = float(blood);

    engine::TextureCache& textures = engine::Director::instance().textureCache();
    for (int i = 0; i < 4; ++i)
        bodyTextures[i] = kept(textures.addImage(bodyPicture(i)));
    textures.addImage(catalogue::kBossBeams.file);
    storeBodyAnimation(bodyTextures[2], bodyTextures[3]);
    registerAnimation(catalogue::kBossLaser);

    // The entry: from just above the top edge down and a hold, then the
    // first body change starts the attack script.
    setTexture(bodyTextures[0]);
    const engine::Size body = getContentSize();
    setPosition(m_winSize.width / 2, m_winSize.height + body.height);
    runAction(engine::Sequence::create(engine::MoveBy::create(kEntryFlight, engine::Vec2(0, kEntryDrop)),
                                       engine::DelayTime::create(kEntryHold),
                                       engine::CallFunc::create([this] { finishCall(); })));
    layer->addChild(this, kZOrder, kTag);

    lastShotTime = UtilTool::millisecondNow();
    shootInterval = 1;
    bulletBatch = kept(engine::SpriteBatchNode::create("e_bullets.png"));
    layer->addChild(bulletBatch, kBulletBatchZ, kBulletBatchTag);
    bulletSpeed = engine::Vec2(0, -5);
    const engine::Vec2 points[] = {{-103, 163}, {55, 163}, {96, -175}, {-83, -175},
                                   {0, 193},    {202, -3}, {0, -196},  {-202, -3}};
    std::copy(std::begin(points), std::end(points), laserPoints);

    laserLayer = engine::Layer::create();
    addChild(laserLayer, kLaserLayerZ, 0);
    for (int i = 0; i < kEmitters; ++i) {
        emitters[i] = kept(engine::Sprite::create(catalogue::kBossEmitters.file, kEmitterStartRect));
        emitters[i]->runAction(
            engine::RepeatForever::create(engine::Animate::create(animationNamed(catalogue::kBossLaser.name))));
        emitters[i]->setPosition(emitterPosition(i));
        emitters[i]->setVisible(false);
        laserLayer->addChild(emitters[i]);
    }
    for (auto& beam : laserSegments) {
        for (engine::Sprite*& segment : beam) {
            segment = engine::Sprite::create(catalogue::kBossBeams.file, kSegmentRect);
            segment->setVisible(false);
            laserLayer->addChild(segment, kSegmentZ, 0);
        }
    }

    // The bar's fill is anchored at its left end so that it shrinks towards
    // it; its background goes in first so the fill draws over it.
    engine::Node* battleLayer = layer->getParent();
    lifeBar = kept(engine::Sprite::create("gaming_ui10.png"));
    lifeBarFrame = kept(engine::Sprite::create("gaming_ui11.png"));
    lifeBar->setVisible(false);
    lifeBarFrame->setVisible(false);
    const engine::Size bar = lifeBar->getContentSize();
    lifeBar->setAnchorPoint(engine::Vec2(0, 0));
    lifeBar->setPosition(m_winSize.width / 2 - bar.width / 2, kLifeBarHeight * m_winSize.height - bar.height / 2);
    lifeBarFrame->setPosition(m_winSize.width / 2, kLifeBarHeight * m_winSize.height);
    battleLayer->addChild(lifeBarFrame, kLifeBarZ, kHudTag);
    battleLayer->addChild(lifeBar, kLifeBarZ, kHudTag);
    lifeBarSize = bar;

    scheduleUpdate();
    isFiring = false;
    laserMode = kLaserDiagonal;

    warningSprite = kept(engine::Sprite::create("warning.png"));
    warningSprite->setPosition(m_winSize.width / 2, kWarningHeight * m_winSize.height);
    battleLayer->addChild(warningSprite, kWarningZ, kHudTag);
    warningSprite->setVisible(true);
    // The warning lives on the battle layer, not under the boss: its
    // call-back holds the boss so that it never reaches a freed one.
    engine::RefPtr<BossOne> self(this);
    warningSprite->runAction(engine::Sequence::create(engine::Blink::create(kWarningBlink, kWarningBlinks),
                                                      engine::CallFunc::create([self] { self->removeWarning(); })));
}

BossOne::~BossOne()
{
    for (engine::Texture2D* texture : bodyTextures)
        texture->release();
    for (engine::Sprite* emitter : emitters)
        emitter->release();
    bulletBatch->release();
    lifeBar->release();
    lifeBarFrame->release();
    warningSprite->release();
}

void BossOne::update(float)
{
    if (isDead)
        return;
    if (isFiring) {
        const std::int32_t now = UtilTool::millisecondNow();
        if (float(millisecondsBetween(lastShotTime, now)) >= shootInterval * 1000) {
            lastShotTime = now;
            shoot();
        }
    }
    // A boss whose record gave it no life at all shows an empty bar rather
    // than a width of 0 / 0.
    const float width = maxBlood > 0 ? lifeBarSize.width * float(blood) / maxBlood : 0;
    lifeBar->setTextureRect(engine::Rect(0, 0, width, lifeBarSize.height));
}

void BossOne::finishCall()
{
    phase += 1;
    // setTexture keeps the texture region, so the body keeps the size the
    // transformation's frames left.
    switch (phase) {
    case 1:
        setTexture(bodyTextures[1]);
        isFiring = true;
        break;
    case 2:
        setTexture(bodyTextures[3]);
        isFiring = true;
        break;
    case 3: setTexture(bodyTextures[2]); break;
    case 4:
        setTexture(bodyTextures[1]);
        phase = 1;
        break;
    }
}

void BossOne::removeWarning()
{
    warningSprite->removeFromParent(true);
    lifeBar->setVisible(true);
    lifeBarFrame->setVisible(true);
}

void BossOne::hurt(int damage)
{
    loseBlood(damage);
    if (blood <= 0)
        isDead = true;
}

void BossOne::destory()
{
    // Taking the boss off its parent may drop the last reference but the
    // holder's; the explosion and the items below still need its position.
    engine::RefPtr<BossOne> keep(this);
    for (engine::Sprite* emitter : emitters)
        emitter->removeFromParent(true);
    BasePlane::destory();
    lifeBar->removeFromParent(true);
    lifeBarFrame->removeFromParent(true);

    const engine::Vec2 at = getPosition();
    Effect::bombEffect(layer, at, Effect::kSmall);
    for (int kind : kDroppedKinds)
        engine::make<Props>(layer->getParent(), at, kind, kDropValue);
}

bool BossOne::intersectsRect(engine::Rect rect, int mode)
{
    if (mode == 1 && laserOn && detectionLight(rect))
        return true;
    const engine::Vec2 p = getPosition();
    return engine::Rect(p.x - hitWidth / 2, p.y - hitHeight / 2, hitWidth, hitHeight).intersectsRect(rect);
}

std::string BossOne::texture() const
{
    const engine::Texture2D* shown = getTexture();
    return shown ? shown->name() : std::string();
}

engine::Vec2 BossOne::emitterPosition(int point) const
{
    const engine::Size body = getContentSize();
    return engine::Vec2(body.width / 2 + laserPoints[point].x, body.height / 2 + laserPoints[point].y);
}
