/*
 * Builds the main menu and leads from it to the other screens. Taps and key presses meet in the
 * same menu items: the items call clickedMenu or the sound setters, while onMenuCommand drives
 * them through m_focus. Leaving goes one way: clickedMenu locks the menu, hands over to the next
 * screen, and removeSelf takes this one down.
 */
#include "screens/MainScene.hpp"

#include "app/BaseScene.hpp"
#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/ChooseScene.hpp"
#include "screens/HelpScene.hpp"
#include "screens/ScreenSlide.hpp"
#include "screens/SoundSwitches.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

namespace {

constexpr const char* kMenuMusic = "music/bg_menu.ogg";
constexpr const char* kButtonSound = "music/button.ogg";
engine::AudioEngine& audio()
{
    return engine::Director::instance().audio();
}

engine::MenuItemImage* button(const char* picture, float x, float y, int tag, engine::MenuCallback callback)
{
    auto* item = engine::MenuItemImage::create(picture, picture, std::move(callback));
    item->setPosition(x, y);
    item->setTag(tag);
    return item;
}

} // namespace

MainScene::MainScene()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    canPlayMusic = true;
    CurrentLevel = 0;
    isClicked = 0;

    background = engine::Sprite::create("main_newbg.jpg");
    background->setPosition(w / 2, h / 2);
    addChild(background, 0, 0);

    auto onButton = [this](engine::Ref* sender) { clickedMenu(sender); };
    // Heights are measured down from the top edge: with h at 800, this button would sit at y =
    // 274.
    engine::MenuItem* levelSelect = button("main_button1.jpg", w / 2, h - 526, kTagLevelSelect, onButton);
    engine::MenuItem* upgrade = button("main_button2.jpg", w / 2, h - 594, kTagUpgrade, onButton);
    engine::MenuItem* help = button("main_button3.jpg", w / 2, h - 666, kTagHelp, onButton);
    auto* buttons = engine::Menu::create({levelSelect, upgrade, help});
    buttons->setPosition(0, 0);
    addChild(buttons, 50, 1);

    soundMenu = engine::Menu::create();
    const SoundSwitches switches = addSoundSwitches(
        soundMenu, [this](engine::Ref* sender) { setMusic(sender); },
        [this](engine::Ref* sender) { setAudio(sender); });
    musicSprite = switches.musicSprite;
    audioSprite = switches.audioSprite;
    addChild(soundMenu, 0);

    auto* frame = FocusFrame::create();
    addChild(frame, 60);
    // Index 2 is the level select, after the two switches, so Up or Left from the start reaches
    // the audio switch.
    m_focus = MenuFocus(framedChoices(frame, {switches.musicItem, switches.audioItem, levelSelect, upgrade, help}), 2);

    setKeysEnabled(true);

    if (isMusicOn && !audio().isBackgroundMusicPlaying())
        audio().playBackgroundMusic(kMenuMusic, true);

    loadPlayerBulletSheet();
}

MainScene::~MainScene()
{
    // The director is asked for by pointer because it may already be gone when the menu is
    // destroyed. removeSelf drops the children beforehand, so that their textures can count as
    // unused here.
    if (engine::Director* director = engine::Director::current())
        director->textureCache().removeUnusedTextures();
}

void MainScene::clickedMenu(engine::Ref* sender)
{
    if (isClicked > 0)
        return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();

    engine::Layer* next = nullptr;
    if (tag == kTagLevelSelect) {
        next = engine::make<ChooseScene>();
    } else if (tag == kTagHelp) {
        next = engine::make<HelpScene>();
    } else if (tag == kTagUpgrade) {
        next = engine::make<ChangeScene>();
    } else {
        return;
    }
    // Set only once a known tag has picked a screen, so an unknown sender leaves the menu usable.
    // From here on, further taps during the slide are ignored and cannot build a second screen.
    isClicked = 1;

    if (isAudioOn)
        audio().playEffect(kButtonSound);
    setKeysEnabled(false);
    handOver(this, next, Towards::Left, [this] { removeSelf(); });
}

void MainScene::setAudio(engine::Ref*)
{
    flipAudioSwitch(audioSprite);
}

void MainScene::setMusic(engine::Ref*)
{
    // In the menu the switch acts on the music at once.
    flipMusicSwitch(musicSprite);
    // Switching on plays the track again instead of resuming the paused one.
    if (isMusicOn && !audio().isBackgroundMusicPlaying())
        audio().playBackgroundMusic(kMenuMusic, true);
    else if (!isMusicOn && audio().isBackgroundMusicPlaying())
        audio().pauseBackgroundMusic();
}

void MainScene::keyBackClicked()
{
    current_time = UtilTool::millisecondNow();
    if (millisecondsBetween(prev_time, current_time) >= kBackKeyQuietMs)
        engine::Director::instance().requestExitConfirmation();
    // Stored on every press, refused ones too, so the quiet is counted from the latest press.
    // Presses at 1000, 1150 and 1300 ms leave gaps of 150, and the last two ask nothing; one at
    // 1500 does.
    prev_time = current_time;
}

void MainScene::onMenuCommand(MenuCommand command)
{
    if (command == MenuCommand::Back)
        keyBackClicked();
    else
        m_focus.answer(command);
}

void MainScene::removeSelf()
{
    setKeysEnabled(false);
    removeAllChildren(true);
    removeFromParent(true);
}

void MainScene::slideInOverBattle(engine::Node* scene, std::function<void()> then)
{
    // Must come before the new menu is made, since its constructor starts the looping track when
    // it finds no music playing.
    if (isMusicOn)
        audio().playBackgroundMusic(kMenuMusic, false);
    slideIn(scene, engine::make<MainScene>(), Towards::Right, {.then = std::move(then)});
}
