/*
 * Runs the player's plane from its entry to its destruction and return. The constructor builds the
 * beam sprites and calls startPlay, which resets one life and starts the shooting and blinking
 * timers; hurt ends that life, parks the plane and sets a timer that leads back to startPlay.
 * Kills reported through addScore fill the energy gauge, changeTexture(1) starts the
 * transformation, finishChangeCall turns the beams on, and subEnergy drains the gauge until
 * changeTexture(0) undoes it. isReady gates the guns and the beam test throughout, while
 * isTransformed decides which weapons apply.
 */
#include "battle/PlayerPlane.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "battle/ArraySweep.hpp"
#include "battle/Effect.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/Props.hpp"
#include "battle/SoundEffect.hpp"

#include "engine/Actions.hpp"
#include "engine/Animation.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Keys by which the timers are scheduled and later stopped; blinkEffect and changeTexture
// unschedule theirs by the same key.
constexpr const char* kShootTimer = "shoot";
constexpr const char* kBlinkTimer = "blinkEffect";
constexpr const char* kEnergyTimer = "subEnergy";
constexpr const char* kStartCallTimer = "startCall";
constexpr const char* kReturnTimer = "return";
// The transformation animation, so that going back to the normal form can
// stop it before its end call turns the beams on.
constexpr int kTransformActionTag = 1;

constexpr float kShootSeconds = 0.05f;
constexpr float kBlinkSeconds = 0.1f;
constexpr float kEnergySeconds = 1.5f;
constexpr float kFirstEntrySeconds = 1.5f;
constexpr float kReturnSeconds = 0.5f;
// The blinking after a start ends on the tick that passes this count.
constexpr int kBlinkTicks = 25;
// The gauge gains one unit per three counted kills, so filling it from empty takes 27.
constexpr int kFullEnergy = 9;
constexpr int kItemValue = 20;

constexpr float kStartY = 50;
constexpr float kEntryRise = 250;
constexpr float kEntrySeconds = 1;
// Where a destroyed plane waits for its return, below the screen.
constexpr float kParkedY = -300;

// Pieces are set 63 apart (70 x 0.9), so neighbours overlap by 7 and the beam shows no gaps.
constexpr float kBeamPieceHeight = 70;
constexpr float kBeamPieceStep = kBeamPieceHeight * 0.9f;
constexpr float kBeamSideOffset = 30;
// Taken at each beam hit in a detectionRect pass, so a target that both beams touch loses 4 in one
// pass.
constexpr int kBeamDamage = 2;
constexpr int kBeamPoints = 86;
// Index of each beam's root head and cut-off head in beamHeads.
constexpr int kLeftRootHead = 0;
constexpr int kRightCutHead = 1;
constexpr int kRightRootHead = 2;
constexpr int kLeftCutHead = 3;

engine::Texture2D* texture(const char* file)
{
    return engine::Director::instance().textureCache().addImage(file);
}

engine::Animation* animation(const char* name)
{
    return engine::Director::instance().animationCache().animationByName(name);
}

void save(const char* key, std::int32_t value)
{
    engine::Director::instance().settings().setIntegerForKey(key, value);
}

// Level 0 gives 20 points of life and level 2 gives 40. It reads current_levels directly, not the
// plane's copy.
std::int32_t fullLife()
{
    return current_levels[kUpgradeLife] * 10 + 20;
}

} // namespace

