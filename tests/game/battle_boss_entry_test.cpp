// The boss's life outside its attacks: the tree it builds, the warning and
// the entry flight, the life bar, taking damage, the body pictures of its
// phases, and its fall while the wave director still holds it.

#include "battle_boss_fixture.hpp"

#include "battle/Props.hpp"

#include "engine/Animation.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"

TEST_F(BossTest, BuildsItsTreeOnObjectLayerAndTheBattleLayer)
{
    makeBoss();
    EXPECT_EQ(boss->getParent(), objectLayer);
    EXPECT_EQ(boss->getZOrder(), 30);
    EXPECT_EQ(boss->getTag(), 0);
    EXPECT_EQ(boss->texture(), "boss02_1.png");
    EXPECT_EQ(boss->blood, 3000);
    EXPECT_EQ(boss->maxBlood, 3000);
    EXPECT_EQ(boss->startPosition, engine::Vec2(240, 900));
    // Just above the top edge: H + the body's height.
    EXPECT_EQ(boss->getPosition(), engine::Vec2(240, 800 + boss->getContentSize().height));

    EXPECT_EQ(boss->bulletBatch->getParent(), objectLayer);
    EXPECT_EQ(boss->bulletBatch->getZOrder(), 60);
    EXPECT_EQ(boss->bulletBatch->getTag(), 1);
    EXPECT_EQ(boss->laserLayer->getParent(), boss.get());
    EXPECT_EQ(boss->laserLayer->getZOrder(), -1);

    const engine::Size body = boss->getContentSize();
    for (int i = 0; i < BossOne::kEmitters; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boss->emitters[i]->getParent(), boss->laserLayer);
        EXPECT_FALSE(boss->emitters[i]->isVisible());
        EXPECT_EQ(boss->emitters[i]->getPosition(),
                  engine::Vec2(body.width / 2 + boss->laserPoints[i].x, body.height / 2 + boss->laserPoints[i].y));
        EXPECT_EQ(boss->emitters[i]->numberOfRunningActions(), 1u);
        for (engine::Sprite* segment : boss->laserSegments[i]) {
            EXPECT_EQ(segment->getParent(), boss->laserLayer);
            EXPECT_EQ(segment->getZOrder(), -10);
            EXPECT_FALSE(segment->isVisible());
            EXPECT_EQ(segment->getTextureRect(), cellOf(catalogue::kBossBeams, 5));
        }
    }

    // The life bar's background first, so the fill draws over it.
    const auto& hud = battleLayer->getChildren();
    const auto frameAt = std::find(hud.begin(), hud.end(), boss->lifeBarFrame);
    const auto fillAt = std::find(hud.begin(), hud.end(), boss->lifeBar);
    ASSERT_NE(frameAt, hud.end());
    ASSERT_NE(fillAt, hud.end());
    EXPECT_LT(frameAt, fillAt);
    for (engine::Sprite* part : {boss->lifeBar, boss->lifeBarFrame}) {
        EXPECT_EQ(part->getZOrder(), 200);
        EXPECT_EQ(part->getTag(), 1);
        EXPECT_FALSE(part->isVisible());
    }
    EXPECT_EQ(boss->warningSprite->getParent(), battleLayer);
    EXPECT_EQ(boss->warningSprite->getZOrder(), 300);
    EXPECT_EQ(boss->warningSprite->getPosition(), engine::Vec2(240, 640));
}

TEST_F(BossTest, TakesTheRecordsLifeWhateverTheLevel)
{
    for (int level = 1; level <= 6; ++level) {
        CurrentLevel = level;
        EXPECT_EQ(makeBoss(3000)->blood, 3000) << level;
    }
}

TEST_F(BossTest, RegistersItsTwoAnimations)
{
    makeBoss();
    engine::AnimationCache& animations = director().animationCache();
    engine::Animation* body = animations.animationByName("BossOne");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getDelayPerUnit(), 0.14f);
    ASSERT_EQ(body->getFrames().size(), 2u);
    const engine::Size third = boss->bodyTextures[2]->getContentSize();
    EXPECT_EQ(body->getFrames()[0]->getTexture(), boss->bodyTextures[2]);
    EXPECT_EQ(body->getFrames()[1]->getTexture(), boss->bodyTextures[3]);
    for (engine::SpriteFrame* frame : body->getFrames())
        EXPECT_EQ(frame->getRect(), engine::Rect(0, 0, third.width, third.height));

    engine::Animation* laser = animations.animationByName("bossoneLaser");
    ASSERT_NE(laser, nullptr);
    EXPECT_FLOAT_EQ(laser->getDelayPerUnit(), catalogue::kBossLaser.delay);
    ASSERT_EQ(laser->getFrames().size(), catalogue::kBossLaser.frames);
    for (std::size_t i = 0; i < catalogue::kBossLaser.frames; ++i)
        EXPECT_EQ(laser->getFrames()[i]->getRect(), cellOf(catalogue::kBossEmitters, i));
}

