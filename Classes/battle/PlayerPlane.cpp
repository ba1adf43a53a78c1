#include "battle/PlayerPlane.hpp"

PlayerPlane::PlayerPlane(engine::Layer*, bool) {}
PlayerPlane::~PlayerPlane() = default;

void PlayerPlane::hurt(int) {}
engine::Rect PlayerPlane::getColliderRect() const
{
    return {};
}
void PlayerPlane::startPlay(float) {}
void PlayerPlane::startCall(float) {}
void PlayerPlane::initShield() {}
void PlayerPlane::ccMove(engine::Vec2) {}
void PlayerPlane::ccUp() {}
void PlayerPlane::pause(float) {}
void PlayerPlane::blinkEffect(float) {}
void PlayerPlane::getProps(Props*) {}
void PlayerPlane::showEffect() {}
void PlayerPlane::effectCall() {}
void PlayerPlane::detectionRect(BasePlane*) {}
void PlayerPlane::changeTexture(int) {}
void PlayerPlane::finishChangeCall() {}
void PlayerPlane::subEnergy(float) {}
void PlayerPlane::addScore(int, bool) {}
void PlayerPlane::shoot(float) {}
const char* PlayerPlane::frameName() const
{
    return "rest";
}
engine::Array* PlayerPlane::bulletArray() const
{
    return nullptr;
}
void PlayerPlane::showFrame(int) {}