// The order matters: the beam sprites must exist before startPlay, which hides them, and the
// values set after startPlay replace ones it has just written.
PlayerPlane::PlayerPlane(engine::Layer* layer, bool inBattle) : battleLayer(layer), isBattlePlane(inBattle)
{
    weaponType = 0;
    score = 0;
    setTexture(texture("player01.png"));
    for (std::size_t i = 0; i < std::size(planeFrames); ++i)
        planeFrames[i] = cellOf(catalogue::kPlayerPlane, i);
    showFrame(kFrameRest);

    if (isBattlePlane) {
        laserFrames[0] = cellOf(catalogue::kBeamPieces, 0);
        laserFrames[1] = cellOf(catalogue::kBeamPieces, 1);
        for (std::size_t j = 0; j < std::size(beamHeads); ++j) {
            beamHeads[j] = engine::Sprite::create(catalogue::kBeamHeads.file, cellOf(catalogue::kBeamHeads, j));
            beamHeads[j]->setVisible(false);
            addChild(beamHeads[j], 0);
        }
        // The lowest piece is centred on the plane's top edge; the others
        // overlap upwards.
        const engine::Size size = getContentSize();
        for (int i = 0; i < kBeamPieces; ++i) {
            const float y = size.height + kBeamPieceStep * float(i);
            leftBeamPieces[i] = engine::Sprite::create(catalogue::kBeamPieces.file, laserFrames[0]);
            leftBeamPieces[i]->setPosition(size.width / 2 - kBeamSideOffset, y);
            rightBeamPieces[i] = engine::Sprite::create(catalogue::kBeamCore.file, cellOf(catalogue::kBeamCore, 0));
            rightBeamPieces[i]->setPosition(size.width / 2, y);
            for (engine::Sprite* piece : {leftBeamPieces[i], rightBeamPieces[i]}) {
                piece->setVisible(false);
                addChild(piece, -10);
            }
        }
    } else {
        // A preview plane holds its own reference to this array, which the destructor gives back.
        m_previewBullets = engine::Array::create();
        m_previewBullets->retain();
    }

    startPlay(0);

    // startPlay has just set this to true. Clearing it keeps the guns silent during the first
    // entry, until startCall runs 1.5 s later; a return after destruction has no such wait.
    isReady = false;
    bulletBatch = engine::SpriteBatchNode::create("p_bullets.png");
    battleLayer->addChild(bulletBatch, kBulletBatchZ, kBulletBatchTag);
    speed = engine::Vec2(0, 15);
    // Taken with the rest frame showing. Bullet offsets and beam probes are measured from this
    // fixed size, whatever picture is shown later.
    planeSize = getContentSize();
    getTexture()->setAntiAliasTexParameters();
    // The very first shield takes one hit, whatever its level.
    shieldPoints = 1;

    if (isBattlePlane) {
        scheduleOnce(
            kStartCallTimer, [this](float dt) { startCall(dt); }, kFirstEntrySeconds);
    } else {
        // Set after startPlay, which clears hasItemMissiles; earlier, the preview would lose its
        // missiles.
        isReady = true;
        hasItemMissiles = 1;
    }
}

PlayerPlane::~PlayerPlane()
{
    if (m_previewBullets)
        m_previewBullets->release();
}

void PlayerPlane::startPlay(float)
{
    hasItemMissiles = 0;
    // Upgrades reach the guns and the shield through this copy, so a level changed during a life
    // counts for them from the next start.
    std::copy(std::begin(current_levels), std::end(current_levels), upgradeLevels);

    isInvincible = true;
    isTransformed = false;
    missileCounter = 0;
    isReady = true;
    startPosition = engine::Vec2(0, 0);
    energy = kFullEnergy;
    killCount = 0;
    // Each life begins with at least one bomb; a larger stock is kept as it is.
    if (isBattlePlane && bombCounts <= 0)
        bombCounts = 1;

    weaponType = 0;
    weaponPower = 0;
    blood = fullLife();
    shotCounter = 0;
    // Only a battle plane has beam sprites; for a preview the pointers are null and changeTexture
    // would use them.
    if (isBattlePlane)
        changeTexture(0);
    showFrame(kFrameRest);

    // hurt removes every timer of the plane, so each start has to schedule the shooting again.
    schedule(
        kShootTimer, [this](float dt) { shoot(dt); }, kShootSeconds);

    setPosition(m_winSize.width / 2, kStartY);
    if (isBattlePlane)
        runAction(engine::MoveBy::create(kEntrySeconds, engine::Vec2(0, kEntryRise)));

    // hurt removed the previous shield sprite and cleared the pointer, so each life gets a new
    // one. initShield then sets its picture, place and points from the level.
    shieldSprite = engine::Sprite::create("shield01.png");
    initShield();
    isDead = false;
    shieldSprite->setVisible(true);
    addChild(shieldSprite);

    blinkCount = 0;
    // A preview leaves here with isInvincible still true and no blinking timer to clear it, so
    // hurt has no effect on it.
    if (!isBattlePlane)
        return;
    for (engine::Sprite* piece : leftBeamPieces)
        piece->setVisible(false);
    for (engine::Sprite* head : beamHeads)
        head->setVisible(false);
    schedule(
        kBlinkTimer, [this](float dt) { blinkEffect(dt); }, kBlinkSeconds);

    // One flash per plane: the one of the previous life goes.
    if (pickupFlash)
        pickupFlash->removeFromParent(true);
    const engine::Size size = getContentSize();
    pickupFlash =
        engine::Sprite::createWithTexture(texture(catalogue::kPickupFlash.file), cellOf(catalogue::kPickupFlash, 0));
    pickupFlash->setPosition(size.width / 2, size.height / 2);
    pickupFlash->setVisible(false);
    addChild(pickupFlash);
}

