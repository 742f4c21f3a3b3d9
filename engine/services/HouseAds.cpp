/*
 * Plays an ad network inside the process, with settings deciding how long each load takes and
 * whether it fills. LoadAd and Show only change an ad's state and start a clock; Update moves the
 * clocks, settles loads and ends the countdown. Callbacks to the game are put in one queue that
 * Update empties last, so they keep the order of their causes. At most one ad shows at a time, and
 * its screen data is shared with the presenter. The network and its ads refer to each other
 * weakly: the game owns the ads, and either side may go first.
 */
#include "engine/services/HouseAds.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"

namespace eng {

// The result refers into these settings, so copy it if it must outlast a change to them.
const HouseAdSettings::Unit& HouseAdSettings::unit(const std::string& id) const {
    if (auto it = units.find(id); it != units.end()) return it->second;
    // A key also stands for the ids that begin with it and a "-": "high" for "high-rewarded-1"; the
    // longest such key wins.
    const Unit* best = &defaults;
    size_t bestLength = 0;
    // With the keys "high" and "high-rewarded", the id "high-rewarded-1" matches both, and the
    // longer, 13 characters against 4, wins. "highest-1" does not match "high", as its next
    // character is not "-".
    for (const auto& [key, u] : units)
        if (key.size() > bestLength && id.size() > key.size() && id.compare(0, key.size(), key) == 0 &&
            id[key.size()] == '-') {
            best = &u;
            bestLength = key.size();
        }
    return *best;
}

void HouseAdSettings::Fail(const std::string& key) {
    // A copy, so that latency and title carry over while the entry it came from, perhaps the
    // defaults, stays unchanged.
    Unit u = unit(key);
    u.fill = false;
    u.error = "no fill (made to fail)";
    units[key] = u;
}

bool HouseAdSettings::Load(const std::string& file, HouseAdSettings& out, std::string& error) {
    std::string text;
    if (!eng::Files::ReadRegular(file, text, error)) return false;
    nlohmann::json doc;
    try {
        doc = eng::Resources::ParseJson(file, text);
    } catch (const eng::ContentError& e) {
        error = e.what();
        return false;
    }
    // Returns false so that a check can set the message and leave in one statement.
    auto fail = [&](const std::string& path, const std::string& what) {
        error = file + ": " + path + ": " + what;
        return false;
    };
    if (!doc.is_object()) return fail("/", "expected a settings object (valid JSON)");
    HouseAdSettings s;
    auto num = [&](const nlohmann::json& j, const std::string& path, float& v) {
        // The type is tested first, because get<double> throws on anything but a number.
        if (!j.is_number() || j.get<double>() < 0) return fail(path, "expected a number of 0 or more");
        if (const char* problem = eng::Text::FloatProblem(j.get<double>())) return fail(path, problem);
        v = j.get<float>();
        return true;
    };
    // Writes only the keys that are present; the others keep what the caller put in u.
    auto readUnit = [&](const nlohmann::json& j, const std::string& path, Unit& u) {
        if (!j.is_object()) return fail(path, "expected an object with latency, fill, error and title");
        for (auto& [k, v] : j.items()) {
            if (k == "latency") {
                if (!num(v, path + "/latency", u.latency)) return false;
            } else if (k == "fill") {
                if (!v.is_boolean()) return fail(path + "/fill", "expected a boolean");
                u.fill = v.get<bool>();
            } else if (k == "error") {
                if (!v.is_string()) return fail(path + "/error", "expected a string");
                u.error = v.get<std::string>();
            } else if (k == "title") {
                if (!v.is_string()) return fail(path + "/title", "expected a string");
                u.title = v.get<std::string>();
            } else {
                return fail(path + "/" + k, "unknown key");
            }
        }
        return true;
    };
    // nlohmann::json keeps object keys sorted, so "default" is read before "units" wherever the
    // file puts it; the units below rely on that.
    for (auto& [k, v] : doc.items()) {
        if (k == "countdown") {
            if (!num(v, "/countdown", s.countdown)) return false;
        } else if (k == "interstitialCountdown") {
            if (!num(v, "/interstitialCountdown", s.interstitialCountdown)) return false;
        } else if (k == "default") {
            if (!readUnit(v, "/default", s.defaults)) return false;
        } else if (k == "units") {
            if (!v.is_object()) return fail("/units", "expected an object of ad-unit ids");
            for (auto& [id, u] : v.items()) {
                // Starts from the file's defaults: with a default latency of 1, a unit of {"fill":
                // false} fails after 1 second.
                HouseAdSettings::Unit unit = s.defaults;
                if (!readUnit(u, "/units/" + id, unit)) return false;
                s.units[id] = unit;
            }
        } else {
            return fail("/" + k, "unknown key");
        }
    }
    // Assigned only once everything has been read, so a bad file changes nothing.
    out = s;
    return true;
}

// One ad's life: Idle, Loading, Loaded, Showing, Spent. A failed load goes back to Idle, and a
// Spent ad may load again. Destroyed is final.
class HouseAdNetwork::HouseAd : public Ad, public std::enable_shared_from_this<HouseAd> {
public:
    enum class State { Idle, Loading, Loaded, Showing, Spent, Destroyed };
    HouseAd(std::weak_ptr<HouseAdNetwork> n, std::string id, AdFormat f) : net(std::move(n)), id(std::move(id)), fmt(f) {}
    std::weak_ptr<HouseAdNetwork> net;
    std::string id;
    AdFormat fmt;
    State state = State::Idle;
    // Seconds of loading left; the countdown of a showing ad is in the network's screen_.
    float remaining = 0;

