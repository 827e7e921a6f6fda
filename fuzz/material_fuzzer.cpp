// Material files as Material::Load reads them into the shared list, and the
// blocks applied to a sprite as ApplyMaterial does. The sprite's table is the
// real one except for the slots that need a GL context (loading, colour keys,
// filtering), which only check that they were handed a usable value.
#include <algorithm>
#include <cstring>

#include "core/engine_heap.h"
#include "fuzz_support.h"
#include "sprite/sprite.h"
#include "material/material.h"
#include "material/material_list.h"

namespace {

using velmor::fuzz::Require;

const SpriteMethods* SpriteWithoutGl() {
    static const SpriteMethods table = [] {
        SpriteMethods t{};
        velmor::FillSpriteMethods(t);
        t.LoadFromFile = [](Sprite*, const char* file, int32_t, uint8_t) {
            Require(file != nullptr);
            return int32_t(std::strlen(file) > 0);
        };
        t.SetMaskColor = [](Sprite*, int32_t, int32_t, int32_t, int32_t) { return int32_t(0); };
        t.SetQuality = [](Sprite*, int32_t) { return int32_t(0); };
        return t;
    }();
    return &table;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmor::fuzz::StartLibrary();
    // The method table, built by the first create, stays for good.
    velDeleteMaterial(velCreateMaterial());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static velmor::fuzz::InputFile file;
    const char* path = file.Write(data, size);
    const size_t liveBefore = velmor::EngineHeap::LiveBlocks();
    const size_t listBefore = velmor::MaterialList().size();

    Material* material = velCreateMaterial();
    Require(material != nullptr);
    Require(material->methods->Load(material, path) == 0);

    // One entry per block header, each a line holding a brace.
    const auto& list = velmor::MaterialList();
    const size_t added = list.size() - listBefore;
    Require(added <= size_t(std::count(data, data + size, uint8_t('{'))));
    Sprite sprite{};
    sprite.methods = SpriteWithoutGl();
    for (size_t i = listBefore; i < list.size(); ++i) {
        Require(list[i].owner == material);
        // Names hold no line end: a header is a single line.
        Require(list[i].name.find_first_of("\r\n") == std::string::npos);
        sprite.methods->ApplyMaterial(&sprite, material, list[i].name.c_str());
    }

    Require(velDeleteMaterial(material) == 0);
    Require(velmor::MaterialList().size() == listBefore);
    Require(velmor::EngineHeap::LiveBlocks() == liveBefore);
    return 0;
}
