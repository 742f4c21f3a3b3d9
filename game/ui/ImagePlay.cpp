/*
 * Steps through the sprites in one of two modes chosen by isFixUpdate, a coroutine or a countdown
 * in FixedUpdate, both drawing through ShowFrame.
 */
#include "game/ui/ImagePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

HC_REGISTER(ImagePlay, eng::Component)

void ImagePlay::Describe(eng::TypeBuilder<ImagePlay>& t) {
    t.field("playSpeed", &ImagePlay::playSpeed)
        .field("sprites", &ImagePlay::sprites)
        .field("isPlay", &ImagePlay::isPlay)
        .field("isFixUpdate", &ImagePlay::isFixUpdate)
        .field("_playSpeed", &ImagePlay::_playSpeed);
}

void ImagePlay::OnEnable() {
    if (!isFixUpdate) flipSequence = StartCoroutine(UpdateSprite());
    _playSpeed = playSpeed;
}

void ImagePlay::ShowFrame(int i) {
    if (sprites.empty()) return;
    // The position moves on even while isPlay is off, so frames resume further along. With 4
    // sprites, 3 + 1 wraps to 0.
    frame_ = i % int(sprites.size());
    if (!isPlay) return;
    if (auto* image = gameObject()->GetComponent<eng::ui::Image>()) image->SetSprite(sprites[frame_].ptr);
}

eng::Task ImagePlay::UpdateSprite() {
    int i = 0;
    while (true) {
        if (i >= int(sprites.size())) i = 0;
        ShowFrame(i);
        co_await eng::Wait(playSpeed > 0 ? 0.1 / playSpeed : 0.0);
        ++i;
    }
}

void ImagePlay::FixedUpdate() {
    if (!isFixUpdate || sprites.empty()) return;
    // With playSpeed 0.05 and steps of 0.02, three steps bring the countdown below zero and the
    // fourth changes the frame.
    if (_playSpeed > 0) {
        _playSpeed -= world().time().fixedDeltaTime;
        return;
    }
    _playSpeed = playSpeed;
    ShowFrame(frame_ + 1);
}
