// Material files: reading blocks into the shared list, and a sprite taking a
// block's settings. The settings are seen twice: as the calls ApplyMaterial
// makes through a sprite's method table (order and arguments), and on a real
// sprite through its getters and pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sprite/sprite.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/recording_sprite.h"
#include "support/temp_files.h"
#include "material/material.h"
#include "material/material_list.h"

namespace velmor::test {
namespace {

class MaterialTest : public testing::Test {
protected:
    void SetUp() override {
        recorder.methods = RecordingSpriteMethods();
    }

    void TearDown() override {
        for (Material* material : materials) velDeleteMaterial(material);
    }

    Material* LoadText(const std::string& text) {
        Material* material = velCreateMaterial();
        materials.push_back(material);
        material->methods->Load(material, dir.Write("m" + std::to_string(materials.size()) + ".txt", text).c_str());
        return material;
    }

    static std::vector<MaterialEntry> EntriesOf(const Material* material) {
        std::vector<MaterialEntry> entries;
        for (const MaterialEntry& entry : MaterialList()) {
            if (entry.owner == material) entries.push_back(entry);
        }
        return entries;
    }

    // The calls ApplyMaterial makes for `name`.
    std::vector<std::string> Apply(Material* material, const char* name) {
        TakeSpriteCalls();
        recorder.methods->ApplyMaterial(&recorder, material, name);
        return TakeSpriteCalls();
    }

    using Calls = SpriteCalls;

