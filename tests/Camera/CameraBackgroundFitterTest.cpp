/*
 * Puts a backdrop sprite in front of a camera and checks the two things its fitter does to it:
 * sizing and placing it to fill the view, and fading its colour with the game state. The fitter
 * works during frame updates, so each test changes the camera or the state first and then runs
 * frames before reading the sprite.
 */
#include <gtest/gtest.h>

#include "Camera/CameraBackgroundFitter.h"
#include "Platform/Scene/GameObject.h"
#include "support/PlatformFixture.h"

using namespace game;
using game::platform::Color;

namespace {

class CameraBackgroundFitterTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        auto* object = platform::GameObject::Create("Backdrop");
        _sprite = object->AddComponent<platform::SpriteRenderer>();
        _sprite->sprite = "Backgrounds/Sky";
        _fitter = object->AddComponent<CameraBackgroundFitter>();
        _fitter->targetCamera = &_camera;
        _fitter->spriteRenderer = _sprite;
        // The 16:9 screen and the half height of 5 set here give the figures used in the first
        // test: a view 10 units high and about 17.8 wide.
        _camera.SetScreenSize({1600, 900});
        _camera.orthographicSize = 5.0f;
        _camera.position = {3.0f, 4.0f, -10.0f};
        // It starts black, the dark end of the fade, so the red channel alone shows how far the
        // fade to white has come.
        _sprite->color = Color::Black();
    }
    platform::Camera2D _camera;
    platform::SpriteRenderer* _sprite = nullptr;
    CameraBackgroundFitter* _fitter = nullptr;
};

TEST_F(CameraBackgroundFitterTest, TheBackdropCoversTheViewAtEveryZoom) {
    Frames(1);
    EXPECT_FLOAT_EQ(_sprite->size.y, 10.0f);
    EXPECT_FLOAT_EQ(_sprite->size.x, 10.0f * 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(_sprite->GetGameObject().GetTransform().localPosition.x, 3.0f);
    // The sprite is anchored at its bottom edge: camera y 4 minus the half height 5 gives -1,
    // while x simply follows the camera.
    EXPECT_FLOAT_EQ(_sprite->GetGameObject().GetTransform().localPosition.y, -1.0f);  // bottom edge of the view
    _camera.orthographicSize = 2.5f;  // zoomed in: half the size
    _camera.position = {0.0f, 0.0f, -10.0f};
    Frames(1);
    EXPECT_FLOAT_EQ(_sprite->size.y, 5.0f);
    EXPECT_FLOAT_EQ(_sprite->GetGameObject().GetTransform().localPosition.y, -2.5f);
}

TEST_F(CameraBackgroundFitterTest, ThePlayingStatesFadeItInAndTheOthersDarkenIt) {
    struct Case {
        GameState state;
        bool playing;
    };
    for (Case c : {Case{GameState::Title, false}, Case{GameState::StoryStage, false}, Case{GameState::TutorialStage, true},
                   Case{GameState::Main, true}, Case{GameState::Building, true}, Case{GameState::Streaming, true},
                   Case{GameState::Loading, false}})
        EXPECT_EQ(CameraBackgroundFitter::IsPlayingState(c.state), c.playing) << static_cast<int>(c.state);

    _fitter->UpdateColorForState(GameState::Main);
    // 15 steps of 1/60 s make 0.25 s and bring red to about 0.5, so a full fade takes half a
    // second.
    Frames(15, 1.0f / 60.0f);  // a quarter second: half way
    EXPECT_NEAR(_sprite->color.r, 0.5f, 0.02f);
    // A new state mid-fade starts from where the fade stands.
    _fitter->UpdateColorForState(GameState::StoryStage);
    Frames(1, 1.0f / 60.0f);
    // One step must move only slightly down from 0.5. Restarting from white would leave red near
    // 1, and jumping to black would leave it at 0; both fall outside these limits.
    EXPECT_LT(_sprite->color.r, 0.5f);
    EXPECT_GT(_sprite->color.r, 0.4f);
    // 40 steps are about 0.67 s, longer than the fade, so the colour must have settled exactly on
    // its end value.
    Frames(40, 1.0f / 60.0f);
    EXPECT_EQ(_sprite->color, Color::Black());
    _fitter->UpdateColorForState(GameState::TutorialStage);
    Frames(40, 1.0f / 60.0f);
    EXPECT_EQ(_sprite->color, Color::White());
}

}  // namespace
