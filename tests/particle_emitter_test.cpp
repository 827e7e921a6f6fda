// The particle emitter's life cycle without pixels: creation, birth into the
// lowest free slot, the fan of directions, the timer of EmitTimed, motion,
// fading and retirement, and giving every record back.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "core/engine_heap.h"
#include "core/library.h"
#include "platform/platform.h"
#include "support/engine_window.h"
#include "support/particles.h"

namespace velmor::test {
namespace {

// Set by FakeClockScope and advanced directly by the tests between calls; FakeClock hands it to
// the engine as the current tick.
uint32_t fakeTick = 0;
uint32_t FakeClock() { return fakeTick; }

// Installs the fake clock for one test.
class FakeClockScope {
public:
    explicit FakeClockScope(uint32_t start) {
        fakeTick = start;
        // From here on the emitter's timing reads fakeTick; the destructor passes nullptr so the
        // clock is not left pointing at this test.
        platform::SetClock(FakeClock);
    }
    ~FakeClockScope() { platform::SetClock(nullptr); }
};

// The whole-degree direction a particle was sent in, recovered by matching
// its velocity against every degree within 200 of `centre`, nearest first
// (so that a degree wins over its alias 360 away); INT_MIN when none matches.
// -180 and 180 point the same way, yet their single-precision sines differ
// in sign, so the match still tells them apart.
int DirectionOf(const Particle& particle, float speed, int centre) {
    // Degrees are tried outward from the centre, centre - distance before centre + distance.
    for (int distance = 0; distance <= 200; ++distance) {
        for (int d : {centre - distance, centre + distance}) {
            // Matching is exact float equality. For d = 0, 360 / 0 is infinity and the angle comes
            // out as 0 radians.
            const float radians = 6.2831855f / (360.0f / float(d));
            if (std::cos(radians) * speed == particle.vx && std::sin(radians) * speed == particle.vy) return d;
        }
    }
    return INT_MIN;
}

// Zoom and life start at 0, so a particle born from a created emitter without setters starts with
// alpha 0.
TEST(ParticleEmitterTest, CreatedEmitterIsWhiteEmittingAndEmpty) {
    auto e = NewEmitter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->red, 1.0f);
    EXPECT_EQ(e->green, 1.0f);
    EXPECT_EQ(e->blue, 1.0f);
    EXPECT_EQ(e->emitting, 1);
    EXPECT_EQ(e->x, 0.0f);
    EXPECT_EQ(e->zoom, 0.0f);
    EXPECT_EQ(e->life, 0.0f);
    EXPECT_EQ(e->texture, 0u);
    EXPECT_EQ(e->emitTime, 0);
    EXPECT_EQ(e->lastEmitTick, 0);
    EXPECT_TRUE(LiveParticles(*e).empty());
}

// Position, life (as the starting alpha) and gravity are all copied into the particle at birth.
TEST(ParticleEmitterTest, BirthStartsAtTheEmitterWithItsLifeAndGravity) {
    auto e = NewEmitter();
    const auto& m = *e->methods;
    m.SetPositionX(e.get(), 120);
    m.SetPositionY(e.get(), -35);
    m.SetLife(e.get(), 0.8f);
    m.SetGravity(e.get(), -0.25f);
    m.SetSpeed(e.get(), 3.0f);
    m.EmitParticle(e.get());
    const auto live = LiveParticles(*e);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->x, 120.0f);
    EXPECT_EQ(live[0]->y, -35.0f);
    EXPECT_EQ(live[0]->alpha, 0.8f);
    EXPECT_EQ(live[0]->gravity, -0.25f);
}