    TempDirectory dir;
    std::vector<Material*> materials;
    Sprite recorder{};
};

// ---- reading ------------------------------------------------------------------

TEST_F(MaterialTest, ReadsEveryKeyOfEveryBlock) {
    Material* material = LoadText(
        "player{\r\n"
        "\ttexture \"Data\\Player\\anim.tga\"\r\n"
        "\tmaskcolor \"0\",\"$ff\",\"%101\",\"-7\"\r\n"
        "\tanimmode \"96\",\"64\"\r\n"
        "}\r\n"
        "glow{\n"
        "  color \"1\",\"0.25\",\"1e-1\"\n"
        "  alpha \" 0.5\"\n"
        "  rotation \"-45.5\"\n"
        "  zoom \"2.\"\n"
        "  blendmode \"1\"\n"
        "  quality \"$1\"\n"
        "}\n");
    const auto entries = EntriesOf(material);
    ASSERT_EQ(entries.size(), 2u);

    const MaterialEntry& player = entries[0];
    EXPECT_EQ(player.name, "player");
    EXPECT_EQ(player.textureFile, "Data\\Player\\anim.tga");
    EXPECT_EQ(player.maskRed, 0);
    EXPECT_EQ(player.maskGreen, 255);
    EXPECT_EQ(player.maskBlue, 5);
    EXPECT_EQ(player.maskAlpha, -7);
    EXPECT_EQ(player.frameWidth, 96);
    EXPECT_EQ(player.frameHeight, 64);
    EXPECT_EQ(player.red, -1.0f);
    EXPECT_EQ(player.alpha, -1.0f);
    EXPECT_EQ(player.blendMode, -1);
    EXPECT_EQ(player.owner, material);

    const MaterialEntry& glow = entries[1];
    EXPECT_EQ(glow.name, "glow");
    EXPECT_EQ(glow.textureFile, "-1");
    EXPECT_FLOAT_EQ(glow.red, 1.0f);
    EXPECT_FLOAT_EQ(glow.green, 0.25f);
    EXPECT_FLOAT_EQ(glow.blue, 0.1f);
    EXPECT_FLOAT_EQ(glow.alpha, 0.5f);
    EXPECT_FLOAT_EQ(glow.rotation, -45.5f);
    EXPECT_FLOAT_EQ(glow.zoom, 2.0f);
    EXPECT_EQ(glow.blendMode, 1);
    EXPECT_EQ(glow.quality, 1);
    EXPECT_EQ(glow.maskRed, -1);
    EXPECT_EQ(glow.frameWidth, -1);
}

TEST_F(MaterialTest, LinesAreNormalisedBeforeTheyAreMatched) {
    // Each block sets alpha from one line, written in a different way; a
    // line that is not recognised leaves alpha at its marker.
    const struct {
        const char* line;
        float alpha;
    } cases[] = {
        {"alpha \"0.5\"", 0.5f},
        {"\t\talpha \"0.5\"", 0.5f},          // tab indentation
        {"    alpha \"0.5\"", 0.5f},          // space indentation
        {"  \talpha \"0.5\"  ", 0.5f},        // spaces, then a tab: the tab goes after trimming
        {"\t  alpha \"0.5\"", -1.0f},         // a tab, then spaces: the spaces stay in front
        {"ALPHA \"0.5\"", -1.0f},             // case matters
        {"Alpha \"0.5\"", -1.0f},
        {"alpha\t\"0.5\"", -1.0f},            // the tab is removed: no space after the keyword
        {"alpha\"0.5\"", -1.0f},
        {"alpha  \"0.5\"", 0.5f},             // leading spaces of the value are dropped
        {"alpha \"0.5\" trailing", 0.5f},     // '0.5" trailin': the quote still ends the field
        {"al\tpha \"0.5\"", 0.5f},            // tabs anywhere are removed
        {"alpha 0.5", 0.0f},                  // no quotes: "." is left, which reads as 0
        {"alpha 1", 0.0f},                    // a one-character value leaves nothing
        {"alpha 0.75", 0.7f},
        {"alpha x0.75x", 0.75f},              // any characters stand in for the quotes
        {"alpha \"\"", 0.0f},
        {"alpha \"-1\"", -1.0f},              // the marker itself counts as not set
        {"alpha \"abc\"", 0.0f},
        {"alpha \"  +.25e1xyz\"", 2.5f},      // atof: white space, sign, fraction, exponent
    };
    std::string text;
    for (const auto& c : cases) text += std::string("b{\n") + c.line + "\n}\n";
    const auto entries = EntriesOf(LoadText(text));
    ASSERT_EQ(entries.size(), std::size(cases));
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_FLOAT_EQ(entries[i].alpha, cases[i].alpha) << cases[i].line;
}

TEST_F(MaterialTest, ValueFieldsAreSplitAtQuotes) {
    const struct {
        const char* line;
        float red, green, blue;
    } cases[] = {
        {"color \"1\",\"0\",\"0.5\"", 1.0f, 0.0f, 0.5f},
        {"color \"1\",\"0.5\"", 1.0f, 0.5f, 0.0f},           // a missing value reads as 0
        {"color \"0.25\"", 0.25f, 0.0f, 0.0f},
        {"color \"1\", \"0.5\", \"0.25\"", 1.0f, 0.0f, 0.5f},  // spaces break the "," joints: ", " is a field
        {"color \"1\",\"0.5\",\"0.25\",\"9\"", 1.0f, 0.5f, 0.25f},
        {"color ", -1.0f, -1.0f, -1.0f},                       // trimmed to "color": not a key line
    };
    std::string text;
    for (const auto& c : cases) text += std::string("b{\n") + c.line + "\n}\n";
    const auto entries = EntriesOf(LoadText(text));
    ASSERT_EQ(entries.size(), std::size(cases));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_FLOAT_EQ(entries[i].red, cases[i].red);
        EXPECT_FLOAT_EQ(entries[i].green, cases[i].green);
        EXPECT_FLOAT_EQ(entries[i].blue, cases[i].blue);
    }
    // The texture name is taken as written, inner spaces and backslashes included.
    const auto texture = EntriesOf(LoadText("t{\ntexture  \"Data\\Tile Set\\a b.png\"\n}\n"));
    ASSERT_EQ(texture.size(), 1u);
    EXPECT_EQ(texture[0].textureFile, "Data\\Tile Set\\a b.png");
}

TEST_F(MaterialTest, BlockNamesAndBoundaries) {
    const auto entries = EntriesOf(LoadText(
        "# comments, blank lines and anything without a brace are skipped\n"
        "\n"
        "color \"0\",\"0\",\"0\"\n"
        "glow {\n"                       // the space before the brace is part of the name
        "zoom \"2\"\n"
        "}\n"
        "junk between blocks } ] color \"1\",\"1\",\"1\"\n"
        "glow{ zoom \"3\"\n"             // the rest of a header line is ignored
        "zoom \"4\"\n"
        "inner{\n"                       // blocks do not nest
        "zoom \"5\"\n"
        "} \n"                           // trailing spaces are trimmed: this closes
        "{\n"                            // an empty name
        "quality \"1\"\n"
        "\t}\t\n"                        // so do tabs
        "  Two Words  {x}\n"
        "} x\n"                          // not a closing line
        "zoom \"6\"\n"
        "}\n"
        "last{\n"                        // unclosed: runs to the end of the file
        "zoom \"7\"\n"
        "zoom \"8\""));                  // the later line wins; no final line end
    ASSERT_EQ(entries.size(), 5u);
    const struct {
        const char* name;
        float zoom;
    } expected[] = {{"glow ", 2.0f}, {"glow", 5.0f}, {"", -1.0f}, {"Two Words  ", 6.0f}, {"last", 8.0f}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_FLOAT_EQ(entries[i].zoom, expected[i].zoom) << expected[i].name;
        EXPECT_FLOAT_EQ(entries[i].red, -1.0f) << "lines outside blocks set nothing";
    }
    EXPECT_EQ(entries[2].quality, 1);

    // A header on the last line still makes an (empty) entry.
    const auto tail = EntriesOf(LoadText("a{\n}\nb{"));
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[1].name, "b");
    EXPECT_EQ(tail[1].zoom, -1.0f);
}