void PlayerPlane::startCall(float)
{
    isReady = true;
}

void PlayerPlane::holdFire()
{
    isReady = false;
}

void PlayerPlane::initShield()
{
    struct ShieldKind {
        std::int32_t points;
        // Shown whole, or its last cell when it is cut.
        const catalogue::Picture* picture;
        // Height of the shield's centre, as a fraction of the plane's.
        float height;
    };
    static const ShieldKind kinds[] = {
        {5, &catalogue::kShieldLevel0, 0.8f},
        {10, &catalogue::kShieldLevel1, 0.5f},
        {20, &catalogue::kShieldLevel2, 0.5f},
        {50, &catalogue::kShieldLevel3, 0.5f},
    };
    const std::int32_t level = upgradeLevels[kUpgradeShield];
    // A level outside 0 to 3 leaves the points and the picture as they were.
    if (level < 0 || level >= std::int32_t(std::size(kinds)))
        return;
    const ShieldKind& kind = kinds[level];
    shieldPoints = kind.points;
    // A destroyed plane has no shield until it returns.
    if (!shieldSprite)
        return;
    engine::Texture2D* picture = texture(kind.picture->file);
    shieldSprite->setTexture(picture);
    const engine::Size whole = picture->getContentSize();
    const catalogue::Cells& cells = kind.picture->cells;
    // A picture without cells is shown whole; otherwise the last cell is used.
    shieldSprite->setTextureRect(cells.empty() ? engine::Rect(0, 0, whole.width, whole.height)
                                               : cellRect(cells[cells.size() - 1]));
    const engine::Size size = getContentSize();
    shieldSprite->setPosition(size.width / 2, size.height * kind.height);
}

void PlayerPlane::previewLevel(int attribute, std::int32_t level)
{
    // attribute is used as an index unchecked, so it must be below kUpgradeCount.
    upgradeLevels[attribute] = level;
    if (attribute == kUpgradeShield)
        initShield();
}

void PlayerPlane::ccMove(engine::Vec2 delta)
{
    if (isDead)
        return;
    // A purely vertical move keeps the frame chosen before.
    if (delta.x > 0)
        showFrame(kFrameRight);
    else if (delta.x < 0)
        showFrame(kFrameLeft);

    const engine::Size size = getContentSize();
    const engine::Vec2 p = getPosition() + delta;
    // The limits apply to the plane's centre: a plane 100 wide on a screen 480 wide keeps x
    // between 40 and 440.
    const float x = std::max(std::min(p.x, m_winSize.width - kEdgeMargin * size.width), kEdgeMargin * size.width);
    const float y = std::max(std::min(p.y, m_winSize.height - kEdgeMargin * size.height), kEdgeMargin * size.height);
    setPosition(x, y);
}

void PlayerPlane::ccUp()
{
    if (isDead)
        return;
    showFrame(kFrameRest);
}

engine::Rect PlayerPlane::getColliderRect() const
{
    const engine::Vec2 p = getPosition();
    // The box reaches 18.5 to the left and 21.5 to the right of the position, 28 below it and 36
    // above.
    return {p.x - 18.5f, p.y - 28, 40, 64};
}