TEST_F(BossTest, WarnsFor2Point5SecondsThenShowsTheLifeBar)
{
    makeBoss();
    engine::Sprite* warning = boss->warningSprite;
    bool blinked = false;
    for (int frame = 1; frame < 150; ++frame) {
        stepFrames();
        blinked = blinked || !warning->isVisible();
        ASSERT_EQ(warning->getParent(), battleLayer) << "frame " << frame;
        ASSERT_FALSE(boss->lifeBar->isVisible());
    }
    EXPECT_TRUE(blinked);
    stepFrames();
    EXPECT_EQ(warning->getParent(), nullptr);
    EXPECT_TRUE(boss->lifeBar->isVisible());
    EXPECT_TRUE(boss->lifeBarFrame->isVisible());
}

TEST_F(BossTest, FliesIn8SecondsHolds2AndAttacksInTheFrameTheEntryEnds)
{
    makeBoss();
    const float startY = boss->getPosition().y;
    stepFrames(480);
    EXPECT_FLOAT_EQ(boss->getPosition().y, startY - 650);
    stepFrames(kEntryFrames - 480 - 1);
    EXPECT_FLOAT_EQ(boss->getPosition().y, startY - 650);
    EXPECT_EQ(boss->phase, 0);
    EXPECT_FALSE(boss->isFiring);
    EXPECT_EQ(boss->scriptStep, 0);
    EXPECT_EQ(enemy_Bullet->count(), 0u);

    // The clock of the script was started at construction, so the first
    // step does not wait another second.
    stepFrames();
    EXPECT_EQ(boss->phase, 1);
    EXPECT_TRUE(boss->isFiring);
    EXPECT_EQ(boss->texture(), "boss02_2.png");
    EXPECT_EQ(boss->scriptStep, 1);
    EXPECT_EQ(enemy_Bullet->count(), 9u);
}

