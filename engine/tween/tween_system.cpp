#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {
namespace {

// Frame steps summed in floating point land a hair short of a round duration;
// a tween that close to its end counts as ended.
constexpr double kEndSlack = 1e-6;

}  // namespace

double TweenClockNow(const World& world, bool unscaled) {
    return unscaled ? world.time().unscaledTime : world.time().time;
}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Start(TweenSpec spec) {
    if (!(spec.duration > 0)) spec.duration = 0;
    auto record = std::make_shared<TweenRecord>();
    record->spec = std::move(spec);
    record->world = &mWorld;
    record->start = TweenClockNow(mWorld, false) - mChainLeftover;
    mRecords.push_back(record);
    return Tween(record);
}

int TweenSystem::KillTarget(const void* target) {
    int killed = 0;
    for (auto& record : mRecords)
        if (record->phase == TweenRecord::Phase::Running && record->spec.target == target) {
            record->phase = TweenRecord::Phase::Killed;
            ++killed;
        }
    return killed;
}

int TweenSystem::KillOwner(const SceneObject& owner) {
    int killed = 0;
    for (auto& record : mRecords)
        if (record->phase == TweenRecord::Phase::Running && record->spec.owner == &owner) {
            record->phase = TweenRecord::Phase::Killed;
            ++killed;
        }
    return killed;
}

std::size_t TweenSystem::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(mRecords.begin(), mRecords.end(), [](const auto& record) {
            return record->phase == TweenRecord::Phase::Running && record->spec.life->alive;
        }));
}

void TweenSystem::Animate(float, float) {
    // Indices, not iterators: completion hooks append tweens, which run in
    // this same pass with the time left over.
    for (std::size_t i = 0; i < mRecords.size(); ++i) {
        std::shared_ptr<TweenRecord> record = mRecords[i];  // hooks may kill it
        Advance(*record);
    }
    std::erase_if(mRecords,
                  [](const auto& record) { return record->phase != TweenRecord::Phase::Running; });
}

void TweenSystem::Advance(TweenRecord& record) {
    if (record.phase != TweenRecord::Phase::Running) return;
    if (!record.spec.life || !record.spec.life->alive) {
        record.phase = TweenRecord::Phase::Finished;  // the target is gone: end quietly
        return;
    }
    double now = TweenClockNow(mWorld, record.unscaled);
    double elapsed = now - record.start;
    double duration = record.spec.duration;
    if (elapsed + kEndSlack >= duration) {
        record.spec.apply(1.0f);
        Complete(record, now);
        return;
    }
    float progress = elapsed > 0 ? static_cast<float>(elapsed / duration) : 0.0f;
    float eased = ApplyEase(record.ease, progress);
    // An eased value of exactly 1 before the end would write the end value early.
    record.spec.apply(eased < 1.0f ? eased : std::nextafter(1.0f, 0.0f));
}

void TweenSystem::Complete(TweenRecord& record, double now) {
    record.phase = TweenRecord::Phase::Finished;
    if (!record.onComplete) return;
    auto hook = std::move(record.onComplete);
    double leftover = std::max(0.0, now - (record.start + record.spec.duration));
    double outer = mChainLeftover;
    mChainLeftover = leftover;
    hook();
    mChainLeftover = outer;
}

void Tween::Kill() {
    if (auto record = mRecord.lock(); record && record->phase == TweenRecord::Phase::Running)
        record->phase = TweenRecord::Phase::Killed;
}

bool Tween::active() const {
    auto record = mRecord.lock();
    return record && record->phase == TweenRecord::Phase::Running && record->spec.life &&
           record->spec.life->alive;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto record = mRecord.lock()) record->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> hook) {
    if (auto record = mRecord.lock(); record && record->phase == TweenRecord::Phase::Running)
        record->onComplete = std::move(hook);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    auto record = mRecord.lock();
    if (!record || record->unscaled == unscaled) return *this;
    // Keep the time already run, measured on the new clock from now on.
    double elapsed = TweenClockNow(*record->world, record->unscaled) - record->start;
    record->unscaled = unscaled;
    record->start = TweenClockNow(*record->world, unscaled) - elapsed;
    return *this;
}

}  // namespace engine
