#pragma once
// The cross-promotion banner's click: reports it and opens the promoted page in the player's browser.
#include <string>

#include "engine/core/Registry.h"

class GifUrl : public eng::Component {
    HC_COMPONENT(GifUrl)
public:
    static constexpr const char* kEvent = "互推统计";
    static constexpr const char* kKey = "more";
    static constexpr const char* kValue = "摘要：玩家点击more game";

    std::string GifUrlStr; // the promoted page; empty: the banner does nothing

    void OnClick();

    static void Describe(eng::TypeBuilder<GifUrl>& t);
};
