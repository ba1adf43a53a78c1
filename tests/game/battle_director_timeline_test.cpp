// The release timeline of the wave director on the millisecond clock: the
// first record 4 s after the battle's first frame, each later one its delay
// after the one before as the level shortens it, the zero-delay bursts and
// their end at a group change, the story cards with their 8 s, the boss's
// record, and levels with groups the file lacks.

#include "battle_director_fixture.hpp"

#include "engine/Texture.hpp"

namespace {

// The frame time of the headless clock, rounded up to whole milliseconds:
// a record is released in the first frame at or past its time.
constexpr std::int32_t kFrameMs = 17;

struct Release {
    // Milliseconds since the battle's first frame.
    std::int32_t ms;
    // Records released in that frame.
    int count;
};

} // namespace

class DirectorTimelineTest : public WaveDirectorTest {
protected:
    // A fresh battle, prepare run on the game-wide state before it is built.
    template <class Prepare>
    void restart(Prepare prepare)
    {
        rebuild(prepare);
        m_started = false;
    }
    // The battle's first frame, in which the level is lined up.
    void start()
    {
        stepFrames(1);
        m_firstFrame = now();
        m_started = true;
    }
    // Steps frames (from the first one, if the battle has not started)
    // until `records` records are out in all or `seconds` have passed; the
    // frames that released.
    std::vector<Release> follow(int records, int seconds = 60)
    {
        if (!m_started)
            start();
        std::vector<Release> releases;
        for (int frame = 0; frame < seconds * 60 && director()->releasedRecords < records; ++frame) {
            const int before = director()->releasedRecords;
            stepFrames(1);
            if (director()->releasedRecords != before)
                releases.push_back({sinceFirstFrame(), director()->releasedRecords - before});
        }
        return releases;
    }
    std::int32_t sinceFirstFrame() const { return millisecondsBetween(m_firstFrame, now()); }

    // The story cards on the battle layer, in the order they came.
    std::vector<engine::Sprite*> cards() const
    {
        std::vector<engine::Sprite*> found;
        for (auto* sprite : childrenOf<engine::Sprite>(battle))
            if (sprite->getZOrder() == GameManager::kCardZ && sprite->getTag() == GameManager::kCardTag)
                found.push_back(sprite);
        return found;
    }

private:
    std::int32_t m_firstFrame = 0;
    bool m_started = false;
};

// A release at `ms` is expected in the frame that reaches it.
#define EXPECT_RELEASED_AT(release, expectedMs)                                                                        \
    do {                                                                                                               \
        EXPECT_GE((release).ms, (expectedMs));                                                                         \
        EXPECT_LT((release).ms, (expectedMs) + kFrameMs);                                                              \
    } while (false)

TEST_F(DirectorTimelineTest, TheFirstRecordComesFourSecondsAfterTheFirstFrameWhateverItsDelay)
{
    for (float delay : {0.0f, 2.5f, 9.0f}) {
        SCOPED_TRACE(delay);
        restart([] {});
        playLevel({{waiting(delay), waiting(1)}});
        start();
        EXPECT_FALSE(director()->levelPending);
        EXPECT_EQ(director()->waitMs, GameManager::kFirstRecordMs);
        EXPECT_EQ(director()->releasedRecords, 0) << "the first frame only lines the level up";
        const std::vector<Release> releases = follow(1);
        ASSERT_EQ(releases.size(), 1u);
        EXPECT_RELEASED_AT(releases[0], 4000);
        EXPECT_EQ(releases[0].count, 1);
        ASSERT_EQ(enemy_items->count(), 1u);
        EXPECT_EQ(itemsOf<EnemyPlane>(enemy_items)[0]->getParent(), battle->objectLayer);
        EXPECT_EQ(itemsOf<EnemyPlane>(enemy_items)[0]->getZOrder(), EnemyPlane::kLayerZ);
    }
}

TEST_F(DirectorTimelineTest, TheLevelShortensEachDelayByATenthPerLevel)
{
    // 2.5 s in level 1, 10 % less for each level after it.
    const std::pair<int, std::int32_t> cases[] = {{1, 2500}, {2, 2250}, {3, 2000}, {4, 1750}, {5, 1500}, {6, 1250}};
    for (const auto& [level, expectedMs] : cases) {
        SCOPED_TRACE(level);
        restart([level = level] { CurrentLevel = level; });
        playLevel({{waiting(0), waiting(2.5f), waiting(1)}});
        const std::vector<Release> releases = follow(2);
        ASSERT_EQ(releases.size(), 2u);
        EXPECT_RELEASED_AT(releases[1], releases[0].ms + expectedMs);
        EXPECT_EQ(director()->waitMs, int(1000 * (1.1 - 0.1 * level) + 0.5)) << "the next record's delay";
    }
}

