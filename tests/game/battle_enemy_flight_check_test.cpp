// The level checker's flight test: records that never come into view or
// never leave, flown by the enemy's own rules, and the report lines they
// give in a level file.

#include "EngineTestSupport.hpp"

#include "data/EnemyAttr.hpp"
#include "levelcheck/LevelChecker.hpp"
#include "levelcheck/LevelFlight.hpp"

#include "engine/FileUtils.hpp"

#include <sstream>

namespace {

const std::string kNeverInView = "enemy never comes into view";
const std::string kHoversUnseen =
    "enemy never comes into view and never leaves its field: it stays, unseen, for the rest of the battle";
const std::string kHovers =
    "enemy never leaves its field within 120 s: it stays on the field for the rest of the battle";

EnemyAttr flier(engine::Vec2 position, engine::Vec2 speed, int mode = 0, float degree = 0)
{
    EnemyAttr attr;
    attr.position = position;
    attr.speed = speed;
    attr.mode = mode;
    attr.degree = degree;
    attr.type = 1;
    return attr;
}

} // namespace

class FlightCheckTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        // Set before each test because the box size of a record comes from a picture among the
        // assets.
        director().fileUtils().setAssetsRoot(CB_ASSETS_DIR);
    }
};

TEST_F(FlightCheckTest, FliesEachWayOfMovingForTwoMinutes)
{
    struct Case {
        const char* what;
        EnemyAttr attr;
        engine::Size size;
        std::string problem;
    };
    const engine::Size small(64, 64);
    const engine::Size fortress(180, 150);
    // A 64-point box at x -40 ends at -8, just short of the screen, though it is inside the field
    // that starts at -64. For the fortress, 150 points high, the field's top is 950, so it is
    // outside once its middle is above 1025; starting ten points higher decides between hovering
    // and leaving.
    const Case cases[] = {
        {"straight down from above", flier({240, 880}, {0, -120}), small, ""},
        {"away upwards from above", flier({240, 1200}, {0, 60}), small, kHoversUnseen},
        {"standing on the screen", flier({240, 700}, {0, 0}), small, kHovers},
        {"down beside the screen", flier({-40, 900}, {0, -200}), small, kNeverInView},
        {"circling on the screen", flier({240, 400}, {0, -60}, 0, 180), small, kHovers},
        {"turning out of the screen", flier({240, 880}, {0, -120}, 2, 30), small, ""},
        {"drifting in and stopping", flier({-100, 400}, {100, 0}, 3), small, kHovers},
        {"drifting in and falling", flier({-100, 400}, {100, -100}, 3), small, ""},
        {"dropping and diving", flier({240, 880}, {0, 0}, 1), small, ""},
        {"patrolling, ending on the field's edge", flier({240, 900}, {0, 0}, 11), fortress, kHovers},
        {"patrolling, ending above the field", flier({240, 910}, {0, 0}, 11), fortress, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flightProblem(c.attr, c.size), c.problem) << c.what;
}

TEST_F(FlightCheckTest, ReportsEachBadRecordOnItsLine)
{
    const std::string path = std::string(CB_FIXTURES_DIR) + "/flight/flights.xml";
    std::ostringstream out;
    EXPECT_EQ(checkLevelFile(path, out), kLevelFileHasProblems);
    // Only the findings and the count; the levels' points have a test of their own.
    std::string findings;
    for (const std::string& line : cbtest::lines(out.str()))
        if (line.find(" gives at most ") == std::string::npos)
            findings += line + "\n";
    EXPECT_EQ(findings,
              path + ":5: " + kHoversUnseen + "\n" + path + ":6: " + kHovers + "\n" + path + ": 2 problems\n");
}

TEST_F(FlightCheckTest, SizesThePlaneByItsPicture)
{
    // Level 1's picture of type 8 is 232 points wide: its box still touches
    // the screen from 90 points beyond the left edge; type 1's 64-point box
    // only touches its field there.
    EnemyAttr attr = flier({-90, 400}, {0, -200});
    EXPECT_EQ(recordFlightProblem(attr), kNeverInView);
    attr.type = 8;
    EXPECT_EQ(recordFlightProblem(attr), "");
}

TEST_F(FlightCheckTest, ARecordWhosePictureDoesNotLoadIsNotFlown)
{
    cbtest::LogCapture log;
    EnemyAttr attr = flier({240, 880}, {0, -120});
    // The same flight passes with a 64-point box in the first test, so the message here comes from
    // the picture alone.
    attr.type = 11;
    EXPECT_EQ(recordFlightProblem(attr), "enemy not flown: its picture \"enemy_s_011_1.png\" does not load");
}
