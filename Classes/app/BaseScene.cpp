/*
 * Builds the frame of a menu screen and leads its exits back to the main menu. The close button
 * goes straight to exitToMain, while the back key and the Back command first pass the quiet-time
 * check in keyBackClicked. exitToMain cuts off input, then gives handOver the new main menu and a
 * callback to removeSelf.
 */
#include "app/BaseScene.hpp"

#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "screens/MainScene.hpp"
#include "screens/ScreenSlide.hpp"

#include "engine/Director.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"

void BaseScene::initBitMaps()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    setKeysEnabled(true);

    auto* background = engine::Sprite::create("menu_ui01.jpg");
    background->setPosition(w / 2, h / 2);
    addChild(background, 0, 1);

    auto* titleBar = engine::Sprite::create("levelchoice_ui01.png");
    titleBar->setPosition(w / 2, h - titleBar->getContentSize().height / 2);
    addChild(titleBar, 10, 1);

    auto* close = engine::MenuItemImage::create("update_ui01.png", "update_ui12.png",
                                                [this](engine::Ref* sender) { clickedClose(sender); });
    // With the menu at the origin this is a layer position: (432, 736) on the 480 by 800 surface.
    close->setPosition(0.9f * w, 0.92f * h);
    auto* menu = engine::Menu::create({close});
    menu->setPosition(0, 0);
    addChild(menu, 100, kCloseMenuTag);

    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, true);
}

void BaseScene::exitToMain()
{
    stopInput();
    handOver(this, engine::make<MainScene>(), Towards::Right, [this] { removeSelf(); });
}

void BaseScene::removeSelf()
{
    // A layer removed by its parent mid-slide must not stay registered:
    // the dispatcher would keep it alive.
    stopInput();
    removeAllChildren(true);
    removeFromParent(true);
}

bool BaseScene::onTouchBegan(engine::Touch&)
{
    return true;
}

void BaseScene::onTouchEnded(engine::Touch&) {}

void BaseScene::keyBackClicked()
{
    current_time = UtilTool::millisecondNow();
    const bool quietLongEnough = millisecondsBetween(prev_time, current_time) > kBackKeyQuietMs - 1;
    // Ignored presses restart the wait too: presses at 0, 500 and 1000 ms leave gaps of 500, so
    // the third is still ignored. A gap of exactly 700 passes.
    prev_time = current_time;
    if (quietLongEnough)
        exitToMain();
}

bool BaseScene::ContintePoint(engine::Point point, engine::Sprite* sprite)
{
    const engine::Size size = sprite->getTextureRect().size;
    const engine::Vec2 centre = sprite->getPosition();
    // A 100 by 40 picture at (200, 300) covers x 150 to 250 and y 280 to 320.
    const engine::Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    return area.containsPoint(point);
}

void BaseScene::onMenuCommand(MenuCommand command)
{
    if (command == MenuCommand::Back)
        keyBackClicked();
}

void BaseScene::clickedClose(engine::Ref*)
{
    exitToMain();
}

// Can run twice for one layer, from exitToMain and again from removeSelf, so its steps must bear
// repeating.
void BaseScene::stopInput()
{
    engine::Director::instance().touchDispatcher().removeDelegate(this);
    setKeysEnabled(false);
    // The close button takes its touches through its own menu; a second
    // press while the layer slides away would open a second main menu.
    if (auto* closeMenu = dynamic_cast<engine::Menu*>(getChildByTag(kCloseMenuTag)))
        closeMenu->setEnabled(false);
}