    // A notification for this ad, dropped if it is destroyed before delivery.
    template <class F> void notify(F fn) {
        auto n = net.lock();
        if (!n) return;
        // A weak pointer, so a queued notification does not keep alive an ad that the game let go.
        std::weak_ptr<HouseAd> self = shared_from_this();
        n->post([self, fn] {
            auto ad = self.lock();
            if (ad && ad->state != State::Destroyed) fn(*ad);
        });
    }

    void LoadAd(const AdRequest&) override {
        auto n = net.lock();
        // A Loaded ad may load again and counts as not loaded until that load ends.
        if (!n || state == State::Destroyed || state == State::Loading || state == State::Showing) return;
        state = State::Loading;
        // Even a latency of 0 waits for the next Update, which is what settles loads.
        remaining = n->settings_.unit(id).latency;
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        auto n = net.lock();
        if (!n || state != State::Loaded) {
            Log::Warning("ad " + id + " is not loaded; nothing shown");
            return;
        }
        if (n->showing()) {
            Log::Warning("ad " + id + ": another ad is in front; nothing shown");
            return;
        }
        // State and showing_ are set before anything below runs: countdownEnded needs them, and
        // the presenter may call CloseShowing from inside its Show.
        state = State::Showing;
        n->showing_ = shared_from_this();
        float cd = fmt == AdFormat::Rewarded ? n->settings_.countdown : n->settings_.interstitialCountdown;
        n->screen_ = {id, fmt, cd, cd, cd <= 0, n->settings_.unit(id).title};
        // Queued before the reward and the close, so the game hears of the opening first.
        notify([](HouseAd& a) {
            if (a.OnAdOpening) a.OnAdOpening();
        });
        // With a countdown of 0 the ad can be closed from the start and Update skips its
        // countdown, so the reward has to be given here.
        if (n->screen_.canClose) n->countdownEnded();
        if (n->presenter_) n->presenter_->Show(n->screen_);
    }
    void Destroy() override {
        auto n = net.lock();
        // Read before the state is overwritten; only the ad in front has a screen to take down.
        bool wasShowing = state == State::Showing;
        state = State::Destroyed;
        if (n && wasShowing) {
            n->showing_.reset();
            if (n->presenter_) n->presenter_->Hide();
        }
    }
    const std::string& adUnitId() const override { return id; }
    AdFormat format() const override { return fmt; }
};

HouseAdNetwork::HouseAdNetwork(HouseAdSettings s) : settings_(std::move(s)) {
    // try_emplace keeps an entry the settings already have for these ids. As exact ids they win
    // over the defaults, so a default of no fill leaves them filling.
    for (const char* id : {kTestRewardedId, kTestInterstitialId}) settings_.units.try_emplace(id, HouseAdSettings::Unit{0.1f, true, ""});
}
HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialize(std::function<void()> done) {
    if (done) post(std::move(done));
}

std::shared_ptr<Ad> HouseAdNetwork::make(const std::string& id, AdFormat f) {
    auto ad = std::make_shared<HouseAd>(weak_from_this(), id, f);
    if (weak_from_this().expired()) Log::Warning("HouseAdNetwork must be held by a shared_ptr; ad " + id + " stays silent");
    // Held weakly: the caller's pointer is what keeps the ad alive.
    ads_.push_back(ad);
    return ad;
}
std::shared_ptr<Ad> HouseAdNetwork::CreateRewardedAd(const std::string& id) { return make(id, AdFormat::Rewarded); }
std::shared_ptr<Ad> HouseAdNetwork::CreateInterstitialAd(const std::string& id) { return make(id, AdFormat::Interstitial); }

// Attach a network once: each call adds a hook that runs Update, so two would run its clocks at
// double speed. The hook holds the network weakly and does nothing after it is gone.
void HouseAdNetwork::Attach(World& world) {
    std::weak_ptr<HouseAdNetwork> self = shared_from_this();
    World* w = &world;
    world.hooks().beforeFrame.Add([self, w] {
        if (auto n = self.lock()) n->Update(w->time().unscaledDeltaTime);
    });
}

void HouseAdNetwork::post(std::function<void()> fn) { queue_.push_back(std::move(fn)); }

// Runs once a show: from Show when there is no countdown, otherwise from Update, which stops
// calling once canClose is set.
void HouseAdNetwork::countdownEnded() {
    auto ad = showing_.lock();
    if (!ad) return;
    screen_.canClose = true;
    if (ad->fmt == AdFormat::Rewarded)
        ad->notify([](HouseAd& a) {
            if (a.OnUserEarnedReward) a.OnUserEarnedReward(AdReward{});
        });
}

// The order matters: loads and the countdown queue their notifications, the presenter sees the new
// screen, and the queue is delivered last, so news of this step arrives in this step.
void HouseAdNetwork::Update(float dt) {
    std::erase_if(ads_, [](auto& w) { return w.expired(); });
    for (auto& w : std::vector(ads_)) {
        auto ad = w.lock();
        if (!ad || ad->state != HouseAd::State::Loading) continue;
        ad->remaining -= dt;
        // The small margin keeps rounding left over from the subtractions from costing one more
        // frame.
        if (ad->remaining > 1e-6f) continue;
        const HouseAdSettings::Unit& u = settings_.unit(ad->id);
        if (u.fill) {
            ad->state = HouseAd::State::Loaded;
            ad->notify([](HouseAd& a) {
                if (a.OnAdLoaded) a.OnAdLoaded();
            });
        } else {
            // Back to Idle, so the game can try LoadAd again.
            ad->state = HouseAd::State::Idle;
            AdError e{3, u.error};
            ad->notify([e](HouseAd& a) {
                if (a.OnAdFailedToLoad) a.OnAdFailedToLoad(e);
            });
        }
    }
    if (showing() && !screen_.canClose) {
        screen_.remaining = std::max(0.0f, screen_.remaining - dt);
        if (screen_.remaining <= 1e-6f) countdownEnded();
    }
    // showing() is asked afresh. A watching presenter may close the ad here, in the step its
    // countdown ended and after the reward was queued.
    if (showing() && presenter_) presenter_->Update(screen_);
    // The queue is taken out before it runs, because a callback may call LoadAd or Show and so
    // post more. Those go into the new queue and wait for the next Update.
    auto q = std::move(queue_);
    queue_.clear();
    for (auto& fn : q) World::Guard(std::string("ad notification"), fn);
}

void HouseAdNetwork::SetPresenter(std::shared_ptr<AdPresenter> p) { presenter_ = std::move(p); }

bool HouseAdNetwork::showing() const {
    auto ad = showing_.lock();
    return ad && ad->state == HouseAd::State::Showing;
}
// Points at the one shared screen, which the next Show overwrites.
const AdScreen* HouseAdNetwork::screen() const { return showing() ? &screen_ : nullptr; }

void HouseAdNetwork::CloseShowing() {
    auto ad = showing_.lock();
    if (!ad || ad->state != HouseAd::State::Showing) return;
    // The ad is out of front before Hide and the notification, so a second call in between finds
    // nothing to close.
    ad->state = HouseAd::State::Spent;
    showing_.reset();
    if (presenter_) presenter_->Hide();
    ad->notify([](HouseAd& a) {
        if (a.OnAdClosed) a.OnAdClosed();
    });
}

void HeadlessAdPresenter::Show(const AdScreen& s) {
    ++shown;
    // Closes within the network's Show. With a countdown above 0 no reward has been queued by
    // then.
    if (mode_ == Mode::Skip)
        if (auto n = net_.lock()) n->CloseShowing();
    (void)s;
}
void HeadlessAdPresenter::Update(const AdScreen& s) {
    if (s.canClose && mode_ == Mode::Watch)
        if (auto n = net_.lock()) n->CloseShowing();
}

} // namespace eng