void PlayerPlane::hurt(int damage)
{
    if (isInvincible)
        return;
    // With 1 shield point left, a hit of 10 brings shieldPoints to -9, hides the sprite and leaves
    // blood untouched. The next hit reaches the plane.
    if (shieldPoints > 0) {
        // The shield takes the whole hit; what goes beyond it is lost.
        shieldPoints -= damage;
        if (shieldPoints <= 0 && shieldSprite)
            shieldSprite->setVisible(false);
        return;
    }
    if (blood <= 0)
        return;
    blood -= damage;
    if (blood > 0)
        return;

    if (shieldSprite) {
        shieldSprite->removeFromParent(true);
        // The null pointer tells initShield that there is no sprite to dress until startPlay makes
        // one.
        shieldSprite = nullptr;
    }
    isDead = true;
    isInvincible = true;
    // Kept before the plane is moved below the screen, so that the explosion and the dropped items
    // appear where it was hit.
    const engine::Vec2 wreck = getPosition();
    Effect::bombEffect(battleLayer, wreck, Effect::kSmall);
    for (int kind : {Props::kMissiles, Props::kShield, Props::kWeaponStraight})
        engine::make<Props>(battleLayer, wreck, kind, kItemValue);
    // Must come before the return timer is scheduled, or that timer would be removed too. It also
    // ends shooting, blinking and the energy drain.
    unscheduleAllTimers();
    stopAllActions();
    setPosition(m_winSize.width / 2, kParkedY);
    // A transformed plane drops its beams here, so they are not left showing on the parked plane.
    if (isTransformed)
        changeTexture(0);
    killCount = 0;
    energy = 0;

    // Outside level 1 the whole battle holds still while the plane restarts.
    if (CurrentLevel == 1)
        scheduleOnce(
            kReturnTimer, [this](float dt) { startPlay(dt); }, kReturnSeconds);
    else
        scheduleOnce(
            kReturnTimer, [this](float dt) { pause(dt); }, kReturnSeconds);
}

void PlayerPlane::pause(float)
{
    // These references keep the plane and its layer alive until the last call here, whatever
    // leaving and re-entering the layer releases.
    engine::RefPtr<PlayerPlane> keep(this);
    engine::RefPtr<engine::Layer> layer(battleLayer);
    layer->onExit();
    startPlay(0);
    layer->onEnter();
}

void PlayerPlane::blinkEffect(float)
{
    ++blinkCount;
    // Odd counts hide the plane and even ones show it. The blinking ends on tick 26, about 2.6 s
    // after the start, or earlier once the plane transforms.
    setVisible(blinkCount % 2 == 0);
    if (blinkCount > kBlinkTicks || isTransformed) {
        blinkCount = 0;
        // A transformation can end the blinking on an odd count, when the plane has just been
        // hidden.
        setVisible(true);
        unschedule(kBlinkTimer);
        isInvincible = false;
    }
}

void PlayerPlane::getProps(Props* item)
{
    playSoundEffect("music/get_item.ogg");
    switch (item->kind) {
    case Props::kGold: addGold(item->value); break;
    case Props::kMissiles:
        // The item helps only a plane without a secondary weapon level; from level 1 on, shoot
        // fires that level's missiles anyway.
        if (upgradeLevels[kUpgradeSecondary] == 0)
            hasItemMissiles = 1;
        break;
    // Adds 10 but never beyond full life: at level 0, 15 becomes 20.
    case Props::kRepair: blood = std::min(blood + 10, fullLife()); break;
    case Props::kShield:
        initShield();
        if (shieldSprite)
            shieldSprite->setVisible(true);
        break;
    case Props::kBomb:
        if (bombCounts < kMostBombs)
            ++bombCounts;
        save("bombCounts", bombCounts);
        break;
    case Props::kWeaponStraight:
    case Props::kWeaponSpread:
    case Props::kWeaponHeavy: {
        // Turns the item kind into a weaponType, which relies on the three weapon kinds being
        // consecutive and in the order straight, spread, heavy.
        const int gun = item->kind - Props::kWeaponStraight;
        const std::int32_t gunLevel = current_levels[kUpgradeMainGun];
        if (weaponType == gun) {
            // Power grows while level plus power is at most 2, so their sum stops at 3: level 0
            // can gain three steps, level 2 one and level 3 none.
            if (gunLevel + weaponPower <= 2)
                ++weaponPower;
            if (gun == 2 && gunLevel + weaponPower > 3)
                changeTexture(1);
        } else {
            weaponType = gun;
            // Changing guns drops the power gained so far. Levels 0 and 1 start the new gun with 1
            // extra, higher levels with none.
            weaponPower = gunLevel + 1 > 2 ? 0 : 1;
        }
        break;
    }
    default:
        // The gems and the kind of no use do nothing more.
        break;
    }
    showEffect();
}