TEST_F(MaterialTest, LineEndsAndUnusualBytes) {
    // CR alone and zero bytes end lines; a very long line is read whole, and
    // bytes above 127 are ordinary characters.
    std::string text = "a{\rzoom \"2\"\r}\r";
    text += std::string("b{") + '\0' + "zoom \"3\"" + '\0' + "}" + '\0';
    text += "c\xE9{\n" + std::string(200000, ' ') + "zoom \"4\"" + std::string(300000, ' ') + "\n}\n";
    text += "d{\ntexture \"" + std::string(100000, 'x') + "\"\n}\n";
    const auto entries = EntriesOf(LoadText(text));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_FLOAT_EQ(entries[0].zoom, 2.0f);
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_FLOAT_EQ(entries[1].zoom, 3.0f);
    EXPECT_EQ(entries[2].name, "c\xE9");
    EXPECT_FLOAT_EQ(entries[2].zoom, 4.0f);
    EXPECT_EQ(entries[3].textureFile, std::string(100000, 'x'));
}

TEST_F(MaterialTest, ReadingNeverCreatesOrChangesTheFile) {
    Material* material = velCreateMaterial();
    materials.push_back(material);
    const size_t before = MaterialList().size();
    const std::string missing = dir.PathOf("missing.txt");
    material->methods->Load(material, missing.c_str());
    EXPECT_EQ(MaterialList().size(), before);
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string text = "ro{\nzoom \"2\"\n}\n";
    const std::string readOnly = dir.Write("readonly.txt", text);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const auto stamp = std::filesystem::last_write_time(readOnly);
    material->methods->Load(material, readOnly.c_str());
    const auto entries = EntriesOf(material);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FLOAT_EQ(entries[0].zoom, 2.0f);
    EXPECT_EQ(std::filesystem::last_write_time(readOnly), stamp);
    EXPECT_EQ(std::filesystem::file_size(readOnly), text.size());

    // Backslashes in the name are accepted.
    dir.Write("Data/Materials/m.txt", "x{\n}\n");
    material->methods->Load(material, ((dir.Path() / "Data").string() + "\\Materials\\m.txt").c_str());
    EXPECT_EQ(EntriesOf(material).size(), 2u);
}

// ---- applying -------------------------------------------------------------------

TEST_F(MaterialTest, ApplyCallsTheSpritesMethodsInTheFixedOrder) {
    // Written in the reverse order; applied in the fixed one.
    Material* material = LoadText(
        "all{\n"
        "quality \"1\"\n"
        "blendmode \"1\"\n"
        "zoom \"1.5\"\n"
        "rotation \"30.4\"\n"
        "alpha \"0.25\"\n"
        "animmode \"32\",\"16\"\n"
        "texture \"Data\\a.png\"\n"
        "maskcolor \"255\",\"0\",\"255\",\"0\"\n"
        "color \"1\",\"0.5\",\"0\"\n"
        "}\n");
    EXPECT_EQ(Apply(material, "all"), (Calls{"SetColor(1,0.5,0)", "LoadFromFile(Data\\a.png,0,1)",
                                             "SetMaskColor(255,0,255,0)", "SetFrameSize(32,16)", "SetAlpha(0.25)",
                                             "SetRotation(30)", "SetZoom(1.5)", "SetBlendMode(1)",
                                             "SetQuality(1)"}));
}