// The angle runs counter-clockwise from +x with y upwards.
TEST(ParticleEmitterTest, AngleSetsTheDirectionOnScreen) {
    // Cosines and sines of whole degrees in float are not exact (cos 90 degrees is not 0), hence
    // the tolerance; 2 * cos 45 degrees is about 1.41421.
    const struct {
        int angle;
        float vx, vy;
    } cases[] = {{0, 2, 0}, {90, 0, 2}, {180, -2, 0}, {270, 0, -2}, {-90, 0, -2}, {45, 1.41421f, 1.41421f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        auto e = NewEmitter();
        e->methods->SetSpeed(e.get(), 2.0f);
        e->methods->SetAngle(e.get(), c.angle);
        e->methods->EmitParticle(e.get());
        const Particle& p = *e->particles[0];
        EXPECT_NEAR(p.vx, c.vx, 1e-4);
        EXPECT_NEAR(p.vy, c.vy, 1e-4);
    }
}

// Directions are whole degrees angle - range/2 + r, r from 0 to range, the
// halving truncated toward zero; a negative range sprays the fan of its
// magnitude.
TEST(ParticleEmitterTest, DirectionsFillTheFanAndNothingElse) {
    // Worked: range 5 halves to 2, so angle 0 gives 0 - 2 + r for r 0..5, that is -2..3; range 1
    // halves to 0, giving 90..91; range -360 acts as 360 with half 180, so angle 200 spans
    // 20..380.
    const struct {
        int angle, range, lowest, highest;
    } cases[] = {
        {37, 0, 37, 37},    {0, 360, -180, 180}, {0, 5, -2, 3},     {0, 4, -2, 2},
        {-10, 3, -11, -8},  {90, 1, 90, 91},     {0, -5, -2, 3},    {200, -360, 20, 380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle) + " range " + std::to_string(c.range));
        // A fixed seed makes each case draw the same directions on every run.
        SeedRandom(1234);
        auto e = NewEmitter();
        e->methods->SetSpeed(e.get(), 1.5f);
        e->methods->SetLife(e.get(), 1.0f);
        e->methods->SetAngle(e.get(), c.angle);
        e->methods->SetAngleRange(e.get(), c.range);
        // A zero range has one possible direction, so 50 births are enough; any other range fills
        // every used slot so that every degree of the fan shows up.
        const int births = c.range == 0 ? 50 : ParticleSlotsUsed;
        for (int i = 0; i < births; ++i) e->methods->EmitParticle(e.get());
        std::set<int> seen;
        for (const Particle* p : LiveParticles(*e)) seen.insert(DirectionOf(*p, 1.5f, c.angle));
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        // The set holding exactly highest - lowest + 1 values means the fan has no gaps.
        EXPECT_EQ(int(seen.size()), c.highest - c.lowest + 1) << "every whole degree of the fan appears";
    }
}

// Six pairings of the extreme angles with the extreme ranges; each must still give exactly one
// particle with a finite velocity.
TEST(ParticleEmitterTest, ExtremeAnglesAndRangesStillGiveOneParticle) {
    for (int range : {INT_MIN, INT_MAX, -1}) {
        for (int angle : {INT_MIN, INT_MAX}) {
            auto e = NewEmitter();
            e->methods->SetSpeed(e.get(), 1.0f);
            e->methods->SetAngle(e.get(), angle);
            e->methods->SetAngleRange(e.get(), range);
            e->methods->EmitParticle(e.get());
            const auto live = LiveParticles(*e);
            ASSERT_EQ(live.size(), 1u);
            EXPECT_TRUE(std::isfinite(live[0]->vx) && std::isfinite(live[0]->vy));
        }
    }
}

// At 5000 ms the first EmitTimed call is due. With every used slot taken, neither kind of emit
// allocates a block, yet the timer still moves to the current tick.
TEST(ParticleEmitterTest, FullTableBearsNothingAndTimerStillRestarts) {
    FakeClockScope clock(5000);
    auto e = NewEmitter();
    e->methods->SetLife(e.get(), 1.0f);
    for (int i = 0; i < ParticleSlotsUsed; ++i) e->methods->EmitParticle(e.get());
    ASSERT_EQ(LiveParticles(*e).size(), size_t(ParticleSlotsUsed));
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) ASSERT_NE(e->particles[slot], nullptr) << slot;
    EXPECT_EQ(e->particles[ParticleSlotsUsed], nullptr) << "slots past the used ones stay empty";

    const size_t blocks = EngineHeap::LiveBlocks();
    e->methods->EmitParticle(e.get());
    e->methods->EmitTimed(e.get());
    EXPECT_EQ(EngineHeap::LiveBlocks(), blocks);
    EXPECT_EQ(e->particles[ParticleSlotsUsed], nullptr);
    EXPECT_EQ(e->lastEmitTick, 5000) << "a full table still starts a new interval";
}

