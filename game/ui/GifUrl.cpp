#include "game/ui/GifUrl.h"

#include "engine/platform/OpenUrl.h"
#include "game/ads/AdsManager.h"

HC_REGISTER(GifUrl, eng::Component)

void GifUrl::Describe(eng::TypeBuilder<GifUrl>& t) {
    t.field("GifUrlStr", &GifUrl::GifUrlStr);
    t.op("OnClick", &GifUrl::OnClick);
}

void GifUrl::OnClick() {
    if (GifUrlStr.empty()) return;
    AdsManager::Instance()->SendStatistics(kEvent, 1, {{kKey, kValue}});
    eng::OpenUrl(GifUrlStr); // a link, never a command: the opener refuses anything but http(s)
}
