/*
 * Checks how a clip is found by its path in the asset folders, shared between callers, and carried
 * by components. The tests write small silent WAV files into the fixture's two folders and then
 * load them by relative path. A component with clip fields shows that scene data can name clips
 * and that copying an object keeps the pointers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"
#include "support/SilentWav.h"

namespace {

// Holds one clip and a list of clips, so both shapes of field pass through loading and copying.
class ClipHolder : public eng::Behaviour {
    ENG_TYPE(ClipHolder, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        // The base fields are visited first; the string names below are the keys that the JSON in
        // the last test uses.
        eng::Behaviour::Visit(v);
        v("clip", clip);
        v("clips", clips);
    }
    std::shared_ptr<eng::AudioClip> clip;
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
};

// The assets folder of the fixture plus a generated folder beside it.
class ClipAssets : public EngineTest {
public:
    void SetUp() override {
        // The base fixture must be set up first, since assets and rt are used right after it.
        EngineTest::SetUp();
        generated = assets.parent_path() / "generated";
        rt->AddGeneratedAssetsDir(generated.string());
    }
    static void WriteWav(const std::filesystem::path& path, int frames) {
        std::filesystem::create_directories(path.parent_path());
        auto bytes = SilentWav(frames);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path generated;
};

TEST_F(ClipAssets, TheAssetsFolderComesFirstThenTheGeneratedFolder) {
    // The two copies of b.wav differ in length, so the length tells which folder won: 8000 frames
    // last 1 s, and 4000 last 0.5 s.
    WriteWav(generated / "Sounds/a.wav", 8000);
    WriteWav(generated / "Sounds/b.wav", 8000);
    WriteWav(assets / "Sounds/b.wav", 4000);

    auto a = eng::AudioClip::Load("Sounds/a.wav");
    auto b = eng::AudioClip::Load("Sounds/b.wav");
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->length(), 1.0f);
    EXPECT_FLOAT_EQ(b->length(), 0.5f);
    EXPECT_EQ(a->name(), "Sounds/a.wav");
    EXPECT_EQ(eng::AudioClip::Load("Sounds/a.wav"), a) << "one shared copy per world";
}

TEST_F(ClipAssets, AMissingClipIsLoggedAndTriedAgainLater) {
    EXPECT_EQ(eng::AudioClip::Load("Sounds/late.wav"), nullptr);
    EXPECT_TRUE(
        log.ContainsAt(eng::LogLevel::Error, "AudioClip: no sound \"Sounds/late.wav\" in the assets"));
    WriteWav(generated / "Sounds/late.wav", 800);
    // The earlier failure must not be remembered as the answer for this path, or a file that
    // appears later would stay silent.
    EXPECT_NE(eng::AudioClip::Load("Sounds/late.wav"), nullptr);
}

TEST_F(ClipAssets, SceneDataNamesClipsAndCopiesKeepThem) {
    WriteWav(generated / "Sounds/a.wav", 800);
    WriteAsset("Resources/Holder.json", R"({"template": {"name": "Holder", "components": [
        {"type": "ClipHolder", "fields": {"clip": "Sounds/a.wav", "clips": ["Sounds/a.wav", null]}}]}})");
    auto* tpl = eng::Resources::Load<eng::GameObject>("Holder");
    ASSERT_NE(tpl, nullptr);
    auto* holder = tpl->GetComponent<ClipHolder>();
    ASSERT_NE(holder->clip, nullptr);
    ASSERT_EQ(holder->clips.size(), 2u);
    EXPECT_EQ(holder->clips[0], holder->clip);
    EXPECT_EQ(holder->clips[1], nullptr);

    // A clip made in code has no file, yet a copy of its holder plays the same clip.
    auto made = eng::AudioClip::FromWavBytes(SilentWav(80), "made in code");
    holder->clips[1] = made;
    auto* copy = eng::Instantiate(tpl)->GetComponent<ClipHolder>();
    EXPECT_EQ(copy->clip, holder->clip);
    EXPECT_EQ(copy->clips[1], made);
}

}  // namespace