TEST_F(BossTest, TheLifeBarShrinksTowardsItsLeftEnd)
{
    renderDevice.registerImage("gaming_ui10.png", 300, 20);
    makeBoss(3000);
    EXPECT_EQ(boss->lifeBarSize, engine::Size(300, 20));
    EXPECT_EQ(boss->lifeBar->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(boss->lifeBar->getPosition(), engine::Vec2(240 - 150, 0.86f * 800 - 10));
    EXPECT_EQ(boss->lifeBarFrame->getPosition(), engine::Vec2(240, 0.86f * 800));

    struct Case {
        int blood;
        float width;
    };
    for (const Case c : {Case{3000, 300}, Case{1500, 150}, Case{1000, 100}, Case{1, 0.1f}}) {
        boss->blood = c.blood;
        stepFrames();
        EXPECT_EQ(boss->lifeBar->getTextureRect(), engine::Rect(0, 0, c.width, 20)) << c.blood;
    }
}

TEST_F(BossTest, ABossWithoutLifeShowsAnEmptyBar)
{
    renderDevice.registerImage("gaming_ui10.png", 300, 20);
    makeBoss(0);
    stepFrames();
    EXPECT_EQ(boss->lifeBar->getTextureRect(), engine::Rect(0, 0, 0, 20));
}

TEST_F(BossTest, HurtTakesTheWholeDamageAndDeathStopsTheBoss)
{
    makeBoss(30);
    struct Case {
        int damage;
        int blood;
        bool dead;
    };
    const Case cases[] = {{10, 20, false}, {20, 0, true}, {5, -5, true}, {100, -105, true}};
    for (const Case& c : cases) {
        boss->hurt(c.damage);
        EXPECT_EQ(boss->blood, c.blood);
        EXPECT_EQ(boss->isDead, c.dead);
    }

    // Dead: no more script steps and no more life bar updates.
    const engine::Rect bar = boss->lifeBar->getTextureRect();
    stepFrames(kEntryFrames + 60);
    EXPECT_EQ(boss->scriptStep, 0);
    EXPECT_EQ(enemy_Bullet->count(), 0u);
    EXPECT_EQ(boss->lifeBar->getTextureRect(), bar);
}

TEST_F(BossTest, FinishCallCyclesTheBodyPictures)
{
    makeBoss();
    struct Case {
        int phase;
        const char* picture;
    };
    const Case cases[] = {{1, "boss02_2.png"}, {2, "boss02_4.png"}, {3, "boss02_3.png"}, {1, "boss02_2.png"},
                          {2, "boss02_4.png"}, {3, "boss02_3.png"}, {1, "boss02_2.png"}};
    for (const Case& c : cases) {
        boss->finishCall();
        EXPECT_EQ(boss->phase, c.phase);
        EXPECT_EQ(boss->texture(), c.picture);
    }
    EXPECT_TRUE(boss->isFiring);
}

TEST_F(BossTest, BulletsHitOnlyTheBodyBox)
{
    makeBoss();
    boss->setPosition(engine::Vec2(240, 550));
    // The box is 235 x 240 around the position; touching edges count.
    struct Case {
        engine::Rect rect;
        bool hit;
    };
    const Case cases[] = {
        {{240, 550, 4, 4}, true},
        {{240 + 117.5f, 550, 4, 4}, true},
        {{240 + 117.5f + 0.5f, 550, 4, 4}, false},
        {{240, 550 - 120 - 4, 4, 4}, true},
        {{240, 550 - 120 - 4.5f, 4, 4}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boss->intersectsRect(c.rect, 0), c.hit) << c.rect.origin.x << "," << c.rect.origin.y;
        EXPECT_EQ(boss->intersectsRect(c.rect, 1), c.hit) << c.rect.origin.x << "," << c.rect.origin.y;
    }
}

TEST_F(BossTest, FallingLeavesAnExplosionAndThreeItemsWhileTheHolderKeepsIt)
{
    makeBoss();
    stepFrames(kEntryFrames + 1);
    const engine::Vec2 at = boss->getPosition();
    engine::SpriteBatchNode* batch = boss->bulletBatch;
    boss->hurt(5000);

    BossOne* fallen = boss.get();
    fallen->destory();
    // Removed from the stage, yet alive for the holder: what the collision
    // pass reads next is still there.
    EXPECT_EQ(fallen->getParent(), nullptr);
    EXPECT_TRUE(fallen->isDead);
    EXPECT_EQ(fallen->getPosition(), at);
    EXPECT_EQ(fallen->lifeBar->getParent(), nullptr);
    EXPECT_EQ(fallen->lifeBarFrame->getParent(), nullptr);
    for (engine::Sprite* emitter : fallen->emitters)
        EXPECT_EQ(emitter->getParent(), nullptr);
    // Bullets already fired fly on.
    EXPECT_EQ(batch->getParent(), objectLayer);

    std::vector<engine::Sprite*> explosions;
    for (engine::Node* child : objectLayer->getChildren())
        if (child->className() == std::string("Sprite") && child->numberOfRunningActions() == 1)
            explosions.push_back(static_cast<engine::Sprite*>(child));
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->getPosition(), at);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"music/enemy_bomb.ogg"});

    const std::vector<Props*> items = itemsOf<Props>(props);
    ASSERT_EQ(items.size(), 3u);
    const int kinds[] = {4, 7, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[std::size_t(i)]->kind, kinds[i]);
        EXPECT_EQ(items[std::size_t(i)]->value, 20);
        EXPECT_EQ(items[std::size_t(i)]->getParent(), battleLayer);
    }

    // Its timers are gone: the script stays where it was.
    const int step = fallen->scriptStep;
    stepFrames(180);
    EXPECT_EQ(fallen->scriptStep, step);
    // The holder's is the last reference; letting go frees the boss (the
    // sanitizer build proves it is neither used after nor leaked).
    EXPECT_EQ(fallen->refCount(), 1u);
    boss = nullptr;
}

TEST_F(BossTest, ABossFallenDuringItsWarningLivesUntilTheWarningEnds)
{
    makeBoss();
    stepFrames(30);
    boss->hurt(5000);
    boss->destory();
    engine::RefPtr<engine::Sprite> warning(boss->warningSprite);
    // The warning's end still reaches the boss, which the holder lets go of
    // now; the boss goes once the warning is over.
    boss = nullptr;
    stepFrames(119);
    EXPECT_EQ(warning->getParent(), battleLayer);
    EXPECT_EQ(warning->refCount(), 3u);
    stepFrames();
    EXPECT_EQ(warning->getParent(), nullptr);
    EXPECT_EQ(warning->refCount(), 1u);
}

TEST_F(BossTest, ABossOnlyItsLayerHoldsStillDropsWhereItWas)
{
    BossOne* alone = makeBoss();
    boss = nullptr;
    // Past the warning, whose end call-back holds the boss too.
    stepFrames(200);
    const engine::Vec2 at = alone->getPosition();
    alone->hurt(5000);
    // Off its layer and out of the frame's updates nothing holds it any
    // more; it must last until the explosion and the items have read its
    // position (the sanitizer build tells).
    alone->destory();
    const std::vector<Props*> items = itemsOf<Props>(props);
    ASSERT_EQ(items.size(), 3u);
    for (Props* item : items)
        EXPECT_EQ(item->getPosition(), at);
}