TEST_F(MaterialTest, ApplySkipsValuesThatAreNotSet) {
    Material* material = LoadText(
        "texture{\ntexture \"a.png\"\n}\n"
        "unset{\ncolor \"-1\",\"-1\",\"-1\"\nmaskcolor \"-1\",\"-1\",\"-1\",\"-1\"\nanimmode \"-1\",\"-1\"\n"
        "alpha \"-1\"\nrotation \"-1.0\"\nzoom \"-1\"\nblendmode \"-1\"\nquality \"-1\"\ntexture \"-1\"\n}\n"
        "partly{\ncolor \"-1\",\"0.5\",\"-1\"\nmaskcolor \"-1\",\"-1\",\"-1\",\"0\"\nanimmode \"-1\",\"8\"\n}\n"
        "zeros{\nalpha \"0\"\nrotation \"0\"\nblendmode \"0\"\n}\n");
    EXPECT_EQ(Apply(material, "texture"), (Calls{"LoadFromFile(a.png,0,1)"}));
    EXPECT_EQ(Apply(material, "unset"), Calls{});
    EXPECT_EQ(Apply(material, "partly"),
              (Calls{"SetColor(-1,0.5,-1)", "SetMaskColor(-1,-1,-1,0)", "SetFrameSize(-1,8)"}));
    EXPECT_EQ(Apply(material, "zeros"), (Calls{"SetAlpha(0)", "SetRotation(0)", "SetBlendMode(0)"}));
}

TEST_F(MaterialTest, RotationIsRoundedToTheNearestEvenOnHalves) {
    const struct {
        const char* value;
        const char* call;
    } cases[] = {{"44.5", "SetRotation(44)"}, {"45.5", "SetRotation(46)"}, {"-2.5", "SetRotation(-2)"},
                 {"10.49", "SetRotation(10)"}, {"-0.6", "SetRotation(-1)"}, {"1e20", "SetRotation(-2147483648)"}};
    for (const auto& c : cases) {
        Material* material = LoadText(std::string("r{\nrotation \"") + c.value + "\"\n}\n");
        EXPECT_EQ(Apply(material, "r"), Calls{c.call}) << c.value;
    }
}

TEST_F(MaterialTest, ApplyMatchesNameAndOwnerExactly) {
    Material* material = LoadText("glow {\nzoom \"2\"\n}\n{\nzoom \"3\"\n}\nGlow{\nzoom \"4\"\n}\n");
    EXPECT_EQ(Apply(material, "glow"), Calls{});
    EXPECT_EQ(Apply(material, "glow "), Calls{"SetZoom(2)"});
    EXPECT_EQ(Apply(material, ""), Calls{"SetZoom(3)"});
    EXPECT_EQ(Apply(material, "Glow"), Calls{"SetZoom(4)"});
    EXPECT_EQ(Apply(material, "missing"), Calls{});
    EXPECT_EQ(Apply(material, nullptr), Calls{});

    // Every matching entry is applied, in list order.
    Material* twice = LoadText("a{\nzoom \"2\"\nalpha \"0.5\"\n}\na{\nzoom \"3\"\n}\n");
    EXPECT_EQ(Apply(twice, "a"), (Calls{"SetAlpha(0.5)", "SetZoom(2)", "SetZoom(3)"}));

    // A material that loaded nothing changes nothing.
    Material* empty = velCreateMaterial();
    materials.push_back(empty);
    EXPECT_EQ(Apply(empty, "a"), Calls{});
}

TEST_F(MaterialTest, TwoMaterialsOnOneFileKeepTheirOwnEntries) {
    const std::string file = dir.Write("shared.txt", "glow{\nzoom \"2\"\n}\n");
    Material* first = velCreateMaterial();
    Material* second = velCreateMaterial();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->methods->Load(first, file.c_str());
    second->methods->Load(second, file.c_str());
    second->methods->Load(second, file.c_str());
    EXPECT_EQ(EntriesOf(first).size(), 1u);
    EXPECT_EQ(EntriesOf(second).size(), 2u);
    EXPECT_EQ(Apply(first, "glow"), Calls{"SetZoom(2)"});
    EXPECT_EQ(Apply(second, "glow"), (Calls{"SetZoom(2)", "SetZoom(2)"}));

    const size_t before = MaterialList().size();
    velDeleteMaterial(first);
    EXPECT_EQ(MaterialList().size(), before - 1);
    EXPECT_EQ(EntriesOf(second).size(), 2u);
    EXPECT_EQ(Apply(second, "glow"), (Calls{"SetZoom(2)", "SetZoom(2)"}));
    velDeleteMaterial(second);
    EXPECT_EQ(MaterialList().size(), before - 3);
}

// ---- on a real sprite ------------------------------------------------------------

// A 48 x 20 image, black on the left half and red on the right: not a power
// of two, so a material's texture load resamples it.
Bytes HalfBlackHalfRed() {
    return EncodeBmp(48, 20, [](int x, int) { return x < 24 ? ImagePixel{0, 0, 0} : ImagePixel{255, 0, 0}; }, 24);
}

