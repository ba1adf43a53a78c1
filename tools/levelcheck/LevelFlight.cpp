/*
 * Judges a spawn record by simulating it. recordFlightProblem works out the distinct plane sizes
 * to try, flightProblem puts the outcome of one flight into words, and fly runs the frames in
 * fixed steps. Each flight gets its own model, which holds the flight's state from frame to frame.
 * A mode that yields a path action is flown by that path alone, any other by flyFreely.
 */
#include "levelcheck/LevelFlight.hpp"

#include "app/GameApp.hpp"
#include "app/Globals.hpp"
#include "battle/BasePlane.hpp"
#include "battle/EnemyFlight.hpp"
#include "battle/EnemyTypes.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Texture.hpp"

#include <algorithm>
#include <vector>

namespace {

constexpr int kSecondsFlown = 120;

// What the test flies in place of an enemy plane: a plane's position, box
// and speed with the enemy's flight fields, and nothing that draws or fires.
class FlightModel : public BasePlane {
public:
    // cruiseSpeed and turnRate are derived from speed and degree, so those two have to be assigned
    // before them.
    FlightModel(const EnemyAttr& attr, engine::Size planeSize)
    {
        setContentSize(planeSize);
        setPosition(attr.position);
        mode = attr.mode;
        degree = attr.degree;
        speed = attr.speed;
        cruiseSpeed = cruiseSpeedOf(speed);
        rotationAngle = float(attr.rotate);
        turnRate = turnRateOf(degree);
    }
    void hurt(int) override {}

    std::int32_t mode = 0;
    float degree = 0;
    float cruiseSpeed = 0;
    float rotationAngle = 0;
    float turnAngle = 0;
    float turnRate = 0;
    std::int32_t enterState = 0;
};

struct Flight {
    bool cameIntoView = false;
    bool leftField = false;
};

// Frame by frame as the director runs a plane: its path moves it first,
// then its per-frame update applies the field rule and flies it freely.
Flight fly(const EnemyAttr& attr, engine::Size planeSize)
{
    const engine::Size screen(GameApp::kDesignWidth, GameApp::kDesignHeight);
    const engine::Rect view(0, 0, screen.width, screen.height);
    const engine::Rect field = enemyField(planeSize, screen);
    const float dt = float(engine::Director::kDefaultAnimationInterval);
    // At 60 frames a second this is 120 * 60 = 7200 steps, the cost of a record that never leaves.
    const int frames = kSecondsFlown * engine::Director::kDefaultFramesPerSecond;

    engine::RefPtr<FlightModel> model(engine::make<FlightModel>(attr, planeSize));
    engine::RefPtr<engine::FiniteTimeAction> path(makePathAction(attr.mode));
    if (path)
        path->startWithTarget(model.get());
    Flight flight;
    for (int frame = 0; frame < frames; ++frame) {
        // A finished path is not stepped again, and flyFreely does not take over, as it runs only
        // without a path. A plane whose path ends inside the field stands there until the frames
        // run out.
        if (path && !path->isDone())
            path->step(dt);
        // Tested between the two kinds of movement, so a free move is judged one frame later. The
        // break also skips the view test: the frame of leaving cannot count as coming into view.
        if (hasLeftField(model->enterState, model->getColliderRect().intersectsRect(field))) {
            flight.leftField = true;
            break;
        }
        if (!path)
            flyFreely(*model, dt);
        flight.cameIntoView = flight.cameIntoView || model->getColliderRect().intersectsRect(view);
    }
    if (path)
        path->stop();
    return flight;
}

} // namespace

std::string flightProblem(const EnemyAttr& attr, engine::Size planeSize)
{
    const Flight flight = fly(attr, planeSize);
    // The case with both faults comes first, since each test below looks at one flag and would
    // report only half of it.
    if (!flight.cameIntoView && !flight.leftField)
        return "enemy never comes into view and never leaves its field: it stays, unseen, for the rest of the battle";
    if (!flight.cameIntoView)
        return "enemy never comes into view";
    if (!flight.leftField)
        return "enemy never leaves its field within " + std::to_string(kSecondsFlown) +
               " s: it stays on the field for the rest of the battle";
    return {};
}

std::string recordFlightProblem(const EnemyAttr& attr)
{
    engine::TextureCache& textures = engine::Director::instance().textureCache();
    std::vector<engine::Size> flown;
    for (const EnemyPicture& picture : enemyPictures(attr.type, kLevelCount)) {
        const engine::Texture2D* texture = textures.addImage(picture.file);
        if (texture->isEmpty())
            return "enemy not flown: its picture \"" + picture.file + "\" does not load";
        const engine::Size size = firstFrame(picture, texture->getContentSize()).size;
        // The flight depends only on the record and the size, so pictures of equal size would
        // repeat the same result. Three pictures of which two share a size cost two flights.
        if (std::find(flown.begin(), flown.end(), size) != flown.end())
            continue;
        flown.push_back(size);
        if (std::string problem = flightProblem(attr, size); !problem.empty())
            return problem;
    }
    return {};
}