// Only the next allocation fails. That birth is lost rather than retried, and the following call
// fills slot 0.
TEST(ParticleEmitterTest, FailedAllocationBearsNothingThisTime) {
    auto e = NewEmitter();
    EngineHeap::FailNextAllocations(1);
    e->methods->EmitParticle(e.get());
    EXPECT_TRUE(LiveParticles(*e).empty());
    e->methods->EmitParticle(e.get());
    EXPECT_NE(e->particles[0], nullptr);
}

// Each of the 300 births takes at least one block, and deleting the emitter returns all of them.
TEST(ParticleEmitterTest, DeleteGivesBackEveryParticleRecord) {
    const size_t before = EngineHeap::LiveBlocks();
    ParticleEmitter* e = velCreateParticleEmitter();
    e->methods->SetLife(e, 1.0f);
    for (int i = 0; i < 300; ++i) e->methods->EmitParticle(e);
    EXPECT_GE(EngineHeap::LiveBlocks(), before + 300);
    velDeleteParticleEmitter(e);
    // The method table, built at the first create, is the one block that stays.
    EXPECT_LE(EngineHeap::LiveBlocks(), before + 1);
    // The second create and delete leave the count where it was, because the table already exists.
    ParticleEmitter* again = velCreateParticleEmitter();
    velDeleteParticleEmitter(again);
    EXPECT_LE(EngineHeap::LiveBlocks(), before + 1);
}

// ---- timed emission ----------------------------------------------------------

// Calls EmitTimed `calls` times, `step` ms apart from `start`, and returns
// which calls gave birth.
std::vector<bool> TimedBirths(ParticleEmitter* e, uint32_t start, uint32_t step, int calls) {
    // The clock moves after each call, so call i sees start + i * step.
    FakeClockScope clock(start);
    std::vector<bool> births;
    for (int i = 0; i < calls; ++i) {
        const size_t before = LiveParticles(*e).size();
        e->methods->EmitTimed(e);
        births.push_back(LiveParticles(*e).size() > before);
        fakeTick += step;
    }
    return births;
}