TEST_F(DirectorTimelineTest, ADelayBeyondAnyBattleWaitsABillionMilliseconds)
{
    // The level file saturates a huge number at the largest float.
    playLevel({{waiting(0), waiting(3.4e38f)}, {waiting(0)}});
    follow(1);
    EXPECT_EQ(director()->waitMs, 1000000000);
    stepFrames(600);
    EXPECT_EQ(director()->releasedRecords, 1);
}

TEST_F(DirectorTimelineTest, ZeroDelayRecordsComeWithTheRecordBeforeThemUntilTheGroupChanges)
{
    playLevel({{waiting(0), waiting(1), waiting(0), waiting(0), waiting(0)}, {waiting(0), waiting(0)}});
    const std::vector<Release> releases = follow(7);
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_EQ(releases[0].count, 1) << "the first record, then one with a delay of its own";
    EXPECT_RELEASED_AT(releases[1], releases[0].ms + 1000);
    EXPECT_EQ(releases[1].count, 4) << "the due record and the three after it";
    // The second group's first record has no delay, but its group change
    // brings the first story card and its 8 s.
    EXPECT_RELEASED_AT(releases[2], releases[1].ms + GameManager::kCardDelayMs);
    EXPECT_EQ(releases[2].count, 2);

    const std::vector<EnemyPlane*> enemies = itemsOf<EnemyPlane>(enemy_items);
    ASSERT_EQ(enemies.size(), 7u);
    const bool lastOfGroup[] = {false, false, false, false, true, false, true};
    for (std::size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->dropsBonus, lastOfGroup[i]) << "enemy " << i;
    EXPECT_EQ(director()->groupCount, 1);
    EXPECT_FALSE(director()->hasMoreGroups);

    stepFrames(600);
    EXPECT_EQ(director()->releasedRecords, 7) << "nothing is released once the last record is out";
}

TEST_F(DirectorTimelineTest, TheFirstGroupChangeShowsCardOneAfterSixSecondsAndAddsEight)
{
    playLevel({{waiting(0)}, {waiting(1.5f), waiting(1)}});
    follow(1);
    // The first group held one record: its release was the group change.
    const std::int32_t change = sinceFirstFrame();
    const std::int32_t changeStamp = director()->stamp;
    EXPECT_EQ(director()->groupCount, 1);
    EXPECT_TRUE(director()->cardPending);
    EXPECT_EQ(director()->waitMs, 1500 + GameManager::kCardDelayMs);

    while (sinceFirstFrame() - change < 6000) {
        ASSERT_EQ(director()->cardSprite, nullptr) << sinceFirstFrame() - change;
        stepFrames(1);
    }
    ASSERT_NE(director()->cardSprite, nullptr);
    EXPECT_FALSE(director()->cardPending);
    engine::Sprite* card = director()->cardSprite;
    EXPECT_EQ(card->getTexture()->name(), "story1.png");
    EXPECT_EQ(cards(), std::vector<engine::Sprite*>{card});
    EXPECT_EQ(card->getPosition(), engine::Vec2(-240, 400)) << "half a screen left of the screen";
    stepFrames(30);
    EXPECT_NEAR(card->getPosition().x, 240, 1e-3) << "in the middle after 0.5 s";
    stepFrames(180);
    EXPECT_NEAR(card->getPosition().x, 240, 1e-3) << "for 3 s";
    stepFrames(48);
    EXPECT_NEAR(card->getPosition().x, 840, 1e-3) << "out to the right in 0.8 s";
    EXPECT_EQ(card->getPosition().y, 400);
    EXPECT_EQ(card->getParent(), battle) << "and left there";

    // The second group's first record came in the meantime; the stamp of
    // its release is where the next record's delay counts from.
    EXPECT_EQ(director()->releasedRecords, 2);
    const std::int32_t released = millisecondsBetween(changeStamp, director()->stamp);
    EXPECT_GE(released, 8000 + 1500);
    EXPECT_LT(released, 8000 + 1500 + kFrameMs);
}

