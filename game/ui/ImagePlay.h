#pragma once
// A flipbook: cycles the object's UI image through a list of sprites, either on a timed sequence or on
// the physics steps.
#include <vector>

#include "game/core/ManagerVars.h"

class ImagePlay : public eng::Component {
    HC_COMPONENT(ImagePlay)
public:
    float playSpeed = 0.3f;
    eng::SequenceHandle flipSequence;
    std::vector<Sprite> sprites; // the frames, at least one
    bool isPlay = true;          // frames are shown only while set
    bool isFixUpdate = true;     // physics-step mode: a frame every playSpeed seconds
    float _playSpeed = 0.f;      // time left on the current frame (physics-step mode)

    void OnEnable() override;
    void OnDisable() override { StopAllCoroutines(); }
    void FixedUpdate() override;

    // Timed-sequence mode: a frame every 0.1 / playSpeed seconds.
    eng::Task UpdateSprite();

    int frame() const { return frame_; }

    static void Describe(eng::TypeBuilder<ImagePlay>& t);

private:
    int frame_ = 0;
    void ShowFrame(int i);
};