TEST(ParticleEmitterTest, EmitTimedPacesBirthsByMoreThanTheEmitTime) {
    // A birth needs more than emitTime ms since the last birth. Step 5 with emit time 10 gives 5
    // and 10 (no), then 15 (yes), a period of 3; step 10 stops at 10 and births at 20, a period of
    // 2; an emit time of 0 or below lets every 1 ms call give birth.
    const struct {
        uint32_t step;
        int emitTime;
        int period;  // calls from one birth to the next
    } cases[] = {{16, 10, 1}, {5, 10, 3}, {10, 10, 2}, {11, 10, 1}, {1, 0, 1}, {1, -5, 1}, {7, 20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("every " + std::to_string(c.step) + " ms, emit time " + std::to_string(c.emitTime));
        auto e = NewEmitter();
        e->methods->SetLife(e.get(), 1.0f);
        e->methods->SetEmitTime(e.get(), c.emitTime);
        const auto births = TimedBirths(e.get(), 100000, c.step, 30);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(births[i], i % c.period == 0) << "call " << i;
    }
}

// The first call gives birth even when the clock reads less than the emit time, for example 0.
// Then 4 and 8 ms are too soon and 12 ms is past 10, giving true, false, false, true.
TEST(ParticleEmitterTest, EmitTimedFirstCallEmitsAtOnceEvenEarlyOnTheClock) {
    for (uint32_t start : {0u, 1u, 3u, 0x80000000u, 0xFFFFFFFFu}) {
        auto e = NewEmitter();
        e->methods->SetLife(e.get(), 1.0f);
        e->methods->SetEmitTime(e.get(), 10);
        const auto births = TimedBirths(e.get(), start, 4, 4);
        EXPECT_EQ(births, (std::vector<bool>{true, false, false, true})) << "clock starting at " << start;
    }
}

// The tick counter is 32 bits and wraps; passing 2^31 (negative as a signed
// value) or wrapping to 0 does not stop or hurry the emitter.
TEST(ParticleEmitterTest, EmitTimedSurvivesTheTickCounterWrapping) {
    // Elapsed time is the wrapped 32-bit difference: 0x7FFFFFF0 to 0x80000005 is 21 ms and
    // 0xFFFFFFF8 to 0x00000001 is 9 ms, against an emit time of 10.
    const struct {
        uint32_t first, second;
        bool emits;
    } cases[] = {
        {0x7FFFFFF0u, 0x80000005u, true}, {0x7FFFFFF8u, 0x80000001u, false}, {0xFFFFFFF0u, 0x00000005u, true},
        {0xFFFFFFF8u, 0x00000001u, false}, {0x00000000u, 0x00000005u, false}, {0x00000000u, 0x0000000Bu, true},
    };
    for (const auto& c : cases) {
        auto e = NewEmitter();
        e->methods->SetLife(e.get(), 1.0f);
        e->methods->SetEmitTime(e.get(), 10);
        FakeClockScope clock(c.first);
        e->methods->EmitTimed(e.get());
        ASSERT_EQ(LiveParticles(*e).size(), 1u);
        fakeTick = c.second;
        e->methods->EmitTimed(e.get());
        EXPECT_EQ(LiveParticles(*e).size(), c.emits ? 2u : 1u) << std::hex << c.first << " then " << c.second;
    }
}

TEST(ParticleEmitterTest, EmitTimedDoesNothingUnlessEmittingIsOne) {
    // Only exactly 1 enables timed emission. A disabled call leaves the timer untouched, so
    // lastEmitTick stays 0.
    for (int emitting : {0, 2, -1}) {
        auto e = NewEmitter();
        e->emitting = emitting;  // only Setup changes it; it sets the field as given
        FakeClockScope clock(1000);
        e->methods->EmitTimed(e.get());
        EXPECT_TRUE(LiveParticles(*e).empty()) << emitting;
        EXPECT_EQ(e->lastEmitTick, 0);
        e->methods->EmitParticle(e.get());
        EXPECT_EQ(LiveParticles(*e).size(), 1u) << "EmitParticle ignores the flag";
    }
}

// ---- update: motion, fading, retirement (draws, so it needs a window) ----------

class ParticleUpdateTest : public EngineWindowTest {};

// Calls in which the particle is drawn: it is still alive after the call.
int DrawnCalls(float life) {
    // Counts the calls after which slot 0 still holds the particle; the 1000-call cap ends the
    // loop if a particle is never retired.
    auto e = NewEmitter();
    e->methods->SetLife(e.get(), life);
    e->methods->EmitParticle(e.get());
    int drawn = 0;
    for (int call = 0; call < 1000 && e->particles[0]; ++call) {
        e->methods->UpdateAndDraw(e.get());
        if (e->particles[0]) ++drawn;
    }
    EXPECT_EQ(e->particles[0], nullptr) << "retired within 1000 calls";
    return drawn;
}

// With 0.01 faded per call, a life of L is drawn for L / 0.01 calls for these values; zero,
// negative and NaN lives are retired on the first call.
TEST_F(ParticleUpdateTest, LifeSetsHowManyCallsDrawTheParticle) {
    const struct {
        float life;
        int drawn;
    } cases[] = {{1.0f, 100}, {0.5f, 50}, {2.0f, 200}, {0.01f, 0}, {0.0f, 0}, {-1.0f, 0}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(DrawnCalls(c.life), c.drawn) << "life " << c.life;
}

// Angle 0 at speed 2 gives a velocity of (2, 0); gravity is added to vy before the move, so y ends
// at 300 - 0.5.
TEST_F(ParticleUpdateTest, EachCallAddsGravityThenMovesAndFades) {
    auto e = NewEmitter();
    const auto& m = *e->methods;
    m.SetPositionX(e.get(), 100);
    m.SetPositionY(e.get(), 300);
    m.SetSpeed(e.get(), 2.0f);
    m.SetGravity(e.get(), -0.5f);
    m.SetLife(e.get(), 1.0f);
    m.EmitParticle(e.get());
    const Particle& p = *e->particles[0];
    m.UpdateAndDraw(e.get());
    EXPECT_FLOAT_EQ(p.x, 102.0f);
    EXPECT_FLOAT_EQ(p.vy, -0.5f);
    EXPECT_FLOAT_EQ(p.y, 299.5f) << "moved by the velocity gravity has already changed";
    EXPECT_EQ(p.alpha, 1.0f - 0.01f);
    // The second call adds gravity again: vy becomes -1.0, so y falls to 298.5 while x reaches
    // 104.
    m.UpdateAndDraw(e.get());  // a second call in the same frame moves again
    EXPECT_FLOAT_EQ(p.x, 104.0f);
    EXPECT_FLOAT_EQ(p.y, 298.5f);
}

// Two updates add each particle's own gravity twice: -1 * 2 = -2 and 2 * 2 = 4.
TEST_F(ParticleUpdateTest, GravityIsFixedAtBirth) {
    auto e = NewEmitter();
    const auto& m = *e->methods;
    m.SetLife(e.get(), 1.0f);
    m.SetGravity(e.get(), -1.0f);
    m.EmitParticle(e.get());
    m.SetGravity(e.get(), 2.0f);
    m.EmitParticle(e.get());
    m.UpdateAndDraw(e.get());
    m.UpdateAndDraw(e.get());
    EXPECT_FLOAT_EQ(e->particles[0]->vy, -2.0f);
    EXPECT_FLOAT_EQ(e->particles[1]->vy, 4.0f);
}

TEST_F(ParticleUpdateTest, RetiredSlotsAreReusedLowestFirst) {
    auto e = NewEmitter();
    const auto& m = *e->methods;
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        // Life 0.01 retires slots 3 and 4000 on the first update while all the others stay alive.
        m.SetLife(e.get(), slot == 3 || slot == 4000 ? 0.01f : 1.0f);
        m.EmitParticle(e.get());
    }
    m.UpdateAndDraw(e.get());
    EXPECT_EQ(e->particles[3], nullptr);
    EXPECT_EQ(e->particles[4000], nullptr);
    EXPECT_EQ(LiveParticles(*e).size(), size_t(ParticleSlotsUsed - 2));

    // Births take the lowest free slot: first 3, then 4000; the third emit finds the table full
    // and leaves the count at ParticleSlotsUsed.
    m.SetLife(e.get(), 0.5f);
    m.EmitParticle(e.get());
    ASSERT_NE(e->particles[3], nullptr);
    EXPECT_EQ(e->particles[3]->alpha, 0.5f);
    EXPECT_EQ(e->particles[4000], nullptr);
    m.EmitParticle(e.get());
    ASSERT_NE(e->particles[4000], nullptr);
    m.EmitParticle(e.get());
    EXPECT_EQ(LiveParticles(*e).size(), size_t(ParticleSlotsUsed));
}

TEST_F(ParticleUpdateTest, RetiringGivesTheRecordBack) {
    auto e = NewEmitter();
    // A life of 0.05 lasts 0.05 / 0.01 = 5 calls, so five updates retire all 20 particles and give
    // each of their blocks back.
    e->methods->SetLife(e.get(), 0.05f);
    const size_t before = EngineHeap::LiveBlocks();
    for (int i = 0; i < 20; ++i) e->methods->EmitParticle(e.get());
    EXPECT_EQ(EngineHeap::LiveBlocks(), before + 20);
    for (int i = 0; i < 5; ++i) e->methods->UpdateAndDraw(e.get());
    EXPECT_TRUE(LiveParticles(*e).empty());
    EXPECT_EQ(EngineHeap::LiveBlocks(), before);
}

}  // namespace
}  // namespace velmor::test
