// The object and method-table model, the exports' create/delete contract and
// the library's generator.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/engine_heap.h"
#include "core/library.h"
#include "context/vel.h"
#include "particles/particle_emitter.h"
#include "sprite/sprite.h"
#include "text/bitmap_font.h"
#include "text/font.h"
#include "material/material.h"

using namespace velmor;

// Runs first in this binary, while no BitmapFont has been created yet.
TEST(ObjectModel, FailedAllocationReturnsNullAndBuildsNoTable) {
    ASSERT_EQ(BitmapFontTable, nullptr);
    const auto before = EngineHeap::LiveBlocks();
    EngineHeap::FailNextAllocations(1);
    EXPECT_EQ(velCreateBitmapFont(), nullptr);
    EXPECT_EQ(BitmapFontTable, nullptr);
    EXPECT_EQ(EngineHeap::LiveBlocks(), before);

    // The object succeeds but its table cannot be had: still null, nothing kept.
    EngineHeap::FailNextAllocations(1, 1);
    EXPECT_EQ(velCreateBitmapFont(), nullptr);
    EXPECT_EQ(BitmapFontTable, nullptr);
    EXPECT_EQ(EngineHeap::LiveBlocks(), before);

    BitmapFont* font = velCreateBitmapFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->methods, BitmapFontTable);
    velDeleteBitmapFont(font);
}

TEST(ObjectModel, TwoCreatesShareOneTable) {
    Vel* a = velCreateVel();
    Vel* b = velCreateVel();
    Sprite* s1 = velCreateSprite();
    Sprite* s2 = velCreateSprite();
    ASSERT_TRUE(a && b && s1 && s2);
    EXPECT_EQ(a->methods, b->methods);
    EXPECT_EQ(s1->methods, s2->methods);
    EXPECT_NE(a, b);
    velDeteleVel(a);
    velDeteleVel(b);
    velDeleteSprite(s1);
    velDeleteSprite(s2);
}

TEST(ObjectModel, FreshContextIsZeroBesideItsTable) {
    Vel* vel = velCreateVel();
    ASSERT_NE(vel, nullptr);
    Vel zero{};
    zero.methods = vel->methods;
    EXPECT_EQ(std::memcmp(&zero, vel, sizeof(Vel)), 0);
    EXPECT_EQ(vel->methods->GetFPS(vel), 0);
    velDeteleVel(vel);
}

// Every delete returns 0 and gives back every block its create took. Tables
// are built by the first create of a type and stay, so each type is created
// once before counting.
TEST(ObjectModel, DeleteReturnsZeroAndEveryHeapBlock) {
    velDeteleVel(velCreateVel());
    velDeleteSprite(velCreateSprite());
    velDeleteMaterial(velCreateMaterial());
    velDeleteParticleEmitter(velCreateParticleEmitter());
    velDeleteBitmapFont(velCreateBitmapFont());

    const auto before = EngineHeap::LiveBlocks();
    Vel* vel = velCreateVel();
    Sprite* sprite = velCreateSprite();
    Material* material = velCreateMaterial();
    ParticleEmitter* emitter = velCreateParticleEmitter();
    BitmapFont* bitmapFont = velCreateBitmapFont();
    EXPECT_EQ(EngineHeap::LiveBlocks(), before + 5);
    EXPECT_EQ(velDeleteSprite(sprite), 0);
    EXPECT_EQ(velDeleteMaterial(material), 0);
    EXPECT_EQ(velDeleteParticleEmitter(emitter), 0);
    EXPECT_EQ(velDeleteBitmapFont(bitmapFont), 0);
    EXPECT_EQ(velDeteleVel(vel), 0);
    EXPECT_EQ(EngineHeap::LiveBlocks(), before);
}

TEST(ObjectModel, DeleteOfNullIsHarmless) {
    EXPECT_EQ(velDeleteSprite(nullptr), 0);
    EXPECT_EQ(velDeteleVel(nullptr), 0);
    EXPECT_EQ(velDeteleFont(nullptr), 0);
}

TEST(ObjectModel, LibraryStateAfterLoad) {
    const uint8_t* latch = library().keyLatch;
    ASSERT_NE(latch, nullptr);
    for (int i = 0; i < KeyLatchSize; ++i) EXPECT_EQ(latch[i], 0) << i;
}

TEST(Generator, StaysWithinBoundsInclusive) {
    SeedRandom(12345);
    EXPECT_EQ(RandomUpTo(0), 0u);
    bool sawZero = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const uint32_t v = RandomUpTo(3);
        ASSERT_LE(v, 3u);
        sawZero |= v == 0;
        sawTop |= v == 3;
    }
    EXPECT_TRUE(sawZero && sawTop);
    // The widest bound takes every 32-bit value as it comes.
    for (int i = 0; i < 10; ++i) (void)RandomUpTo(UINT32_MAX);
}

TEST(Generator, SameSeedSameSequence) {
    SeedRandom(99);
    std::array<uint32_t, 8> first{};
    for (auto& v : first) v = RandomUpTo(1000000);
    SeedRandom(99);
    for (auto v : first) EXPECT_EQ(RandomUpTo(1000000), v);
}

// Uniform over 0..n: a bound just above 2^31 is where a plain modulo would
// make the low half twice as likely as the high half.
TEST(Generator, NoModuloBias) {
    SeedRandom(7);
    const uint32_t n = 0xC0000000u;  // 3/4 of the range
    int low = 0;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) low += RandomUpTo(n) < n / 2 ? 1 : 0;
    // Unbiased: half below n/2. Modulo would give about two thirds.
    EXPECT_NEAR(double(low) / draws, 0.5, 0.02);

    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[RandomUpTo(5)];
    for (int c : counts) EXPECT_NEAR(c, 10000, 600);
}