TEST_F(DirectorTimelineTest, TheTwentyFifthGroupChangeBringsCardTwo)
{
    std::vector<Group> groups(27, Group{waiting(0.1f)});
    playLevel(groups);
    follow(24);
    EXPECT_EQ(director()->groupCount, 24);
    EXPECT_EQ(cards().size(), 1u) << "card 1 only so far";
    follow(25);
    const std::int32_t change = sinceFirstFrame();
    EXPECT_EQ(director()->groupCount, 25);
    EXPECT_TRUE(director()->cardPending);
    EXPECT_EQ(director()->waitMs, 100 + GameManager::kCardDelayMs);

    stepFrames(6000 / 16);
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_EQ(cards()[1]->getTexture()->name(), "story2.png");
    EXPECT_EQ(director()->cardSprite, cards()[1]);
    EXPECT_GE(sinceFirstFrame() - change, 6000);
    follow(27);
    EXPECT_GE(sinceFirstFrame() - change, 8100);
    EXPECT_EQ(cards().size(), 2u);
}

TEST_F(DirectorTimelineTest, TheBossRecordBuildsTheBossAndStartsTheBackgroundsBurst)
{
    EnemyAttr bossRecord = waiting(2, kBossType);
    bossRecord.bloods = 500;
    playLevel({{waiting(0)}, {bossRecord}});
    follow(2);
    ASSERT_TRUE(director()->boss);
    BossOne* boss = director()->boss.get();
    EXPECT_EQ(boss->blood, 500);
    EXPECT_EQ(boss->getParent(), battle->objectLayer);
    EXPECT_EQ(boss->getZOrder(), BossOne::kZOrder);
    EXPECT_FALSE(enemy_items->contains(boss));
    EXPECT_EQ(enemy_items->count(), 1u);
    EXPECT_FALSE(director()->bossArrived) << "the battle layer took the news in the same frame";
    EXPECT_TRUE(battle->speedBurst);
    EXPECT_FALSE(director()->hasMoreGroups);
}

TEST_F(DirectorTimelineTest, GroupsTheFileLacksArePassedOver)
{
    // Group 9 does not exist: released as it comes, it would release the
    // record before it a second time.
    playLevel({{waiting(0), waiting(1)}, {waiting(1)}}, "9,1,9,9,2,9");
    const std::vector<Release> releases = follow(4, 30);
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_RELEASED_AT(releases[0], 4000);
    EXPECT_RELEASED_AT(releases[2], releases[1].ms + GameManager::kCardDelayMs + 1000);
    EXPECT_EQ(director()->groupCount, 1);
    EXPECT_FALSE(director()->hasMoreGroups);
    stepFrames(600);
    EXPECT_EQ(director()->releasedRecords, 3);
    EXPECT_EQ(enemy_items->count(), 3u);
}

TEST_F(DirectorTimelineTest, ALevelWithoutRecordsReleasesNothing)
{
    playLevel({}, "9,9");
    cbtest::LogCapture log;
    stepFrames(600);
    EXPECT_NE(log.text().find("level 1 has no enemy records"), std::string::npos) << log.text();
    EXPECT_FALSE(director()->hasMoreGroups);
    EXPECT_EQ(director()->releasedRecords, 0);
    EXPECT_EQ(enemy_items->count(), 0u);
}

// A battle has one boss. A level that names the boss's group again gets no
// second one (which nothing would test, left drawn and firing over the
// results): the record is passed over, once said, and the records around
// it come as usual. The boss's fall then leaves no boss on the field.
TEST_F(DirectorTimelineTest, ASecondBossRecordIsPassedOver)
{
    EnemyAttr bossRecord = waiting(0, kBossType);
    bossRecord.bloods = 100000;
    playLevel({{waiting(0)}, {bossRecord}}, "2,1,2,1,2");
    cbtest::LogCapture log;
    follow(5);
    EXPECT_EQ(director()->releasedRecords, 5);
    EXPECT_EQ(childrenOf<BossOne>(battle->objectLayer).size(), 1u);
    EXPECT_EQ(enemy_items->count(), 2u);
    const std::string text = log.text();
    const std::string line = "level 1 names a second boss";
    const std::size_t said = text.find(line);
    EXPECT_NE(said, std::string::npos) << text;
    EXPECT_EQ(text.find(line, said + line.size()), std::string::npos) << "said once";

    director()->boss->hurt(100000);
    // Past the results, which come 600 frames after the fall.
    stepFrames(660);
    EXPECT_EQ(battle->runState, kBossFallen);
    EXPECT_TRUE(childrenOf<BossOne>(battle->objectLayer).empty());
    EXPECT_EQ(enemy_Bullet->count(), 0u);
}