void PlayerPlane::showEffect()
{
    // Only a battle plane has this sprite, so a preview must not be given items.
    pickupFlash->setVisible(true);
    pickupFlash->runAction(engine::Sequence::create(engine::Animate::create(animation("getprops")),
                                                    engine::CallFunc::create([this] { effectCall(); })));
}

void PlayerPlane::effectCall()
{
    pickupFlash->setVisible(false);
}

void PlayerPlane::addScore(int points, bool counts)
{
    // However long a battle lasts, its score stays a 32-bit number.
    score = std::int32_t(std::min<std::int64_t>(std::int64_t(score) + points, INT32_MAX));
    // Kills made while transformed or with a full gauge are not counted. The gauge is recomputed
    // from the total: 26 kills give 8, 27 give 9.
    if (!isTransformed && counts && energy < kFullEnergy) {
        ++killCount;
        energy = killCount / 3;
    }
}

void PlayerPlane::changeTexture(int form)
{
    if (form == 0) {
        // Back to the normal form in the middle of the transformation (the
        // boss falls then): its end call must not turn the beams on for a
        // plane that is no longer transformed.
        if (getActionByTag(kTransformActionTag)) {
            stopActionByTag(kTransformActionTag);
            showFrame(kFrameRest);
        }
        isTransformed = false;
        for (int i = 0; i < kBeamPieces; ++i) {
            leftBeamPieces[i]->setVisible(false);
            rightBeamPieces[i]->setVisible(false);
        }
        for (engine::Sprite* head : beamHeads)
            head->setVisible(false);
        // Stops the drain, which would otherwise go on lowering the gauge in the normal form.
        unschedule(kEnergyTimer);
        setTexture(texture("player01.png"));
        return;
    }
    if (isTransformed)
        return;
    // Guns and beams stay idle during the animation; finishChangeCall sets this again.
    isReady = false;
    engine::Action* transformation = engine::Sequence::create(engine::Animate::create(animation("planeChange")),
                                                              engine::CallFunc::create([this] { finishChangeCall(); }));
    transformation->setTag(kTransformActionTag);
    runAction(transformation);
    // Set before the animation ends, so a second call does nothing, kills stop counting and any
    // blinking, with its invincibility, ends at the next blink tick.
    isTransformed = true;
    beamHeads[kRightCutHead]->setVisible(false);
    beamHeads[kLeftCutHead]->setVisible(false);
    for (engine::Sprite* head : beamHeads) {
        // The heads' endless animation from an earlier transformation is still running; without
        // this the loops would pile up.
        head->stopAllActions();
        head->runAction(engine::RepeatForever::create(engine::Animate::create(animation("planeChangeShoot"))));
    }
    shotCounter = 0;
    setTexture(texture("player2.png"));
}

void PlayerPlane::finishChangeCall()
{
    setTexture(texture("player2.png"));
    showFrame(kFrameRest);
    killCount = 0;
    // A full gauge of 9 loses one unit every 1.5 s, so the form lasts 13.5 s unless it is ended
    // sooner.
    energy = kFullEnergy;
    for (int i = 0; i < kBeamPieces; ++i) {
        leftBeamPieces[i]->setVisible(true);
        engine::Sprite* right = rightBeamPieces[i];
        // The right pieces were built from another picture at the plane's centre. Here they take
        // the left beam's picture and move 30 right of the centre, which puts the two beams 60
        // apart.
        right->setTexture(texture("p_laser.png"));
        right->setTextureRect(laserFrames[0]);
        right->setPosition(planeSize.width / 2 + kBeamSideOffset, right->getPosition().y);
        right->setVisible(true);
    }
    // Done after the right pieces have moved, since each root head is placed on the lowest piece
    // of its beam.
    beamHeads[kLeftRootHead]->setPosition(leftBeamPieces[0]->getPosition());
    beamHeads[kRightRootHead]->setPosition(rightBeamPieces[0]->getPosition());
    beamHeads[kLeftRootHead]->setVisible(true);
    beamHeads[kRightRootHead]->setVisible(true);
    isReady = true;
    schedule(
        kEnergyTimer, [this](float dt) { subEnergy(dt); }, kEnergySeconds);
}