class MaterialSpriteTest : public EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        sprite = velCreateSprite();
        ASSERT_NE(sprite, nullptr);
        material = velCreateMaterial();
        ASSERT_NE(material, nullptr);
    }

    void TearDown() override {
        velDeleteMaterial(material);
        velDeleteSprite(sprite);
        EngineWindowTest::TearDown();
    }

    // Loads one block named "m" with the image as its texture line and
    // `body` around it, then applies it to the sprite.
    void Apply(const std::string& before, const std::string& after = "") {
        const std::string text = "m{\n" + before + "texture \"" + image.Path() + "\"\n" + after + "}\n";
        material->methods->Load(material, files.Write("m.txt", text).c_str());
        sprite->methods->ApplyMaterial(sprite, material, "m");
    }

    FixtureFile image{"half.bmp", HalfBlackHalfRed()};
    TempDirectory files;
    Sprite* sprite = nullptr;
    Material* material = nullptr;
};

TEST_F(MaterialSpriteTest, ATextureOnlyBlockLoadsResampledAndLeavesTheRest) {
    const SpriteMethods* s = sprite->methods;
    s->SetZoom(sprite, 2.0f);
    s->SetAlpha(sprite, 0.5f);
    s->SetColor(sprite, 0.5f, 0.25f, 1.0f);
    s->SetRotation(sprite, 30);
    s->SetBlendMode(sprite, 1);
    Apply("");
    EXPECT_EQ(s->GetWidth(sprite), 48);
    EXPECT_EQ(s->GetHeight(sprite), 20);
    const int side = s->GetTextureWidth(sprite);
    EXPECT_EQ(s->GetTextureHeight(sprite), side);
    EXPECT_TRUE(side > 0 && (side & (side - 1)) == 0) << side;
    EXPECT_EQ(sprite->blendMode, 0) << "the load writes blend mode 0";
    EXPECT_EQ(sprite->zoom, 2.0f);
    EXPECT_EQ(sprite->alpha, 0.5f);
    EXPECT_EQ(sprite->red, 0.5f);
    EXPECT_EQ(sprite->green, 0.25f);
    EXPECT_EQ(sprite->blue, 1.0f);
    EXPECT_EQ(sprite->rotation, 30.0f);
    EXPECT_EQ(s->HasFrames(sprite), 0);
}

TEST_F(MaterialSpriteTest, SettingsShowOnScreen) {
    const Rgba grey{128, 128, 128, -1}, black{0, 0, 0, -1}, red{255, 0, 0, -1};
    const struct {
        const char* what;
        const char* before;
        const char* after;
        Rgba left, right;
    } cases[] = {
        {"texture only", "", "", black, red},
        {"blend mode 1 after the texture adds", "", "blendmode \"1\"\n", grey, {255, 128, 128, -1}},
        {"blend mode 1 before the texture still adds", "blendmode \"1\"\n", "", grey, {255, 128, 128, -1}},
        {"mask colour keyed into the loaded image", "maskcolor \"0\",\"0\",\"0\",\"0\"\n", "", grey, red},
        {"two-value colour leaves blue 0", "color \"0.5\",\"1\"\n", "", black, {128, 0, 0, -1}},
        {"alpha without quotes hides the sprite", "\talpha 1\n", "", grey, grey},
        {"capital keyword is not a keyword", "COLOR \"0\",\"0\",\"0\"\n", "", black, red},
        {"tab then spaces is not a key line", "\t  alpha \"0\"\n", "", black, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        velDeleteSprite(sprite);
        velDeleteMaterial(material);
        sprite = velCreateSprite();
        material = velCreateMaterial();
        Apply(c.before, c.after);
        Clear(0.5f, 0.5f, 0.5f);
        sprite->methods->Draw(sprite, 100, 100);
        EXPECT_PIXEL_NEAR(ReadPixel(110, 110), c.left, 2);
        EXPECT_PIXEL_NEAR(ReadPixel(138, 110), c.right, 2);
        EXPECT_PIXEL_NEAR(ReadPixel(160, 110), grey, 0);
    }
}

TEST_F(MaterialSpriteTest, FramesRotationAndQualityReachTheSprite) {
    Apply("animmode \"16\",\"10\"\nrotation \"89.5\"\nzoom \"0.5\"\n", "quality \"0\"\n");
    const SpriteMethods* s = sprite->methods;
    EXPECT_EQ(s->HasFrames(sprite), 1);
    EXPECT_EQ(sprite->frameWidth, 16.0f);
    EXPECT_EQ(sprite->frameHeight, 10.0f);
    EXPECT_EQ(sprite->rotation, 90.0f);
    EXPECT_EQ(sprite->zoom, 0.5f);
    // The filter is set on the texture the block loaded.
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, s->GetTexture(sprite));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
}

}  // namespace
}  // namespace velmor::test
