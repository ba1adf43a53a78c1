/*
 * Runs the pause overlay from its construction to its three exits. Clicks reach clickButton and
 * keys reach onMenuCommand, and both are dropped unless CurrentTag is kTagPaused. Resuming and
 * leaving for the main menu both close the overlay, while the upgrade screen slides over it and
 * leaves it in place. Each exit ends by passing the input on through an inputTo or inputBackTo
 * call.
 */
#include "screens/PauseScene.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "battle/GameScene.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/MainScene.hpp"
#include "screens/ScreenSlide.hpp"
#include "screens/SoundSwitches.hpp"
#include "screens/TagGatedMenu.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

namespace {

constexpr const char* kBodyPicture = catalogue::kPauseButtons.file;
constexpr const char* kCaptionPicture = catalogue::kPauseCaptions.file;

engine::AudioEngine& audio()
{
    return engine::Director::instance().audio();
}

// One look of a button: the body cell carrying its caption cell centred.
engine::Sprite* buttonLook(bool pressed, int row)
{
    auto* body = engine::Sprite::create(kBodyPicture, cellOf(catalogue::kPauseButtons, pressed ? 0 : 1));
    // The two pictures order their looks differently: pressed is cell 0 of the body, but the
    // second cell of each caption pair. Row 1 pressed takes body cell 0 and caption cell 2 * 1 + 1
    // = 3.
    const auto captionCell = std::size_t(2 * row + (pressed ? 1 : 0));
    auto* caption = engine::Sprite::create(kCaptionPicture, cellOf(catalogue::kPauseCaptions, captionCell));
    const engine::Size size = body->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    body->addChild(caption);
    return body;
}

} // namespace

PauseScene::PauseScene(GameScene* battle) : battleLayer(battle)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    canPlayMusic = false;

    // The z values stack the overlay: the sound switches at 0 lie under this dimming layer, the
    // buttons at 400 and the focus frame at 500 above it.
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 100}), 100);

    auto* buttons = TagGatedMenu::create(kTagPaused);
    // The row index picks the height and tag here and the caption cells in buttonLook, so both
    // must keep the same order.
    const struct {
        int tag;
        float y;
    } places[] = {{kTagResume, 0.6f * h}, {kTagUpgrade, 0.5f * h}, {kTagMainMenu, 0.4f * h}};
    engine::MenuItem* items[3] = {};
    for (int row = 0; row < 3; ++row) {
        items[row] = engine::MenuItemSprite::create(buttonLook(false, row), buttonLook(true, row),
                                                    [this](engine::Ref* sender) { clickButton(sender); });
        items[row]->setPosition(w / 2, places[row].y);
        buttons->addChild(items[row], 300, places[row].tag);
    }
    buttons->setPosition(0, 0);
    addChild(buttons, 400, 1);

    soundMenu = TagGatedMenu::create(kTagPaused);
    const SoundSwitches switches = addSoundSwitches(
        soundMenu, [this](engine::Ref* sender) { setMusic(sender); },
        [this](engine::Ref* sender) { setAudio(sender); });
    musicSprite = switches.musicSprite;
    audioSprite = switches.audioSprite;
    addChild(soundMenu, 0);

    auto* frame = FocusFrame::create();
    addChild(frame, 500);
    // The 2 is an index into this list: after the music and sound-effect switches comes items[0],
    // the resume button.
    m_focus =
        MenuFocus(framedChoices(frame, {switches.musicItem, switches.audioItem, items[0], items[1], items[2]}), 2);
    setKeyboardEnabled(true);

    if (audio().isBackgroundMusicPlaying())
        audio().pauseBackgroundMusic();
    inputToPause();
}

PauseScene::~PauseScene()
{
    // The overlay can be destroyed when no director is left, hence the test for null.
    if (engine::Director* director = engine::Director::current())
        director->textureCache().removeTextureForKey(kCaptionPicture);
}

void PauseScene::clickButton(engine::Ref* sender)
{
    if (CurrentTag != kTagPaused)
        return;
    switch (static_cast<engine::Node*>(sender)->getTag()) {
    case kTagResume: resume(); break;
    case kTagUpgrade: openUpgrade(); break;
    case kTagMainMenu: leaveForMainMenu(); break;
    default: break;
    }
}

void PauseScene::onMenuCommand(MenuCommand command)
{
    if (CurrentTag != kTagPaused)
        return;
    if (command == MenuCommand::Back || command == MenuCommand::Pause)
        resume();
    else
        m_focus.answer(command);
}

void PauseScene::resume()
{
    // Reads the switch as it stands now, so music switched off during the pause stays silent.
    if (isMusicOn && !audio().isBackgroundMusicPlaying())
        audio().resumeBackgroundMusic();
    // Leaving the scene may free the overlay; the battle is resumed after.
    engine::RefPtr<PauseScene> keep(this);
    close();
    canPlayMusic = true;
    inputBackToBattle();
    // Comes last, so the battle wakes with the input and canPlayMusic already restored.
    battleLayer->onEnter();
}

void PauseScene::openUpgrade()
{
    ChangeScene::slideOver(getParent(), engine::make<ChangeScene>());
    inputToUpgradeOverBattle();
}

void PauseScene::leaveForMainMenu()
{
    // Asked of the battle, which stays in the scene until removeGame; close() takes the overlay's
    // own parent away.
    engine::Node* scene = battleLayer->getParent();
    // The slide's end still needs the overlay, which leaves the scene now.
    engine::RefPtr<PauseScene> keep(this);
    close();
    // The callback holds its own copy of keep, so the overlay outlives this method until the slide
    // is over.
    MainScene::slideInOverBattle(scene, [keep] { keep->removeGame(); });
    inputToNobody();
}

void PauseScene::close()
{
    removeAllChildren(true);
    removeFromParent(true);
}

void PauseScene::setAudio(engine::Ref*)
{
    flipAudioSwitch(audioSprite);
}

void PauseScene::setMusic(engine::Ref*)
{
    // The music follows the switch on resume or in the main menu.
    flipMusicSwitch(musicSprite);
}

void PauseScene::removeGame()
{
    // A repeated call finds the pointer cleared and does nothing.
    if (!battleLayer)
        return;
    battleLayer->removeSelf();
    battleLayer = nullptr;
}