void PlayerPlane::subEnergy(float)
{
    --energy;
    // The drain ends itself here, because changeTexture(0) unschedules this timer.
    if (energy < 1)
        changeTexture(0);
}

void PlayerPlane::fillEnergy()
{
    energy = kFullEnergy;
}

bool PlayerPlane::isEnergyFull() const
{
    return energy == kFullEnergy;
}

// Walks both beams upwards piece by piece and cuts each at the first target it meets. The form is
// not checked, and the pieces are made visible, so it must be called only for a transformed battle
// plane.
void PlayerPlane::detectionRect(BasePlane* boss)
{
    if (blood <= 0 || !isReady)
        return;

    struct Beam {
        engine::Sprite** pieces;
        engine::Sprite* cutHead;
        bool blocked;
    };
    Beam beams[] = {{rightBeamPieces, beamHeads[kRightCutHead], false},
                    {leftBeamPieces, beamHeads[kLeftCutHead], false}};
    // Each pass starts with uncut beams; a head comes back only if its beam is blocked again.
    for (const Beam& beam : beams)
        beam.cutHead->setVisible(false);

    const engine::Vec2 p = getPosition();
    engine::Rect probe(0, 0, 30, 60);
    for (int i = 0; i < kBeamPieces; ++i) {
        for (Beam& beam : beams) {
            engine::Sprite* piece = beam.pieces[i];
            if (beam.blocked) {
                // Everything above the blocking piece is hidden and tests nothing, so one beam
                // hits at most one target per pass.
                piece->setVisible(false);
                continue;
            }
            piece->setVisible(true);
            const engine::Vec2 at = piece->getPosition();
            // Piece positions are relative to the plane, so its position is added. The lowest
            // piece lies at y = planeSize.height, so its probe starts at p.y and the next one 63
            // higher.
            probe.origin = engine::Vec2(p.x + at.x - 0.6f * planeSize.width, p.y + at.y - planeSize.height);
            // The boss is tested first, and a probe that hits it does not reach the enemies behind
            // the else.
            if (boss && !boss->isDead && boss->intersectsRect(probe, 0)) {
                boss->hurt(kBeamDamage);
                addScore(kBeamPoints, false);
                beam.blocked = true;
            } else {
                beam.blocked = beamHitsEnemy(probe);
            }
            if (beam.blocked) {
                // 35 is half the piece height, which puts the cut-off head at the lower edge of
                // the hidden piece.
                beam.cutHead->setPosition(at.x, at.y - 35);
                beam.cutHead->setVisible(true);
                piece->setVisible(false);
            }
        }
    }
}

bool PlayerPlane::beamHitsEnemy(engine::Rect probe)
{
    // The scan stops at the first enemy hit; the dead ones it meets on the
    // way are destroyed and taken out.
    bool hit = false;
    // Returning true takes an enemy out of the array, false keeps it.
    sweep<EnemyPlane>(enemy_items, [this, probe, &hit](EnemyPlane* enemy) {
        if (hit)
            return false;
        enemy->updateRect();
        if (enemy->isDead)
            return true;
        if (enemy->intersectsRect(probe)) {
            hit = true;
            enemy->hurt(kBeamDamage);
            // isDead is read after hurt, so only a killing hit is passed as a counted kill. The
            // enemy killed stays in the array until a later sweep finds it dead.
            addScore(kBeamPoints, enemy->isDead);
        }
        return false;
    });
    return hit;
}

const char* PlayerPlane::frameName() const
{
    // In the order of kFrameLeft, kFrameRest and kFrameRight, since m_frame is the index.
    static const char* const names[] = {"left", "rest", "right"};
    return names[m_frame];
}

engine::Array* PlayerPlane::bulletArray() const
{
    return m_previewBullets ? m_previewBullets : player_Bullet;
}

void PlayerPlane::showFrame(int index)
{
    m_frame = index;
    setTextureRect(planeFrames[index]);
}
