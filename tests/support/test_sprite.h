// A sprite made through the exported factory for one test and deleted with it,
// so its texture goes while the test's context is still current.
#pragma once

#include "sprite/sprite.h"

namespace velmor::test {

struct TestSprite {
    Sprite* sprite = velCreateSprite();
    const SpriteMethods& m = *sprite->methods;

    TestSprite() = default;
    ~TestSprite() { velDeleteSprite(sprite); }
    TestSprite(const TestSprite&) = delete;
    TestSprite& operator=(const TestSprite&) = delete;

    operator Sprite*() const { return sprite; }
    Sprite* operator->() const { return sprite; }
};

}  // namespace velmor::test
